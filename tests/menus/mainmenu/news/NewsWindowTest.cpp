// The news window in a real window, with the mouse: from the island a click on the news zone opens
// it over the hub on the item the ticker shows, with its filter bar, list and details; a click on a
// category button narrows the list, and the close button ends the window and brings the camera back
// over the whole island.

#include "menus/mainmenu/NewsPopup.h"

#include "menus/framework/BaseMenuScene.h"
#include "menus/mainmenu/Island.h"
#include "menus/mainmenu/news/BaseNewsOnCanvas.h"
#include "menus/mainmenu/news/NewsControl.h"
#include "menus/mainmenu/news/NewsFilterCategory.h"
#include "menus/mainmenu/news/NewsPanel.h"
#include "models/news/News.h"
#include "tests/support/HubWindowTest.h"
#include "ui/toolkit/advisor/Riruva.h"
#include "ui/toolkit/selection/EntityRelatedRadioGroup.h"

#include "engine/core/Screen.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/platform/WindowedDriver.h"
#include "engine/ui/RichText.h"
#include "engine/ui/automation/UiAutomation.h"
#include "engine/ui/controls/Button.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using Vexlings::Game::Battlefield::GUI::Controls::EntityMapped::NewsControl;
using Vexlings::Game::Menu::Island;
using Vexlings::Game::Menu::IslandSections;
using Vexlings::Game::Menu::NewsFilterCategory;
using Vexlings::Game::Menu::NewsPopup;
using Vexlings::Models::NewsCategory;

class NewsWindowTest : public Vexlings::Testing::HubWindowTest {
protected:
    NewsWindowTest() : HubWindowTest("Newsreader") {}
    void TearDown() override {
        NewsFilterCategory::SetCurrentlyAppliedFilters(NewsCategory::None);
        HubWindowTest::TearDown();
    }
    void ClickOnObject(const Engine::SceneObject& object) {
        ASSERT_TRUE(Engine::UiAutomation::IsHittable(object)) << object.name();
        const auto centre = Engine::UiAutomation::ScreenCenter(object).value_or(Engine::Vector2{});
        Click(static_cast<int>(centre.x), Engine::Screen::height() - 1 - static_cast<int>(centre.y));
    }
    static std::vector<int> Rows() {
        std::vector<int> ids;
        for (const auto& row : NewsPopup::Singleton()->_newsContainer->GetComponentsInChildren<NewsControl>())
            if (!row->gameObjectPtr()->IsDestroyed() && row->RelatedEntity()) ids.push_back(row->RelatedEntity()->Id());
        // Their order follows the read marks, which the start-up news already changed.
        std::sort(ids.begin(), ids.end());
        return ids;
    }
};

TEST_F(NewsWindowTest, TheNewsZoneOpensTheWindowWhoseButtonsFilterAndClose) {
    ASSERT_TRUE(WaitForLogIn()) << "no log-in";
    ASSERT_TRUE(OpenHub()) << "the hub never got ready";
    ASSERT_FALSE(NewsPopup::IsCurrentlyInstanced()) << "the start-up news were closed";
    Island* island = Island::Singleton();
    ASSERT_TRUE(island->News().alive());
    // The mascot's tip of the day, the last start-up step, is read and closed.
    Vexlings::Game::Battlefield::GUI::Riruva::Close();
    driver->RunFrames(30);

    // The ticker goes on scrolling while the camera glides: the item is the one shown when the zone opens.
    ClickZone(IslandSections::News);
    int shown = -1;
    ASSERT_TRUE(RunUntil([&] {
        if (NewsPopup::IsCurrentlyInstanced()) return true;
        const auto* card = island->News()->CurrentNews();
        shown = card && card->News() ? card->News()->Id() : -1;
        return false;
    }, 600)) << "the news zone opened nothing";
    driver->RunFrames(40);
    NewsPopup* popup = NewsPopup::Singleton();
    ASSERT_NE(NewsPopup::SelectedNews(), nullptr);
    EXPECT_EQ(NewsPopup::SelectedNews()->Id(), shown) << "the item the ticker showed";
    EXPECT_EQ(Rows(), (std::vector<int>{1, 2}));
    EXPECT_EQ(popup->_detailsView->_title->text(), NewsPopup::SelectedNews()->Name().value_or(""));
    ExpectNotBlankAndKeep("news-window");

    // The fourth button of the bar is the new-content one (after unread-only, new release and offers).
    const auto bar = popup->_categoryFilterContainer->gameObjectPtr();
    ASSERT_EQ(bar->childCount(), 6);
    ClickOnObject(*bar->GetChild(3));
    driver->RunFrames(20);
    EXPECT_EQ(NewsFilterCategory::CurrentlyAppliedFilters(), NewsCategory::NewContent);
    EXPECT_EQ(Rows(), (std::vector<int>{2}));
    ExpectNotBlankAndKeep("news-window-filtered");

    ClickOnObject(*popup->_closeButton->gameObjectPtr());
    ASSERT_TRUE(RunUntil([] { return !NewsPopup::IsCurrentlyInstanced(); }, 120)) << "the close button did not close";
    ASSERT_TRUE(RunUntil([&] { return island->CurrentSection() == IslandSections::WholeIsland; }, 300));
}

} // namespace
