#include "battle/core/ai/BoomerangAim.h"

#include "assets/AssetBundleManager.h"
#include "battle/entities/fighters/Shooter.h"
#include "battle/entities/projectiles/Boomerang.h"
#include "tests/support/HeadlessGame.h"
#include "tests/support/data/SampleContentTest.h"

#include "engine/core/scene/SceneObject.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using Vexlings::Game::Battlefield::Core::Shooter;
using Vexlings::Game::Battlefield::Core::AI::AiCalculatedHandicap;
using Vexlings::Game::Battlefield::Core::AI::BoomerangAim;
using Vexlings::Game::Utils::AssetBundleManager;

class BoomerangAimTest : public Vexlings::Testing::SampleContentTest {
protected:
    // A copy of the shipped boomerang weapon, awake.
    vx::ObjectRef<Engine::SceneObject> Weapon() {
        vx::ObjectRef<Engine::SceneObject> weapon;
        EXPECT_TRUE(AssetBundleManager::TryLoad<Engine::SceneObject>("weapons", "Assets/Vexlings/Weapons/W_7.prefab", weapon, nullptr));
        if (!weapon) return {};
        auto copy = Engine::Instantiate(*weapon);
        copy->SetActive(true);
        return copy;
    }
};

// The boomerang weapon's shooter aims with the weapon's own calculator, bound to the shipped
// boomerang (pull 5, arming after 5 units): straight at the head, with the power that carries it
// past the target by its arming distance against the pull, and the computer's errors narrowed
// whatever its level.
TEST_F(BoomerangAimTest, TheBoomerangWeaponAimsStraightWithItsOwnPowerAndNarrowErrors) {
    const auto weapon = Weapon();
    ASSERT_TRUE(weapon.alive());
    const auto aim = weapon->GetComponent<BoomerangAim>();
    ASSERT_TRUE(aim.alive());
    EXPECT_EQ(weapon->GetComponent<Shooter>()->AimCalculator(), aim.get());
    ASSERT_TRUE(aim->Boomerang().alive());
    EXPECT_FLOAT_EQ(aim->Boomerang()->BackwardAcceleration, 5.0f);
    EXPECT_FLOAT_EQ(aim->Boomerang()->CollisionEnablingDistanceSqr, 25.0f);

    struct Case {
        std::string name;
        Engine::Vector2 distance;
        float handicap;
        float angle, power;
        AiCalculatedHandicap narrowed;
    };
    auto range = [](float minAngle, float maxAngle, float minPower, float maxPower) {
        AiCalculatedHandicap h;
        h.MinAngleError = minAngle;
        h.MaxAngleError = maxAngle;
        h.MinPowerError = minPower;
        h.MaxPowerError = maxPower;
        return h;
    };
    // s = d + 5, c = sqrt(s / 5), power = (s / c + 5 c 0.42) / 30.
    const std::vector<Case> cases{
        {"12 ahead, the weakest player", {12, 0}, 0.15f, 0.0f, (17.0f / std::sqrt(3.4f) + 5.0f * std::sqrt(3.4f) * 0.42f) / 30.0f,
         range(-0.04f, 0.02f, -0.0525f, 0.0675f)},
        {"up and behind, the strongest player", {-6, 8}, 0.01f, 126.8699f, (15.0f / std::sqrt(3.0f) + 5.0f * std::sqrt(3.0f) * 0.42f) / 30.0f,
         range(-0.0325f, 0.0175f, -0.0175f, 0.0325f)},
        {"on the spot", {0, 0}, 0.1f, 0.0f, (5.0f / 1.0f + 5.0f * 0.42f) / 30.0f, range(-0.04f, 0.02f, -0.04f, 0.055f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AiCalculatedHandicap handicap(c.handicap);
        const auto shot = aim->CalculatePowerAndAngle(c.distance, handicap);
        EXPECT_NEAR(shot.AngleInDeg, c.angle, 1e-3f);
        EXPECT_NEAR(shot.PowerRatio, c.power, 1e-5f);
        EXPECT_NEAR(handicap.MinAngleError, c.narrowed.MinAngleError, 1e-6f);
        EXPECT_NEAR(handicap.MaxAngleError, c.narrowed.MaxAngleError, 1e-6f);
        EXPECT_NEAR(handicap.MinPowerError, c.narrowed.MinPowerError, 1e-6f);
        EXPECT_NEAR(handicap.MaxPowerError, c.narrowed.MaxPowerError, 1e-6f);
    }
}

// Every other weapon leaves the computer to its parabola.
TEST_F(BoomerangAimTest, OtherWeaponsHaveNoAimOfTheirOwn) {
    vx::ObjectRef<Engine::SceneObject> weapon;
    ASSERT_TRUE(AssetBundleManager::TryLoad<Engine::SceneObject>("weapons", "Assets/Vexlings/Weapons/W_3.prefab", weapon, nullptr));
    auto copy = Engine::Instantiate(*weapon);
    copy->SetActive(true);
    EXPECT_EQ(copy->GetComponent<Shooter>()->AimCalculator(), nullptr);
}

} // namespace
