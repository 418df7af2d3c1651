/*
 * Builds radio buttons in a live interface scene and checks how selection moves between them,
 * their clicks, their selected look and their linked panels. Objects are put together while
 * inactive and switched on once their settings are in place, so the radio button first becomes
 * active with its group name, panel and control already there. Changes are recorded through
 * SelectionChanged, which lets a test check their order and number as well as the final state.
 * Clicks are sent by object path, so the names given to the objects must match the paths clicked.
 */
#include "ui/toolkit/selection/RadioButton.h"

#include "assets/PlaceholderArt.h"
#include "ui/toolkit/exclusion/MutuallyExclusive.h"
#include "ui/toolkit/selection/NamedRadioButton.h"

#include "tests/ui/toolkit/ToolkitTestScene.h"

#include "engine/core/FieldListCopy.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/events/EventTrigger.h"

#include "engine/ui/events/PointerEventData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A control that is no push button, so its clicks come through an event trigger.
class PlainControl final : public Engine::ComponentBase<PlainControl, Engine::Selectable> {};

namespace GUI = Vexlings::Game::Battlefield::GUI;
namespace Art = Vexlings::Game::AssetsDatabase::PlaceholderArt;
using GUI::MutuallyExclusive;
using GUI::NamedRadioButton;

// Holds the parent strip and the event log shared by the tests. Tabs made by Tab() write to the
// log; tests that build their objects by hand set up their own listeners or check the state
// directly.
class RadioButtonTest : public Vexlings::Testing::ToolkitTestScene {
protected:
    void SetUp() override {
        ToolkitTestScene::SetUp();
        // The strip reaches from -450 to 450 about its centre, so 150-wide tabs centred between
        // -300 and 200 fit inside it, and tabs 200 apart do not overlap.
        tabs = Element("Tabs", nullptr, {900, 100});
    }
    // A tab with a push button; `linkedPanel` becomes its exclusive panel.
    vx::ObjectRef<NamedRadioButton> Tab(const std::string& name, const std::string& groupName, Engine::Vector2 position,
                                        vx::ObjectRef<MutuallyExclusive> linkedPanel = {}) {
        auto rect = Element(name, tabs->gameObjectPtr(), {150, 80}, position);
        // Inactive until the group name, panel and listener are set; activating earlier would
        // start the radio button without them.
        rect->gameObject()->SetActive(false);
        rect->gameObject()->AddComponent<Engine::Image>();
        rect->gameObject()->AddComponent<Engine::Button>();
        auto tab = rect->gameObject()->AddComponent<NamedRadioButton>();
        tab->RadioGroup = groupName;
        tab->_elementToDisplay = linkedPanel;
        // The listener copies the name but points at the fixture's log. A tab called "First"
        // writes "First on" or "First off", once for each notification.
        tab->SelectionChanged().Add(vx::Delegate<void(bool)>::FromCallable(
            "log", [this, name](bool on) { events.push_back(name + (on ? " on" : " off")); }));
        rect->gameObject()->SetActive(true);
        return tab;
    }
    // The page is handed back still inactive and without a group name. Tests can therefore tell
    // that a tab has shown it, and that its group came from the tab.
    vx::ObjectRef<MutuallyExclusive> Page(const std::string& name) {
        auto rect = Element(name, nullptr, {300, 300}, {0, -200});
        rect->gameObject()->SetActive(false);
        auto page = rect->gameObject()->AddComponent<MutuallyExclusive>();
        return page;
    }

    vx::ObjectRef<Engine::RectTransform> tabs;
    std::vector<std::string> events;
};

TEST_F(RadioButtonTest, SelectingATabDeselectsTheTabsOfItsNameOnlyAndCanBringItForward) {
    auto second = Tab("Second", "Modes", {-100, 0});
    auto first = Tab("First", "Modes", {-300, 0});
    auto other = Tab("Other", "Filters", {100, 0});
    first->SetSelected(true);
    other->SetSelected(true);
    // Dropping the entries of the two preparing selections leaves only what selecting the second
    // tab causes.
    events.clear();
    second->BringForward = true;
    // The tabs were created as Second, First, Other, at indices 0, 1, 2. Moving Second just in
    // front of First gives First 0, Second 1, Other 2, so the expected index is 1 and not the last
    // place.
    second->SetSelected(true);
    // The old tab reports its deselection before the new one reports its selection, and the tab of
    // the other group reports nothing.
    EXPECT_EQ(events, (std::vector<std::string>{"First off", "Second on"}));
    EXPECT_FALSE(first->Selected());
    EXPECT_TRUE(other->Selected()) << "a tab of another name is left alone";
    EXPECT_EQ(second->gameObject()->GetSiblingIndex(), 1) << "moved in front of the tabs it deselected";
}

