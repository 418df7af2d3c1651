/*
 * Checks how a button priced in coins, gems or keys writes its label, decides whether it can be
 * pressed, and shows how much of the price the player already has. The fixture logs in a player
 * that it also keeps a pointer to, so a case can change the balance or the key count on that
 * object and then set a price or call Refresh. The results are read back from the label markup,
 * the usability, the label margins and the progress fill. Buttons are assembled while inactive and
 * run one frame before a case uses them.
 */
#include "ui/toolkit/buttons/CurrencyButton.h"

#include "tests/ui/toolkit/ToolkitTestScene.h"

#include "backend/AuthenticationManager.h"
#include "base/errors/Exception.h"
#include "utils/audio/AudioPlayer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "models/player/PlayerFull.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

namespace GUI = Vexlings::Game::Battlefield::GUI;
using GUI::CurrencyButton;
using Vexlings::Game::ApiProxy::AuthenticationManager;
using Vexlings::Models::Currency;

class CurrencyButtonTest : public Vexlings::Testing::ToolkitTestScene {
protected:
    void SetUp() override {
        ToolkitTestScene::SetUp();
        Vexlings::Game::Utils::AudioPlayer::Singleton();
        player = std::make_shared<Vexlings::Models::PlayerFull>();
        player->Balance = Currency(vx::Decimal(50), vx::Decimal(0));
        // The button reads the logged-in player, and the fixture shares that object, so a later
        // change to the balance or the keys needs no second login.
        AuthenticationManager::SetLoggedInPlayer(player);
    }
    void TearDown() override {
        // The logged-in player is global state, so it is cleared here to keep it from reaching the
        // next test.
        AuthenticationManager::SetLoggedInPlayer(nullptr);
        ToolkitTestScene::TearDown();
    }

    // A button of the given height with a label and a progress fill inside its own holder.
    vx::ObjectRef<CurrencyButton> MakeButton(float height) {
        auto image = Panel("Unlock", nullptr, {200, height});
        // Stays inactive until the label, the holder and ProgressBar are in place, so the button
        // finds them when it wakes at the activation below.
        image->gameObject()->SetActive(false);
        label = Element("Label", image->gameObjectPtr(), {200, height})->gameObject()->AddComponent<Engine::RichText>();
        auto holder = Element("Availability", image->gameObjectPtr());
        auto fill = Panel("Fill", holder->gameObjectPtr());
        auto button = image->gameObject()->AddComponent<CurrencyButton>();
        button->ProgressBar = fill;
        image->gameObject()->SetActive(true);
        game->RunFrames(1);
        return button;
    }

    std::shared_ptr<Vexlings::Models::PlayerFull> player;
    vx::ObjectRef<Engine::RichText> label;
};

TEST_F(CurrencyButtonTest, ACoinPriceKeepsOnlyItsCoinsWithoutTouchingTheCallersPrice) {
    auto button = MakeButton(60);
    const Currency price(vx::Decimal(1500), vx::Decimal(20));
    // The price names both coins and gems. Coins win, and the button's own price then has no gems
    // at all, which differs from zero gems.
    button->SetPrice(price);
    EXPECT_EQ(button->Type(), GUI::CurrencyButtonType::Coins);
    EXPECT_EQ(label->text(), "<style=\"Coins\">1,500</style>");
    EXPECT_FALSE(button->Price()->Gems());
    // The caller's object and the shared free price keep their gems.
    EXPECT_EQ(price.Gems(), vx::Decimal(20));
    button->SetPrice(Currency::Free);
    EXPECT_EQ(Currency::Free.Gems(), vx::Decimal(0));
    // A free price has no amount to write.
    EXPECT_EQ(label->text(), "");
}

TEST_F(CurrencyButtonTest, AffordabilityDecidesUsabilityAndTheFillOnTallButtons) {
    // Against a price of 200, 50 coins give a ratio of 0.25 and 300 coins are capped at 1. The
    // last row is as poor as the first but only 60 high, so it shows no fill and its label margins
    // stay at 0.
    const struct {
        float height;
        int coins;
        bool interactable;
        bool fillShown;
        float top, bottom;
    } cases[] = {{100, 50, false, true, 14, 28}, {100, 300, true, false, 18, 18}, {60, 50, false, false, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.coins) + " coins, height " + std::to_string(c.height));
        // Set before the price, because no Refresh follows to take a later balance into account.
        player->Balance = Currency(vx::Decimal(c.coins), vx::Decimal(0));
        auto button = MakeButton(c.height);
        button->SetPrice(Currency(vx::Decimal(200), std::nullopt));
        EXPECT_EQ(button->interactable(), c.interactable);
        EXPECT_EQ(button->AffordabilityShown(), c.fillShown);
        EXPECT_FLOAT_EQ(button->AffordabilityRatio(), std::min(1.0f, c.coins / 200.0f));
        EXPECT_FLOAT_EQ(label->margin().y, c.top);
        EXPECT_FLOAT_EQ(label->margin().w, c.bottom);
        if (c.fillShown) {
            // The fill amount runs downwards as the ratio grows, from 0.932 at nothing to 0.068 at
            // the full price. For 50 of 200 coins that is 0.932 - 0.864 * 0.25 = 0.716.
            EXPECT_NEAR(button->ProgressBar->fillAmount(), 0.932f + (0.068f - 0.932f) * 0.25f, 1e-4f);
        }
    }
}

TEST_F(CurrencyButtonTest, GemPricesAreAlwaysUsableAndKeysNeedEnoughKeys) {
    auto button = MakeButton(100);
    // With no gems at all, a price of 500 gems must still leave the button usable, unlike coins
    // and keys.
    player->Balance = Currency(vx::Decimal(0), vx::Decimal(0));
    button->SetPrice(Currency(std::nullopt, vx::Decimal(500)));
    EXPECT_EQ(button->Type(), GUI::CurrencyButtonType::Gems);
    EXPECT_TRUE(button->interactable());
    EXPECT_FALSE(button->AffordabilityShown());
    EXPECT_EQ(label->text(), "<style=\"Gems\">500</style>");

    player->Keys = 2;
    button->SetKeys(3);
    EXPECT_EQ(label->text(), "<style=\"Keys\">3</style>");
    EXPECT_FALSE(button->interactable());
    // Exactly as many keys as the price asks for is enough, once Refresh has run.
    player->Keys = 3;
    button->Refresh();
    EXPECT_TRUE(button->interactable());
    EXPECT_FLOAT_EQ(button->DisabledTextColor().a, 0.25f);
}

TEST_F(CurrencyButtonTest, AnUndefinedPriceIsNotSupported) {
    auto button = MakeButton(60);
    // Waking and running a frame without a price is accepted; the exception comes with the
    // explicit Refresh, and likewise when a price that cannot be bought is set.
    EXPECT_THROW(button->Refresh(), vx::NotSupportedException);
    EXPECT_THROW(button->SetPrice(Currency::NotPurchaseable), vx::NotSupportedException);
}

} // namespace
