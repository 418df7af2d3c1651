// The island's news ticker over the development backend's sample news, of which two can be shown
// (2, NewContent and unread, then 1, Various and read): one card each from the shipped card
// template, a scroll every five seconds of game time that wraps round in both directions, the
// background in the colour of the card shown as a move starts, the island's news zone opening on the
// shown item, and each category's card kind.

#include "menus/mainmenu/news/NewsPanel.h"

#include "menus/mainmenu/Island.h"
#include "menus/mainmenu/NewsPopup.h"
#include "menus/mainmenu/news/NewsFilterCategory.h"
#include "menus/mainmenu/news/NewsFilterUnread.h"
#include "menus/mainmenu/news/BaseNewsOnCanvas.h"
#include "menus/mainmenu/news/NewContent.h"
#include "menus/mainmenu/news/NewRelease.h"
#include "menus/mainmenu/news/PlayerColoredNews.h"
#include "menus/mainmenu/news/SpecialOfferNews.h"
#include "models/player/PlayerFull.h"
#include "utils/graphics/ColorExtensions.h"

#include "base/text/Format.h"
#include "engine/ui/RichText.h"

#include "assets/AssetBundleManager.h"
#include "assets/ResourceManager.h"
#include "assets/looks/NewsResources.h"
#include "backend/AuthenticationManager.h"
#include "data/Cache.h"
#include "data/GameData.h"
#include "data/versioned/LoadingStatus.h"
#include "models/news/News.h"
#include "tests/support/servers/DeviceBootTest.h"

#include "engine/core/scene/SceneObject.h"
#include "engine/platform/BuildSettings.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

using Vexlings::Game::ApiProxy::AuthenticationManager;
using Vexlings::Game::AssetsDatabase::ResourceManager;
using Vexlings::Game::Menu::Island;
using Vexlings::Game::Menu::NewsPanel;
using Vexlings::Game::Menu::NewsFilterCategory;
using Vexlings::Game::Menu::NewsFilterUnread;
using Vexlings::Game::Menu::NewsPopup;
using Vexlings::Models::News;

// Boots the game against a development backend and drives the island's ticker by counted frames,
// so that its timing is exact. SetUp fixes the read marks and clears both news filters before the
// frames in which the tests find the ticker, then keeps plain pointers to the island and its
// panel. The tests move the strip through ScrollNews or by letting game time pass, and read the
// result back through Shown, CardCount and Background. The last test leaves the ticker alone and
// binds the card templates directly.
class NewsPanelTest : public Vexlings::Testing::DeviceBootTest {
protected:
    NewsPanelTest() : DeviceBootTest("Ticker") {}
    void SetUp() override {
        DeviceBootTest::SetUp();
        ASSERT_TRUE(WaitForLogInAndStaticData());
        // Twenty frames make one second of game time; the frame counts in the tests rest on this.
        game->Driver().SetFrameDuration(0.05);
        // The unread mark is what puts 2 ahead of 1, so every test starts with 2 shown.
        for (int id : {1, 2, 3, 4}) Item(id)->SetUnread(id == 2 || id == 3);
        // Both filters are static state, so a value left by an earlier test would otherwise carry
        // over into this one.
        NewsFilterCategory::SetCurrentlyAppliedFilters(Vexlings::Models::NewsCategory::None);
        NewsFilterUnread::SetShowUnreadOnly(false);
        ResourceManager::EnsureFullInitialization();
        game->RunFrames(3);
        island = Island::Singleton();
        ASSERT_TRUE(island->News().alive());
        ticker = island->News().get();
    }
    void TearDown() override {
        // The zone test ends with its pop-up still open, so the pop-up's static state is reset
        // here, before the base class takes the game down.
        NewsPopup::ResetForNewRun();
        DeviceBootTest::TearDown();
    }
    static std::shared_ptr<News> Item(int id) { return Vexlings::Models::Caching::Cache::Manager().Get<News>(id, true); }
    // Gives -1 when there is no current card or the card has no item yet, which matches none of
    // the expected ids.
    int Shown() const {
        const auto* card = ticker->CurrentNews();
        return card && card->News() ? card->News()->Id() : -1;
    }
    // The strip's move ends at once.
    void EndMove() const { Engine::Tweens::Kill(ticker->gameObjectPtr()->GetComponent<Engine::RectTransform>().get(), true); }
    Engine::Color Background() const {
        return island->gameObjectPtr()->FindChild("NewsTicker")->GetComponent<Engine::Image>()->color();
    }

