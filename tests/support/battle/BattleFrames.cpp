/*
 * Compares the pixels of a drawn battle frame with the colours that each body's sprite should give
 * there, worked out a second time from the sprite's picture, tint and transform. The bodies are
 * gathered from the match, and nine points of each picture are projected to the screen and checked
 * on two frames: the full battle and the same moment with the bodies hidden. Both frames must show
 * one moment, so no game step may run between the two renderings. The renderer draws into one
 * shared screen texture, which is why frames are copied before the next drawing.
 */
#include "tests/support/battle/BattleFrames.h"

#include "battle/core/Match.h"
#include "battle/core/Opponent.h"
#include "battle/entities/blocks/BuildingBlock.h"
#include "battle/entities/fighters/Animal.h"
#include "battle/entities/fighters/Projectile.h"
#include "utils/extensions/HierarchyExtensions.h"

#include "engine/core/math/Mathf.h"
#include "engine/core/scene/SceneObject.h"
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
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

namespace Vexlings::Testing::BattleFrames {

namespace {

namespace Core = Game::Battlefield::Core;
using Core::Match;

// A texel of the sprite's picture sampled as the renderer samples it (bilinear at the pixel's
// centre, clamped to the sprite's rectangle), in 0..255.
Engine::Color Sample(const Engine::Sprite& sprite, float s, float t) {
    const Engine::Texture2D& texture = *sprite.texture();
    const Engine::Rect rect = sprite.rect();
    // Texel centres lie at half positions, so the 0.5 is taken off to make whole numbers mean
    // centres. With a rectangle at x 0, 4 wide, s = 0.5 gives u = 1.5: x0 = 1 and fx = 0.5, an
    // even mix of texels 1 and 2.
    const float u = rect.x + s * rect.width - 0.5f, v = rect.y + t * rect.height - 0.5f;
    const int x0 = static_cast<int>(std::floor(u)), y0 = static_cast<int>(std::floor(v));
    const float fx = u - static_cast<float>(x0), fy = v - static_cast<float>(y0);
    const auto at = [&](int x, int y) {
        // Clamps to the sprite's rectangle rather than the texture, so neighbours on a shared
        // sheet never bleed into the edge. The upper bound is exclusive: for xMax 4 the last texel
        // is 3.
        x = std::clamp(x, static_cast<int>(rect.xMin()), static_cast<int>(rect.xMax()) - 1);
        y = std::clamp(y, static_cast<int>(rect.yMin()), static_cast<int>(rect.yMax()) - 1);
        return texture.GetPixel(x, y);
    };
    // Adding 0.5 undoes the shift above and picks the texel that holds the point: u = 1.5 gives
    // texel 2.
    if (texture.filterMode == Engine::FilterMode::Point) return at(static_cast<int>(std::floor(u + 0.5f)), static_cast<int>(std::floor(v + 0.5f)));
    const Engine::Color bottom = Engine::Color::LerpUnclamped(at(x0, y0), at(x0 + 1, y0), fx);
    const Engine::Color top = Engine::Color::LerpUnclamped(at(x0, y0 + 1), at(x0 + 1, y0 + 1), fx);
    return Engine::Color::LerpUnclamped(bottom, top, fy);
}

// The colour the sprite gives a point of its picture on screen: its texel tinted, colour-shifted
// and flashed as the renderer does it.
Engine::Color Expected(const Engine::SpriteInstance& sprite, float s, float t) {
    const Engine::Color texel = Sample(*sprite.sprite, s, t);
    // The order matters: tint first, then the colour shift on the tinted colour, then the flash
    // over both.
    Engine::Color c(texel.r * sprite.color.r, texel.g * sprite.color.g, texel.b * sprite.color.b, texel.a * sprite.color.a);
    if (!sprite.hsv.IsIdentity() || sprite.flash.a > 0.0f) {
        c = Engine::SoftwareRasterizer::ApplyHsv(c, sprite.hsv);
        // The flash's alpha is its strength: 0 keeps the colour, 1 replaces it. The sprite's own
        // alpha is kept, so a flash never makes a transparent point count as opaque.
        c = Engine::Color(Engine::Mathf::Lerp(c.r, sprite.flash.r, sprite.flash.a), Engine::Mathf::Lerp(c.g, sprite.flash.g, sprite.flash.a),
                          Engine::Mathf::Lerp(c.b, sprite.flash.b, sprite.flash.a), c.a);
    }
    return c;
}

// Per channel, out of 255: what rounding and the renderer's fixed-point blends may leave.
constexpr float kTolerance = 6.0f;

float Distance(Engine::Color a, Engine::Color32 b) {
    // The worst channel decides, and alpha is not compared. An expected 0.5 is 127.5, so a drawn
    // 130 is 2.5 away and within the tolerance.
    return std::max({std::fabs(a.r * 255.0f - b.r), std::fabs(a.g * 255.0f - b.g), std::fabs(a.b * 255.0f - b.b)});
}

// One body's sprite checked on two frames of the same moment: with the battle drawn and with only
// the scenery drawn.
struct SpriteCheck {
    // Each count is a part of the one before it, so distinct <= asDrawn <= opaque.
    int opaque = 0;       // points of the picture that are opaque and on screen
    int asDrawn = 0;      // of those, the ones whose pixel is the sprite's own colour
    int distinct = 0;     // of those, the ones where the scenery alone looks different
};

SpriteCheck Check(const Engine::SpriteRenderer& renderer, const Engine::Camera& camera, const Engine::RenderTexture& battle,
                  const Engine::RenderTexture& scenery, const std::vector<Engine::Rect>& covers) {
    SpriteCheck check;
    const Engine::SpriteInstance sprite = renderer.ToInstance();
    // A renderer without a sprite returns zero counts, which the caller treats like a body off
    // screen.
    if (sprite.sprite == nullptr) return check;
    const Engine::Rect local = sprite.sprite->localBounds();
    // A flip becomes a negative scale, so the same matrix mirrors the points and its inverse leads
    // back to the unflipped picture.
    const Engine::Vector2 scale{sprite.flipX ? -sprite.scale.x : sprite.scale.x, sprite.flipY ? -sprite.scale.y : sprite.scale.y};
    // Maps the unit square onto the picture in the world, read from right to left: stretch to the
    // sprite's size, move to its lower corner, then apply the object's transform. For local bounds
    // from (-0.5, -0.5) of size 1, the point (0.5, 0.5) lands on the sprite's position.
    const Engine::Affine2D unitToWorld = Engine::Affine2D::TRS(sprite.position, sprite.rotation, scale) *
                                         Engine::Affine2D::Translate(local.position()) * Engine::Affine2D::Scale(local.size());
    const Engine::Affine2D worldToUnit = unitToWorld.Inverse();
    // The points keep clear of the picture's border, where outlines tend to be transparent and
    // blended.
    for (const float s : {0.3f, 0.5f, 0.7f}) {
        for (const float t : {0.3f, 0.5f, 0.7f}) {
            const Engine::Vector2 world = unitToWorld.MultiplyPoint({s, t});
            if (std::any_of(covers.begin(), covers.end(), [&](const Engine::Rect& cover) { return cover.Contains(world); })) continue;
            const Engine::Vector3 screen = camera.WorldToScreenPoint(Engine::Vector3(world.x, world.y, sprite.z));
            const int x = static_cast<int>(std::floor(screen.x)), y = static_cast<int>(std::floor(screen.y));
            // The bounds are those of the battle frame, but the scenery is read at the same pixel
            // too, so both frames must have the same size.
            if (x < 0 || y < 0 || x >= battle.width() || y >= battle.height()) continue;
            // The renderer samples the picture at the pixel's centre.
            const Engine::Vector3 centre = camera.ScreenToWorldPoint(Engine::Vector3(x + 0.5f, y + 0.5f, 0.0f));
            // The colour is taken where the pixel's centre falls on the picture, not at (s, t): a
            // point at screen x 100.8 is in pixel 100, whose centre is 100.5. On a detailed
            // picture that shift alone could exceed the tolerance.
            const Engine::Vector2 unit = worldToUnit.MultiplyPoint({centre.x, centre.y});
            const Engine::Color expected = Expected(sprite, unit.x, unit.y);
            // A translucent point is mixed with whatever is behind it, so its final colour cannot
            // be foretold from the sprite.
            if (expected.a < 0.95f) continue;
            ++check.opaque;
            // Such a point still counts as opaque, so something drawn over the body lowers its
            // share of matching points.
            if (Distance(expected, battle.GetPixel32(x, y)) > kTolerance) continue;
            ++check.asDrawn;
            if (Distance(expected, scenery.GetPixel32(x, y)) > kTolerance) ++check.distinct;
        }
    }
    return check;
}

// The bodies of the battle the frame must show, by kind, with the sprite that shows each.
struct Body {
    // Must be spelled as in the `kinds` that callers pass, since the final check looks the kinds
    // up by this text.
    std::string kind;
    std::string name;
    vx::ObjectRef<Engine::SpriteRenderer> sprite;
    // Where the body's own looks-only parts (an animal's eyes) lie over its picture by design.
    std::vector<Engine::Rect> covers;
};

std::vector<Engine::Rect> LooksOnlyCovers(const Engine::SceneObject& root) {
    std::vector<Engine::Rect> covers;
    for (const auto& renderer : root.GetComponentsInChildren<Engine::SpriteRenderer>()) {
        bool looksOnly = false;
        // Climbs from the renderer towards the root, so a tag on the renderer's object or on a
        // parent in between counts. The root itself is not examined.
        for (const Engine::SceneObject* at = renderer->gameObjectPtr(); at && at != &root && !looksOnly; at = at->parentPtr())
            looksOnly = at->CompareTag(Vexlings::Game::Utils::ExtensionMethods::LOOKS_ONLY_TAG);
        // The bounds are in world space, as the points they are tested against. A disabled
        // renderer hides nothing and gives no cover.
        if (looksOnly && renderer->enabled()) covers.push_back(renderer->bounds());
    }
    return covers;
}

// A missing child gives an empty reference instead of failing here, so that the caller can report
// which body lacks its sprite.
vx::ObjectRef<Engine::SpriteRenderer> SpriteOf(const Engine::SceneObject& object, const std::string& path) {
    const auto child = object.FindChild(path);
    return child ? child->GetComponent<Engine::SpriteRenderer>() : vx::ObjectRef<Engine::SpriteRenderer>();
}

std::vector<Body> Bodies(const Match& match) {
    // A side whose fortress is gone still contributes its animals. Projectiles are searched for in
    // the whole scene, not through the sides.
    std::vector<Body> bodies;
    for (const auto& side : match.Sides()) {
        if (side->Fortress.alive())
            for (const auto& block : side->Fortress->GetComponentsInChildren<Core::BuildingBlock>())
                bodies.push_back({"block", block->gameObjectPtr()->name(), SpriteOf(*block->gameObjectPtr(), "Sprite"), {}});
        for (const auto& [type, animal] : side->Animals)
            if (animal.alive() && !animal->IsDead())
                bodies.push_back({"animal", animal->gameObjectPtr()->name(), SpriteOf(*animal->gameObjectPtr(), "Head/Sprite"),
                                  LooksOnlyCovers(*animal->gameObjectPtr())});
    }
    for (const auto& projectile : Engine::FindObjectsOfType<Core::Projectile>())
        bodies.push_back({"projectile", projectile->gameObjectPtr()->name(), SpriteOf(*projectile->gameObjectPtr(), "Sprite"), {}});
    return bodies;
}

} // namespace

void SavePng(const Engine::RenderTexture& screen, const std::string& name) {
    const char* folder = std::getenv("VX_BATTLE_FRAMES");
    // Without the variable the call does nothing, so tests can save frames unconditionally.
    if (folder == nullptr) return;
    const auto picture = Engine::ReadPixels(screen, Engine::Rect(0.0f, 0.0f, static_cast<float>(screen.width()), static_cast<float>(screen.height())));
    const auto png = picture->EncodeToPNG();
    std::filesystem::create_directories(folder);
    // The name becomes the file name, so a repeated one overwrites the earlier picture. Binary
    // mode keeps the bytes free of newline translation.
    std::ofstream out(std::filesystem::path(folder) / (name + ".png"), std::ios::binary);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
}

vx::ObjectRef<Engine::RenderTexture> Copy(const Engine::RenderTexture& screen) {
    auto copy = vx::MakeObject<Engine::RenderTexture>(screen.width(), screen.height());
    // The width is widened before the multiplication, so the pixel count is not computed in int.
    std::copy(screen.data(), screen.data() + static_cast<std::size_t>(screen.width()) * screen.height(), copy->data());
    return copy;
}

vx::ObjectRef<Engine::RenderTexture> RenderSceneryOnly(const Match& match) {
    // Remembers just the renderers switched off here. One that was already disabled is not listed
    // and so stays disabled afterwards.
    std::vector<vx::ObjectRef<Engine::SpriteRenderer>> hidden;
    std::vector<vx::ObjectRef<Engine::SceneObject>> roots;
    for (const auto& side : match.Sides()) {
        if (side->Fortress.alive()) roots.push_back(side->Fortress);
        // Wider than the list of bodies to check: a dead animal whose object still exists is
        // hidden too, so it cannot pass for scenery.
        for (const auto& [type, animal] : side->Animals)
            if (animal.alive()) roots.emplace_back(animal->gameObjectPtr());
    }
    for (const auto& projectile : Engine::FindObjectsOfType<Core::Projectile>()) roots.emplace_back(projectile->gameObjectPtr());
    for (const auto& root : roots)
        for (const auto& renderer : root->GetComponentsInChildren<Engine::SpriteRenderer>())
            if (renderer->enabled()) {
                // Switching off at once also guards against duplicates: a renderer reached again
                // through another root is no longer enabled and is not listed twice.
                renderer->SetEnabled(false);
                hidden.push_back(renderer);
            }
    Engine::Renderer::RenderNow();
    // Copied before the bodies return; the screen texture itself keeps showing the bare scenery
    // until the next rendering.
    auto scenery = Copy(*Engine::Renderer::screenTexture());
    for (const auto& renderer : hidden) renderer->SetEnabled(true);
    return scenery;
}

void ExpectBodiesDrawn(const Match& match, const Engine::RenderTexture& battle, const Engine::RenderTexture& scenery,
                       const std::vector<std::string>& kinds) {
    const Engine::Camera& camera = *Engine::Camera::main();
    std::map<std::string, int> checked;
    for (const Body& body : Bodies(match)) {
        // A missing sprite ends the whole check here, while the expectations below let the
        // remaining bodies be checked.
        ASSERT_TRUE(body.sprite.alive()) << body.kind << " " << body.name << " has its sprite";
        const SpriteCheck check = Check(*body.sprite, camera, battle, scenery, body.covers);
        // Also reached when each point was covered or translucent. The body is then not counted
        // for its kind, so a kind with no usable body fails at the end.
        if (check.opaque == 0) continue; // off screen
        // Up to half may lie under another body's picture (an animal before a block).
        EXPECT_GE(check.asDrawn * 2, check.opaque) << body.kind << " " << body.name << ": " << check.asDrawn << " of " << check.opaque;
        // Without this a body coloured like its background would pass even if it had not been
        // drawn.
        EXPECT_GT(check.distinct, 0) << body.kind << " " << body.name << " stands out from the scenery";
        ++checked[body.kind];
    }
    // Looking up a kind that was never counted yields 0, so it fails as it should.
    for (const std::string& kind : kinds) EXPECT_GT(checked[kind], 0) << "a " << kind << " on screen";
}

void ExpectBodiesDrawn(const Match& match, const std::string& moment, const std::vector<std::string>& kinds) {
    SCOPED_TRACE(moment);
    Engine::Renderer::RenderNow();
    // The copy must come before the scenery is rendered, which overwrites the screen texture.
    const auto battle = Copy(*Engine::Renderer::screenTexture());
    SavePng(*battle, moment);
    const auto scenery = RenderSceneryOnly(match);
    SavePng(*scenery, moment + "-scenery");
    ExpectBodiesDrawn(match, *battle, *scenery, kinds);
}

} // namespace Vexlings::Testing::BattleFrames
