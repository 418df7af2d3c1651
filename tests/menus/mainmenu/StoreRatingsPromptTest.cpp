// The store-rating request of the hub's start-up, with a player logged in on the development
// backend: when a run's results ask for it, and what each answer does to the next prompt.

#include "menus/mainmenu/StoreRatingsPrompt.h"

#include "backend/AuthenticationManager.h"
#include "battle/core/Match.h"
#include "models/player/HintCollections.h"
#include "models/player/PlayerFull.h"
#include "runtime/callbacks/Callbacks.h"
#include "tests/support/servers/BackendTest.h"
#include "ui/toolkit/advisor/Hint.h"
#include "ui/toolkit/advisor/Riruva.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using Vexlings::Game::ApiProxy::AuthenticationManager;
using Vexlings::Game::Battlefield::GUI::Callbacks;
using Vexlings::Game::Battlefield::GUI::Riruva;
using Vexlings::Game::Menu::StoreRatingsPrompt;
using Vexlings::Models::HintCollections;
using MatchController = Vexlings::Game::Battlefield::Core::Match;

// The prompt is driven through shared state: three session counters of the match controller, the
// date of the next prompt and a hint flag on the logged-in player. Ask sets all of them, so a row
// does not depend on the one before.
class StoreRatingsPromptTest : public Vexlings::Testing::BackendTest {
protected:
    void SetUp() override {
        BackendTest::SetUp();
        const auto& account = backend->Account(0);
        AuthenticationManager::Singleton()->LoginWithUsernameAndPassword(account.UserName, account.Password, nullptr);
        ASSERT_TRUE(RunUntil([] { return AuthenticationManager::IsLoggedIn(); }));
    }
    // The counters are static and would carry a winning run into later tests, so they go back to
    // zero.
    void TearDown() override {
        MatchController::CurrentWinningStreak = MatchController::MatchesWonInThisSession = MatchController::MatchesPlayedInThisSession = 0;
        BackendTest::TearDown();
    }
    // Everything the decision reads is in place before ShowIfNeeded is called. The returned step
    // tells the outcome: ended if nothing was asked, pending while the prompt waits for its
    // answer.
    std::shared_ptr<Callbacks<void>> Ask(int streak, int won, int played, vx::DateTime nextPrompt, bool viewed) {
        MatchController::CurrentWinningStreak = streak;
        MatchController::MatchesWonInThisSession = won;
        MatchController::MatchesPlayedInThisSession = played;
        StoreRatingsPrompt::SetNextPrompt(nextPrompt);
        auto player = AuthenticationManager::LoggedInPlayer();
        // The whole hint status is replaced, so a "Never ask me" from an earlier row is undone
        // here.
        player->HintStatus = viewed ? HintCollections::StoreRatings : HintCollections::None;
        auto step = std::make_shared<Callbacks<void>>();
        StoreRatingsPrompt::ShowIfNeeded(step);
        game->RunFrames(2);
        return step;
    }
    // Matched by title, so another hint on the screen does not count as the rating request.
    static bool Asking() {
        const auto hint = Riruva::HintCurrentlyShown();
        return hint.alive() && hint->Title == "Enjoying Vexlings?";
    }
};

TEST_F(StoreRatingsPromptTest, OnlyAWinningRunAsksOnceThePromptIsDue) {
    // One minute in the past, so the prompt is due however quickly the test runs.
    const vx::DateTime due = vx::DateTime::Now().AddMinutes(-1);
    struct Row {
        const char* name;
        int streak, won, played;
        vx::DateTime next;
        bool viewed;
        bool asked;
    };
    // Five wins out of five do not help with a streak of one. At a streak of two, 2 of 5 wins
    // (40%) is too few, while 3 of 6 (50%) is enough. The next two rows have a perfect run and are
    // stopped by the date and by the flag. The asking row comes last because its prompt stays
    // open, and a row after it would find it still there.
    const Row rows[] = {
        {"a streak of one", 1, 5, 5, due, false, false},
        {"two wins out of five", 2, 2, 5, due, false, false},
        {"not due yet", 3, 3, 3, vx::DateTime::Now().AddDays(1), false, false},
        {"never again", 3, 3, 3, due, true, false},
        {"a winning run", 2, 3, 6, due, false, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto step = Ask(row.streak, row.won, row.played, row.next, row.viewed);
        EXPECT_EQ(Asking(), row.asked);
        EXPECT_EQ(step->IsEnded(), !row.asked) << "an unasked step ends at once; an asked one waits for the answer";
        EXPECT_EQ(StoreRatingsPrompt::IsCurrentlyInstanced(), row.asked);
    }
}

TEST_F(StoreRatingsPromptTest, LaterAsksAgainInAWeekAndNeverStopsItForGood) {
    const vx::DateTime due = vx::DateTime::Now().AddMinutes(-1);
    struct Row {
        const char* answer;
        bool viewed;
        bool nextInAWeek;
    };
    // "Later" leaves the flag unset and moves the date, and "Never ask me" sets the flag and
    // leaves the date where it was.
    for (const Row row : {Row{"Later", false, true}, Row{"Never ask me", true, false}}) {
        SCOPED_TRACE(row.answer);
        auto step = Ask(2, 2, 2, due, false);
        ASSERT_TRUE(Asking());
        auto hint = Riruva::HintCurrentlyShown();
        bool answered = false;
        // The button is looked up by its label, and the loop is left right after the click, so the
        // button list is not read again once the handler has run.
        for (auto& [label, click] : hint->HintButtons)
            if (label == row.answer) {
                click.Invoke();
                answered = true;
                break;
            }
        ASSERT_TRUE(answered);
        game->RunFrames(2);
        EXPECT_TRUE(step->IsEnded());
        EXPECT_FALSE(Asking());
        EXPECT_FALSE(StoreRatingsPrompt::IsCurrentlyInstanced());
        EXPECT_EQ(vx::HasFlag(AuthenticationManager::LoggedInPlayer()->HintStatus, HintCollections::StoreRatings), row.viewed);
        // Later sets the date about seven days ahead, and comparing with six leaves room for the
        // time that has passed since the click. After the other answer the date is still the one
        // from a minute before the test began.
        EXPECT_EQ(StoreRatingsPrompt::NextPrompt() > vx::DateTime::Now().AddDays(6), row.nextInAWeek);
    }
}

} // namespace