// Both rows start deselected and get three clicks. Without the second-click option the tab stays
// on after the first; with it the state runs on, off, on.
TEST_F(RadioButtonTest, ClicksSelectOrToggleAsTheButtonSays) {
    struct Case {
        const char* name;
        bool deselectOnSecondClick;
        std::vector<bool> statesAfterClicks;
    };
    const Case cases[] = {
        {"select on click", false, {true, true, true}},
        {"toggle on each click", true, {true, false, true}},
    };
    int row = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string name = "Toggle" + std::to_string(row);
        // Each row gets its own group name, so the second row's tab cannot deselect the first's.
        // The tabs sit at x = -300 and x = -100, which keeps a click on one from landing on the
        // other.
        auto tab = Tab(name, "Row" + std::to_string(row), {-300.0f + 200.0f * static_cast<float>(row), 0});
        ++row;
        tab->SelectOnClick = true;
        tab->DeselectOnSecondClick = c.deselectOnSecondClick;
        int clicks = 0;
        tab->Click().AddListener([&clicks] { ++clicks; });
        for (std::size_t i = 0; i < c.statesAfterClicks.size(); ++i) {
            ui->Click("Canvas/Tabs/" + name);
            EXPECT_EQ(tab->Selected(), c.statesAfterClicks[i]) << "after click " << i + 1;
        }
        // The click event fires for each click, including the second and third of the first row,
        // which leave the selection as it was.
        EXPECT_EQ(clicks, 3);
    }
}

TEST_F(RadioButtonTest, TheSelectedLookIsThePressedSpriteOrThePressedColour) {
    auto swapRect = Element("Swap", tabs->gameObjectPtr(), {150, 80}, {-300, 0});
    swapRect->gameObject()->SetActive(false);
    auto image = swapRect->gameObject()->AddComponent<Engine::Image>();
    const auto normal = Art::Solid({200, 200, 200, 255});
    const auto pressed = Art::Solid({40, 40, 40, 255});
    image->SetSprite(normal);
    auto swapButton = swapRect->gameObject()->AddComponent<Engine::Button>();
    // Set before the radio button becomes active, because activation is where it takes the sprite
    // swap over and sets the button's own transition to None.
    swapButton->SetTransition(Engine::Selectable::Transition::SpriteSwap);
    Engine::SpriteState sprites;
    sprites.pressedSprite = pressed;
    swapButton->SetSpriteState(sprites);
    auto swap = swapRect->gameObject()->AddComponent<NamedRadioButton>();
    swap->RadioGroup = "Looks";
    swapRect->gameObject()->SetActive(true);
    EXPECT_EQ(swapButton->transition(), Engine::Selectable::Transition::None) << "the radio button swaps the sprites itself";
    swap->SetSelected(true);
    EXPECT_EQ(image->sprite(), pressed);
    swap->SetSelected(false);
    EXPECT_EQ(image->sprite(), normal);

    auto tint = Tab("Tint", "Tints", {0, 0});
    // Both colours are read before selecting, since selection writes the pressed colour into the
    // control's normalColor. Read afterwards, the two would no longer differ.
    const Engine::Color pressedColor = tint->Control()->colors().pressedColor;
    const Engine::Color normalColor = tint->Control()->colors().normalColor;
    tint->SetSelected(true);
    EXPECT_EQ(tint->Control()->colors().normalColor, pressedColor);
    tint->SetSelected(false);
    EXPECT_EQ(tint->Control()->colors().normalColor, normalColor);
}

TEST_F(RadioButtonTest, ALinkedPanelShowsWithItsTabAndTheTabFollowsThePanel) {
    auto shopPage = Page("ShopPage");
    auto newsPage = Page("NewsPage");
    auto shop = Tab("Shop", "Pages", {-300, 0}, shopPage);
    auto news = Tab("News", "Pages", {-100, 0}, newsPage);
    // Page() set no group, so this name was taken over from the tab's RadioGroup.
    EXPECT_EQ(shopPage->ExclusionGroup, "Pages") << "the panel joins the tab's group";

    ui->Click("Canvas/Tabs/Shop");
    EXPECT_FALSE(shop->Selected()) << "a tab selects on click only when asked";
    shop->SetSelected(true);
    EXPECT_TRUE(shopPage->gameObject()->activeSelf());
    // News is selected without touching Shop or its page; the page is hidden because both panels
    // share the group "Pages".
    news->SetSelected(true);
    EXPECT_TRUE(newsPage->gameObject()->activeSelf());
    EXPECT_FALSE(shopPage->gameObject()->activeSelf());

    // The panel selected from elsewhere: its tab follows without writing back.
    events.clear();
    // News and its page are showing at this point. The log must hold exactly two entries: a tab
    // that wrote its new state back to the panel could cause further notifications.
    shopPage->SetSelected(true);
    EXPECT_TRUE(shop->Selected());
    EXPECT_FALSE(news->Selected());
    EXPECT_FALSE(newsPage->gameObject()->activeSelf());
    EXPECT_EQ(events, (std::vector<std::string>{"News off", "Shop on"}));
}

