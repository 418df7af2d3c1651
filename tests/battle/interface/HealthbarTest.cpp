// The health bars of a real match (the person on the left against the computer, on the sample data
// and content): the bar drops at once and its background chases it at the next turn start, the
// damage number beside it grows with the damage of the last seconds, fades and hides, and a frame of
// the battle shows both where they belong.

#include "battle/interface/Healthbar.h"

#include "battle/core/Match.h"
#include "battle/core/Opponent.h"
#include "battle/core/PhysicWorld.h"
#include "battle/entities/damage/DamageableEntity.h"
#include "battle/entities/fighters/Animal.h"
#include "battle/interface/DamageVisualization.h"
#include "battle/interface/MatchUiManager.h"
#include "battle/interface/PlayerUiManager.h"
#include "runtime/ExecutionFlow.h"
#include "tests/support/battle/BattleFrames.h"
#include "tests/support/UiDriver.h"
#include "tests/support/battle/HeadlessBattle.h"
#include "tests/support/battle/LiveComputerMatchTest.h"

#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Text.h"
#include "engine/ui/RectTransform.h"

#include "engine/core/Transform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

namespace Core = Vexlings::Game::Battlefield::Core;
namespace GUI = Vexlings::Game::Battlefield::GUI;
using Vexlings::Models::AnimalType;
using Vexlings::Models::DamageType;
using Vexlings::Testing::HeadlessBattle;

class HealthbarTest : public Vexlings::Testing::LiveComputerMatchTest {
protected:
    Core::Opponent& Left() { return *battle->Match()->LeftOpponent(); }
    GUI::Healthbar& Bar(AnimalType type) {
        GUI::Healthbar* bar = dynamic_cast<GUI::PlayerUiManager&>(*Left().Ui).GetHealthbar(type);
        EXPECT_NE(bar, nullptr);
        return *bar;
    }
    Core::Animal& Animal(AnimalType type) { return *Left().Animals.at(type); }
    // Damage dealt inside the physics world's entity updates, the world kept awake to apply it.
    // The hit points the animal lost (its own modifiers soften some damage).
    float Hurt(AnimalType type, float amount, DamageType damageType = DamageType::Impact) {
        Core::DamageableEntity& body = *Animal(type).Material;
        const float before = body.CurrentDurability();
        battle->Game().InFixedStep([] { Core::PhysicWorld::EnsureAwake(8, "test"); });
        bool ran = false;
        Vexlings::Game::Utils::ExecutionFlow::CallDuring(Vexlings::Game::Utils::ExecutionCycle::PhysicWorldUpdates, [&] {
            body.Damage(amount, damageType);
            ran = true;
        });
        EXPECT_TRUE(battle->RunUntil([&] { return ran; }, 10));
        battle->RunFrames(3);
        return before - body.CurrentDurability();
    }
    void RunSeconds(float seconds) {
        const float end = Engine::Time::fixedTime() + seconds;
        battle->RunUntil([&] { return Engine::Time::fixedTime() >= end; });
    }
};

