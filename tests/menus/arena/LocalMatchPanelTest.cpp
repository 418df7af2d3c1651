// The local match panel: its two toggles read and write the engine's preference store and name
// the choice; a set-up that fails shows its message box and leaves nothing running; and the right
// side's race of a randomly set-up local match: never the left side's while another race is owned,
// and the left side's own race (rather than an endless draw) when it is the only one.

#include "menus/arena/LocalMatchPanel.h"

#include "lobby/MatchSetup.h"
#include "models/staticdata/Race.h"
#include "tests/ui/toolkit/ToolkitTestScene.h"
#include "ui/toolkit/modal/ModalPopup.h"
#include "ui/toolkit/popups/PopupManager.h"

#include "engine/prefs/PreferenceStores.h"
#include "engine/ui/RichText.h"
#include "engine/ui/controls/Toggle.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using Vexlings::Game::Battlefield::GUI::ModalPopup;
using Vexlings::Game::Menu::LocalMatchPanel;

class LocalMatchPanelSceneTest : public Vexlings::Testing::ToolkitTestScene {
protected:
    // The panel in the modal window, as the island opens it.
    LocalMatchPanel* Open() {
        LocalMatchPanel::EnsureTemplateRegistered();
        auto shown = ModalPopup::ShowPopup(LocalMatchPanel::TEMPLATE_NAME);
        game->RunFrames(3);
        return shown.alive() ? shown->GetComponentInChildren<LocalMatchPanel>(true).get() : nullptr;
    }
};

TEST_F(LocalMatchPanelSceneTest, TheTogglesFollowAndKeepThePlayersChoice) {
    struct Case {
        int manual, two;
        const char* manualLabel;
        const char* twoLabel;
    };
    const Case cases[] = {
        {0, 0, "Random setup", "Human VS A.I."},
        {1, 0, "Manual setup", "Human VS A.I."},
        {0, 1, "Random setup", "Human VS Human"},
        {1, 1, "Manual setup", "Human VS Human"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.manual) + std::to_string(c.two));
        Engine::Prefs::SetInt(LocalMatchPanel::PREF_MANUAL_SETUP, c.manual);
        Engine::Prefs::SetInt(LocalMatchPanel::PREF_TWO_PLAYERS_LOCAL, c.two);
        LocalMatchPanel* panel = Open();
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->ManualSetup(), c.manual == 1);
        EXPECT_EQ(panel->TwoPlayers(), c.two == 1);
        EXPECT_EQ(panel->_manualSetupToggle->isOn(), c.manual == 1);
        EXPECT_EQ(panel->_twoPlayersToggle->isOn(), c.two == 1);
        EXPECT_EQ(panel->_manualSetupLabel->text(), c.manualLabel);
        EXPECT_EQ(panel->_twoPlayersLabel->text(), c.twoLabel);
        // The player flips both: the store and the captions follow.
        panel->_manualSetupToggle->SetIsOn(c.manual == 0);
        panel->_twoPlayersToggle->SetIsOn(c.two == 0);
        EXPECT_EQ(Engine::Prefs::GetInt(LocalMatchPanel::PREF_MANUAL_SETUP, -1), 1 - c.manual);
        EXPECT_EQ(Engine::Prefs::GetInt(LocalMatchPanel::PREF_TWO_PLAYERS_LOCAL, -1), 1 - c.two);
        EXPECT_EQ(panel->ManualSetup(), c.manual == 0);
        EXPECT_EQ(panel->_twoPlayersLabel->text(), std::string(c.two ? "Human VS A.I." : "Human VS Human"));
        ModalPopup::HidePopup();
        game->RunFrames(2);
    }
}

TEST_F(LocalMatchPanelSceneTest, AFailedSetUpShowsItsBoxAndLeavesNothingRunning) {
    // Nobody is logged in: neither set-up can be made.
    for (const bool manual : {false, true}) {
        SCOPED_TRACE(manual ? "manual" : "random");
        LocalMatchPanel* panel = Open();
        ASSERT_NE(panel, nullptr);
        panel->SetManualSetup(manual);
        panel->PlayLocal();
        game->RunFrames(3);
        EXPECT_FALSE(ModalPopup::IsVisible()) << "the panel closed";
        EXPECT_TRUE(Ostrel::PopupManager::Singleton()->IsVisible());
        EXPECT_EQ(ui->TextOf("PopupManager/Panel/TitleBar/Title"), "Unable to start a match");
        // The box draws the small part without its markup.
        EXPECT_NE(ui->TextOf("PopupManager/Panel/Content/MessageView/Message")
                      .find("An error has occurred while trying to setup this local match.Please try again."),
                  std::string::npos);
        EXPECT_EQ(Vexlings::Game::ApiProxy::MatchSetup::Current(), nullptr);
        Ostrel::PopupManager::Singleton()->ButtonPressed(Ostrel::MessageBoxAction::Proceed);
        game->RunFrames(3);
    }
}

std::vector<std::shared_ptr<Vexlings::Models::Race>> Races(const std::vector<int>& ids) {
    std::vector<std::shared_ptr<Vexlings::Models::Race>> races;
    for (const int id : ids) {
        races.push_back(std::make_shared<Vexlings::Models::Race>());
        races.back()->SetId(id);
    }
    return races;
}

TEST(LocalMatchPanelTest, TheRightSidesRaceIsAnotherOneWhileThereIsAnother) {
    struct Case {
        std::vector<int> owned;
        int left;
        std::set<int> possible;
    };
    const Case cases[] = {
        {{7}, 7, {7}},
        {{1, 2}, 1, {2}},
        {{1, 2}, 2, {1}},
        {{1, 2, 3}, 2, {1, 3}},
    };
    for (const auto& c : cases) {
        const auto races = Races(c.owned);
        std::set<int> drawn;
        for (int i = 0; i < 200; ++i) drawn.insert(LocalMatchPanel::DrawOtherRace(races, c.left)->Id());
        EXPECT_EQ(drawn, c.possible) << "left race " << c.left << " among " << c.owned.size();
    }
}

} // namespace
