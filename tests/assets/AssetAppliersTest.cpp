// The asynchronous appliers of the bundle manager on the shipped bundles, under the real frame loop.

#include "assets/AssetBundleManager.h"

#include "tests/support/HeadlessGame.h"

#include "engine/core/scene/SceneObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Vexlings::Game::Utils::AssetBundleManager;
using SpriteRef = vx::ObjectRef<Engine::Sprite>;
using RendererRef = vx::ObjectRef<Engine::SpriteRenderer>;

class AssetAppliersTest : public ::testing::Test {
protected:
    // The final `true` makes Load throw when the asset is missing, so a wrong number ends the test
    // here instead of letting two empty references compare as equal further down.
    static SpriteRef Icon(int weapon) {
        return AssetBundleManager::Load<Engine::Sprite>("weapon_icons", "W_I_" + std::to_string(weapon), nullptr, true);
    }
    static RendererRef Renderer(const std::string& name) {
        return Engine::SceneObject::Create(name)->AddComponent<Engine::SpriteRenderer>();
    }
    // gtest builds a new fixture object for each test, so the game and its log start anew every
    // time.
    Vexlings::Testing::HeadlessGame game;
};

TEST_F(AssetAppliersTest, TheSingleValueApplierResetsFirstAndFallsBackOnAMissingAssetOrBundle) {
    const SpriteRef reset = Icon(1), fallback = Icon(2);
    struct Case {
        const char* bundle;
        const char* path;
        SpriteRef expected;
        bool warned;
    };
    // A missing asset in a shipped bundle gives the fallback quietly, while a missing bundle gives
    // the same fallback with a warning; only the log tells the two apart.
    const Case cases[] = {
        {"weapon_icons", "W_I_3", Icon(3), false},
        {"weapon_icons", "W_I_999", fallback, false},
        {"no_such_bundle", "W_I_3", fallback, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.bundle) + ":" + c.path);
        game.Log().Clear();
        std::vector<SpriteRef> applied;
        int completed = 0;
        // The lambdas hold `applied` and `completed` by reference and are still called in later
        // frames, so the frames must run before this iteration ends.
        AssetBundleManager::SetValue<Engine::Sprite>([&](SpriteRef s) { applied.push_back(s); }, c.path, nullptr, c.bundle,
                                                     fallback, [&] { ++completed; }, true, reset);
        ASSERT_EQ(applied.size(), 1u) << "the reset value is applied during the call";
        EXPECT_EQ(applied[0].get(), reset.get());
        game.RunFrames(4);
        ASSERT_EQ(applied.size(), 2u);
        EXPECT_EQ(applied[1].get(), c.expected.get());
        EXPECT_EQ(completed, 1);
        // Compared with `warned` in both directions, so an unexpected warning fails too; this
        // relies on the log being cleared at the start of each case.
        EXPECT_EQ(game.Log().Contains("Cannot load " + std::string(c.path) + " properly from bundle (" + c.bundle + ")"), c.warned);
    }
}

TEST_F(AssetAppliersTest, TheTargetApplierGivesEachTargetItsAssetAndNoneForAMissingOne) {
    const std::vector<RendererRef> targets{Renderer("A"), Renderer("B"), Renderer("C")};
    struct Case {
        const char* bundle;
        std::vector<std::string> paths;
        std::vector<SpriteRef> expected;
    };
    const Case cases[] = {
        {"weapon_icons", {"W_I_1", "W_I_999", "W_I_3"}, {Icon(1), {}, Icon(3)}},
        // Each asset is its own load: a missing bundle gives none to every target, not the fallback.
        {"no_such_bundle", {"W_I_1", "W_I_2", "W_I_3"}, {{}, {}, {}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bundle);
        int completed = 0;
        AssetBundleManager::SetValue<RendererRef, Engine::Sprite>(
            [](RendererRef r, SpriteRef s) { r->SetSprite(s); }, targets, c.paths, c.bundle, Icon(5), [&] { ++completed; }, true,
            Icon(4));
        // The targets are shared by both cases: in the second, A still holds icon 1 from the
        // first, so finding icon 4 here proves that the reset ran during the call.
        for (const auto& target : targets) EXPECT_EQ(target->sprite().get(), Icon(4).get());
        // Stops at the first frame that reports completion, so the sprites below are compared as
        // they stand at that moment; after 60 frames without it, the check of `completed` fails.
        for (int frame = 0; frame < 60 && completed == 0; ++frame) game.RunFrame();
        for (std::size_t i = 0; i < targets.size(); ++i) EXPECT_EQ(targets[i]->sprite().get(), c.expected[i].get()) << i;
        EXPECT_EQ(completed, 1);
    }

    // A setter that fails on one target is logged for that target only.
    game.Log().Clear();
    int applied = 0;
    AssetBundleManager::SetValue<RendererRef, Engine::Sprite>(
        [&](RendererRef r, SpriteRef s) {
            if (r->gameObject()->name() == "B") throw vx::InvalidOperationException("no B");
            ++applied;
        },
        targets, {"W_I_1", "W_I_2", "W_I_3"}, "weapon_icons", {}, {}, false, {});
    game.RunFrames(60);
    // A and C count while B throws before the increment, giving 2; a reset going through the same
    // setter would have raised the number.
    EXPECT_EQ(applied, 2);
    EXPECT_EQ(game.Log().Count("Cannot apply results loaded from bundle weapon_icons"), 1);
}

} // namespace