TEST_F(HealthbarTest, TheBarDropsAtOnceAndItsBackgroundChasesAtTheNextTurnStart) {
    GUI::Healthbar& bar = Bar(AnimalType::Fat);
    Core::DamageableEntity& body = *Animal(AnimalType::Fat).Material;
    ASSERT_FLOAT_EQ(bar.Fill->fillAmount(), 1.0f);
    Hurt(AnimalType::Fat, body.MaxDurability * 0.3f);
    EXPECT_NEAR(bar.Fill->fillAmount(), 0.7f, 1e-4f) << "at once";
    EXPECT_FLOAT_EQ(bar.BackgroundFill->fillAmount(), 1.0f) << "the background waits for the turn start";
    EXPECT_EQ(bar.Fill->color(), GUI::MatchUiManager::GetHealthbarColor(bar.PreviousDamageStep()));

    int ended = 0;
    std::int64_t endStep = 0;
    bar.HealthUpdateEnded.Add([&](GUI::Healthbar*) {
        ++ended;
        endStep = Engine::Time::fixedStepCount();
    });
    const std::int64_t startStep = Engine::Time::fixedStepCount();
    bar.StartUpdatingHealthbars();
    EXPECT_TRUE(bar.IsUpdatingHealth());
    battle->RunUntil([&] { return ended > 0; }, 300);
    EXPECT_EQ(ended, 1);
    EXPECT_NEAR(bar.BackgroundFill->fillAmount(), 0.7f, 1e-4f);
    // 0.3 in steps of 0.015, and one more step that finds nothing left to chase.
    EXPECT_NEAR(static_cast<double>(endStep - startStep), 21.0, 1.0);

    // Healing: the background jumps up at once, brighter than the bar, and the bar chases it.
    Hurt(AnimalType::Fat, body.MaxDurability * 0.1f, DamageType::Heal);
    EXPECT_NEAR(bar.BackgroundFill->fillAmount(), 0.8f, 1e-4f);
    EXPECT_NEAR(bar.Fill->fillAmount(), 0.7f, 1e-4f);
    const auto brightness = [](Engine::Color c) { return std::max({c.r, c.g, c.b}); };
    EXPECT_GT(brightness(bar.BackgroundFill->color()), brightness(bar.Fill->color()));
    bar.StartUpdatingHealthbars();
    battle->RunUntil([&] { return ended > 1; }, 300);
    EXPECT_NEAR(bar.Fill->fillAmount(), 0.8f, 1e-4f);

    const Engine::Color gold(1.0f, 0.8f, 0.0f, 1.0f);
    bar.SetCustomColor(gold);
    EXPECT_EQ(bar.Fill->color(), gold) << "a custom colour wins over the step's";
}

// In the player's own turn, once every bar has caught up with the damage, the side's bars show the
// weapons half a second later; a tap on a bar takes them back to health by the player's choice,
// and the weapon view shows no damage numbers.
TEST_F(HealthbarTest, TheBarsShowTheWeaponsOnceTheyCaughtUpInTheOwnTurnAndATapSwitchesThemBack) {
    GUI::Healthbar& fat = Bar(AnimalType::Fat);
    auto& side = dynamic_cast<GUI::PlayerUiManager&>(*Left().Ui);
    ASSERT_EQ(fat.CurrentView(), GUI::Healthbar::ViewMode::Healthbar);
    EXPECT_FLOAT_EQ(fat.WeaponIndicator->gameObject()->transform().localScale().x, 0.0f) << "the weapon view starts folded";
    Hurt(AnimalType::Fat, Animal(AnimalType::Fat).Material->MaxDurability * 0.2f);
    for (AnimalType type : {AnimalType::Small, AnimalType::Fat, AnimalType::Tall}) Bar(type).StartUpdatingHealthbars();
    ASSERT_TRUE(battle->RunUntil([&] { return !fat.IsUpdatingHealth(); }, 300));
    EXPECT_EQ(fat.CurrentView(), GUI::Healthbar::ViewMode::Healthbar) << "half a second later, not at once";
    ASSERT_TRUE(battle->RunUntil([&] { return fat.CurrentView() == GUI::Healthbar::ViewMode::Weapon; }, 200));
    for (AnimalType type : {AnimalType::Small, AnimalType::Tall}) EXPECT_EQ(Bar(type).CurrentView(), GUI::Healthbar::ViewMode::Weapon);
    RunSeconds(0.7f);
    EXPECT_NEAR(fat.WeaponIndicator->gameObject()->transform().localScale().x, 1.0f, 1e-3f);
    EXPECT_NEAR(fat.HealthPart->gameObject()->transform().localScale().x, 0.0f, 1e-3f);
    EXPECT_TRUE(side.IsAutomaticHealthbarSwitchingEnabled());

    // No number in the weapon view.
    const float shownBefore = fat.Damage->Gathered().TotalPower();
    Hurt(AnimalType::Fat, 300.0f);
    EXPECT_FLOAT_EQ(fat.Damage->Gathered().TotalPower(), shownBefore);

    // A tap: back to health; a second one chooses the weapons, and the bars stop switching back by themselves.
    Vexlings::Testing::UiDriver ui(battle->Game());
    ui.Click(*fat.Container->gameObjectPtr());
    EXPECT_EQ(fat.CurrentView(), GUI::Healthbar::ViewMode::Healthbar);
    EXPECT_TRUE(side.IsAutomaticHealthbarSwitchingEnabled());
    ui.Click(*fat.Container->gameObjectPtr());
    EXPECT_EQ(fat.CurrentView(), GUI::Healthbar::ViewMode::Weapon);
    EXPECT_FALSE(side.IsAutomaticHealthbarSwitchingEnabled()) << "the player chose the weapons";
}