    Island* island = nullptr;
    NewsPanel* ticker = nullptr;
};

TEST_F(NewsPanelTest, OneCardAnItemFromTheCategorysTemplateInTheCategorysColour) {
    ASSERT_EQ(ticker->CardCount(), 2);
    EXPECT_EQ(Shown(), 2) << "unread first";
    const auto& resources = ResourceManager::Singleton()->News();
    const Engine::Color newContent = resources->CategoryColors.at(Vexlings::Models::NewsCategory::NewContent);
    game->RunFrames(2);
    EXPECT_EQ(ticker->CurrentNews()->BackgroundColor(), newContent);
}

TEST_F(NewsPanelTest, ScrollsWrapRoundInBothDirections) {
    // The rows run in sequence on one ticker, each starting where the one before it ended: 2, up
    // to 1, up to 2, down to 1, down to 2.
    struct Row {
        const char* name;
        bool up;
        int shown;
    };
    const Row rows[] = {
        {"up to the second", true, 1},
        {"up past the last comes back to the first", true, 2},
        {"down past the first comes to the last", false, 1},
        {"down again", false, 2},
    };
    for (const Row& row : rows) {
        ticker->ScrollNews(row.up);
        // No frame runs between the scrolls, so the timed scroll cannot step in and change the
        // count.
        EndMove();
        EXPECT_EQ(Shown(), row.shown) << row.name;
        // Wrapping round must neither add a card nor lose one.
        EXPECT_EQ(ticker->CardCount(), 2) << row.name;
    }
}

TEST_F(NewsPanelTest, ItScrollsByItselfEveryFiveSecondsOfGameTime) {
    // The three frames at the end of SetUp add 0.15 s, which still leaves the total short of five
    // seconds.
    game->RunFrames(90); // 4.5 s
    EXPECT_EQ(Shown(), 2);
    game->RunFrames(40); // 6.5 s: the move of one second has ended
    const auto& colors = ResourceManager::Singleton()->News()->CategoryColors;
    EXPECT_EQ(Shown(), 1);
    EXPECT_EQ(Background(), colors.at(Vexlings::Models::NewsCategory::NewContent)) << "the colour of the card the move left";
    // 230 frames make 11.5 s: the second scroll, due at about 10 s, has had its one second to
    // finish. The background again trails by a card, now showing the colour of item 1.
    game->RunFrames(100);
    EXPECT_EQ(Shown(), 2) << "round again";
    EXPECT_EQ(Background(), colors.at(Vexlings::Models::NewsCategory::Various));
}

TEST_F(NewsPanelTest, ATickerWithOneCardNeverScrolls) {
    // The immediate form takes the card away before the count on the next line. Child 0, which
    // shows item 2, stays.
    Engine::DestroyImmediate(ticker->gameObjectPtr()->GetChild(1).get());
    ASSERT_EQ(ticker->CardCount(), 1);
    // This is the strip's vertical position, not its size; a scroll would move it.
    const float height = ticker->gameObjectPtr()->GetComponent<Engine::RectTransform>()->anchoredPosition().y;
    for (bool up : {true, false}) {
        ticker->ScrollNews(up);
        // 1.5 s outlasts a one-second move, while both passes together take 3 s and so stay short
        // of the timed scroll.
        game->RunFrames(30);
        EXPECT_EQ(ticker->gameObjectPtr()->GetComponent<Engine::RectTransform>()->anchoredPosition().y, height);
        EXPECT_EQ(Shown(), 2);
    }
}

// The island's news zone opens the pop-up on the item the ticker shows.
TEST_F(NewsPanelTest, TheNewsZoneOpensOnTheShownItem) {
    // Scrolling away from the first item makes the check count: a pop-up that simply opened on the
    // first item would give 2.
    ticker->ScrollNews(true);
    EndMove();
    ASSERT_EQ(Shown(), 1);
    island->ShowNewsPopup();
    game->RunFrames(3);
    ASSERT_NE(NewsPopup::SelectedNews(), nullptr);
    EXPECT_EQ(NewsPopup::SelectedNews()->Id(), 1);
}

