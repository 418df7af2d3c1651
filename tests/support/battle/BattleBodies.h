#pragma once
// A battle scene with its physics world and battle controller (loaded but not playing a match, the
// world switched on) and one registered left side, for tests of single battlefield bodies: blocks
// of stone (id 12, mass 10 a unit square) and sandstone (13, mass 2.5), whose materials have no
// resistances unless the test gives them (Material), animals of the side
// (organic, 0.3 a unit square) and weapons, each a unit square under its own object, without
// gravity unless asked.

#include "tests/support/HeadlessGame.h"

#include "models/staticdata/AnimalType.h"
#include "runtime/IProcessedInPhysicWorldUpdate.h"

#include "engine/core/Component.h"

#include "base/types/ObjectRef.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace Engine {
class SceneObject;
}

namespace Vexlings::Models {
class Material;
}
namespace Vexlings::Game::Battlefield::Core {
class DamageableEntity;
class Match;
class Opponent;
class PhysicWorld;
} // namespace Vexlings::Game::Battlefield::Core

namespace Vexlings::Testing {

// A world entity that runs the test's action in each of its updates (also while the world sleeps):
// registered after the entities under test, it sees what they did in the same step.
class StepProbe final : public Engine::ComponentBase<StepProbe>, public Game::Battlefield::Core::IProcessedInPhysicWorldUpdate {
public:
    std::function<void()> onUpdate;
    void InitializeInFixedUpdate(int entityProcessingId) override { _id = entityProcessingId; }
    bool RequiresPhysicWorldUpdateProcessing() const override { return true; }
    int EntityProcessingId() const override { return _id; }
    bool ProcessedWhileWorldSleeps() const override { return true; }
    bool UpdateEntity() override {
        if (onUpdate) onUpdate();
        return false;
    }

private:
    int _id = 0;
};

class BattleBodiesTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A rigid body with a unit box under its own object at (x, y).
    vx::ObjectRef<Engine::SceneObject> Body(const std::string& name, float x = 0.0f, float y = 3.0f);
    vx::ObjectRef<Game::Battlefield::Core::DamageableEntity> Block(const std::string& name, float x = 0.0f, float y = 3.0f);
    // The cached material record of that id (3 stone, 4 sandstone), to give it resistances.
    static Models::Material& Material(std::int32_t id);
    vx::ObjectRef<Game::Battlefield::Core::DamageableEntity> AnimalBody(Models::AnimalType type, float x = 0.0f, float y = 3.0f);
    // A probe registered now with the world (it joins the updates at the next step).
    vx::ObjectRef<StepProbe> Probe(std::function<void()> onUpdate);
    // Runs until the entity's initialisation stages are done, keeping the world awake.
    void Initialize(const vx::ObjectRef<Game::Battlefield::Core::DamageableEntity>& entity);
    // `steps` world steps with the world awake.
    void KeepAwake(int steps);
    // Runs the action inside the physics world's entity updates of the next step.
    void InWorldUpdate(const std::function<void()>& action);
    // A block on the layer of fortress blocks, where touch queries look.
    vx::ObjectRef<Game::Battlefield::Core::DamageableEntity> FortressBlock(const std::string& name, float x);

    std::unique_ptr<HeadlessGame> game;
    Game::Battlefield::Core::PhysicWorld* world = nullptr;
    Game::Battlefield::Core::Match* match = nullptr;
    vx::ObjectRef<Game::Battlefield::Core::Opponent> side;
};

} // namespace Vexlings::Testing
