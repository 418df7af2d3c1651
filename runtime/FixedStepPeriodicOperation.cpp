/*
 * Converts a period and a start value from seconds to whole physics steps, so the timer itself
 * counts only integers.
 */
#include "runtime/FixedStepPeriodicOperation.h"

#include "runtime/NumberExtensions.h"

namespace Vexlings::Game::Utils {

FixedStepPeriodicOperation FixedStepPeriodicOperation::FromSeconds(float seconds, float initialValue) {
    return FixedStepPeriodicOperation(ExtensionMethods::SecondsToFrames(seconds),
                                      ExtensionMethods::SecondsToFrames(initialValue));
}

} // namespace Vexlings::Game::Utils
