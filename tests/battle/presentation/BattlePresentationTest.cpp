#include "battle/presentation/BattlePresentation.h"

#include "assets/ResourceManager.h"
#include "battle/core/AiVsAiMatch.h"
#include "battle/core/Match.h"
#include "battle/core/MatchStatus.h"
#include "battle/core/Opponent.h"
#include "battle/core/TurnDetails.h"
#include "battle/entities/blocks/BuildingBlock.h"
#include "battle/entities/fighters/Animal.h"
#include "battle/entities/fighters/Projectile.h"
#include "battle/presentation/camera/BackgroundParallax.h"
#include "battle/presentation/camera/SmoothCamera2D.h"
#include "battle/presentation/interest/PointOfInterest.h"
#include "lobby/MatchSetup.h"
#include "tests/support/battle/HeadlessBattle.h"
#include "tests/support/data/SampleStaticData.h"

#include "engine/core/math/Mathf.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/render/Affine2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SoftwareRasterizer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <string_view>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Vexlings::Game::ApiProxy::MatchSetup;
using Vexlings::Game::Battlefield::BackgroundParallax;
using Vexlings::Game::Battlefield::SmoothCamera2D;
using Vexlings::Game::Battlefield::Core::AiVsAiMatch;
using Vexlings::Game::Battlefield::Core::Match;
using Vexlings::Testing::HeadlessBattle;

void StartAiMatch(HeadlessBattle& battle, std::int32_t seed) {
    Vexlings::Testing::FillCacheWithSampleStaticData();
    Vexlings::Game::AssetsDatabase::ResourceManager::EnsureFullInitialization();
    battle.Start(AiVsAiMatch::Record(seed));
    AiVsAiMatch::Begin(seed, *MatchSetup::Current());
    ASSERT_TRUE(battle.RunUntil([&] { return battle.Match() != nullptr; }, 300));
}

void SavePng(const Engine::RenderTexture& screen, const std::string& name) {
    const char* folder = std::getenv("VX_BATTLE_FRAMES");
    if (folder == nullptr) return;
    const auto picture = Engine::ReadPixels(screen, Engine::Rect(0.0f, 0.0f, static_cast<float>(screen.width()), static_cast<float>(screen.height())));
    const auto png = picture->EncodeToPNG();
    std::filesystem::create_directories(folder);
    std::ofstream out(std::filesystem::path(folder) / (name + ".png"), std::ios::binary);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
}

// A texel of the sprite's picture sampled as the renderer samples it (bilinear at the pixel's
// centre, clamped to the sprite's rectangle), in 0..255.
Engine::Color Sample(const Engine::Sprite& sprite, float s, float t) {
    const Engine::Texture2D& texture = *sprite.texture();
    const Engine::Rect rect = sprite.rect();
    const float u = rect.x + s * rect.width - 0.5f, v = rect.y + t * rect.height - 0.5f;
    const int x0 = static_cast<int>(std::floor(u)), y0 = static_cast<int>(std::floor(v));
    const float fx = u - static_cast<float>(x0), fy = v - static_cast<float>(y0);
    const auto at = [&](int x, int y) {
        x = std::clamp(x, static_cast<int>(rect.xMin()), static_cast<int>(rect.xMax()) - 1);
        y = std::clamp(y, static_cast<int>(rect.yMin()), static_cast<int>(rect.yMax()) - 1);
        return texture.GetPixel(x, y);
    };
    if (texture.filterMode == Engine::FilterMode::Point) return at(static_cast<int>(std::floor(u + 0.5f)), static_cast<int>(std::floor(v + 0.5f)));
    const Engine::Color bottom = Engine::Color::LerpUnclamped(at(x0, y0), at(x0 + 1, y0), fx);
    const Engine::Color top = Engine::Color::LerpUnclamped(at(x0, y0 + 1), at(x0 + 1, y0 + 1), fx);
    return Engine::Color::LerpUnclamped(bottom, top, fy);
}

// The colour the sprite gives a point of its picture on screen: its texel tinted, colour-shifted
// and flashed as the renderer does it.
Engine::Color Expected(const Engine::SpriteInstance& sprite, float s, float t) {
    const Engine::Color texel = Sample(*sprite.sprite, s, t);
    Engine::Color c(texel.r * sprite.color.r, texel.g * sprite.color.g, texel.b * sprite.color.b, texel.a * sprite.color.a);
    if (!sprite.hsv.IsIdentity() || sprite.flash.a > 0.0f) {
        c = Engine::SoftwareRasterizer::ApplyHsv(c, sprite.hsv);
        c = Engine::Color(Engine::Mathf::Lerp(c.r, sprite.flash.r, sprite.flash.a), Engine::Mathf::Lerp(c.g, sprite.flash.g, sprite.flash.a),
                          Engine::Mathf::Lerp(c.b, sprite.flash.b, sprite.flash.a), c.a);
    }
    return c;
}

