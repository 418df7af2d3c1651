// The computer's parabolic aim flown in the battle's own world: a shot it computes without a
// handicap, sent as the computer sends it (angle and power truncated into the message), leaves the
// shooter's weapon as the shipped cannonball, flies as the aim's step model says, and comes down
// through the aim point's height by the aim point.

#include "battle/core/Match.h"
#include "battle/core/MatchStatus.h"
#include "battle/core/Opponent.h"
#include "battle/core/ai/AiRandom.h"
#include "battle/core/ai/DefaultParabolicAim.h"
#include "battle/core/ai/EasyAiPlayer.h"
#include "battle/entities/fighters/Animal.h"
#include "battle/entities/fighters/Projectile.h"
#include "battle/entities/fighters/Shooter.h"
#include "lobby/messages/ShootMessage.h"
#include "tests/support/battle/ArmedBattle.h"
#include "tests/support/battle/HeadlessBattle.h"

#include "engine/core/scene/SceneObject.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using Vexlings::Game::Battlefield::Core::AiRandom;
using Vexlings::Game::Battlefield::Core::Match;
using Vexlings::Game::Battlefield::Core::Projectile;
using Vexlings::Game::Battlefield::Core::AI::AiCalculatedHandicap;
using Vexlings::Game::Battlefield::Core::AI::DefaultParabolicAim;
using Vexlings::Game::Battlefield::Core::AI::EasyAiPlayer;
using Vexlings::Models::AnimalType;
using Vexlings::Testing::HeadlessBattle;

constexpr std::int32_t kCannonball = 1;

Engine::Vector2 Flat(const Engine::Vector3& p) { return {p.x, p.y}; }

TEST(AimInTheWorldTest, TheParabolicAimComesDownByItsAimPointInTheBattlesWorld) {
    struct Case {
        std::string name;
        // Where the aim goes from the shooting weapon (the aim adds 1.5 above it, as over a head).
        Engine::Vector2 distance;
    };
    const std::vector<Case> cases{
        {"across, a little up", {14, 4}},
        {"high", {10, 12}},
        {"far", {22, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessBattle battle;
        Vexlings::Testing::ArmedShot armed;
        armed.ShippedProjectile = kCannonball;
        ASSERT_TRUE(Vexlings::Testing::StartArmedHotseat(battle, armed));
        Match& match = *battle.Match();
        const auto shooter = match.LeftOpponent()->Animals.at(AnimalType::Small)->Shooter;
        ASSERT_TRUE(shooter.alive());
        const Engine::Vector2 from = Flat(shooter->transform().position());
        const Engine::Vector2 aimPoint = from + c.distance + Engine::Vector2(0.0f, 1.5f);

        AiRandom::InitState(5);
        DefaultParabolicAim aim;
        AiCalculatedHandicap none(0.0f);
        auto message = std::make_shared<Vexlings::Models::Proxy::BinaryMessages::ShootMessage>(4242, 1);
        message->ShootingAnimal = AnimalType::Small;
        EasyAiPlayer::ApplyShot(*message, aim.CalculatePowerAndAngle(c.distance, none), none);
        match.LeftOpponent()->NotifyInput(message);

        // The flight in the world, sampled each frame until it comes down through the aim point's height.
        std::vector<Engine::Vector2> flight;
        ASSERT_TRUE(battle.RunUntil(
            [&] {
                const auto projectiles = Engine::FindObjectsOfType<Projectile>();
                if (projectiles.empty()) return !flight.empty();
                flight.push_back(Flat(projectiles.front()->transform().position()));
                const std::size_t n = flight.size();
                return n > 2 && flight[n - 1].y < aimPoint.y && flight[n - 2].y >= aimPoint.y && flight[n - 1].y < flight[n - 2].y;
            },
            3000));
        ASSERT_GE(flight.size(), 3u);
        const Engine::Vector2 a = flight[flight.size() - 2], b = flight.back();
        ASSERT_LT(b.y, aimPoint.y) << "the ball came down before it reached the aim point's height";
        const float landingX = a.x + (b.x - a.x) * (aimPoint.y - a.y) / (b.y - a.y);

        // The step model of the shot as sent: whole degrees, the power in hundredths as the shooter reads it.
        const float radians = static_cast<float>(message->Angle) * 0.017453292f;
        const float power = std::round(static_cast<float>(message->Power) / 255.0f * 100.0f) / 100.0f;
        const Engine::Vector2 velocity = Engine::Vector2(std::cos(radians), std::sin(radians)) * (power * 30.0f);
        float modelX = 0.0f;
        for (int step = 1; step < 2000; ++step) {
            const Engine::Vector2 p = DefaultParabolicAim::GetTrajectoryPoint(from, velocity, step);
            const Engine::Vector2 q = DefaultParabolicAim::GetTrajectoryPoint(from, velocity, step - 1);
            if (p.y < aimPoint.y && q.y >= aimPoint.y && p.y < q.y) {
                modelX = q.x + (p.x - q.x) * (aimPoint.y - q.y) / (p.y - q.y);
                break;
            }
        }
        EXPECT_NEAR(landingX, modelX, 0.15f) << "the world flies the shot as the aim's step model does";
        // The message's whole degrees and the shooter's hundredths of power are all that part the
        // ball from the aim point: it comes down within a unit of it (0.75 at the most here).
        EXPECT_NEAR(landingX, aimPoint.x, 1.0f) << "the ball comes down by the aim point";
    }
}

} // namespace