TEST_F(HealthbarTest, TheNumberGrowsWithTheTotalBetweenItsSmallestAndLargestFont) {
    GUI::DamageVisualization& number = *Bar(AnimalType::Small).Damage;
    struct Case {
        float total;
        bool shown;
        float size;
    };
    for (const Case& c : {Case{99.0f, false, 16.0f}, Case{100.0f, true, 16.0f}, Case{1050.0f, true, 46.0f},
                          Case{2000.0f, true, 76.0f}, Case{5000.0f, true, 76.0f}}) {
        SCOPED_TRACE(c.total);
        number.AddDamage(DamageType::Impact, c.total);
        EXPECT_EQ(number.IsShown(), c.shown);
        EXPECT_FLOAT_EQ(number.DesiredTextSize(), c.size);
        if (c.shown) {
            EXPECT_EQ(number.NumberText()->text(), std::to_string(static_cast<int>(c.total)));
        }
        number.Hide();
        number.AddDamage(DamageType::Impact, -number.Gathered().TotalPower());
    }
    // The font heads for its size over a few frames.
    number.AddDamage(DamageType::Impact, 2000.0f);
    battle->RunFrames(30);
    EXPECT_NEAR(number.NumberText()->fontSize(), 76, 1);
}

TEST_F(HealthbarTest, TheNumberStaysWhileDamageComesFadesInItsLastMomentsAndHides) {
    GUI::Healthbar& bar = Bar(AnimalType::Tall);
    GUI::DamageVisualization& number = *bar.Damage;
    // Real damage reaches the number of its animal's bar, and only that one.
    const float lost = Hurt(AnimalType::Tall, 105.0f);
    ASSERT_GE(lost, 100.0f);
    ASSERT_TRUE(number.IsShown());
    EXPECT_EQ(number.NumberText()->text(), std::to_string(std::lround(lost)));
    EXPECT_FALSE(Bar(AnimalType::Fat).Damage->IsShown());
    const Engine::Vector2 start = number.GetComponent<Engine::RectTransform>()->anchoredPosition();

    RunSeconds(2.0f);
    number.AddDamage(DamageType::Impact, 200.0f);
    RunSeconds(2.0f);
    EXPECT_TRUE(number.IsShown()) << "damage every 2 s keeps it up";
    EXPECT_EQ(number.NumberText()->text(), std::to_string(std::lround(lost + 200.0f)));
    EXPECT_FLOAT_EQ(number.NumberText()->color().a, 1.0f);
    RunSeconds(0.5f);
    EXPECT_LT(number.NumberText()->color().a, 0.8f) << "fading in the last 0.75 s";
    EXPECT_GT(number.GetComponent<Engine::RectTransform>()->anchoredPosition().y, start.y) << "and drifting";
    RunSeconds(0.6f);
    EXPECT_FALSE(number.IsShown());
    EXPECT_FLOAT_EQ(number.Gathered().TotalPower(), 0.0f);

    // Colours: fire shows the lighter fire colour; a new bar colour changes only the impact colour.
    number.AddDamage(DamageType::Fire, 400.0f);
    const Engine::Color fire = number.NumberText()->color();
    EXPECT_NE(fire, bar.Fill->color());
    number.SetColor(Engine::Color::blue());
    EXPECT_EQ(number.NumberText()->color(), fire);
    // Healing that brings the total below the smallest shown hides it at once.
    number.AddDamage(DamageType::Heal, -350.0f);
    EXPECT_FALSE(number.IsShown());
}

