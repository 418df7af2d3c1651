// The per-hit damage flashes of a real match's battle canvas (the person on the left against the
// computer, on the sample data and content): the lines a hit flashes, the sliding window that gathers
// the damage, the flash at the weighted hit position, and a frame of the battle that shows it.

#include "battle/interface/HitDamageVisualization.h"

#include "battle/core/Match.h"
#include "battle/interface/MatchUiManager.h"
#include "battle/presentation/SpecialEffectManager.h"
#include "battle/presentation/effects/FlashTextEffect.h"
#include "tests/support/battle/BattleFrames.h"
#include "tests/support/battle/HeadlessBattle.h"
#include "tests/support/battle/LiveComputerMatchTest.h"
#include "utils/geometry/Geometry2dExtensions.h"

#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace Core = Vexlings::Game::Battlefield::Core;
namespace GUI = Vexlings::Game::Battlefield::GUI;
using Vexlings::Game::Battlefield::FlashTextEffect;
using Vexlings::Models::DamageType;
using Vexlings::Testing::HeadlessBattle;

class HitDamageVisualizationTest : public Vexlings::Testing::LiveComputerMatchTest {
protected:
    void SetUp() override {
        LiveComputerMatchTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        display = GUI::MatchUiManager::Of(*battle->Match()).HitDamageDisplay();
        ASSERT_NE(display, nullptr) << "the battle canvas holds the display";
    }
    void RunSeconds(float seconds) {
        const float end = Engine::Time::fixedTime() + seconds;
        battle->RunUntil([&] { return Engine::Time::fixedTime() >= end; });
    }

    GUI::HitDamageVisualization* display = nullptr;
};

TEST_F(HitDamageVisualizationTest, AHitFlashesOneLinePerDamageTypeLargestFirst) {
    struct Case {
        const char* name;
        std::vector<std::pair<DamageType, float>> damage;
        std::string lines;
    };
    const Case cases[] = {
        {"explosion above fire", {{DamageType::Fire, 50.0f}, {DamageType::Explosion, 80.0f}},
         "<style=Explosion>80</style>\n<style=Fire>50</style>"},
        {"equal amounts keep the types' order", {{DamageType::Explosion, 60.0f}, {DamageType::Fire, 60.0f}},
         "<style=Fire>60</style>\n<style=Explosion>60</style>"},
        {"healing shows its amount", {{DamageType::Heal, -40.0f}}, "<style=Heal>40</style>"},
        {"amounts are whole", {{DamageType::Impact, 12.6f}, {DamageType::Electric, 3.2f}},
         "<style=Impact>13</style>\n<style=Electric>3</style>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Vexlings::Models::DamageDistribution damage;
        for (const auto& [type, amount] : c.damage) damage[type] += amount;
        EXPECT_EQ(GUI::HitDamageVisualization::FlashText(damage), c.lines);
    }
}

// Damage within the window gathers at the amount-weighted position; three seconds of fixed-step
// time after the last, the flash shows there and the display starts afresh.
TEST_F(HitDamageVisualizationTest, TheGatheredHitFlashesAtItsWeightedPositionOnceItsWindowSlidesPast) {
    display->AddDamage({0.0f, 0.0f}, Core::Damage(50.0f, DamageType::Fire));
    display->AddDamage({1.0f, 0.0f}, Core::Damage(0.0f, DamageType::Impact));
    RunSeconds(2.0f);
    display->AddDamage({13.0f, 2.6f}, Core::Damage(80.0f, DamageType::Explosion));
    EXPECT_FLOAT_EQ(display->TargetWorldPosition().x, 8.0f);
    EXPECT_FLOAT_EQ(display->TargetWorldPosition().y, 1.6f);
    RunSeconds(2.9f);
    EXPECT_TRUE(display->DisplayedTexts().empty()) << "the window slid with the second hit";
    RunSeconds(0.2f);
    ASSERT_EQ(display->DisplayedTexts().size(), 1u);
    const auto& flash = *display->DisplayedTexts()[0];
    EXPECT_EQ(flash.Text(), "<style=Explosion>80</style>\n<style=Fire>50</style>");
    EXPECT_FLOAT_EQ(display->Gathered().TotalPower(), 0.0f);
    const Engine::Vector2 expected = Vexlings::Game::Utils::Geometry2dExtensions::WorldToCanvas(
        Engine::Vector2(8.0f, 1.6f), {}, GUI::HitDamageVisualization::MARGINS);
    battle->RunFrames(1);
    const Engine::Vector2 at = flash.GetComponent<Engine::RectTransform>()->anchoredPosition();
    EXPECT_NEAR(at.x, expected.x, 1.0f);
    EXPECT_NEAR(at.y, expected.y, 1.0f);

    // Back in its pool, the flash leaves the display.
    RunSeconds(flash.TotalDuration() + 0.1f);
    EXPECT_TRUE(display->DisplayedTexts().empty());
}

TEST_F(HitDamageVisualizationTest, AFrameOfTheBattleShowsTheFlashOverTheHit) {
    Engine::Screen::SetResolution(960, 540, false);
    Engine::Renderer::Attach();
    const auto camera = Engine::Camera::main();
    ASSERT_TRUE(camera.alive());
    const Engine::Vector3 centre = camera->transform().position();
    display->AddDamage({centre.x, centre.y}, Core::Damage(900.0f, DamageType::Explosion));
    display->AddDamage({centre.x, centre.y}, Core::Damage(350.0f, DamageType::Fire));
    RunSeconds(3.1f);
    ASSERT_EQ(display->DisplayedTexts().size(), 1u);
    RunSeconds(0.3f);
    Engine::Renderer::RenderNow();
    const auto shown = Vexlings::Testing::BattleFrames::Copy(*Engine::Renderer::screenTexture());
    Vexlings::Testing::BattleFrames::SavePng(*shown, "hit-damage-flash");
    // The same frame without the flash: the flash and its lines stand over the middle of the
    // screen, where the hit was.
    display->DisplayedTexts()[0]->gameObjectPtr()->SetActive(false);
    Engine::Renderer::RenderNow();
    const auto without = Engine::Renderer::screenTexture();
    int changed = 0;
    for (int x = 380; x < 580; x += 2)
        for (int y = 180; y < 360; y += 2) {
            const auto a = shown->GetPixel32(x, y);
            const auto b = without->GetPixel32(x, y);
            changed += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 90 ? 1 : 0;
        }
    EXPECT_GT(changed, 200);
    Engine::Renderer::Detach();
    Engine::Screen::SetResolution(1280, 720, false);
}

} // namespace
