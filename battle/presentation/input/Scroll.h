#pragma once
// Reports scrolls: the start and end of every input, and each frame in which the mouse wheel turns.

#include "battle/presentation/input/InputManager.h"

#include "base/types/Event.h"

namespace Vexlings::Game::Battlefield {

class Scroll final : public InputManager::InputAction {
public:
    vx::Event<const FingerInfo&> ScrollStarted;
    vx::Event<const FingerInfo&> Scrolling;
    vx::Event<const FingerInfo&> ScrollEnded;

    void Update() override;

protected:
    void HandleNewInputInternal(const FingerInfo& info) override;
    void HandleTerminatedInputInternal(const FingerInfo& info) override;
};

} // namespace Vexlings::Game::Battlefield
