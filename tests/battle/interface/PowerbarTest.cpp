// The special-move bar of a side and the marks drawn over it, on the special moves of a real match
// (the person on the left against the computer, on the sample data and content).

#include "battle/interface/Powerbar.h"

#include "battle/core/Match.h"
#include "battle/core/Opponent.h"
#include "battle/core/TurnDetails.h"
#include "battle/entities/behaviours/BasePowerBar.h"
#include "battle/entities/behaviours/BaseSpecialMove.h"
#include "battle/interface/PlayerUiManager.h"
#include "battle/interface/PowerbarTextureGenerator.h"
#include "battle/interface/ShootingUi.h"
#include "lobby/messages/SpecialMoveMessage.h"
#include "models/player/Player.h"
#include "tests/support/battle/HeadlessBattle.h"
#include "tests/support/battle/LiveComputerMatchTest.h"
#include "utils/graphics/ColorExtensions.h"

#include "engine/input/Input.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/controls/Button.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "battle/interface/PowerbarBubble.h"
#include <gtest/gtest.h>

#include <memory>

namespace {

namespace Core = Vexlings::Game::Battlefield::Core;
namespace GUI = Vexlings::Game::Battlefield::GUI;
using Vexlings::Testing::HeadlessBattle;

constexpr float kByte = 1.0f / 255.0f;

class PowerbarTest : public Vexlings::Testing::LiveComputerMatchTest {
protected:
    void SetUp() override {
        LiveComputerMatchTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_TRUE(Left().SpecialMove.alive());
    }
    Core::Opponent& Left() { return *battle->Match()->LeftOpponent(); }
    GUI::PlayerUiManager& LeftUi() { return dynamic_cast<GUI::PlayerUiManager&>(*Left().Ui); }
    Core::BasePowerBar& Charge() { return Left().SpecialMove->PowerBar(); }

};

// Columns count from the left in the texture, marks from the right.
Engine::Color At(const vx::ObjectRef<Engine::Sprite>& sprite, int x, int row) {
    const auto& texture = *sprite->texture();
    return texture.GetPixel(texture.width() - 1 - x, row);
}

TEST_F(PowerbarTest, TicksEveryHundredTallerEveryFiveHundredAndNoMarkAtAFullThreshold) {
    Charge().SetMaxPower(1000.0f);
    Charge().SetPowerRequiredToActivate(1000.0f);
    GUI::PowerbarTextureGenerator generator(300, 40, Left().SpecialMove.get());
    const auto sprite = generator.Generate();
    ASSERT_TRUE(sprite.alive());
    EXPECT_EQ(sprite->texture()->width(), 300);
    EXPECT_EQ(sprite->texture()->height(), 40);
    for (int j = 1; j <= 9; ++j) {
        SCOPED_TRACE(j);
        const int x = 30 * j;
        const int height = j == 5 ? 9 : 5;
        // Two pixels wide: the column and the one to its right (x - 1 counted from the right).
        for (int column : {x, x - 1}) {
            EXPECT_GT(At(sprite, column, 0).a, 0.2f);
            EXPECT_GT(At(sprite, column, height - 1).a, 0.0f);
            EXPECT_NEAR(At(sprite, column, height).a, 0.0f, kByte);
        }
        EXPECT_NEAR(At(sprite, x + 1, 0).a, 0.0f, kByte);
        EXPECT_NEAR(At(sprite, x - 2, 0).a, 0.0f, kByte);
    }
    // No tick at either end, nothing at the top: no full-height mark of the threshold.
    for (int x : {0, 1, 298, 299}) EXPECT_NEAR(At(sprite, x, 0).a, 0.0f, kByte) << x;
    for (int x = 0; x < 300; ++x) EXPECT_NEAR(At(sprite, x, 39).a, 0.0f, kByte) << x;
}

TEST_F(PowerbarTest, TheThresholdGetsAnEmbossedFullHeightMark) {
    Charge().SetMaxPower(1000.0f);
    Charge().SetPowerRequiredToActivate(500.0f);
    GUI::PowerbarTextureGenerator generator(300, 40, Left().SpecialMove.get());
    EXPECT_EQ(generator.GetHorizontalPixel(500.0f), 150);
    const auto sprite = generator.Generate();
    const auto brightness = [](Engine::Color c) { return std::max(c.r, std::max(c.g, c.b)); };
    for (int row : {0, 20, 39}) {
        SCOPED_TRACE(row);
        EXPECT_GT(At(sprite, 150, row).a, 0.0f);
        // Light two pixels before the mark, dark one after it.
        EXPECT_GE(brightness(At(sprite, 148, row)), 0.9f - 0.01f);
        EXPECT_LE(brightness(At(sprite, 151, row)), 0.1f + 0.01f);
    }
}

TEST_F(PowerbarTest, ChargingColoursArePalerButKeepASaturationOfAtLeastATenth) {
    GUI::Powerbar* bar = LeftUi().GetPowerbar();
    ASSERT_NE(bar, nullptr);
    const struct {
        float saturation;
        float charging;
    } cases[] = {{0.35f, 0.1f}, {0.05f, 0.05f}, {0.8f, 0.5f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.saturation);
        const Engine::Color secondary = Engine::Color::HSVToRGB(0.6f, c.saturation, 0.8f);
        Left().PlayerInfo->SecondaryColor = Vexlings::Game::Utils::ExtensionMethods::ToInt(Engine::Color(secondary.r, secondary.g, secondary.b, 1.0f));
        bar->RefreshPlayerColors();
        float h = 0.0f, s = 0.0f, v = 0.0f;
        Engine::Color::RGBToHSV(bar->ChargingColor(), h, s, v);
        EXPECT_NEAR(s, c.charging, 0.02f);
        EXPECT_FLOAT_EQ(bar->ChargingColor().a, 0.6f);
    }
}

TEST_F(PowerbarTest, AChargedMoveIsUsedByItsButtonOnlyOnThePersonsTurn) {
    ASSERT_TRUE(battle->RunUntil([&] { return LeftUi().GetPowerbar()->ButtonStatus() != GUI::Powerbar::PowerbarButtonStatus::Clickable &&
                                              Left().Ui && LeftUi().ShootingInterfaces().size() > 0 &&
                                              LeftUi().ShootingInterfaces()[0]->gameObjectPtr()->activeInHierarchy(); },
                                 600));
    GUI::Powerbar& bar = *LeftUi().GetPowerbar();
    // The computer's bar never takes a press.
    auto& rightUi = dynamic_cast<GUI::PlayerUiManager&>(*battle->Match()->RightOpponent()->Ui);
    EXPECT_FALSE(rightUi.GetPowerbar()->_activationButton->interactable());
    EXPECT_EQ(bar.ButtonStatus(), GUI::Powerbar::PowerbarButtonStatus::Charging);

    Charge().SetCurrentPower(Charge().MaxPower());
    // The controls given again, as after an aim that ended without a shot.
    LeftUi().EnableShooting();
    ASSERT_EQ(bar.ButtonStatus(), GUI::Powerbar::PowerbarButtonStatus::Clickable);
    EXPECT_NEAR(bar.Percentage(), 1.0f, 0.001f);
    const auto p = bar._activationButton->transform().position();
    Engine::Input::QueueMouseMove({p.x, p.y});
    Engine::Input::QueueMouseButton(0, true);
    Engine::Input::QueueFrameBreak();
    Engine::Input::QueueMouseButton(0, false);
    Engine::Input::QueueFrameBreak();
    battle->RunFrames(3);
    ASSERT_TRUE(battle->RunUntil([&] { return battle->Match()->CurrentTurn()->ActionPerformed != nullptr; }, 30));
    EXPECT_NE(std::dynamic_pointer_cast<Vexlings::Models::Proxy::BinaryMessages::SpecialMoveMessage>(
                  battle->Match()->CurrentTurn()->ActionPerformed),
              nullptr);
    EXPECT_EQ(bar.ButtonStatus() == GUI::Powerbar::PowerbarButtonStatus::Clickable, false);
}

// Bubbles float only within what is filled, fainter and slower the less is filled; a bar filled
// less than twice a bubble's margin shows none.
TEST_F(PowerbarTest, BubblesFloatWithinTheFilledPart) {
    GUI::Powerbar& bar = *LeftUi().GetPowerbar();
    ASSERT_EQ(bar._bubbles.size(), 3u);
    const auto shown = [&] {
        int count = 0;
        for (const auto& bubble : bar._bubbles) count += bubble->gameObjectPtr()->activeSelf() ? 1 : 0;
        return count;
    };
    Charge().SetCurrentPower(Charge().MaxPower() * 0.01f);
    battle->RunUntil([] { return false; }, 60);
    const GUI::PowerbarBubble& first = *bar._bubbles.front();
    ASSERT_GT(first.AreaWidth(), 0.0f);
    if (bar.ProgressMask()->fillAmount() * first.AreaWidth() < 2.0f * first.SafeMargin()) {
        EXPECT_EQ(shown(), 0);
    }

    Charge().SetCurrentPower(Charge().MaxPower() * 0.5f);
    ASSERT_TRUE(battle->RunUntil([&] { return shown() > 0; }, 120));
    for (const auto& bubble : bar._bubbles) {
        if (!bubble->gameObjectPtr()->activeSelf()) continue;
        // The bar's fill moves towards its new charge: the bubble follows the fill it was shown at.
        const float fill = bubble->FillWhenShown();
        EXPECT_GT(fill, 0.0f);
        const float x = bubble->gameObjectPtr()->GetComponent<Engine::RectTransform>()->anchoredPosition().x;
        EXPECT_GE(x, bubble->SafeMargin());
        EXPECT_LE(x, bubble->AreaWidth() * fill - bubble->SafeMargin());
        EXPECT_NEAR(bubble->Speed(), 0.07f + 0.93f * fill, 1e-4f);
        EXPECT_NEAR(bubble->gameObjectPtr()->GetComponent<Engine::CanvasGroup>()->alpha(), 0.02f + 0.23f * fill, 1e-4f);
    }
    // Each float ends by hiding its bubble.
    Charge().SetCurrentPower(0.0f);
    EXPECT_TRUE(battle->RunUntil([&] { return shown() == 0; }, 30 * 60));
}

} // namespace
