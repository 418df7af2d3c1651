#pragma once
// The questions and notices the battle puts to its player, raised as prompts: the battle names the
// prompt, the names its text mentions and what it does with the answer; the battle's interface
// (battle/interface/MatchPromptBoxes) turns each into its message box. Raising a prompt before the
// interface has registered its answers shows nothing and hears no answer.

#include "runtime/callbacks/Callbacks.h"
#include "runtime/routines/StepSequence.h"

#include "base/types/Enum.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Vexlings::Game::Battlefield::Core {

// The button the player chose: the first, the second (or the box's closing), the third.
VX_ENUM(PromptAnswer, std::uint8_t, (Proceed, 0), (Cancel, 1), (ThirdOption, 2), (CloseInput, 3));

VX_ENUM(MatchPrompt, std::uint8_t,
        // The match record could not be reloaded: retry, or abandon the match.
        (LoadingFailed, 0),
        // The other player has not joined yet: wait, or abandon the match.
        (OpponentMissing, 1),
        // The other player is away: disqualify them, or wait.
        (DisqualifyOpponent, 2),
        // The other player disqualified this one (a notice).
        (Disqualified, 3),
        // The back key before the battle has started: surrender.
        (SurrenderBeforeStart, 4),
        // The back key in a hot-seat battle: leave.
        (LeaveHotseat, 5),
        // The back key against a friend: surrender, stay, or leave for later.
        (LeaveFriendMatch, 6),
        // The back key in any other battle, then its confirmation: surrender.
        (Surrender, 7), (ConfirmSurrender, 8),
        // Leaving a battle against a friend for later, confirmed.
        (ConfirmLeaveForLater, 9),
        // Re-syncing failed before: try again, or leave.
        (OutOfSync, 10),
        // An input of this device could not reach the server: send it again, or go on without it.
        (InputNotSent, 11))

struct MatchPromptRequest {
    MatchPrompt Prompt = MatchPrompt::LoadingFailed;
    // The other player's name and pronouns, for the prompts that name them.
    std::string OpponentName;
    std::string OpponentHimHer;
    std::string OpponentHeShe;
    // What went wrong, for the prompts that say it (empty: the prompt's own text).
    std::string Text;
    std::function<void(PromptAnswer answer)> OnAnswer;
};

class MatchPrompts {
public:
    using Sequence = std::shared_ptr<Utils::Coroutines::IStepSequence>;
    using Handler = std::shared_ptr<GUI::Callbacks<void>>;

    // How the interface shows, keeps and withdraws prompts.
    struct Answers {
        // Shows the prompt; the sequence ends when the box is gone.
        std::function<Sequence(MatchPromptRequest request)> Show;
        // Called from an answer: the box stays open, that button waiting, until the operation
        // handed the returned handler ends (none when the box has no such button).
        std::function<Handler(PromptAnswer answer, bool showErrorMessages, bool closeOnFailureAsWell)> KeepOpenUntilDone;
        // Closes the prompt's box when it is the one on screen.
        std::function<void(MatchPrompt prompt)> Withdraw;
        // A box on screen holds the device's back key.
        std::function<bool()> HoldsBackKey;
        // Puts the boxes above everything else of the battle.
        std::function<void()> BringToFront;
        // Shows an error that stops the battle with the text and a "Quit" button whose press calls
        // `quit`; gives the text shown.
        std::function<std::optional<std::string>(const std::exception_ptr& error, const std::string& text, std::function<void()> quit)>
            ShowSevereError;
        // The battle has started: no notification strip over it.
        std::function<void()> BattleOpened;
    };

    // The top banner over the battle (the menus' pull-down banner), which the back key toggles.
    struct TopBanner {
        // Opens the banner when closed and closes it when open; false when there is no banner.
        std::function<bool()> Toggle;
        std::function<bool()> IsVisible;
    };

    MatchPrompts() = delete;

    // Replaces the registered answers. Main thread, before a battle raises a prompt.
    static void Register(Answers answers);
    static void RegisterTopBanner(TopBanner banner);
    // Whether a banner was there to toggle.
    static bool ToggleTopBanner();
    static bool IsTopBannerVisible();

    static Sequence Raise(MatchPromptRequest request);
    static Handler KeepOpenUntilDone(PromptAnswer answer, bool showErrorMessages, bool closeOnFailureAsWell);
    static void Withdraw(MatchPrompt prompt);
    static bool HoldsBackKey();
    static void BringToFront();
    static std::optional<std::string> ShowSevereError(const std::exception_ptr& error, const std::string& text, std::function<void()> quit);
    static void NotifyBattleOpened();
};

} // namespace Vexlings::Game::Battlefield::Core
