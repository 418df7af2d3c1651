// The panel selector and the tabbed panel on a headless screen, driven by clicks: the selector shows
// one panel, remembers it under its category's own key (which two selectors of a category share and
// the scene selectors never read), and takes a stored number that names no panel for the default;
// the tabbed panel finds its tabs by section name, opens its first tab when none is, and opens a
// tab from a deep link, handing the rest of the link to the tab's content.

#include "menus/framework/PanelSelector.h"
#include "menus/framework/TabbedPanel.h"

#include "menus/framework/DeepLink.h"
#include "menus/framework/SceneSelector.h"
#include "tests/support/data/OwnDataFolder.h"
#include "tests/ui/toolkit/ToolkitTestScene.h"
#include "ui/toolkit/buttons/VexlingsButton.h"
#include "ui/toolkit/exclusion/MutuallyExclusive.h"
#include "ui/toolkit/selection/NamedRadioButton.h"
#include "utils/prefs/Prefs.h"

#include "assets/PlaceholderArt.h"
#include "base/errors/Exception.h"
#include "base/types/Enum.h"
#include "engine/core/FieldListCopy.h"
#include "engine/core/scene/SceneObject.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace GUI = Vexlings::Game::Battlefield::GUI;
namespace Art = Vexlings::Game::AssetsDatabase::PlaceholderArt;
using Vexlings::Game::Menu::DeepLink;
using Vexlings::Game::Menu::IDeepLinkProcessor;
using Vexlings::Game::Menu::MultipleSelectorCategories;
using Vexlings::Game::Menu::PanelSelector;
using Vexlings::Game::Menu::SceneSelector;
using Vexlings::Game::Utils::Prefs;
using Vexlings::Game::Utils::Scene;

// The enumerator names are test data as well: Tabbed builds its object names from them through
// ToString, and the links spell their sections with them.
VX_ENUM(Sections, std::uint8_t, (Account, 0), (Settings, 1), (Credits, 2))

class SectionsPanel final : public Engine::ComponentBase<SectionsPanel, Vexlings::Game::Menu::TabbedPanel<Sections>> {};

// The content of a tab, taking what is left of a link.
class TabContent final : public Engine::ComponentBase<TabContent>, public IDeepLinkProcessor {
public:
    // Reading a section consumes it, so what lands in the list is whatever follows the sections
    // that were read before this content got the link.
    void ProcessDeepLink(DeepLink& link) override { taken.push_back(link.GetNextUnparsedSection<Sections>()); }
    std::vector<Sections> taken;
};

