#pragma once
// A simulation entity updated by the physics world once per physics step, in ascending processing id.

#include "runtime/IInitializedInPhysicWorldUpdate.h"

namespace Vexlings::Game::Battlefield::Core {

class IProcessedInPhysicWorldUpdate : public IInitializedInPhysicWorldUpdate {
public:
    // One step of the entity's own simulation; the physics world ignores the result.
    virtual bool UpdateEntity() = 0;
    // Whether the entity is updated while the world sleeps too.
    virtual bool ProcessedWhileWorldSleeps() const = 0;
};

} // namespace Vexlings::Game::Battlefield::Core
