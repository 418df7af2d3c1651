/*
 * Checks the table that turns a behaviour name into a component through a registered factory.
 * Register fills it and refuses bad entries with an exception, while AddTo answers an unknown name
 * with an empty reference and a log message. Each test works on its own registry, so nothing
 * reaches the shared one.
 */
#include "battle/entities/behaviours/CustomBehaviourRegistry.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/errors/Exception.h"
#include "engine/core/Component.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/scene/SceneObject.h"
#include "tests/support/LogCapture.h"

namespace {

using Vexlings::Game::Battlefield::Core::CustomBehaviourRegistry;

struct Wobble : Engine::ComponentBase<Wobble> {};

class CustomBehaviourRegistryTest : public ::testing::Test {
protected:
    // Declared first so that it is built before the log capture and the registry and destroyed
    // after them.
    Engine::HeadlessDriver driver;
    Vexlings::Testing::ScopedLogCapture log;
    CustomBehaviourRegistry registry;
};

constexpr const char* WobbleName = "Vexlings.Scripts.Battlefield.ProjectileBehaviours.Wobble";

CustomBehaviourRegistry::Factory AddWobble() {
    return [](Engine::SceneObject& target) -> vx::ObjectRef<Engine::Component> { return target.AddComponent<Wobble>(); };
}

TEST_F(CustomBehaviourRegistryTest, OnlyRegisteredNamesBuildBehaviours) {
    registry.Register(WobbleName, AddWobble());
    auto projectile = Engine::SceneObject::CreateTemplate("Projectile");

    EXPECT_TRUE(registry.AddTo(WobbleName, *projectile).alive());
    EXPECT_TRUE(projectile->GetComponent<Wobble>().alive());

    // Near misses and outside names build nothing and touch nothing.
    for (const char* name : {"Wobble", "vexlings.scripts.battlefield.projectilebehaviours.wobble", "/tmp/payload.so", ""}) {
        SCOPED_TRACE(name);
        // The match is exact: the bare class name and the lower-case spelling both fail.
        EXPECT_FALSE(registry.IsKnown(name));
        EXPECT_FALSE(registry.AddTo(name, *projectile).alive());
    }
    EXPECT_EQ(projectile->GetComponents<Wobble>().size(), 1u);
    // One message per refused AddTo; IsKnown and the successful build log nothing, so index 2
    // belongs to the third name.
    ASSERT_EQ(log->Messages().size(), 4u);
    EXPECT_EQ(log->Messages()[2], R"(Ignoring unknown behaviour "/tmp/payload.so")");
    EXPECT_EQ(registry.Names(), std::vector<std::string>{WobbleName});
}

TEST_F(CustomBehaviourRegistryTest, RegistrationRejectsDuplicatesAndEmptyEntries) {
    registry.Register(WobbleName, AddWobble());
    // The first entry stays in force, even when the same factory is offered again.
    EXPECT_THROW(registry.Register(WobbleName, AddWobble()), vx::InvalidOperationException);
    EXPECT_THROW(registry.Register("", AddWobble()), vx::ArgumentException);
    EXPECT_THROW(registry.Register("Vexlings.Other", nullptr), vx::ArgumentException);
    // None of the three refused calls leaves an entry behind.
    EXPECT_EQ(registry.Names().size(), 1u);
    // The shared table starts empty: no behaviour is known until its class registers itself.
    EXPECT_FALSE(CustomBehaviourRegistry::Shared().IsKnown(WobbleName));
}

} // namespace
