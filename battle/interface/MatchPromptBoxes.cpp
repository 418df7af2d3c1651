/*
 * Turns the prompts raised by the battle into message boxes, so that the battle code depends on a
 * table of callbacks and not on the pop-up manager. Register fills that table and hands it to
 * MatchPrompts, so it has to run before the battle raises a prompt. A request then goes through
 * Show, which picks texts and buttons and returns the pop-up's enumerator, and the pressed button
 * travels back through AnswerOf to the request's own callback. Withdrawing a prompt later depends
 * on Show and IdentifierOf using the same identifier for it.
 */
#include "battle/interface/MatchPromptBoxes.h"

#include "battle/core/Match.h"
#include "battle/core/Opponent.h"
#include "battle/core/MatchPrompts.h"
#include "ui/toolkit/extensions/GuiExtensions.h"
#include "ui/toolkit/notifications/ConnectionPanel.h"
#include "ui/toolkit/popups/PopupManager.h"

#include "engine/core/scene/SceneObject.h"

#include <string>
#include <utility>

namespace Vexlings::Game::Battlefield::GUI::MatchPromptBoxes {

namespace {

using Core::MatchPrompt;
using Core::MatchPromptRequest;
using Core::PromptAnswer;
using Ostrel::MessageBoxAction;
using Ostrel::MessageBoxIcon;
using Ostrel::PopupManager;

// Shared by Surrender and ConfirmSurrender, so an edit here changes both boxes; they differ in the
// label of the first button and in the action passed last.
const char* const kSurrenderText =
    "You are about to surrender.<small>This match will be lost, and you will receive <color=highlight>no rewards</color>.\n\n"
    "Are you sure you want to abandon this game?</small>";

// Converts by number, not by name: PromptAnswer and MessageBoxAction have to keep equal values for
// equal meanings, within the range of a byte. Reordering one of the enums alone would silently
// swap answers.
PromptAnswer AnswerOf(MessageBoxAction action) { return static_cast<PromptAnswer>(static_cast<std::uint8_t>(action)); }

// The reverse of AnswerOf, bound to the same rule about matching values.
MessageBoxAction ActionOf(PromptAnswer answer) { return static_cast<MessageBoxAction>(static_cast<std::uint8_t>(answer)); }

// Takes the request by value, because its callback is moved into the pop-up's callback while its
// strings are still read to build the texts.
PopupManager::Enumerator Show(MatchPromptRequest request) {
    auto* popups = PopupManager::Singleton();
    // Only OnAnswer is moved out of the request; the name, the pronouns and the text stay readable
    // below. A request without a callback is allowed, and its answer is then dropped.
    PopupManager::AnswerCallback onAnswer = [onAnswer = std::move(request.OnAnswer)](MessageBoxAction action) {
        if (onAnswer) onAnswer(AnswerOf(action));
    };
    const std::string& name = request.OpponentName;
    switch (request.Prompt) {
    case MatchPrompt::LoadingFailed:
        return popups->ShowPopupWithButtons("Whooops! There has been a problem loading match from Vexlings server.", "Server error",
                                            "Retry", "Abandon", std::move(onAnswer), MessageBoxIcon::None, std::nullopt, nullptr,
                                            MessageBoxAction::Proceed);
    // This box and the disqualifying one carry an identifier, since they can become outdated while
    // open, for instance when the opponent turns up. IdentifierOf has to name the same constant
    // for Withdraw to reach the box.
    case MatchPrompt::OpponentMissing:
        return popups->ShowPopupWithButtons(
            "Your opponent seems to be lost...<small>It looks like " + name + " is having a hard time joining this match.\nWhat do you "
            "prefer?</small>",
            "Missing opponent", "Wait for " + request.OpponentHimHer, "Abandon match", std::move(onAnswer), MessageBoxIcon::None,
            std::string(Core::Match::WAITING_OPPONENT_POPUP_IDENTIFIER), nullptr, MessageBoxAction::Proceed, true);
    case MatchPrompt::DisqualifyOpponent:
        return popups->ShowPopupWithButtons(
            name + " seems to be lost.\nDo you want to disqualify " + request.OpponentHimHer + "?<small>Otherwise, you can wait a "
            "little bit to see if " + request.OpponentHeShe + " comes back.</small>",
            "Disqualify opponent?", "Disqualify " + request.OpponentHimHer, "Wait a little more...", std::move(onAnswer),
            MessageBoxIcon::None, std::string(Core::Match::DISQUALIFY_POPUP_IDENTIFIER), nullptr, MessageBoxAction::Cancel, true);
    case MatchPrompt::Disqualified:
        return popups->ShowPopup("You have been disqualified<small>Sorry, you have been <em>away from the match for too long</em>, "
                                 "and your opponent chose to disqualify you.\nTry to stay more focused, next time!</small>",
                                 "Disqualified", std::move(onAnswer));
    case MatchPrompt::SurrenderBeforeStart:
        return popups->ShowPopupWithButtons("Are you sure you want to surrender this match?", "Surrender game", "Yeah", "Just kiddin'",
                                            std::move(onAnswer), MessageBoxIcon::None, std::nullopt, nullptr, MessageBoxAction::Cancel);
    case MatchPrompt::LeaveHotseat:
        return popups->ShowPopupWithButtons("Are you sure you want to leave this game?", "Quit game", "Yeah", "Just kiddin'",
                                            std::move(onAnswer));
    // The one prompt here with three buttons, as leaving a friend's match can mean giving up,
    // staying, or coming back later.
    case MatchPrompt::LeaveFriendMatch:
        return popups->ShowPopupWithButtons("Do you want to leave this game?<small>" + name + " will be waiting for you.</small>",
                                            "Quit game", "Surrender", "Nope", "I'll be back", std::move(onAnswer));
    case MatchPrompt::Surrender:
        return popups->ShowPopupWithButtons(kSurrenderText, "Surrender", "Yep", "Err, no", std::move(onAnswer));
    case MatchPrompt::ConfirmSurrender:
        return popups->ShowPopupWithButtons(kSurrenderText, "Surrender", "Yes", "Err, no", std::move(onAnswer), MessageBoxIcon::None,
                                            std::nullopt, nullptr, MessageBoxAction::Cancel);
    case MatchPrompt::ConfirmLeaveForLater:
        return popups->ShowPopupWithButtons(
            "Are you sure you want to leave this game?<small>When playing against a friend, you will have up to 24 hours to resume it "
            "and play your next move.</small>",
            "Leave match", "Yep!", "Err, no", std::move(onAnswer));
    case MatchPrompt::InputNotSent: {
        // An empty text or one of blanks only, such as " \n", has no character outside the set, so
        // the search gives npos and the general message is shown. A text such as "Timed out"
        // replaces that message whole.
        const bool blank = request.Text.find_first_not_of(" \t\r\n") == std::string::npos;
        return popups->ShowPopupWithButtons(blank ? "Unable to send your action to Vexlings servers.<small>Beware: the current match could be "
                                                    "unable to proceed if you press 'Cancel'.</small>"
                                                  : request.Text,
                                            "Communication error", "Retry", "Cancel", std::move(onAnswer), MessageBoxIcon::Error, std::nullopt,
                                            nullptr, MessageBoxAction::Proceed);
    }
    case MatchPrompt::OutOfSync:
        return popups->ShowPopupWithButtons(
            "Whoops.. it seems that we're having a hard time re-syncing this match.<small>Would you like to try again?</small>",
            "Out of sync", "Yes, I feel lucky", "No way", std::move(onAnswer), MessageBoxIcon::None, std::nullopt, nullptr,
            MessageBoxAction::Proceed);
    }
    // Reached only by a value outside the cases above; the caller then gets an empty enumerator
    // and no box opens.
    return nullptr;
}

// Gives the identifier Show attached to a prompt's box, or nullopt for the prompts shown without
// one. A prompt that gains an identifier in Show needs a case here too.
std::optional<std::string> IdentifierOf(MatchPrompt prompt) {
    switch (prompt) {
    case MatchPrompt::OpponentMissing: return std::string(Core::Match::WAITING_OPPONENT_POPUP_IDENTIFIER);
    case MatchPrompt::DisqualifyOpponent: return std::string(Core::Match::DISQUALIFY_POPUP_IDENTIFIER);
    default: return std::nullopt;
    }
}

} // namespace

// Builds the whole table locally and moves it over at the end, so the battle does not get a
// half-filled one. The lambdas fetch the pop-up manager at each call instead of capturing it, so
// none of them holds on to an instance.
void Register() {
    Core::MatchPrompts::Answers answers;
    answers.Show = [](MatchPromptRequest request) { return Show(std::move(request)); };
    answers.KeepOpenUntilDone = [](PromptAnswer answer, bool showErrorMessages, bool closeOnFailureAsWell) {
        return PopupManager::Singleton()->AwaitCallbacksToClosePopup(ActionOf(answer), showErrorMessages, closeOnFailureAsWell);
    };
    answers.Withdraw = [](MatchPrompt prompt) { PopupManager::Singleton()->HidePopup(true, IdentifierOf(prompt)); };
    answers.HoldsBackKey = [] { return PopupManager::ShouldBlockBackButton(); };
    answers.BringToFront = [] {
        auto* popups = PopupManager::Singleton();
        // Sibling indices count from 0, so with four children under the parent the manager moves
        // to index 3, the last. A manager without a parent has no siblings to pass and stays where
        // it is.
        if (auto* object = popups->gameObjectPtr(); object != nullptr && object->parentPtr() != nullptr)
            object->SetSiblingIndex(object->parentPtr()->childCount() - 1);
    };
    // The box has a single "Quit" button, so the action it reports is ignored and quit runs
    // whatever it is, if one was given. Of the result only the displayed text goes back to the
    // battle.
    answers.ShowSevereError = [](const std::exception_ptr& error, const std::string& text, std::function<void()> quit) {
        return GuiExtensions::DisplayErrorMessage(
                   error, text, "Quit",
                   [quit = std::move(quit)](Ostrel::MessageBoxAction) {
                       if (quit) quit();
                   },
                   false)
            .Text;
    };
    answers.BattleOpened = [] { ConnectionPanel::SetAcceptedNotifications(ConnectionPanel::NotificationSource::None); };
    Core::MatchPrompts::Register(std::move(answers));
}

} // namespace Vexlings::Game::Battlefield::GUI::MatchPromptBoxes
