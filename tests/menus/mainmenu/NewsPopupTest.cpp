// The news of the development backend's sample data, of which two can be shown (1 Various, 2
// NewContent, the newer): what the filters list, the start-up pick, the read marks, and the news
// window built from its template: its filter bar, its list and details, and its closing.

#include "menus/mainmenu/NewsPopup.h"
#include "menus/framework/BaseMenuScene.h"
#include "runtime/ExecutionFlow.h"
#include "runtime/GameScene.h"
#include "menus/mainmenu/news/NewsControl.h"
#include "menus/mainmenu/news/NewsFilterBase.h"
#include "menus/mainmenu/news/NewsFilterCategory.h"
#include "menus/mainmenu/news/NewsFilterUnread.h"

#include "backend/AuthenticationManager.h"
#include "data/Cache.h"
#include "models/news/News.h"
#include "models/player/PlayerFull.h"
#include "data/GameData.h"
#include "data/versioned/LoadingStatus.h"
#include "engine/platform/BuildSettings.h"
#include "runtime/callbacks/Callbacks.h"
#include "runtime/callbacks/CallbacksExtensions.h"
#include "tests/support/servers/DeviceBootTest.h"
#include "ui/toolkit/selection/EntityRelatedRadioGroup.h"

#include "engine/core/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/events/PointerEventData.h"

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using Vexlings::Game::ApiProxy::AuthenticationManager;
using Vexlings::Game::Menu::NewsFilterCategory;
using Vexlings::Game::Menu::NewsFilterUnread;
using Vexlings::Game::Menu::NewsPopup;
using Vexlings::Game::Battlefield::GUI::Controls::EntityMapped::NewsControl;
using Vexlings::Models::News;
using Vexlings::Models::NewsCategory;

// The device account registers at the development backend, whose static data are the samples.
class NewsPopupTest : public Vexlings::Testing::DeviceBootTest {
protected:
    NewsPopupTest() : DeviceBootTest("Reader") {}
    void SetUp() override {
        DeviceBootTest::SetUp();
        ASSERT_TRUE(WaitForLogInAndStaticData());
        // The splash leads to the hub, whose change of scene would end a window opened before;
        // the hub of a player new to the game shows nothing by itself.
        ASSERT_TRUE(RunUntil(
            [] {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                const auto hub = Vexlings::Game::Menu::BaseMenuScene::Current();
                return Vexlings::Game::Utils::ExecutionFlow::IsActive(Vexlings::Game::Utils::Scene::MainMenu) && hub.alive() &&
                       hub->StaticDataReadyTriggered();
            },
            3000));
        game->Driver().SetFrameDuration(0.05);
        for (int id : {1, 2, 3, 4}) Item(id)->SetUnread(false);
        NewsFilterCategory::SetCurrentlyAppliedFilters(NewsCategory::None);
        NewsFilterUnread::SetShowUnreadOnly(false);
        for (int id : {2, 3}) Item(id)->SetUnread(true);
    }
    void TearDown() override {
        if (NewsPopup::IsCurrentlyInstanced()) NewsPopup::Singleton()->Close();
        NewsFilterCategory::SetCurrentlyAppliedFilters(NewsCategory::None);
        NewsFilterUnread::SetShowUnreadOnly(false);
        NewsPopup::ResetForNewRun();
        DeviceBootTest::TearDown();
    }
    static std::shared_ptr<News> Item(int id) { return Vexlings::Models::Caching::Cache::Manager().Get<News>(id, true); }
    using Handler = std::shared_ptr<Vexlings::Game::Battlefield::GUI::Callbacks<void>>;
    // The window opened on an item (or none) as the island opens it, once it has grown in.
    NewsPopup* Open(std::shared_ptr<News> item, Handler callbacks = nullptr) {
        NewsPopup::Show(std::move(item), [this] { ++closeActions; }, std::move(callbacks), 0.0f);
        game->RunFrames(10);
        return NewsPopup::IsCurrentlyInstanced() ? NewsPopup::Singleton() : nullptr;
    }
    // The ids of the rows the list shows, top down.
    static std::vector<int> Rows(const NewsPopup& popup) {
        std::vector<int> ids;
        for (const auto& row : popup._newsContainer->GetComponentsInChildren<NewsControl>())
            if (!row->gameObjectPtr()->IsDestroyed() && row->RelatedEntity()) ids.push_back(row->RelatedEntity()->Id());
        return ids;
    }
    // The filter buttons of the bar, left to right: the unread-only one, then one per category.
    static std::vector<Vexlings::Game::Menu::NewsFilterBase*> Filters(const NewsPopup& popup) {
        std::vector<Vexlings::Game::Menu::NewsFilterBase*> filters;
        const auto& bar = *popup._categoryFilterContainer->gameObjectPtr();
        for (int i = 0; i < bar.childCount(); ++i)
            if (auto filter = bar.GetChild(i)->GetComponent<Vexlings::Game::Menu::NewsFilterBase>()) filters.push_back(filter.get());
        return filters;
    }
    static void Click(Vexlings::Game::Menu::NewsFilterBase& filter) {
        Engine::PointerEventData click;
        filter.OnPointerClick(click);
    }
    int closeActions = 0;

