/*
 * Both directions rely on InverseLerp limiting its result to 0..1, which keeps the unclamped lerp
 * in range: MinMaxRange(0, 100, 10, 20) maps input 150 to 20.
 */
#include "utils/geometry/MinMaxRange.h"

#include "engine/core/math/Mathf.h"

namespace Vexlings::Game::Utils {

float MinMaxRange::GetOutput(float input) const {
    return Engine::Mathf::LerpUnclamped(_minOutput, _maxOutput, Engine::Mathf::InverseLerp(_minInput, _maxInput, input));
}

float MinMaxRange::GetInverse(float output) const {
    return Engine::Mathf::LerpUnclamped(_minInput, _maxInput, Engine::Mathf::InverseLerp(_minOutput, _maxOutput, output));
}

} // namespace Vexlings::Game::Utils
