#include "utils/geometry/AngleRange.h"

#include "base/text/Format.h"
#include "engine/core/Debug.h"
#include "runtime/ValueHelpers.h"
#include "runtime/exceptions/UnallowedOperationException.h"

#include <cmath>

namespace Vexlings::Game::Utils {

namespace {

float Truncated(float value) { return Models::Extensions::ExtensionMethods::KeepSomeDecimalPlacesOnly(value, 2); }

void Sanitize(float& value, const char* message, float replacement) {
    if (std::isfinite(value)) return;
    Engine::Debug::LogException(Exceptions::UnallowedOperationException(vx::Format(message, value)));
    value = replacement;
}

} // namespace

AngleRange::AngleRange(float min, float max) : _min(Truncated(min)), _max(Truncated(max)) { SanitizeMinMax(); }

void AngleRange::SanitizeMinMax() {
    Sanitize(_min, "Tried to set HingeJointBlock min limit to {0}", 0.0f);
    Sanitize(_max, "Tried to set HingeJointBlock max limit to {0}", 360.0f);
}

AngleRange AngleRange::Flip(Axis) {
    // Mirroring negates both limits and swaps them, so the range keeps its width: [-30, 60] gives
    // [-60, 30]; keeping the old lower limit as the new upper one is right only for ranges starting
    // at 0. The limits are already truncated: truncating them again would take another 0.01 off
    // values such as 99.99, whose single-precision form lies just below them, at every mirroring.
    const float a = _min;
    const float b = _max;
    _min = -b;
    _max = -a;
    return *this;
}

} // namespace Vexlings::Game::Utils