    static std::vector<int> Listed(bool& applied) {
        std::vector<int> ids;
        for (const auto& item : NewsPopup::ListedNews(&applied)) ids.push_back(item->Id());
        return ids;
    }
};

TEST_F(NewsPopupTest, TheFiltersAndTheUnreadOnlyOptionNarrowTheList) {
    struct Row {
        const char* name;
        NewsCategory filters;
        bool unreadOnly;
        std::vector<int> listed;
        bool applied;
    };
    const Row rows[] = {
        {"no filter: unread first, then newest", NewsCategory::None, false, {2, 1}, false},
        {"one category", NewsCategory::Various, false, {1}, true},
        {"two categories", NewsCategory::NewContent | NewsCategory::Various, false, {2, 1}, true},
        {"a category no item has", NewsCategory::Tweaks, false, {}, true},
        {"unread only", NewsCategory::None, true, {2}, true},
        {"a category with no unread item, unread only", NewsCategory::Various, true, {}, true},
    };
    for (const Row& row : rows) {
        NewsFilterCategory::SetCurrentlyAppliedFilters(row.filters);
        NewsFilterUnread::SetShowUnreadOnly(row.unreadOnly);
        bool applied = false;
        EXPECT_EQ(Listed(applied), row.listed) << row.name;
        EXPECT_EQ(applied, row.applied) << row.name;
    }
}

TEST_F(NewsPopupTest, TheNewestUnreadItemOpensAtStartUpAndNoneOnceAllAreRead) {
    ASSERT_NE(NewsPopup::NewsToShowAtStartUp(), nullptr);
    EXPECT_EQ(NewsPopup::NewsToShowAtStartUp()->Id(), 2);
    Item(1)->SetUnread(true);
    EXPECT_EQ(NewsPopup::NewsToShowAtStartUp()->Id(), 2) << "the newest unread one";
    for (int id : {1, 2, 3}) Item(id)->SetUnread(false);
    EXPECT_EQ(NewsPopup::NewsToShowAtStartUp(), nullptr);
}

TEST_F(NewsPopupTest, AnItemCountsAsReadAfterFourSecondsSelected) {
    NewsPopup::SetSelectedNews(Item(2));
    game->RunFrames(60); // 3 s
    EXPECT_TRUE(Item(2)->Unread());
    NewsPopup::SetSelectedNews(Item(3));
    game->RunFrames(40); // 5 s after the first selection, 2 s after the second
    EXPECT_TRUE(Item(2)->Unread()) << "left before its 4 s";
    EXPECT_TRUE(Item(3)->Unread());
    game->RunFrames(45);
    EXPECT_FALSE(Item(3)->Unread());
    EXPECT_TRUE(Item(2)->Unread());
}

TEST_F(NewsPopupTest, OpeningOnAnItemTheFiltersHideListsIt) {
    NewsFilterCategory::SetCurrentlyAppliedFilters(NewsCategory::Tweaks);
    NewsFilterUnread::SetShowUnreadOnly(true);
    NewsPopup::Show(Item(1), {}, nullptr, 0.0f); // read, Various
    EXPECT_EQ(NewsFilterCategory::CurrentlyAppliedFilters(), NewsCategory::Tweaks | NewsCategory::Various);
    EXPECT_FALSE(NewsFilterUnread::ShowUnreadOnly());
    bool applied = false;
    EXPECT_EQ(Listed(applied), (std::vector<int>{1}));
    game->RunFrames(3);
    EXPECT_EQ(NewsPopup::SelectedNews(), Item(1));
}

