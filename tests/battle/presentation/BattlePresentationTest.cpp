#include "battle/presentation/BattlePresentation.h"

#include "assets/ResourceManager.h"
#include "battle/core/AiVsAiMatch.h"
#include "battle/core/Match.h"
#include "battle/core/MatchStatus.h"
#include "battle/core/Opponent.h"
#include "battle/core/TurnDetails.h"
#include "battle/entities/fighters/Projectile.h"
#include "battle/presentation/camera/BackgroundParallax.h"
#include "battle/presentation/camera/SmoothCamera2D.h"
#include "battle/presentation/interest/PointOfInterest.h"
#include "lobby/MatchSetup.h"
#include "tests/support/battle/BattleFrames.h"
#include "tests/support/battle/HeadlessBattle.h"
#include "tests/support/data/SampleStaticData.h"

#include "engine/core/scene/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string_view>
#include <string>
#include <vector>

namespace {

using Vexlings::Game::ApiProxy::MatchSetup;
using Vexlings::Game::Battlefield::BackgroundParallax;
using Vexlings::Game::Battlefield::SmoothCamera2D;
using Vexlings::Game::Battlefield::Core::AiVsAiMatch;
using Vexlings::Game::Battlefield::Core::Match;
using Vexlings::Testing::HeadlessBattle;
using Vexlings::Testing::BattleFrames::ExpectBodiesDrawn;

void StartAiMatch(HeadlessBattle& battle, std::int32_t seed) {
    battle.StartAiVsAiMatch(seed);
    ASSERT_TRUE(battle.RunUntil([&] { return battle.Match() != nullptr; }, 300));
}

// A seeded computer match drawn headless at a few moments: both fortresses block by block and the
// animals when a turn starts, the flying projectile while a shot flies, and the sky and scenery
// layers behind them.
TEST(BattlePresentationTest, AFrameShowsEveryBodyWhereThePhysicsWorldHasIt) {
    HeadlessBattle battle;
    StartAiMatch(battle, 2);
    Match& match = *battle.Match();
    int focused = 0;
    auto counter = Engine::SceneObject::Create("Focus counter");
    match.StartingTurnCameraFocused.Subscribe(
        vx::Delegate<void()>::FromCallable("focused", [&focused] { ++focused; }, vx::ObjectRef<vx::Object>(counter.get())));
    for (const int turn : {1, 3}) {
        ASSERT_TRUE(battle.RunToLiveTurn(turn, 50000));
        ASSERT_TRUE(battle.RunUntil([&] { return focused >= turn; }, 600)) << "the camera frames turn " << turn;
        ExpectBodiesDrawn(match, "turn-" + std::to_string(turn), {"block", "animal"});
        ASSERT_TRUE(battle.RunUntil([&] { return !Engine::FindObjectsOfType<Vexlings::Game::Battlefield::Core::Projectile>().empty(); }, 3000));
        battle.RunFrames(10);
        ExpectBodiesDrawn(match, "shot-" + std::to_string(turn), {"projectile"});
    }
}

// What a ten-turn computer match showed, frame by frame.
struct Watched {
    int turnsFocused = 0;
    int framesOutOfBounds = 0;
    int backgroundCameraApart = 0;
    float widestPan = 0.0f;
    // How far a point of the hills and one of the ground moved on screen while the camera panned.
    float hillsShift = 0.0f;
    float groundShift = 0.0f;
    std::vector<std::string> log;
    std::vector<std::string> engineLog;
};

// Plays the seeded computer match to the live turn `turns` + 1 with the scene's camera, watching
// every frame; the frames are drawn headless when asked (on a small screen, which the camera does
// not care about).
Watched WatchAiMatch(std::int32_t seed, int turns, bool drawn) {
    Watched watched;
    if (drawn) Engine::Screen::SetResolution(320, 180, false);
    {
        HeadlessBattle battle;
        StartAiMatch(battle, seed);
        if (drawn) Engine::Renderer::Attach();
        Match& match = *battle.Match();
        auto counter = Engine::SceneObject::Create("Focus counter");
        match.StartingTurnCameraFocused.Subscribe(vx::Delegate<void()>::FromCallable(
            "focused", [&watched] { ++watched.turnsFocused; }, vx::ObjectRef<vx::Object>(counter.get())));
        const auto camera = SmoothCamera2D::OfMainCamera();
        const Engine::Vector3 hillsPoint(0.0f, 0.0f, 60.0f), groundPoint(0.0f, 0.0f, 0.0f);
        std::optional<Engine::Vector3> firstAt;
        Engine::Vector3 hillsFirst, groundFirst;
        const bool played = battle.RunUntil(
            [&] {
                if (!camera.alive()) return true;
                // Not started yet: nothing has been shown.
                if (Vexlings::Game::Battlefield::IsAllZero(camera->CurrentCameraBounds())) return false;
                const Engine::Camera& main = *camera->Camera();
                const Engine::Camera& background = *camera->Parallax()->BackgroundCamera;
                const Engine::Vector3 at = main.transform().position();
                if (!(background.transform().position() == at)) ++watched.backgroundCameraApart;
                // The bounds in force never leave the extended box, and the view stays in them, or
                // is centred on them where it is wider; the shake may take it a little further.
                const Engine::Rect view = main.data().ViewBounds();
                const Engine::Bounds box = camera->CurrentCameraBounds(), extended = camera->ExtendedCameraBounds();
                const float slack = camera->CurrentShake().magnitude() + 0.01f;
                const auto inside = [slack](float lo, float hi, float boxLo, float boxHi) {
                    if (hi - lo > boxHi - boxLo) return std::fabs((lo + hi) - (boxLo + boxHi)) * 0.5f <= slack;
                    return lo >= boxLo - slack && hi <= boxHi + slack;
                };
                const bool boxInside = box.min().x >= extended.min().x - 0.01f && box.min().y >= extended.min().y - 0.01f &&
                                       box.max().x <= extended.max().x + 0.01f && box.max().y <= extended.max().y + 0.01f;
                if (!boxInside || !inside(view.xMin(), view.xMax(), box.min().x, box.max().x) ||
                    !inside(view.yMin(), view.yMax(), box.min().y, box.max().y))
                    ++watched.framesOutOfBounds;
                if (!firstAt) {
                    firstAt = at;
                    hillsFirst = background.WorldToScreenPoint(hillsPoint);
                    groundFirst = main.WorldToScreenPoint(groundPoint);
                }
                const float pan = std::fabs(at.x - firstAt->x);
                if (pan > watched.widestPan && std::fabs(main.orthographicSize() - camera->Parallax()->DepthToOrthographic(firstAt->z)) < 0.01f) {
                    // Compared at the zoom of the first frame, where a shift is only the pan.
                    watched.widestPan = pan;
                    watched.hillsShift = std::fabs(background.WorldToScreenPoint(hillsPoint).x - hillsFirst.x);
                    watched.groundShift = std::fabs(main.WorldToScreenPoint(groundPoint).x - groundFirst.x);
                }
                return battle.Match()->CurrentTurn() && battle.Match()->CurrentTurn()->TurnNumber > turns &&
                       battle.Match()->Status()->Current() == Vexlings::Game::Battlefield::Core::MatchStatuses::Turn;
            },
            200000);
        EXPECT_TRUE(played) << "the match reaches turn " << turns + 1;
        watched.log = battle.MatchLogLines();
        watched.engineLog = battle.Log().Messages({Engine::LogType::Log});
        if (drawn) Engine::Renderer::Detach();
    }
    if (drawn) Engine::Screen::SetResolution(1280, 720, false);
    return watched;
}

int Count(const std::vector<std::string>& lines, std::string_view text) {
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& line) { return line.find(text) != std::string::npos; }));
}