// Each test gets a data folder of its own around the headless scene, because selectors write their
// selection to Prefs and would otherwise start from what an earlier test stored.
class SelectorsTest : public Vexlings::Testing::ToolkitTestScene {
protected:
    // The stored selections are this test's own: nothing is stored before it starts.
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        dir = std::filesystem::temp_directory_path() / ("vx-selectors-" + std::to_string(::getpid()));
        // Process ids are reused, so a folder left by a run that never reached TearDown is removed
        // first.
        std::filesystem::remove_all(dir);
        // The folder is in place before the base SetUp builds the scene, so nothing started there
        // comes ahead of it.
        folder.emplace(dir);
        ToolkitTestScene::SetUp();
    }
    void TearDown() override {
        // The reverse of SetUp: the scene goes while its data folder still stands, then the folder
        // object is released, and only then is the directory deleted.
        ToolkitTestScene::TearDown();
        folder.reset();
        std::filesystem::remove_all(dir);
    }
    // A selector of three panels behind its buttons, each with its "Icon background".
    vx::ObjectRef<PanelSelector> Selector(const std::string& name, MultipleSelectorCategories category, int defaultIndex = -1) {
        auto root = Element(name, nullptr, {960, 540});
        // The root stays inactive while the component is added and filled in, so the selector
        // starts with its category, sprites, buttons and default already set. Activating the root
        // earlier would start it on an empty button list.
        root->gameObject()->SetActive(false);
        auto selector = root->gameObject()->AddComponent<PanelSelector>();
        selector->_category = category;
        selector->_pressedButtonSprite = pressed;
        selector->_unpressedButtonSprite = unpressed;
        selector->_pressedIconSprite = pressed;
        selector->_unpressedIconSprite = unpressed;
        for (int i = 0; i < 3; ++i) {
            // The buttons stand at x -200, 0 and 200; at 120 wide that leaves gaps of 80, so a
            // click on one cannot land on its neighbour.
            auto button = Panel("Button" + std::to_string(i), root->gameObjectPtr(), {120, 60}, {-200.0f + 200.0f * i, 200});
            // This is the button's first child, which the click test relies on when it reads
            // children()[0].
            Panel("Icon background", button->gameObjectPtr(), {40, 40});
            auto vexlingsButton = button->gameObject()->AddComponent<GUI::VexlingsButton>();
            vexlingsButton->SetTargetGraphic(button);
            auto panel = Element("Panel" + std::to_string(i), root->gameObjectPtr(), {600, 300}, {0, -80});
            // Button and panel are paired at index i, and that index is the number the tests store
            // in Prefs and expect back from Shown.
            selector->_selectionButtons.push_back({vexlingsButton, panel->gameObject()});
            // With the default argument of -1 no index matches, and the selector is left without a
            // default element.
            if (i == defaultIndex) selector->_defaultElement = panel->gameObject();
        }
        root->gameObject()->SetActive(true);
        // The frames let the selector's start step run, so callers get it with its first panel
        // already shown.
        game->RunFrames(2);
        return selector;
    }
    // Gives the index of the one active panel, or -2 when none or several are active. With panels
    // 0 and 2 both active, shown ends at 2 but count is 2, so the result is -2, which no test
    // expects as an index.
    static int Shown(const PanelSelector& selector) {
        int shown = -1, count = 0;
        for (std::size_t i = 0; i < selector.Ids().size(); ++i)
            if (selector.Ids()[i]->activeSelf()) shown = static_cast<int>(i), ++count;
        return count == 1 ? shown : -2;
    }

    std::filesystem::path dir;
    std::optional<Vexlings::Testing::OwnDataFolder> folder;
    // Two separate sprites, so comparing a button's sprite with either one tells its state.
    vx::ObjectRef<Engine::Sprite> pressed = Art::Solid({40, 40, 40, 255});
    vx::ObjectRef<Engine::Sprite> unpressed = Art::Solid({220, 220, 220, 255});
};

