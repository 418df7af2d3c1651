// The news of the development backend's sample data, of which two can be shown (1 Various, 2
// NewContent, the newer): what the filters list, the start-up pick, and the read marks.

#include "menus/mainmenu/NewsPopup.h"
#include "menus/mainmenu/news/NewsFilterCategory.h"
#include "menus/mainmenu/news/NewsFilterUnread.h"

#include "backend/AuthenticationManager.h"
#include "data/Cache.h"
#include "models/news/News.h"
#include "models/player/PlayerFull.h"
#include "data/GameData.h"
#include "data/versioned/LoadingStatus.h"
#include "engine/platform/BuildSettings.h"
#include "tests/support/servers/BackendTest.h"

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
using Vexlings::Models::News;
using Vexlings::Models::NewsCategory;

// The device account registers at the development backend, whose static data are the samples.
class NewsPopupTest : public Vexlings::Testing::BackendTest {
protected:
    void SetUp() override {
        ::setenv(DeviceAccountVariable().c_str(), "Reader", 1);
        withRemoteConfig = true;
        BackendTest::SetUp();
        game.reset();
        game = std::make_unique<Vexlings::Testing::HeadlessGame>(std::function<void()>(), true);
        ASSERT_TRUE(RunUntil(
            [] {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                return AuthenticationManager::IsLoggedIn() && Vexlings::Game::Data::GameData::Singleton()->StaticDataStatus() ==
                                                                   Vexlings::Game::Data::LoadingStatus::FullyLoaded;
            },
            3000));
        game->Driver().SetFrameDuration(0.05);
        for (int id : {1, 2, 3, 4}) Item(id)->SetUnread(false);
        NewsFilterCategory::SetCurrentlyAppliedFilters(NewsCategory::None);
        NewsFilterUnread::SetShowUnreadOnly(false);
        for (int id : {2, 3}) Item(id)->SetUnread(true);
    }
    void TearDown() override {
        NewsFilterCategory::SetCurrentlyAppliedFilters(NewsCategory::None);
        NewsFilterUnread::SetShowUnreadOnly(false);
        NewsPopup::ResetForNewRun();
        Vexlings::Models::Caching::Cache::Clear();
        BackendTest::TearDown();
        ::unsetenv(DeviceAccountVariable().c_str());
    }
    static std::string DeviceAccountVariable() {
        return Engine::BuildSettings::EnvironmentVariableName(AuthenticationManager::kDeviceAccountNameSetting);
    }
    static std::shared_ptr<News> Item(int id) { return Vexlings::Models::Caching::Cache::Manager().Get<News>(id, true); }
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

} // namespace
