/*
 * Checks the helpers that turn amounts into styled text, read and write labels, collect damage for
 * progress bars, count designer pieces and send a player short of gems to the shop. The formatting
 * and counting tests compare plain results, while the label and shop tests look at scene objects
 * afterwards. The shop test also relies on the logged-in player, which is global state that it
 * sets at the start and clears at the end.
 */
#include "ui/toolkit/extensions/GuiExtensions.h"

#include "backend/AuthenticationManager.h"
#include "designer/ManipulableGroup.h"
#include "menus/bazaar/GemPurchasePanel.h"
#include "models/economy/Currency.h"
#include "models/player/PlayerFull.h"
#include "models/staticdata/DamageDistribution.h"
#include "runtime/callbacks/Callbacks.h"
#include "ui/toolkit/modal/ModalPopup.h"

#include "tests/ui/toolkit/ToolkitTestScene.h"

#include "base/math/Decimal.h"
#include "engine/core/MissingComponentException.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using Vexlings::Game::Battlefield::GUI::CurrencyButtonType;
using Vexlings::Game::Battlefield::GUI::GuiExtensions;
using Vexlings::Game::Battlefield::GUI::ProgressBarMeaning;
using Vexlings::Game::Battlefield::GUI::TextStyle;
using Vexlings::Models::Currency;

class GuiExtensionsTextsTest : public Vexlings::Testing::ToolkitTestScene {};

TEST_F(GuiExtensionsTextsTest, AmountsPricesAndCaptionsAreWrittenInTheirStyles) {
    struct Case {
        std::string actual, expected;
    };
    for (const Case& c : {
             // Numbers get thousands separators, while a string is wrapped exactly as given, as
             // the next case shows.
             Case{GuiExtensions::ApplyTextStyle(1234567, TextStyle::Coins), "<style=Coins>1,234,567</style>"},
             Case{GuiExtensions::ApplyTextStyle("1234567", TextStyle::Fire), "<style=Fire>1234567</style>"},
             Case{GuiExtensions::GetPriceDescription(Currency(vx::Decimal(1200), vx::Decimal(5))),
                  "<style=\"Coins\">1,200</style> <style=\"Gems\">5</style>"},
             Case{GuiExtensions::GetPriceDescription(Currency(std::nullopt, vx::Decimal(250))), "<style=\"Gems\">250</style>"},
             Case{GuiExtensions::GetPriceDescription(Currency(std::nullopt, vx::Decimal(250)), CurrencyButtonType::Coins), ""},
             Case{GuiExtensions::GetPriceDescription(Currency(vx::Decimal(1200), std::nullopt)), "<style=\"Coins\">1,200</style>"},
             Case{GuiExtensions::GetPriceDescription(3), "<style=\"Keys\">3</style>"},
             Case{GuiExtensions::GetPriceDescription(12000), "<style=\"Keys\">12000</style>"},
             Case{GuiExtensions::FormatWithK(9999), "9,999"},
             Case{GuiExtensions::FormatWithK(12345), "12.3<alpha=#66><space=0.1em>k</color>"},
             Case{GuiExtensions::FormatWithK(500, 100), "0.5<alpha=#66><space=0.1em>k</color>"},
         })
        EXPECT_EQ(c.actual, c.expected);
}

// The target may be a text itself or an object with texts below it, and an index picks among
// several. Writing to a target without texts is silently ignored, while reading from one throws,
// as there is nothing to return.
TEST_F(GuiExtensionsTextsTest, TextsAreReadAndWrittenOnRichTextsFirstThenOnPlainOnes) {
    auto button = Element("Button");
    auto label = Element("Label", button->gameObjectPtr())->gameObject()->AddComponent<Engine::Text>();
    GuiExtensions::SetText(button.get(), "Play");
    EXPECT_EQ(label->text(), "Play");
    EXPECT_EQ(GuiExtensions::GetText(button.get()), "Play");

    auto panel = Element("Panel");
    std::vector<vx::ObjectRef<Engine::RichText>> texts;
    for (const char* name : {"Title", "Body", "Footer"}) {
        auto element = Element(name, panel->gameObjectPtr());
        // The footer is inactive and is also the one addressed by index 2. If inactive texts were
        // skipped, the index would point past the end.
        element->gameObject()->SetActive(std::string(name) != "Footer");
        texts.push_back(element->gameObject()->AddComponent<Engine::RichText>());
    }
    GuiExtensions::SetText(panel.get(), "Third", 2);
    EXPECT_EQ(texts[2]->text(), "Third") << "inactive texts count too";
    // The index is ignored when the target is itself a text: Body returns its own empty string,
    // not the "Third" of the footer.
    EXPECT_EQ(GuiExtensions::GetText(texts[1].get(), 2), "") << "a rich text is its own target";

    auto empty = Element("Empty");
    GuiExtensions::SetText(empty.get(), "nothing happens");
    EXPECT_THROW(GuiExtensions::GetText(empty.get(), 1), Engine::MissingComponentException);
    EXPECT_THROW(GuiExtensions::SetText(nullptr, "x"), vx::ArgumentNullException);
}