TEST_F(SelectorsTest, TheStoredPanelShowsAndANumberThatNamesNoPanelMeansTheDefault) {
    struct Row {
        const char* name;
        std::optional<int> stored;
        int defaultIndex;
        int shown;
        bool logged;
    };
    // The order matters: the first row needs untouched storage, and since every selector stores
    // what it showed, each later row writes its own number first. Without a default, 7 falls back
    // to panel 0; with default 2 it falls back to panel 2.
    const Row rows[] = {
        // Nothing is stored before the first selector starts.
        {"nothing stored, a default", std::nullopt, 2, 2, false},
        {"a stored panel", 1, 2, 1, false},
        {"beyond the panels", 7, -1, 0, true},
        {"beyond the panels, a default", 7, 2, 2, true},
        {"negative", -1, 1, 1, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        if (row.stored) Prefs::SetPanel(MultipleSelectorCategories::Workshop, *row.stored);
        int changes = 0;
        auto selector = Selector(row.name, MultipleSelectorCategories::Workshop, row.defaultIndex);
        // The listener is added after the selector has started, so the initial selection is not
        // counted and any change seen below comes from the repeated selection.
        selector->ElementChanged.Add(vx::Delegate<void(Engine::SceneObject*)>::FromCallable("count", [&](Engine::SceneObject*) { ++changes; }));
        EXPECT_EQ(Shown(*selector), row.shown);
        EXPECT_EQ(game->Log().Contains("Unable to select element #" + std::to_string(row.stored.value_or(0))), row.logged);
        // The start step stores what it showed.
        EXPECT_EQ(Prefs::GetPanel(MultipleSelectorCategories::Workshop, -5), row.shown);
        EXPECT_EQ(selector->SelectedButton().get(), selector->_selectionButtons[static_cast<std::size_t>(row.shown)].Button.get());
        // The same element again raises nothing.
        selector->SetSelectedElement(selector->Ids()[static_cast<std::size_t>(row.shown)].get());
        EXPECT_EQ(changes, 0);
        // The selector is gone before the next row builds another of the same category; the frame
        // lets the destruction take effect.
        Engine::Destroy(selector->gameObject());
        game->RunFrames(1);
    }
}

TEST_F(SelectorsTest, AClickShowsItsPanelPressesItsButtonAndIsSharedByTheCategoryButNotByTheSceneSelectors) {
    // A scene number is stored under the same category first. The selector must not take it for a
    // panel number, so it still opens on panel 0.
    Prefs::Set(MultipleSelectorCategories::Bazaar, static_cast<int>(Scene::BazaarRaces));
    auto first = Selector("First", MultipleSelectorCategories::Bazaar);
    std::vector<std::string> changes;
    first->ElementChanged.Add(vx::Delegate<void(Engine::SceneObject*)>::FromCallable(
        "log", [&](Engine::SceneObject* panel) { changes.push_back(panel->name()); }));
    ASSERT_EQ(Shown(*first), 0);

    ui->Click("Canvas/First/Button2");
    EXPECT_EQ(Shown(*first), 2);
    // Comparing the whole list also proves that one click raises the event exactly once.
    EXPECT_EQ(changes, std::vector<std::string>{"Panel2"});
    for (int i = 0; i < 3; ++i) {
        const auto& button = first->_selectionButtons[static_cast<std::size_t>(i)].Button;
        const auto& expected = i == 2 ? pressed : unpressed;
        EXPECT_EQ(button->gameObject()->GetComponent<Engine::Image>()->sprite(), expected) << i;
        EXPECT_EQ(button->gameObject()->children()[0]->GetComponent<Engine::Image>()->sprite(), expected) << i;
    }
    // Another selector of the category starts on the same panel; the scene stored for the
    // category's scene selectors is untouched.
    auto second = Selector("Second", MultipleSelectorCategories::Bazaar);
    // This selector has no default and would open on panel 0 by itself, so 2 can only come from
    // the selection stored by the first one.
    EXPECT_EQ(Shown(*second), 2);
    // The fallback differs from the stored scene, so a lost or overwritten value would show up
    // here.
    EXPECT_EQ(SceneSelector::GetSelectedScene(MultipleSelectorCategories::Bazaar, Scene::BazaarFortresses), Scene::BazaarRaces);
    // A button that is not the selector's is refused.
    EXPECT_THROW(first->SelectElement(second->_selectionButtons[0].Button.get()), vx::KeyNotFoundException);
}

class TabbedPanelTest : public Vexlings::Testing::ToolkitTestScene {
protected:
    // Builds one page and one tab button per section, in enum order, so _tabs and contents share
    // their indexes: 2 is Credits in both.
    vx::ObjectRef<SectionsPanel> Tabbed(bool preselectSecond) {
        auto root = Element("Profile", nullptr, {960, 540});
        root->gameObject()->SetActive(false);
        auto panel = root->gameObject()->AddComponent<SectionsPanel>();
        int i = 0;
        for (Sections section : {Sections::Account, Sections::Settings, Sections::Credits}) {
            auto page = Element(ToString(section) + "Content", root->gameObjectPtr(), {600, 300}, {0, -80});
            auto exclusive = page->gameObject()->AddComponent<GUI::MutuallyExclusive>();
            // The pages' exclusion group and the tabs' radio group carry the same name, which is
            // also what TabGroupName is expected to return.
            exclusive->ExclusionGroup = "ProfileTabs";
            contents.push_back(page->gameObject()->AddComponent<TabContent>());
            auto tabImage = Panel(ToString(section) + "TabButton", root->gameObjectPtr(), {150, 60}, {-200.0f + 200.0f * i, 200});
            auto button = tabImage->gameObject()->AddComponent<GUI::VexlingsButton>();
            button->SetTargetGraphic(tabImage);
            auto tab = tabImage->gameObject()->AddComponent<GUI::NamedRadioButton>();
            tab->RadioGroup = "ProfileTabs";
            tab->SelectOnClick = true;
            tab->_elementToDisplay = exclusive;
            panel->_tabs.push_back(tab);
            ++i;
        }
        // The tab is selected before the panel becomes active, so the panel finds one open when it
        // starts and must leave it open instead of turning to the first.
        if (preselectSecond) panel->_tabs[1]->SetSelected(true);
        root->gameObject()->SetActive(true);
        game->RunFrames(2);
        return panel;
    }
    std::vector<vx::ObjectRef<TabContent>> contents;
};

TEST_F(TabbedPanelTest, ItOpensItsFirstTabWhenNoneIsAndFindsTabsBySectionName) {
    struct Row {
        bool preselectSecond;
        const char* open;
    };
    for (const Row row : {Row{false, "AccountContent"}, Row{true, "SettingsContent"}}) {
        SCOPED_TRACE(row.open);
        // Tabbed appends to contents, so without this the list would still begin with the pages
        // destroyed in the previous round.
        contents.clear();
        auto panel = Tabbed(row.preselectSecond);
        ASSERT_TRUE(panel->CurrentlyOpenedTab().alive());
        EXPECT_EQ(panel->CurrentlyOpenedTab()->name(), row.open);
        EXPECT_EQ(panel->TabGroupName(), "ProfileTabs");
        Engine::Destroy(panel->gameObject());
        game->RunFrames(1);
    }
    auto panel = Tabbed(false);
    // The bare section name and the full object name lead to the same button.
    EXPECT_EQ(panel->GetButton("Credits").get(), panel->GetButton("CreditsTabButton").get());
    EXPECT_EQ(panel->GetButton("Credits").get(), panel->_tabs[2].get());
    // A blank name is a bad argument, while a proper name without a tab is an invalid operation;
    // the two are told apart by exception type.
    EXPECT_THROW(panel->GetButton("  "), vx::ArgumentException);
    EXPECT_THROW(panel->GetButton("Missions"), vx::InvalidOperationException);
    // The help offered is the open content's: these contents offer none.
    EXPECT_FALSE(panel->Hints().alive());
}

TEST_F(TabbedPanelTest, ALinkOpensItsTabAndHandsTheRestToTheTabsContent) {
    auto panel = Tabbed(false);
    DeepLink link("RecapMenu/Credits/Settings");
    panel->ProcessDeepLink(link);
    EXPECT_TRUE(panel->_tabs[2]->Selected());
    ASSERT_TRUE(panel->CurrentlyOpenedTab().alive());
    EXPECT_EQ(panel->CurrentlyOpenedTab()->name(), "CreditsContent");
    // RecapMenu and Credits are already consumed when the content gets the link, so it reads
    // Settings. A single entry means it was called once.
    EXPECT_EQ(contents[2]->taken, std::vector<Sections>{Sections::Settings});
    DeepLink wrong("RecapMenu/Nowhere");
    // Nowhere names no section. EXPECT_THROW accepts types derived from vx::Exception too, so the
    // exact type is left open.
    EXPECT_THROW(panel->ProcessDeepLink(wrong), vx::Exception);
}

} // namespace

// SectionsPanel lives in the unnamed namespace and can be named only within this file, so this
// line has to stay here, after the class.
VX_COMPONENT_FIELDS(SectionsPanel);
