#include "battle/entities/specialmoves/GoatsSpecialMove.h"

#include "battle/core/Match.h"
#include "battle/core/Opponent.h"
#include "battle/core/PhysicWorld.h"
#include "battle/entities/damage/DamageableEntity.h"
#include "tests/support/battle/SpecialMoveBattle.h"

#include "engine/core/scene/SceneObject.h"
#include "engine/physics/colliders/CircleCollider2DComponent.h"
#include "engine/physics/Rigidbody2D.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using namespace Vexlings::Game::Battlefield::Core;
using Vexlings::Models::ScreenSide;
using Vexlings::Testing::SpecialMoveBattle;

Vexlings::Models::SpecialMove GoatsMove() {
    Vexlings::Models::SpecialMove move;
    move.Name = "Headbutt";
    move.MaxPower = 300.0f;
    move.PowerRequiredToActivate = 100.0f;
    move.ConsumeTurn = true;
    return move;
}

// The waypoints the match log gives, in order.
std::vector<Engine::Vector2> Waypoints(const std::vector<std::string>& lines) {
    std::vector<Engine::Vector2> points;
    const std::string text = "Calculated new waypoint for UFO: ";
    for (const std::string& line : lines) {
        const auto at = line.find(text);
        if (at == std::string::npos) continue;
        const std::string values = line.substr(at + text.size());
        points.emplace_back(std::stof(values), std::stof(values.substr(values.find(", ") + 2)));
    }
    return points;
}

// The right side's UFO flies over the left fortress (a wall of 3 × 2 stone blocks from x = -17):
// mirrored, from x = 0 towards decreasing x, a waypoint every 2 to 5 units until past the wall's
// far edge, each attempt two draws; then it is placed on the path in every awake step for the
// flight's 5 s and put away.
TEST(GoatsSpecialMoveTest, TheUfoFliesARandomPathOverTheRivalFortress) {
    SpecialMoveBattle b("Goats", GoatsMove());
    b.StartAtLiveTurn(1);
    b.SkipTurn(ScreenSide::LeftSide);
    ASSERT_TRUE(b.RunToLiveTurn(2));
    b.BuildFortress(ScreenSide::LeftSide, -17.0f, 3, 2);
    const auto right = b.Side(ScreenSide::RightSide);
    const auto left = b.Side(ScreenSide::LeftSide);

    // The side's move as its template brings it: with its UFO, a kinematic body, and a shorter flight.
    auto object = Engine::SceneObject::Create("SpecialMove");
    object->SetParent(right->gameObjectPtr(), false);
    auto ufo = Engine::SceneObject::Create("Ufo");
    ufo->SetParent(object.get(), false);
    auto body = ufo->AddComponent<Engine::Rigidbody2D>();
    body->SetBodyType(Engine::RigidbodyType2D::Kinematic);
    ufo->AddComponent<Engine::CircleCollider2DComponent>()->SetRadius(1.0f);
    auto goats = object->AddComponent<GoatsSpecialMove>();
    goats->Ufo = ufo;
    goats->Duration = 5.0f;
    right->SpecialMove = goats;
    goats->InitializeSpecialMove(right, left);
    goats->Activated.Add(VX_BIND(&b.Match(), &Match::NotifySpecialMove));
    ASSERT_TRUE(b.battle.RunUntil([&] { return std::isfinite(goats->PowerBar().PowerRequiredToActivate()); }, 100)) << "configured";
    goats->PowerBar().SetCurrentPower(100.0f);
    EXPECT_FLOAT_EQ(goats->Direction(), -1.0f);
    EXPECT_LT(ufo->transform().localScale().x, 0.0f) << "mirrored for a rival on the left";
    EXPECT_FALSE(ufo->activeSelf());
    EXPECT_FLOAT_EQ(goats->SecondsToEnsureAwake, 6.0f);

    const std::size_t before = b.Draws().size();
    b.OrderSpecialMove(ScreenSide::RightSide);
    EXPECT_TRUE(ufo->activeInHierarchy());
    const auto lines = b.battle.MatchLogLines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.find("Calculating waypoints for UFO | startingX: 0 | endingX -17") != std::string::npos; }),
              1);
    const auto waypoints = Waypoints(lines);
    const auto draws = b.DrawsBy("GetNextRandomPoint", before);
    ASSERT_GE(waypoints.size(), 4u);
    ASSERT_EQ(draws.size() % 2, 0u);
    EXPECT_GE(draws.size(), 2 * waypoints.size());
    EXPECT_LE(draws.size(), 22 * waypoints.size());
    float x = 0.0f;
    for (const Engine::Vector2& point : waypoints) {
        EXPECT_GE(x - point.x, 2.0f - 1e-4f);
        EXPECT_LE(x - point.x, 5.0f + 1e-4f);
        EXPECT_GE(point.y, 6.0f);
        x = point.x;
    }
    EXPECT_LE(waypoints.back().x, -17.0f);
    EXPECT_GT(waypoints[waypoints.size() - 2].x, -17.0f) << "the walk stops once past the far edge";
    ASSERT_EQ(goats->Path().Points().size(), waypoints.size() + 4);

    // During the flight the body is where the path says, one increment of 0.025 / 5 a step.
    EXPECT_FLOAT_EQ(goats->StepIncrement(), 0.025f / 5.0f);
    int checked = 0;
    ASSERT_TRUE(b.battle.RunUntil([&] {
        const float step = goats->CurrentStep();
        if (step > 0.0f && step <= 1.0f) {
            const Engine::Vector3 expected = goats->Path().PointAt(step - goats->StepIncrement());
            EXPECT_NEAR(body->position().x, expected.x, 1e-3f);
            EXPECT_NEAR(body->position().y, expected.y, 1e-3f);
            ++checked;
        }
        return step > 1.0f && !ufo->activeSelf();
    }, 4000));
    EXPECT_GT(checked, 50);
    EXPECT_NEAR(body->position().x, -100.0f, 1.0f) << "the flight ends far beyond the rival";
    EXPECT_NEAR(body->position().y, 50.0f, 1.0f);
    ASSERT_TRUE(b.RunToLiveTurn(3));
}

} // namespace