// Per channel, out of 255: what rounding and the renderer's fixed-point blends may leave.
constexpr float kTolerance = 6.0f;

float Distance(Engine::Color a, Engine::Color32 b) {
    return std::max({std::fabs(a.r * 255.0f - b.r), std::fabs(a.g * 255.0f - b.g), std::fabs(a.b * 255.0f - b.b)});
}

// One body's sprite checked on two frames of the same moment: with the battle drawn and with only
// the scenery drawn.
struct SpriteCheck {
    int opaque = 0;       // points of the picture that are opaque and on screen
    int asDrawn = 0;      // of those, the ones whose pixel is the sprite's own colour
    int distinct = 0;     // of those, the ones where the scenery alone looks different
};

SpriteCheck Check(const Engine::SpriteRenderer& renderer, const Engine::Camera& camera, const Engine::RenderTexture& battle,
                  const Engine::RenderTexture& scenery) {
    SpriteCheck check;
    const Engine::SpriteInstance sprite = renderer.ToInstance();
    if (sprite.sprite == nullptr) return check;
    const Engine::Rect local = sprite.sprite->localBounds();
    const Engine::Vector2 scale{sprite.flipX ? -sprite.scale.x : sprite.scale.x, sprite.flipY ? -sprite.scale.y : sprite.scale.y};
    const Engine::Affine2D unitToWorld = Engine::Affine2D::TRS(sprite.position, sprite.rotation, scale) *
                                         Engine::Affine2D::Translate(local.position()) * Engine::Affine2D::Scale(local.size());
    const Engine::Affine2D worldToUnit = unitToWorld.Inverse();
    for (const float s : {0.3f, 0.5f, 0.7f}) {
        for (const float t : {0.3f, 0.5f, 0.7f}) {
            const Engine::Vector2 world = unitToWorld.MultiplyPoint({s, t});
            const Engine::Vector3 screen = camera.WorldToScreenPoint(Engine::Vector3(world.x, world.y, sprite.z));
            const int x = static_cast<int>(std::floor(screen.x)), y = static_cast<int>(std::floor(screen.y));
            if (x < 0 || y < 0 || x >= battle.width() || y >= battle.height()) continue;
            // The renderer samples the picture at the pixel's centre.
            const Engine::Vector3 centre = camera.ScreenToWorldPoint(Engine::Vector3(x + 0.5f, y + 0.5f, 0.0f));
            const Engine::Vector2 unit = worldToUnit.MultiplyPoint({centre.x, centre.y});
            const Engine::Color expected = Expected(sprite, unit.x, unit.y);
            if (expected.a < 0.95f) continue;
            ++check.opaque;
            if (Distance(expected, battle.GetPixel32(x, y)) > kTolerance) continue;
            ++check.asDrawn;
            if (Distance(expected, scenery.GetPixel32(x, y)) > kTolerance) ++check.distinct;
        }
    }
    return check;
}

// The bodies of the battle the frame must show, by kind, with the sprite that shows each.
struct Body {
    std::string kind;
    std::string name;
    vx::ObjectRef<Engine::SpriteRenderer> sprite;
};

vx::ObjectRef<Engine::SpriteRenderer> SpriteOf(const Engine::SceneObject& object, const std::string& path) {
    const auto child = object.FindChild(path);
    return child ? child->GetComponent<Engine::SpriteRenderer>() : vx::ObjectRef<Engine::SpriteRenderer>();
}

std::vector<Body> Bodies(const Match& match) {
    std::vector<Body> bodies;
    for (const auto& side : match.Sides()) {
        if (side->Fortress.alive())
            for (const auto& block : side->Fortress->GetComponentsInChildren<Vexlings::Game::Battlefield::Core::BuildingBlock>())
                bodies.push_back({"block", block->gameObjectPtr()->name(), SpriteOf(*block->gameObjectPtr(), "Sprite")});
        for (const auto& [type, animal] : side->Animals)
            if (animal.alive() && !animal->IsDead())
                bodies.push_back({"animal", animal->gameObjectPtr()->name(), SpriteOf(*animal->gameObjectPtr(), "Body/Sprite")});
    }
    for (const auto& projectile : Engine::FindObjectsOfType<Vexlings::Game::Battlefield::Core::Projectile>())
        bodies.push_back({"projectile", projectile->gameObjectPtr()->name(), SpriteOf(*projectile->gameObjectPtr(), "Sprite")});
    return bodies;
}

