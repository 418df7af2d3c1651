#include "battle/core/ai/EasyAiPlayer.h"

#include "lobby/messages/ShootMessage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using Vexlings::Game::Battlefield::Core::AI::AiCalculatedHandicap;
using Vexlings::Game::Battlefield::Core::AI::AiCalculatedShot;
using Vexlings::Game::Battlefield::Core::AI::EasyAiPlayer;
using Vexlings::Models::Proxy::BinaryMessages::ShootMessage;

// The errors shrink from ±0.15 for a new player to ±0.01 from level 25 on.
TEST(EasyAiPlayerTest, HandicapByLevel) {
    const std::vector<std::pair<float, float>> cases{{0.0f, 0.15f}, {5.0f, 0.122f}, {12.5f, 0.08f}, {25.0f, 0.01f}, {60.0f, 0.01f}};
    for (const auto& [level, handicap] : cases) EXPECT_NEAR(EasyAiPlayer::HandicapForLevel(level), handicap, 1e-6f) << level;
}

// The aimed angle and power become the message's whole degrees and power byte, truncated toward
// zero, with full power for a ratio above 1.
TEST(EasyAiPlayerTest, TheShotIsTruncatedIntoTheMessage) {
    struct Case {
        std::string name;
        AiCalculatedShot shot;
        std::int16_t angle;
        std::uint8_t power;
    };
    const std::vector<Case> cases{
        {"44.9 degrees is 44", {44.9f, 0.5f}, 44, 127},
        {"-44.9 degrees is -44", {-44.9f, 0.25f}, -44, 63},
        {"a ratio above 1 is full power", {120.2f, 1.3f}, 120, 255},
        {"no power", {0.0f, 0.0f}, 0, 0},
    };
    const AiCalculatedHandicap none(0.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShootMessage message(1, 1);
        EasyAiPlayer::ApplyShot(message, c.shot, none);
        EXPECT_EQ(message.Angle, c.angle);
        EXPECT_EQ(message.Power, c.power);
    }
}

} // namespace