// Ten turns of a computer match with the real camera: every turn's opening take and every after-turn
// effects take comes to rest and says so, the camera never shows beyond the extended bounds, the
// background camera goes wherever the main one goes and the scenery moves less than the ground as
// the camera pans. Drawing every frame changes nothing of the match: its log is the same byte for
// byte.
TEST(BattlePresentationTest, TenTurnsUnderTheRealCameraAndTheSameMatchDrawn) {
    constexpr int kTurns = 10;
    // A match that lasts past its eleventh turn, where each side shoots in every turn of its own,
    // with fires that burn on into the after-turn effects.
    constexpr std::int32_t kSeed = 16;
    const Watched watched = WatchAiMatch(kSeed, kTurns, false);
    EXPECT_EQ(watched.turnsFocused, kTurns) << "each turn start framed once (the eleventh has just begun)";
    const int effectTakes = Count(watched.engineLog, "Setting up camera for");
    EXPECT_GT(effectTakes, 0);
    EXPECT_EQ(Count(watched.log, "Effects camera reached destination"), effectTakes);
    EXPECT_EQ(watched.framesOutOfBounds, 0);
    EXPECT_EQ(watched.backgroundCameraApart, 0);
    ASSERT_GT(watched.widestPan, 2.0f) << "the camera panned";
    EXPECT_GT(watched.groundShift, 0.0f);
    EXPECT_LT(watched.hillsShift, watched.groundShift * 0.5f) << "distant scenery moves less";

    const Watched drawn = WatchAiMatch(kSeed, kTurns, true);
    ASSERT_EQ(drawn.log.size(), watched.log.size());
    EXPECT_EQ(drawn.log, watched.log);
}

} // namespace