// Opened on nothing, the window lists what the filters leave and selects the first row; its bar
// holds the unread-only button then one button per category, at half alpha while none is pressed.
// Each press narrows the list again; a list left empty selects nothing and shows the placeholder.
TEST_F(NewsPopupTest, TheWindowsFilterButtonsNarrowItsListAndItsSelection) {
    NewsPopup* popup = Open(nullptr);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Rows(*popup), (std::vector<int>{2, 1}));
    ASSERT_NE(NewsPopup::SelectedNews(), nullptr);
    EXPECT_EQ(NewsPopup::SelectedNews()->Id(), 2);
    const auto filters = Filters(*popup);
    ASSERT_EQ(filters.size(), 6u);
    const NewsCategory order[] = {NewsCategory::NewRelease, NewsCategory::SpecialOffer, NewsCategory::NewContent,
                                  NewsCategory::Tweaks, NewsCategory::Various};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(static_cast<Vexlings::Game::Menu::NewsFilterCategory*>(filters[i + 1])->Category(), order[i]);
    EXPECT_EQ(popup->_categoryFilterCanvasGroup->alpha(), 0.5f);

    struct Row {
        const char* name;
        int press; // index in the bar
        std::vector<int> rows;
        int selected; // -1: nothing
        NewsCategory filtersAfter;
        bool unreadOnlyAfter;
    };
    const Row rows[] = {
        {"Various only", 5, {1}, 1, NewsCategory::Various, false},
        {"and new content", 3, {2, 1}, 1, NewsCategory::Various | NewsCategory::NewContent, false},
        {"unread only", 0, {2}, 2, NewsCategory::Various | NewsCategory::NewContent, true},
        {"Various released: new content, unread", 5, {2}, 2, NewsCategory::NewContent, true},
        {"new content released: unread of any category", 3, {2}, 2, NewsCategory::None, true},
        {"tweaks, of which none", 4, {}, -1, NewsCategory::Tweaks, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Click(*filters[row.press]);
        game->RunFrames(2);
        EXPECT_EQ(Rows(*popup), row.rows);
        EXPECT_EQ(NewsPopup::SelectedNews() ? NewsPopup::SelectedNews()->Id() : -1, row.selected);
        EXPECT_EQ(NewsFilterCategory::CurrentlyAppliedFilters(), row.filtersAfter);
        EXPECT_EQ(NewsFilterUnread::ShowUnreadOnly(), row.unreadOnlyAfter);
        EXPECT_EQ(popup->_categoryFilterCanvasGroup->alpha(), 1.0f);
        EXPECT_EQ(popup->_noSelectionPlaceholder->activeSelf(), row.selected < 0);
        EXPECT_EQ(popup->_detailsView->gameObjectPtr()->activeSelf(), row.selected >= 0);
    }
}

// The details show the selected item with its unread mark before the date; four seconds later the
// mark has gone from both the details and the item's row.
TEST_F(NewsPopupTest, TheUnreadMarkLeavesTheDetailsAndTheRowAfterFourSeconds) {
    NewsPopup* popup = Open(Item(2));
    ASSERT_NE(popup, nullptr);
    const auto marked = [](const NewsControl& view) {
        return view._date->text().rfind(NewsControl::kUnreadMark, 0) == 0;
    };
    ASSERT_TRUE(popup->_detailsView.alive());
    ASSERT_TRUE(popup->_detailsView->_date.alive());
    ASSERT_TRUE(popup->_detailsView->_title.alive());
    ASSERT_EQ(popup->_detailsView->RelatedEntity(), Item(2));
    EXPECT_EQ(popup->_detailsView->_title->text(), "The Goats have landed");
    auto* row = dynamic_cast<NewsControl*>(popup->_newsContainer->SelectedButton());
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(row->_date.alive());
    EXPECT_TRUE(marked(*popup->_detailsView));
    EXPECT_TRUE(marked(*row));
    game->RunFrames(85); // 4.25 s
    EXPECT_FALSE(Item(2)->Unread());
    EXPECT_FALSE(marked(*popup->_detailsView));
    EXPECT_FALSE(marked(*row));
}

// Closing runs the opener's close action once and completes the handler the window held; closing
// tied to another operation waits for that operation to complete.
TEST_F(NewsPopupTest, ClosingCompletesTheHandlerAtOnceOrWithTheOperationItIsTiedTo) {
    for (const bool tied : {false, true}) {
        SCOPED_TRACE(tied ? "tied to an operation" : "plain close");
        closeActions = 0;
        auto callbacks = std::make_shared<Vexlings::Game::Battlefield::GUI::Callbacks<void>>();
        NewsPopup* popup = Open(Item(1), callbacks);
        ASSERT_NE(popup, nullptr);
        EXPECT_FALSE(callbacks->IsEnded()) << "held while open";
        auto operation = std::make_shared<Vexlings::Game::Battlefield::GUI::Callbacks<void>>();
        Vexlings::Game::Utils::CallbacksExtensions::Start(operation);
        popup->Close(tied ? operation : nullptr);
        game->RunFrames(2);
        EXPECT_FALSE(NewsPopup::IsCurrentlyInstanced());
        EXPECT_EQ(callbacks->IsEnded(), !tied);
        EXPECT_EQ(closeActions, tied ? 0 : 1);
        Vexlings::Game::Utils::CallbacksExtensions::Succeed(operation);
        EXPECT_TRUE(callbacks->IsEnded());
        EXPECT_EQ(closeActions, 1);
    }
}

// The call to action is offered with a caption and a link the player can follow: a web address,
// or a deep link to a screen open at his level; a link that names no screen is not offered.
TEST_F(NewsPopupTest, TheCallToActionNeedsACaptionAndALinkThePlayerCanFollow) {
    struct Row {
        const char* caption;
        const char* link;
        bool offered;
    };
    const Row rows[] = {
        {"Read more", "https://example.org/news/goats", true},
        {"Back home", "MainMenu", true},
        {"Meet them", "", false},
        {"", "MainMenu", false},
        {"Go", "NoSuchScreen/Anywhere", false},
    };
    for (const Row& row : rows) {
        News item;
        item.CallToAction = row.caption;
        item.CallToActionLink = row.link;
        EXPECT_EQ(NewsControl::IsCallToActionAvailable(item), row.offered) << row.caption << " " << row.link;
    }
}

} // namespace
