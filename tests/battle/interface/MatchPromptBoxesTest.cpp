/*
 * Drives one headless battle to its first live turn, then raises an InputNotSent prompt per case
 * and follows it through the popup to the callback. Each case reads the popup's texts, presses one
 * button through PopupManager and compares the answer received. The cases share the battle and the
 * popup, so they run in order with frames played between them.
 */
#include "battle/interface/MatchPromptBoxes.h"

#include "battle/core/MatchPrompts.h"
#include "tests/support/UiDriver.h"
#include "tests/support/battle/HeadlessBattle.h"
#include "ui/toolkit/popups/PopupManager.h"

#include "engine/core/Screen.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using Vexlings::Game::Battlefield::Core::MatchPrompt;
using Vexlings::Game::Battlefield::Core::MatchPromptRequest;
using Vexlings::Game::Battlefield::Core::MatchPrompts;
using Vexlings::Game::Battlefield::Core::PromptAnswer;
using Vexlings::Testing::HeadlessBattle;

// An input this device could not send asks the player in a "Communication error" box: the failure's
// own text, or the warning that the match may not go on without it; "Retry" is the default answer.
TEST(MatchPromptBoxesTest, AnInputNotSentAsksToRetryOrGoOn) {
    struct Case {
        const char* name;
        // Blanks alone count as no text: the case holding two spaces expects the warning, not an
        // empty message.
        std::string failure;
        // Written without line breaks, which are erased before comparing; hence "servers." runs
        // straight into "Beware".
        std::string text;
        Ostrel::MessageBoxAction pressed;
        PromptAnswer answer;
    };
    const std::vector<Case> cases{
        {"the failure's text, retried", "The lobby refused the frame", "The lobby refused the frame", Ostrel::MessageBoxAction::Proceed,
         PromptAnswer::Proceed},
        {"no text, cancelled", "  ",
         "Unable to send your action to Vexlings servers.Beware: the current match could be unable to proceed if you press 'Cancel'.",
         Ostrel::MessageBoxAction::Cancel, PromptAnswer::Cancel},
    };
    HeadlessBattle::Options options;
    options.beforeBoot = [] { Engine::Screen::SetResolution(960, 540, false); };
    HeadlessBattle battle(options);
    Vexlings::Testing::UiDriver ui(battle.Game());
    battle.Start(HeadlessBattle::HotseatRecord());
    ASSERT_TRUE(battle.RunToLiveTurn(1));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Empty until the callback runs, which tells a missing answer from a wrong one.
        std::optional<PromptAnswer> answered;
        MatchPromptRequest prompt;
        prompt.Prompt = MatchPrompt::InputNotSent;
        prompt.Text = c.failure;
        prompt.OnAnswer = [&](PromptAnswer answer) { answered = answer; };
        MatchPrompts::Raise(std::move(prompt));
        ASSERT_TRUE(Ostrel::PopupManager::Singleton()->IsVisible());
        battle.RunFrame();
        EXPECT_EQ(ui.TextOf("PopupManager/Panel/TitleBar/Title"), "Communication error");
        // As shown: the small print's markup gone, the lines as the layout breaks them.
        std::string shown = ui.TextOf("PopupManager/Panel/Content/MessageView/Message");
        std::erase(shown, '\n');
        EXPECT_EQ(shown, c.text);
        EXPECT_EQ(ui.TextOf("PopupManager/Panel/Content/Buttons/ProceedButton"), "Retry");
        EXPECT_EQ(ui.TextOf("PopupManager/Panel/Content/Buttons/CancelButton"), "Cancel");
        // No frame runs between the press and the check, so the answer has to arrive within this
        // call.
        Ostrel::PopupManager::Singleton()->ButtonPressed(c.pressed);
        ASSERT_TRUE(answered.has_value());
        EXPECT_EQ(*answered, c.answer);
        // Without these frames the next prompt would be raised in the same frame as this answer.
        battle.RunFrames(30);
    }
}

} // namespace