TEST_F(RadioButtonTest, AClickOnAnEventTriggerControlReachesTheRadioButton) {
    auto rect = Element("Triggered", tabs->gameObjectPtr(), {150, 80}, {200, 0});
    rect->gameObject()->SetActive(false);
    auto image = rect->gameObject()->AddComponent<Engine::Image>();
    auto control = rect->gameObject()->AddComponent<PlainControl>();
    rect->gameObject()->AddComponent<Engine::EventTrigger>();
    auto tab = rect->gameObject()->AddComponent<NamedRadioButton>();
    tab->RadioGroup = "Triggers";
    tab->SelectOnClick = true;
    rect->gameObject()->SetActive(true);
    auto trigger = rect->gameObject()->GetComponent<Engine::EventTrigger>();
    // The test adds no entry to the trigger itself, so the single one comes from the radio button.
    // More than one would handle the same click repeatedly.
    ASSERT_EQ(trigger->triggers().size(), 1u);
    ui->Click("Canvas/Tabs/Triggered");
    EXPECT_TRUE(tab->Selected());
}

// With clicks taken on the radio button's own callback, a click selects once and presses the
// control once, wherever the control sits. A control on the same object is already handed the
// click by the event system, so passing it on again would press it twice and run its listeners
// twice; only a control below the radio button is handed the click.
TEST_F(RadioButtonTest, AClickTakenByTheRadioButtonSelectsOnceAndPressesItsControlOnce) {
    struct Case {
        const char* name;
        bool controlOnAChild;
    };
    const Case cases[] = {{"control on the same object", false}, {"control on a child object", true}};
    float x = -300;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string name = c.controlOnAChild ? "OwnClicksChild" : "OwnClicksSame";
        auto rect = Element(name, tabs->gameObjectPtr(), {150, 80}, {x, 0});
        x += 200;
        rect->gameObject()->SetActive(false);
        rect->gameObject()->AddComponent<Engine::Image>();
        Engine::SceneObject* controlObject = rect->gameObjectPtr();
        // The button goes on the radio button's own object or on a child of it. In both cases the
        // click below is aimed at the radio button's object.
        if (c.controlOnAChild) controlObject = Element(name + "Control", rect->gameObjectPtr(), {150, 80})->gameObjectPtr();
        auto button = controlObject->AddComponent<Engine::Button>();
        auto tab = rect->gameObject()->AddComponent<NamedRadioButton>();
        tab->RadioGroup = name;
        tab->ClickSource = GUI::RadioButton::InputSource::RadioButtonComponent;
        tab->SelectOnClick = true;
        // Toggling makes a click that is handled twice visible: it would select and deselect at
        // once, giving {true, false} after the first click instead of {true}.
        tab->DeselectOnSecondClick = true;
        std::vector<bool> selections;
        tab->SelectionChanged().Add(
            vx::Delegate<void(bool)>::FromCallable("log", [&selections](bool on) { selections.push_back(on); }));
        int presses = 0, radioClicks = 0;
        button->onClick().AddListener([&presses] { ++presses; });
        tab->Click().AddListener([&radioClicks] { ++radioClicks; });
        rect->gameObject()->SetActive(true);

        ui->Click("Canvas/Tabs/" + name);
        EXPECT_EQ(selections, std::vector<bool>{true});
        EXPECT_EQ(presses, 1);
        // The second click turns the selection off again and brings the presses to 2, one for each
        // click.
        ui->Click("Canvas/Tabs/" + name);
        EXPECT_EQ(selections, (std::vector<bool>{true, false}));
        EXPECT_EQ(presses, 2);
        // The radio button's own click event belongs to clicks that come from the control.
        EXPECT_EQ(radioClicks, 0);
    }
}

} // namespace
