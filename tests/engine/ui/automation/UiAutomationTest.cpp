/*
 * Checks how UI elements are found by path and whether a click reaches them. The fixture supplies
 * the canvas and element builders; its Click queues input at an element's centre and runs frames
 * until handlers have run.
 */
#include "engine/ui/automation/UiAutomation.h"

#include "engine/ui/controls/Button.h"

#include "tests/engine/ui/UiTestScene.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

using UiAutomationTest = UiTest::UiTestScene;

TEST_F(UiAutomationTest, PathsFindElementsByNameAndTellThemApartAmongNamesakes) {
    // A null parent means the canvas object, which is why the paths begin with "Canvas/List".
    auto list = Element("List", nullptr, {200, 200});
    auto first = Element("Card", list->gameObjectPtr());
    auto second = Element("Card", list->gameObjectPtr());
    auto title = Element("Title", second->gameObjectPtr());
    driver.RunFrame();

    // Without an index, Find returns the first of several namesakes. Indexes count from 0, so
    // Card[2] finds nothing when there are two cards.
    EXPECT_EQ(UiAutomation::Find("Canvas/List/Card").get(), first->gameObjectPtr());
    EXPECT_EQ(UiAutomation::Find("Canvas/List/Card[1]/Title").get(), title->gameObjectPtr());
    EXPECT_EQ(UiAutomation::Find("**/Title").get(), title->gameObjectPtr());
    EXPECT_EQ(UiAutomation::FindAll("Canvas/List/Card").size(), 2u);
    EXPECT_FALSE(UiAutomation::Find("Canvas/List/Card[2]").alive());
    EXPECT_FALSE(UiAutomation::Find("List/Card").alive()) << "paths start at a root";
    // PathOf and Find must be inverses, also for namesakes, where the path has to tell them apart.
    for (auto* o : {list->gameObjectPtr(), first->gameObjectPtr(), second->gameObjectPtr(), title->gameObjectPtr()})
        EXPECT_EQ(UiAutomation::Find(UiAutomation::PathOf(*o)).get(), o) << UiAutomation::PathOf(*o);
    EXPECT_EQ(UiAutomation::PathOf(*title->gameObjectPtr()), "Canvas/List/Card[1]/Title");

    // A slash inside a name is escaped in paths.
    auto slashed = Element("A/B", list->gameObjectPtr());
    EXPECT_EQ(UiAutomation::PathOf(*slashed->gameObjectPtr()), "Canvas/List/A\\/B");
    EXPECT_EQ(UiAutomation::Find("Canvas/List/A\\/B").get(), slashed->gameObjectPtr());

    // An inactive namesake keeps the indexes; it is found only when asked for.
    first->gameObject()->SetActive(false);
    EXPECT_EQ(UiAutomation::Find("Canvas/List/Card[1]").get(), second->gameObjectPtr());
    EXPECT_FALSE(UiAutomation::Find("Canvas/List/Card[0]").alive());
    EXPECT_EQ(UiAutomation::Find("Canvas/List/Card[0]", true).get(), first->gameObjectPtr());
}

TEST_F(UiAutomationTest, AnElementIsHittableOnlyWhereNothingCoversIt) {
    int clicks = 0;
    auto button = Panel("Button", nullptr, {100, 40})->gameObject()->AddComponent<Button>();
    button->onClick().AddListener([&] { ++clicks; });
    auto label = Panel("Label", button->gameObjectPtr(), {60, 20});
    driver.RunFrame();
    auto rect = UiAutomation::ScreenRect(*button->gameObject());
    ASSERT_TRUE(rect.has_value());
    // The screen centre is (200, 150); half of 100x40 taken off gives (150, 130).
    EXPECT_EQ(*rect, Rect(150, 130, 100, 40));
    EXPECT_TRUE(UiAutomation::IsHittable(*button->gameObject())) << "its own label counts as the button";
    // The label lies on top at this point, so the click has to pass from it to its parent button.
    Click(*label->gameObject());
    EXPECT_EQ(clicks, 1);

    // A later sibling lies over earlier ones, and 300x300 around the centre covers the whole
    // button.
    auto cover = Panel("Cover", nullptr, {300, 300});
    driver.RunFrame();
    EXPECT_FALSE(UiAutomation::IsHittable(*button->gameObject()));
    Click(*button->gameObject());
    EXPECT_EQ(clicks, 1) << "a covered button does not answer";
}

} // namespace
} // namespace Engine
