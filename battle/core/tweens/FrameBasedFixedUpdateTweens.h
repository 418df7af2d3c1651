#pragma once
// The tweens of looks that follow the fixed step whether the physics world is awake or not (a
// flashing text, the fire-spreading display): clocked by every fixed step since the start.

#include "battle/core/tweens/FixedUpdateTweens.h"

namespace Vexlings::Game::Battlefield::Core {

class FrameBasedFixedUpdateTweens final : public FixedUpdateTweens<FrameBasedFixedUpdateTweens> {
public:
    static constexpr bool kCanBeSearchedInScene = true;

    int GetCurrentTime() const override;
    void FixedUpdate() override { UpdateTweens(); }
};

} // namespace Vexlings::Game::Battlefield::Core
