#pragma once
// The base of the behaviours a side's skin adds to it (found by race and skin name).

#include "battle/entities/behaviours/CustomBehaviour.h"

namespace Vexlings::Game::Battlefield::Core {

class BaseSkinBehaviour : public CustomBehaviour {
public:
    CustomBehaviourType Type() const override { return CustomBehaviourType::Skin; }

protected:
    void BaseBehaviourInitialization() override {}
};

} // namespace Vexlings::Game::Battlefield::Core
