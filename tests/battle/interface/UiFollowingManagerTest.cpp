// The interface followers of a real match (the person on the left against the computer, on the
// sample data and content): the battle camera's manager keeps an element of the battle canvas over
// a world object, and lets go of pairs that lost an end.

#include "battle/interface/UiFollowingManager.h"

#include "battle/core/Match.h"
#include "battle/interface/MatchUiManager.h"
#include "battle/interface/UiObjectFollower.h"
#include "tests/support/battle/HeadlessBattle.h"
#include "tests/support/battle/LiveComputerMatchTest.h"

#include "engine/core/scene/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

namespace Core = Vexlings::Game::Battlefield::Core;
namespace GUI = Vexlings::Game::Battlefield::GUI;
using Vexlings::Testing::HeadlessBattle;

class UiFollowingManagerTest : public Vexlings::Testing::LiveComputerMatchTest {
protected:
    // An element of the battle canvas.
    vx::ObjectRef<Engine::SceneObject> Element(const char* name) {
        auto& canvas = GUI::MatchUiManager::Of(*battle->Match()).BattleCanvas();
        auto element = Engine::SceneObject::Create(name, canvas.gameObjectPtr());
        element->AddComponent<Engine::RectTransform>();
        return element;
    }
    static Engine::Vector3 ScreenPoint(const Engine::SceneObject& object) {
        return Engine::Camera::main()->WorldToScreenPoint(object.transform().position());
    }
};

TEST_F(UiFollowingManagerTest, AFollowerStaysOverItsWorldObjectWhileEnabledAndAlive) {
    GUI::UiFollowingManager* manager = GUI::UiObjectFollower::UiManager();
    ASSERT_NE(manager, nullptr) << "the battle camera holds the manager";
    ASSERT_EQ(manager->MainCamera.get(), Engine::Camera::main().get());

    auto target = Engine::SceneObject::Create("Target");
    target->transform().SetPosition({3.0f, 5.0f, 0.0f});
    auto element = Element("Over the target");
    auto follower = element->AddComponent<GUI::UiObjectFollower>();
    follower->SetFollowedObject(target);
    ASSERT_TRUE(manager->IsTracking(*element));
    const auto expectOver = [&](const Engine::SceneObject& object) {
        const Engine::Vector3 screen = ScreenPoint(object);
        EXPECT_NEAR(element->transform().position().x, screen.x, 0.01f);
        EXPECT_NEAR(element->transform().position().y, screen.y, 0.01f);
    };
    expectOver(*target); // placed at once
    target->transform().SetPosition({-4.0f, 2.0f, 0.0f});
    battle->RunFrames(1);
    expectOver(*target);

    // Tracking again replaces the reference.
    auto other = Engine::SceneObject::Create("Other");
    other->transform().SetPosition({1.0f, 1.0f, 0.0f});
    manager->StartTracking(*element, *other);
    EXPECT_EQ(manager->TrackedCount(), 1u);
    expectOver(*other);

    follower->SetEnabled(false);
    EXPECT_FALSE(manager->IsTracking(*element)) << "a disabled follower is let go";
    follower->SetEnabled(true);
    EXPECT_TRUE(manager->IsTracking(*element)) << "and taken back when enabled";

    // A reference that is gone ends its pair on the next frame.
    Engine::Destroy(target);
    battle->RunFrames(2);
    EXPECT_FALSE(manager->IsTracking(*element));
    EXPECT_EQ(manager->TrackedCount(), 0u);
}

} // namespace