TEST_F(HealthbarTest, DamageTooSmallToShowExpiresWithItsWindow) {
    GUI::DamageVisualization& number = *Bar(AnimalType::Small).Damage;
    number.AddDamage(DamageType::Impact, 60.0f);
    RunSeconds(1.0f);
    number.AddDamage(DamageType::Impact, 60.0f);
    EXPECT_TRUE(number.IsShown()) << "within the window the scraps add up";
    number.Hide();

    number.AddDamage(DamageType::Impact, 60.0f);
    RunSeconds(3.5f);
    EXPECT_FLOAT_EQ(number.Gathered().TotalPower(), 0.0f) << "expired, as a shown number would";
    number.AddDamage(DamageType::Impact, 60.0f);
    EXPECT_FALSE(number.IsShown());
    EXPECT_FLOAT_EQ(number.Gathered().TotalPower(), 60.0f);
}

TEST_F(HealthbarTest, AFrameOfTheBattleShowsTheBarsAndTheNumberBesideTheBar) {
    Engine::Screen::SetResolution(960, 540, false);
    Engine::Renderer::Attach();
    GUI::Healthbar& bar = Bar(AnimalType::Fat);
    Core::DamageableEntity& body = *Animal(AnimalType::Fat).Material;
    const float lost = Hurt(AnimalType::Fat, 110.0f);
    battle->RunFrames(20);
    ASSERT_TRUE(bar.Damage->IsShown()) << lost << " of " << body.MaxDurability;
    Engine::Renderer::RenderNow();
    const auto screen = Engine::Renderer::screenTexture();
    Vexlings::Testing::BattleFrames::SavePng(*screen, "healthbars");
    // Canvas units are pixels of a screen 1080 high: half of them here. Points are measured from the
    // top left, the way the bars are anchored.
    const auto pixel = [&](float x, float fromTop) {
        return screen->GetPixel32(static_cast<int>(x * 0.5f), static_cast<int>(540.0f - fromTop * 0.5f));
    };
    const auto near = [](Engine::Color32 a, Engine::Color b) {
        return std::abs(a.r - b.r * 255.0f) < 20.0f && std::abs(a.g - b.g * 255.0f) < 20.0f && std::abs(a.b - b.b * 255.0f) < 20.0f;
    };
    const float top = 70.0f + 84.0f; // the second bar of the side, the fat one
    // The health part spans 126..356 across, filled from the left by the share left.
    const float filledEnd = 126.0f + 230.0f * bar.Fill->fillAmount();
    EXPECT_TRUE(near(pixel(126.0f + 6.0f, top), bar.Fill->color())) << "the filled part";
    EXPECT_FALSE(near(pixel(filledEnd + 20.0f, top), bar.Fill->color())) << "the emptied part";
    // The number stands beside the bar towards the middle: some of its pixels in the text colour.
    const Engine::Color ink = bar.Damage->NumberText()->color();
    int inked = 0;
    for (float x = 400.0f; x < 550.0f; x += 2.0f)
        for (float y = top - 40.0f; y < top + 40.0f; y += 2.0f) inked += near(pixel(x, y), ink) ? 1 : 0;
    EXPECT_GT(inked, 10);
    Engine::Renderer::Detach();
    Engine::Screen::SetResolution(1280, 720, false);
}

} // namespace
