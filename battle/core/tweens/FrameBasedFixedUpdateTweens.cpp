/*
 * Supplies the tween clock from ExecutionFlow's count of fixed update cycles, narrowed to int.
 */
#include "battle/core/tweens/FrameBasedFixedUpdateTweens.h"

#include "runtime/ExecutionFlow.h"

namespace Vexlings::Game::Battlefield::Core {

int FrameBasedFixedUpdateTweens::GetCurrentTime() const {
    return static_cast<int>(Utils::ExecutionFlow::FixedUpdateCyclesCount());
}

} // namespace Vexlings::Game::Battlefield::Core
