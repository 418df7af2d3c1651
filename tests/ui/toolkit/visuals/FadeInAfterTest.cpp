/*
 * Checks that a component makes its object invisible through a CanvasGroup, holds it so for a
 * delay, then fades it in, and that losing the group during the delay is harmless.
 */
#include "ui/toolkit/visuals/FadeInAfter.h"

#include "tests/ui/toolkit/ToolkitTestScene.h"

#include "engine/ui/CanvasGroup.h"

#include <gtest/gtest.h>

namespace {

using Vexlings::Game::Battlefield::GUI::FadeInAfter;

class FadeInAfterTest : public Vexlings::Testing::ToolkitTestScene {};

TEST_F(FadeInAfterTest, TheObjectStaysInvisibleForItsDelayAndThenFadesIn) {
    auto panel = Panel("Late");
    panel->gameObject()->AddComponent<FadeInAfter>();
    auto group = panel->gameObject()->GetComponent<Engine::CanvasGroup>();
    ASSERT_TRUE(group.alive());
    // The alpha is already 0 before any frame has run, so the object never flashes up.
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
    RunSeconds(2.9);
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
    // The checks fall at 2.9, 3.75 and 4.75 seconds in total: still invisible, partly faded in,
    // fully visible.
    RunSeconds(0.85);
    EXPECT_GT(group->alpha(), 0.2f);
    EXPECT_LT(group->alpha(), 0.8f);
    RunSeconds(1.0);
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);

    // A group gone before the delay ends is not faded, with its object or alone: nothing fails,
    // and no group is made again for the fade.
    auto gone = Panel("Gone");
    gone->gameObject()->AddComponent<FadeInAfter>();
    auto bare = Panel("Bare");
    bare->gameObject()->AddComponent<FadeInAfter>();
    Engine::Destroy(gone->gameObject());
    Engine::Destroy(bare->gameObject()->GetComponent<Engine::CanvasGroup>());
    // Counted after the objects are destroyed, so only problems logged during the wait make a
    // difference.
    const int problems = game->Log().Count(Engine::LogType::Exception) + game->Log().Count(Engine::LogType::Error);
    RunSeconds(3.5);
    EXPECT_FALSE(gone.alive());
    ASSERT_TRUE(bare.alive());
    EXPECT_FALSE(bare->gameObject()->GetComponent<Engine::CanvasGroup>().alive());
    EXPECT_EQ(game->Log().Count(Engine::LogType::Exception) + game->Log().Count(Engine::LogType::Error), problems);
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
}

} // namespace