// The screen now, and the screen with only the scenery (every sprite of the battle's bodies and
// what they carry switched off for the moment).
struct Frames {
    vx::ObjectRef<Engine::RenderTexture> battle;
    vx::ObjectRef<Engine::RenderTexture> scenery;
};

vx::ObjectRef<Engine::RenderTexture> Copy(const Engine::RenderTexture& screen) {
    auto copy = vx::MakeObject<Engine::RenderTexture>(screen.width(), screen.height());
    std::copy(screen.data(), screen.data() + static_cast<std::size_t>(screen.width()) * screen.height(), copy->data());
    return copy;
}

Frames Render(const Match& match, const std::string& name) {
    Frames frames;
    Engine::Renderer::RenderNow();
    frames.battle = Copy(*Engine::Renderer::screenTexture());
    SavePng(*frames.battle, name);
    std::vector<vx::ObjectRef<Engine::SpriteRenderer>> hidden;
    std::vector<vx::ObjectRef<Engine::SceneObject>> roots;
    for (const auto& side : match.Sides()) {
        if (side->Fortress.alive()) roots.push_back(side->Fortress);
        for (const auto& [type, animal] : side->Animals)
            if (animal.alive()) roots.emplace_back(animal->gameObjectPtr());
    }
    for (const auto& projectile : Engine::FindObjectsOfType<Vexlings::Game::Battlefield::Core::Projectile>())
        roots.emplace_back(projectile->gameObjectPtr());
    for (const auto& root : roots)
        for (const auto& renderer : root->GetComponentsInChildren<Engine::SpriteRenderer>())
            if (renderer->enabled()) {
                renderer->SetEnabled(false);
                hidden.push_back(renderer);
            }
    Engine::Renderer::RenderNow();
    frames.scenery = Copy(*Engine::Renderer::screenTexture());
    SavePng(*frames.scenery, name + "-scenery");
    for (const auto& renderer : hidden) renderer->SetEnabled(true);
    return frames;
}

// Every body of the battle that the main camera sees is drawn: at its place on screen the frame
// shows its sprite's own colours, which the scenery alone does not.
void ExpectBodiesDrawn(const Match& match, const std::string& moment, const std::vector<std::string>& kinds) {
    SCOPED_TRACE(moment);
    const Frames frames = Render(match, moment);
    const Engine::Camera& camera = *Engine::Camera::main();
    std::map<std::string, int> checked;
    for (const Body& body : Bodies(match)) {
        ASSERT_TRUE(body.sprite.alive()) << body.kind << " " << body.name << " has its sprite";
        const SpriteCheck check = Check(*body.sprite, camera, *frames.battle, *frames.scenery);
        if (check.opaque == 0) continue; // off screen
        // Up to half may lie under another body's picture (an animal before a block).
        EXPECT_GE(check.asDrawn * 2, check.opaque) << body.kind << " " << body.name << ": " << check.asDrawn << " of " << check.opaque;
        EXPECT_GT(check.distinct, 0) << body.kind << " " << body.name << " stands out from the scenery";
        ++checked[body.kind];
    }
    for (const std::string& kind : kinds) EXPECT_GT(checked[kind], 0) << "a " << kind << " on screen";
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
    const Watched watched = WatchAiMatch(5, kTurns, false);
    EXPECT_EQ(watched.turnsFocused, kTurns) << "each turn start framed once (the eleventh has just begun)";
    const int effectTakes = Count(watched.engineLog, "Setting up camera for");
    EXPECT_GT(effectTakes, 0);
    EXPECT_EQ(Count(watched.log, "Effects camera reached destination"), effectTakes);
    EXPECT_EQ(watched.framesOutOfBounds, 0);
    EXPECT_EQ(watched.backgroundCameraApart, 0);
    ASSERT_GT(watched.widestPan, 2.0f) << "the camera panned";
    EXPECT_GT(watched.groundShift, 0.0f);
    EXPECT_LT(watched.hillsShift, watched.groundShift * 0.5f) << "distant scenery moves less";

    const Watched drawn = WatchAiMatch(5, kTurns, true);
    ASSERT_EQ(drawn.log.size(), watched.log.size());
    EXPECT_EQ(drawn.log, watched.log);
}

} // namespace
