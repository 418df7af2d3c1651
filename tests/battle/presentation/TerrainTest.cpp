/*
 * Decorates a test ground with buried items and grass and checks that the result depends on the
 * match alone and keeps to its borders. Decorate builds a new headless game, lets the terrain do
 * its work in two frames and copies what it made into plain values, which outlive that game. The
 * match id set through PlayMatch is what varies the layout; it is held in static state, so the
 * fixture clears it after each test. The tests then compare whole decorations or measure the
 * pieces in them.
 */
#include "battle/presentation/Terrain.h"

#include "battle/presentation/TerrainInclusion.h"
#include "lobby/MatchSetup.h"
#include "models/match/Match.h"
#include "tests/support/HeadlessGame.h"

#include "engine/core/scene/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/colliders/BoxCollider2DComponent.h"
#include "engine/physics/colliders/Collider2DComponent.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

using Vexlings::Game::ApiProxy::MatchSetup;
using Vexlings::Game::Battlefield::Terrain;
using Vexlings::Game::Battlefield::TerrainInclusion;

// What one decoration made, in the order made.
struct Piece {
    std::string name;
    // x and y are world positions, while z is relative to the object that holds the decoration.
    float x, y, z, rotation, scaleX, scaleY;
    // Compares the floats exactly, so two layouts are equal only if every piece matches to the bit
    // and was made in the same order.
    bool operator==(const Piece&) const = default;
};

struct Decoration {
    std::vector<Piece> inclusions;
    std::vector<Piece> grass;
    std::vector<float> radii;
    bool anyCollider = false;
    bool terrainLeft = false;
    std::vector<std::string> log;

    // Looks for part of a line, so a test need not know the number of items drawn that the message
    // may start with.
    bool Logged(const std::string& text) const {
        for (const auto& line : log)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }
};

vx::ObjectRef<Engine::Sprite> Picture() {
    return Engine::Sprite::Create(vx::MakeObject<Engine::Texture2D>(4, 4), Engine::Rect(0, 0, 4, 4));
}

// Describes a kind of buried item that may be used up to `repetitions` times. Two items must lie
// at least the sum of their radii apart.
vx::ObjectRef<TerrainInclusion> Inclusion(const std::string& name, int repetitions, float radius) {
    auto inclusion = vx::MakeObject<TerrainInclusion>();
    inclusion->name = name;
    inclusion->Sprite = Picture();
    inclusion->MaxRepetitionCount = repetitions;
    inclusion->BoundsRadius = radius;
    return inclusion;
}

class TerrainTest : public ::testing::Test {
protected:
    void TearDown() override { MatchSetup::SetCurrent(nullptr); }

    void PlayMatch(std::int32_t id) {
        auto record = std::make_shared<Vexlings::Models::Match>();
        record->SetId(id);
        MatchSetup::SetCurrent(std::make_shared<MatchSetup>(record));
    }

    // A ground 40 x 16 centred at (0, -8), decorated by a terrain that `configure` sets up.
    Decoration Decorate(const std::function<void(Terrain&)>& configure) {
        // A new game for each call keeps objects of an earlier decoration out of the next one, so
        // equal results can only come from the same seed and settings.
        Vexlings::Testing::HeadlessGame game;
        auto stage = Engine::SceneObject::Create("Stage");
        // Set up on a template, as the scene file holds it, then brought into being.
        auto blueprint = Engine::SceneObject::CreateTemplate("Ground");
        blueprint->transform().SetPosition(Engine::Vector3(0.0f, -8.0f, 0.0f));
        blueprint->AddComponent<Engine::Rigidbody2D>()->SetBodyType(Engine::RigidbodyType2D::Static);
        blueprint->AddComponent<Engine::BoxCollider2DComponent>()->SetSize(Engine::Vector2(40.0f, 16.0f));
        // The settings go in before the ground is instantiated, so the terrain already has them
        // when it starts.
        configure(*blueprint->AddComponent<Terrain>());
        auto ground = Engine::Instantiate(*blueprint, stage.get());
        // These frames let the terrain start, decorate and remove itself; everything below reads
        // the finished state.
        game.RunFrames(2);

        Decoration result;
        result.log = game.Log().Messages();
        result.terrainLeft = ground->GetComponent<Terrain>() != nullptr;
        vx::ObjectRef<Engine::SceneObject> holder;
        for (const auto& child : stage->children())
            if (child->name() == "Terrain inclusions") holder = child;
        // A terrain that gave up makes no holder; the log and terrainLeft are already filled in,
        // so the caller can still see why.
        if (!holder) return result;
        for (const auto& child : holder->children()) {
            const Engine::Transform& t = child->transform();
            Piece piece{child->name(), t.position().x, t.position().y, t.localPosition().z, t.eulerAngles().z, t.localScale().x, t.localScale().y};
            (child->name() == "Grass" ? result.grass : result.inclusions).push_back(piece);
            // The argument includes inactive children, so a collider that is merely switched off
            // would be found too.
            if (child->GetComponentInChildren<Engine::Collider2DComponent>(true)) result.anyCollider = true;
        }
        return result;
    }
};

// Three kinds used at most twice make 6 items available, enough for the 4 or 5 that a terrain
// draws. The grass area of 20 reaches from x = -10 to 10.
void ThreeKinds(Terrain& terrain) {
    terrain.Inclusions = {Inclusion("Stone", 2, 1.0f), Inclusion("Bone", 2, 1.5f), Inclusion("Root", 2, 0.5f)};
    terrain.ForeGrassSprites = {Picture()};
    terrain.BackGrassSprites = {Picture(), Picture()};
    terrain.GrassAreaWidth = 20.0f;
}