TEST_F(GuiExtensionsTextsTest, DamageAddsToTheBarValuesOfItsMeaning) {
    Vexlings::Models::DamageDistribution fire;
    fire.Fire = 10;
    auto values = GuiExtensions::ToProgressBarValues(fire, std::map<ProgressBarMeaning, float>{});
    // All five meanings get an entry, also those at 0. The size is checked first because
    // operator[] below would insert a missing key and hide its absence.
    EXPECT_EQ(values.size(), 5u);
    EXPECT_FLOAT_EQ(values[ProgressBarMeaning::Fire], 10);
    EXPECT_FLOAT_EQ(values[ProgressBarMeaning::Health], 0);
    Vexlings::Models::DamageDistribution heal;
    heal.Heal = 4;
    heal.Fire = 1;
    // The second call adds to the map from the first: fire becomes 10 + 1 = 11. Healing counts
    // under Health, which goes from 0 to 4.
    values = GuiExtensions::ToProgressBarValues(heal, values);
    EXPECT_FLOAT_EQ(values[ProgressBarMeaning::Fire], 11);
    EXPECT_FLOAT_EQ(values[ProgressBarMeaning::Health], 4);
    std::map<int, float> counts;
    // By default a zero adds no entry; with the last argument false the key is stored even though
    // its value is 0.
    GuiExtensions::AddValueToElement(counts, 1, 0.0f);
    EXPECT_TRUE(counts.empty());
    GuiExtensions::AddValueToElement(counts, 1, 0.0f, false);
    EXPECT_EQ(counts.size(), 1u);
}

// A group counts as the pieces inside it and not as a piece itself, at whatever depth they lie.
TEST_F(GuiExtensionsTextsTest, PiecesAreCountedThroughNestedGroupsSkippingDestroyedOnes) {
    namespace Designer = Vexlings::Game::Designer;
    auto piece = [this](const std::string& name) {
        return Element(name)->gameObject()->AddComponent<Designer::ManipulableElement>();
    };
    auto group = [this](const std::string& name, std::vector<vx::ObjectRef<Designer::ManipulableElement>> children) {
        auto g = Element(name)->gameObject()->AddComponent<Designer::ManipulableGroup>();
        g->SetChildren(std::move(children));
        return g;
    };
    // Inner holds 3 pieces and Outer holds B plus Inner, so 1 + 3 = 4. The selection adds A1 and
    // A2 for 6; Inner is reached only through Outer.
    auto inner = group("Inner", {piece("C"), piece("D"), piece("E")});
    auto outer = group("Outer", {piece("B"), inner});
    std::vector<vx::ObjectRef<Designer::ManipulableElement>> selection{piece("A1"), piece("A2"), outer};
    EXPECT_EQ(outer->AllChildCount(), 4);
    EXPECT_EQ(GuiExtensions::GetCountIncludingNested(selection), 6);
    EXPECT_EQ(GuiExtensions::GetCountIncludingNested({}), 0);
    // One piece goes from the top level and one, C, from the innermost group. Their references
    // stay in the lists and must be skipped, which leaves A2, B, D and E.
    Engine::Destroy(selection[0]->gameObject());
    Engine::Destroy(inner->Children()[0]->gameObject());
    game->RunFrame();
    EXPECT_EQ(GuiExtensions::GetCountIncludingNested(selection), 4);
}

// The helper returns true when it has opened the shop, and the caller must then drop the purchase.
// Only the gem part of the price is compared with the balance, here 100 coins and 20 gems.
TEST_F(GuiExtensionsTextsTest, AGemShortfallOpensTheGemShopInsteadOfThePurchase) {
    using Vexlings::Game::ApiProxy::AuthenticationManager;
    auto player = std::make_shared<Vexlings::Models::PlayerFull>();
    player->ExperiencePoints = 1000;
    player->Balance = Currency(vx::Decimal(100), vx::Decimal(20));
    AuthenticationManager::SetLoggedInPlayer(player);

    EXPECT_FALSE(GuiExtensions::NeedsToShowGemPurchasePanelInstead(Currency(vx::Decimal(5000), std::nullopt), nullptr, "buy"))
        << "a coins-only price never leads to the shop";
    // The boundary: a price equal to the balance of 20 can be paid, so only a larger one leads to
    // the shop.
    EXPECT_FALSE(GuiExtensions::NeedsToShowGemPurchasePanelInstead(Currency(std::nullopt, vx::Decimal(20)), nullptr, "buy"));
    EXPECT_FALSE(Vexlings::Game::Menu::GemPurchasePanel::IsOpened());

    // 25 gems against 20 is a shortfall. The last argument is put into the middle of the shop's
    // hint, so it has to read as a verb phrase.
    EXPECT_TRUE(GuiExtensions::NeedsToShowGemPurchasePanelInstead(Currency(std::nullopt, vx::Decimal(25)), nullptr,
                                                                  "unlock this race"));
    game->RunFrames(5);
    EXPECT_TRUE(Vexlings::Game::Menu::GemPurchasePanel::IsOpened());
    EXPECT_TRUE(Vexlings::Game::Battlefield::GUI::ModalPopup::IsVisible());
    auto* shop = Vexlings::Game::Menu::GemPurchasePanel::Instance();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->HintText->text(),
              "Looks like you don't have enough Gems to unlock this race... but fear not: you can purchase them now!");
    // The player is held in a static place and would otherwise still be logged in for tests that
    // run later in the same process.
    AuthenticationManager::SetLoggedInPlayer(nullptr);
}

} // namespace