// Each category's shipped card, bound to an item of 800 characters: its kind, its title, the text
// cut to 500 characters (or the picture in its place) and its colour: the category's, or the
// logged-in player's main colour on the balance-changes card.
TEST_F(NewsPanelTest, EachCategorysCardShowsItsItemItsOwnWay) {
    namespace Cards = Vexlings::Game::Battlefield::GUI::Controls::EntityMapped::NewsOnCanvas;
    using Vexlings::Models::NewsCategory;
    enum class Kind { Release, Content, Offer, PlayerColored };
    // One card to build: the item's category and picture address, then what the card must show.
    struct Row {
        NewsCategory category;
        const char* picture;
        Kind kind;
        bool titled;
        bool text; // the text shows, cut
    };
    // NewContent comes twice, because a picture address makes the picture take the place of the
    // text. The offer and Tweaks rows expect no visible text even without an address.
    const Row rows[] = {
        {NewsCategory::NewRelease, "", Kind::Release, true, true},
        {NewsCategory::Various, "", Kind::Release, true, true},
        {NewsCategory::NewContent, "", Kind::Content, true, true},
        {NewsCategory::NewContent, "https://127.0.0.1:1/goats.png", Kind::Content, true, false},
        {NewsCategory::SpecialOffer, "", Kind::Offer, true, false},
        {NewsCategory::Tweaks, "", Kind::PlayerColored, false, false},
    };
    const auto& resources = ResourceManager::Singleton()->News();
    const auto player = AuthenticationManager::LoggedInPlayer();
    ASSERT_NE(player, nullptr);
    for (const Row& row : rows) {
        SCOPED_TRACE(vx::Format("{0} {1}", row.category, row.picture));
        auto item = std::make_shared<News>();
        item->Category = row.category;
        item->SetName(std::string("Card news"));
        item->Content = std::string(800, 'x');
        item->MainImageUrl = row.picture;
        // The card hangs under the island's object, not the ticker's, so it does not join the
        // strip. A category without a template makes at() throw.
        auto card = Engine::Instantiate(*resources->Templates.at(row.category), island->gameObjectPtr(), false);
        auto view = card->GetComponent<Cards::BaseNewsOnCanvas>();
        ASSERT_TRUE(view.alive());
        view->SetRelatedEntity(item);
        game->RunFrames(2);
        // The casts also accept derived classes, so each case proves that the view is of that
        // kind, not that it is exactly that class.
        switch (row.kind) {
        case Kind::Release: EXPECT_NE(dynamic_cast<Cards::NewRelease*>(view.get()), nullptr); break;
        case Kind::Content: EXPECT_NE(dynamic_cast<Cards::NewContent*>(view.get()), nullptr); break;
        case Kind::Offer: EXPECT_NE(dynamic_cast<Cards::SpecialOfferNews*>(view.get()), nullptr); break;
        case Kind::PlayerColored: EXPECT_NE(dynamic_cast<Cards::PlayerColoredNews*>(view.get()), nullptr); break;
        }
        const auto title = card->FindChild("Title");
        // An untitled row passes when the card has no Title object, or has one that does not read
        // the item's name.
        EXPECT_EQ(title.alive() && title->GetComponent<Engine::RichText>()->text() == "Card news", row.titled);
        const auto content = card->FindChild("Content");
        const bool textShown = content.alive() && content->activeSelf();
        EXPECT_EQ(textShown, row.text);
        if (textShown) {
            // 800 characters come out as exactly 500, with no ellipsis added.
            EXPECT_EQ(content->GetComponent<Engine::RichText>()->text(), std::string(500, 'x'));
        }
        // Not each card needs a Picture object, but where there is one it must be active exactly
        // when the text is not expected. Only the active flag is checked, not that an image has
        // loaded.
        if (const auto picture = card->FindChild("Picture"); picture.alive()) {
            EXPECT_EQ(picture->activeSelf(), !row.text);
        }
        const Engine::Color expected = row.kind == Kind::PlayerColored
                                           ? Vexlings::Game::Utils::ExtensionMethods::ToColor(player->MainColor)
                                           : resources->CategoryColors.at(row.category);
        EXPECT_EQ(view->BackgroundColor(), expected);
        // Removed at once, so that the cards of earlier rows do not pile up under the island.
        Engine::DestroyImmediate(card.get());
    }
}

} // namespace