TEST_F(TerrainTest, AMatchGetsTheSameGroundOnBothDevicesAndAnotherMatchAnother) {
    PlayMatch(41);
    const Decoration first = Decorate(ThreeKinds);
    const Decoration second = Decorate(ThreeKinds);
    EXPECT_EQ(first.inclusions, second.inclusions);
    EXPECT_EQ(first.grass, second.grass);
    PlayMatch(42);
    const Decoration other = Decorate(ThreeKinds);
    EXPECT_NE(first.inclusions, other.inclusions);
    MatchSetup::SetCurrent(nullptr);
    // With no current match both runs must still agree with each other.
    EXPECT_EQ(Decorate(ThreeKinds).inclusions, Decorate(ThreeKinds).inclusions) << "outside a match the seed is 0";

    EXPECT_FALSE(first.terrainLeft) << "the terrain removes itself once done";
    EXPECT_FALSE(first.anyCollider) << "the decoration never takes part in the simulation";
}

TEST_F(TerrainTest, InclusionsStayInsideTheBordersApartAndWithinTheirCounts) {
    // Positions and counts vary with the match, so the rules are tried on twelve layouts.
    for (std::int32_t match = 1; match <= 12; ++match) {
        SCOPED_TRACE(match);
        PlayMatch(match);
        const Decoration ground = Decorate(ThreeKinds);
        ASSERT_TRUE(ground.inclusions.size() == 4 || ground.inclusions.size() == 5) << ground.inclusions.size();
        std::map<std::string, int> uses;
        const std::map<std::string, float> radius{{"Stone", 1.0f}, {"Bone", 1.5f}, {"Root", 0.5f}};
        for (std::size_t i = 0; i < ground.inclusions.size(); ++i) {
            const Piece& a = ground.inclusions[i];
            ++uses[a.name];
            // The ground spans y -16..0: 10 kept free above its bottom, 1.5 below its top.
            EXPECT_GE(a.y, -6.0f);
            EXPECT_LE(a.y, -1.5f);
            // The ground is 40 wide and centred on x = 0.
            EXPECT_LE(std::fabs(a.x), 20.0f);
            EXPECT_FLOAT_EQ(a.z, -0.01f);
            for (std::size_t j = 0; j < i; ++j) {
                const Piece& b = ground.inclusions[j];
                // A Stone and a Bone must be at least 1.0 + 1.5 = 2.5 apart, two Roots at least
                // 1.0.
                EXPECT_GE(std::hypot(a.x - b.x, a.y - b.y), radius.at(a.name) + radius.at(b.name));
            }
        }
        for (const auto& [name, count] : uses) EXPECT_LE(count, 2) << name;
    }
}

TEST_F(TerrainTest, GrassRowSpansItsWidthOnTheGroundsTop) {
    PlayMatch(7);
    const Decoration ground = Decorate(ThreeKinds);
    ASSERT_FALSE(ground.grass.empty());
    // The margins match the tuft scales checked below: the first tuft starts at least the smallest
    // scale, 0.5, inside the left end (-9.5), and the last may pass the right end by less than the
    // largest, 3 (13).
    EXPECT_GE(ground.grass.front().x, -10.0f + 0.5f);
    EXPECT_LT(ground.grass.back().x, 10.0f + 3.0f);
    for (const Piece& tuft : ground.grass) {
        EXPECT_NEAR(tuft.y, 0.0f, 0.02f) << "the top of the ground, with the collider's skin";
        // Only the size matters here; a mirrored tuft has a negative x scale.
        const float scale = std::fabs(tuft.scaleX);
        // The depth tells the rows apart: front tufts lie at -0.002 with scales from 0.5 to below
        // 1, back tufts at 0.1 with scales from 1.5 to below 3.
        const bool front = tuft.z == -0.002f;
        EXPECT_TRUE(front || tuft.z == 0.1f) << tuft.z;
        EXPECT_GE(scale, front ? 0.5f : 1.5f);
        EXPECT_LT(scale, front ? 1.0f : 3.0f);
    }
    EXPECT_TRUE(Decorate([](Terrain& terrain) {
                    ThreeKinds(terrain);
                    terrain.GrassAreaWidth = 0.0f;
                }).grass.empty());
}

TEST_F(TerrainTest, GroundsThatCannotTakeTheirItemsStayBareOrStopSearching) {
    // Four to five items drawn, three available: nothing at all, and the terrain stays.
    const Decoration tooFew = Decorate([](Terrain& terrain) {
        // Starts from the full setup and replaces just the items, so grass could be planted and
        // its absence shows that the terrain stopped early.
        ThreeKinds(terrain);
        terrain.Inclusions = {Inclusion("Stone", 1, 1.0f), Inclusion("Bone", 2, 1.0f)};
    });
    EXPECT_TRUE(tooFew.inclusions.empty());
    EXPECT_TRUE(tooFew.grass.empty());
    EXPECT_TRUE(tooFew.terrainLeft);
    EXPECT_TRUE(tooFew.Logged("generated items, but there are only 3 that can be assigned!"));

    // Items too big for the area: the search ends, and the grass is still planted.
    const Decoration crowded = Decorate([](Terrain& terrain) {
        ThreeKinds(terrain);
        // Six repetitions are enough for any draw of 4 or 5, so the supply check passes. Two
        // boulders would have to be 60 apart on a ground 40 wide, so at most one can be placed.
        terrain.Inclusions = {Inclusion("Boulder", 6, 30.0f)};
    });
    EXPECT_LT(crowded.inclusions.size(), 4u);
    EXPECT_FALSE(crowded.grass.empty());
    EXPECT_TRUE(crowded.Logged("its area has no room for more"));
}

} // namespace
