// A newcomer's tutorial on the development backend, with the real frame loop: the device registers,
// the hub greets the new player with the welcome introduction instead of its start-up pop-ups, and
// leaving the introduction starts the first tutorial match in the fortresses the server keeps for
// it (no match-starting panel); the battle hints show at their turns: the first one at the
// player's first turn, the praise of the first shot at the computer's first turn; the match's end
// reports the tutorial step, and the banner's tutorial step leads into the second match.

#include "battle/core/Match.h"
#include "battle/core/Opponent.h"
#include "battle/core/ai/AiPlayer.h"
#include "battle/core/operators/AiOperator.h"
#include "battle/presentation/Tutorial.h"
#include "lobby/MatchSetup.h"
#include "lobby/OpponentSetup.h"
#include "lobby/messages/ShootMessage.h"
#include "models/fortress/Composition.h"
#include "models/fortress/FortressFull.h"
#include "models/player/Player.h"
#include "models/match/Match.h"
#include "models/player/PlayerFull.h"
#include "backend/AuthenticationManager.h"
#include "runtime/ExecutionFlow.h"
#include "runtime/GameScene.h"
#include "tests/support/servers/DeviceBootTest.h"
#include "ui/toolkit/advisor/Hint.h"
#include "ui/toolkit/advisor/Riruva.h"
#include "ui/toolkit/popups/PopupManager.h"

#include "engine/ui/automation/UiAutomation.h"
#include "engine/ui/RichText.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

namespace {

using Vexlings::Game::ApiProxy::AuthenticationManager;
using Vexlings::Game::ApiProxy::MatchSetup;
using Vexlings::Game::Battlefield::Tutorial;
using Vexlings::Game::Battlefield::TutorialHintIdentifiers;
using Vexlings::Game::Battlefield::Core::Match;
using Vexlings::Game::Battlefield::GUI::Hint;
using Vexlings::Game::Battlefield::GUI::Riruva;
using Vexlings::Game::Utils::ExecutionFlow;
using Vexlings::Game::Utils::Scene;

class TutorialTest : public Vexlings::Testing::DeviceBootTest {
protected:
    bool RunRealTimeUntil(const std::function<bool()>& done, int maxFrames = 3000) {
        return RunUntil(
            [&] {
                if (done()) return true;
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
                return false;
            },
            maxFrames);
    }
    static std::string Said() { return Riruva::CurrentHintMessage().value_or("<nothing>"); }
    static bool Saying(const std::string& start) {
        const auto hint = Riruva::HintCurrentlyShown();
        return hint.alive() && hint->CurrentStatus == Hint::HintDisplayStatus::CurrentlyDisplayed && Said().starts_with(start);
    }
    // The player taps the balloon (a tap counts once the balloon is fully out) until `done` holds.
    bool ProceedUntil(const std::function<bool()>& done) {
        return RunRealTimeUntil([&] {
            if (done()) return true;
            Riruva::Singleton()->ProceedAfterBaloonClick();
            return false;
        });
    }
    bool ProceedTo(const std::string& next) {
        return ProceedUntil([&] { return Saying(next); });
    }
    static bool InTurn(int turn) {
        return Match::IsCurrentlyInstanced() && Match::Singleton()->FullyInitialized() && Match::CurrentTurnNumber() == turn;
    }
};

TEST_F(TutorialTest, ANewcomerIsWelcomedAndPlaysTheFirstMatchInTheTutorialsFortressesWithItsHints) {
    ASSERT_TRUE(RunRealTimeUntil([] { return ExecutionFlow::IsActive(Scene::MainMenu) && Tutorial::Singleton() != nullptr; }));
    EXPECT_FALSE(Tutorial::FirstAccess()) << "the welcome is shown once";
    ASSERT_TRUE(RunRealTimeUntil([] { return Saying("Welcome to Vexlings!"); }));
    EXPECT_EQ(backend->Captured().Requests("GET", "/api/fortressfull/tutorial/1/true").size(), 0u);

    // Through the welcome to the match.
    for (const char* next : {"Your animals guard", "Let's try it"}) ASSERT_TRUE(ProceedTo(next)) << next;
    ASSERT_TRUE(ProceedUntil([] { return !Riruva::IsHintBeingShown(); }));
    ASSERT_TRUE(RunRealTimeUntil([] { return ExecutionFlow::IsActive(Scene::Battlefield) && Match::IsCurrentlyInstanced(); }));
    for (const char* path : {"/api/fortressfull/tutorial/1/true", "/api/fortressfull/tutorial/1/false"}) {
        const auto asked = backend->Captured().Requests("GET", path);
        ASSERT_EQ(asked.size(), 1u) << path;
        EXPECT_EQ(asked[0].Status, 200) << path;
    }
    const auto record = MatchSetup::Current()->Match();
    EXPECT_EQ(record->OpponentType, Vexlings::Models::OpponentType::TutorialLocalAi);
    EXPECT_EQ(record->MatchType, Vexlings::Models::MatchType::Tutorial);
    EXPECT_LT(record->Id(), 0);
    EXPECT_EQ(record->LeftComposition->Fortress->Id(), 9002);
    EXPECT_EQ(record->RightComposition->Fortress->Id(), 9003);
    EXPECT_EQ(*record->LeftComposition->RaceId, 1);
    EXPECT_EQ(*record->RightComposition->RaceId, 9);
    EXPECT_EQ(record->RightPlayer->PortraitId, 902);

    // The first turn: the hint, the interface hidden until the player has heard it.
    ASSERT_TRUE(RunRealTimeUntil([] { return InTurn(1) && Saying("This is the battlefield"); }, 6000)) << Said();
    Match& match = *Match::Singleton();
    EXPECT_EQ(match.CurrentlyPlayedTutorialStep, Vexlings::Models::TutorialStep::FirstStep);
    EXPECT_TRUE(vx::HasFlag(Tutorial::ShownHints(), TutorialHintIdentifiers::FirstPlayerTurn));
    ASSERT_TRUE(ProceedTo("Press and hold"));
    ASSERT_TRUE(ProceedUntil([] { return !Riruva::IsHintBeingShown(); }));

    // The battle's back key asks the tutorial's question, not whether to give the match up; the
    // player stays.
    auto* popups = Ostrel::PopupManager::Singleton();
    Engine::UiAutomation::QueueKeyPress(Engine::KeyCode::Escape);
    ASSERT_TRUE(RunRealTimeUntil([popups] { return popups->IsVisible(); }, 300));
    ASSERT_TRUE(popups->ActiveButtons().count(Ostrel::MessageBoxAction::Proceed));
    EXPECT_EQ(popups->ActiveButtons().at(Ostrel::MessageBoxAction::Proceed)->Label->text(), "Yeah, I'll be back");
    popups->ButtonPressed(Ostrel::MessageBoxAction::Cancel);
    ASSERT_TRUE(RunRealTimeUntil([popups] { return !popups->IsVisible(); }, 300));
    EXPECT_TRUE(ExecutionFlow::IsActive(Scene::Battlefield));

    // The player's first shot, then the computer's turn opens with its praise, the computer waiting.
    auto shot = std::make_shared<Vexlings::Models::Proxy::BinaryMessages::ShootMessage>(Match::MatchId(), 1);
    shot->ShootingAnimal = Vexlings::Models::AnimalType::Tall;
    shot->Angle = 45;
    shot->Power = 200;
    match.LeftOpponent()->NotifyInput(shot);
    ASSERT_TRUE(RunRealTimeUntil([] { return InTurn(2) && Riruva::IsHintBeingShown(); }, 6000));
    const std::string praise = Said();
    EXPECT_TRUE(praise.find("how to shoot") != std::string::npos || praise.find("A little more practice") != std::string::npos ||
                praise.find("amazing shot") != std::string::npos)
        << praise;
    EXPECT_TRUE(praise.find("eggs") != std::string::npos || praise.find("junk") != std::string::npos) << praise;
    auto* computer = dynamic_cast<Vexlings::Game::Battlefield::Core::Operators::AiOperator*>(match.RightOpponent()->Operator.get());
    ASSERT_NE(computer, nullptr);
    EXPECT_FALSE(computer->Ai()->Enabled);
    ASSERT_TRUE(ProceedTo("Now it's the computer's turn"));
    EXPECT_FALSE(computer->Ai()->Enabled);
    ASSERT_TRUE(ProceedUntil([] { return !Riruva::IsHintBeingShown(); }));
    EXPECT_TRUE(computer->Ai()->Enabled);

    // The computer's side loses: once the field rests the match ends and reports its tutorial step,
    // and the player's hint status holds the first match.
    game->InFixedStep([&] { match.PlayerLose(match.RightOpponent().get()); });
    const auto reports = [this] { return backend->Captured().Requests("POST", "/api/player/tutorialcompleted/firststep"); };
    ASSERT_TRUE(RunRealTimeUntil([&] { return !reports().empty(); }, 6000));
    EXPECT_EQ(reports()[0].Status, 200);
    EXPECT_TRUE(backend->Captured().Requests("POST", "/api/match/endgame").empty()) << "a hotseat match reports no end";
    EXPECT_TRUE(vx::HasFlag(AuthenticationManager::LoggedInPlayer()->HintStatus, Vexlings::Models::HintCollections::TutorialFirstMatch));
    EXPECT_FALSE(vx::HasFlag(AuthenticationManager::LoggedInPlayer()->HintStatus, Vexlings::Models::HintCollections::TutorialSecondMatch));

    // The banner shows the tutorial's checkmarks, then the mascot's word on the match; leaving it
    // sets up the second match, whose computer fortress the server keeps too.
    ASSERT_TRUE(RunRealTimeUntil([] { return Saying("You won your first battle!"); }, 8000));
    // The player picks its own team on the selection screens; the computer's is the tutorial's.
    const std::int32_t firstId = record->Id();
    ASSERT_TRUE(ProceedUntil([firstId] {
        const auto setup = MatchSetup::Current();
        return setup && setup->Match() && setup->Match()->Id() != firstId;
    }));
    EXPECT_EQ(backend->Captured().Requests("GET", "/api/fortressfull/tutorial/2/false").size(), 1u);
    const auto second = MatchSetup::Current();
    ASSERT_TRUE(second && second->SecondOpponent());
    EXPECT_EQ(second->Match()->MatchType, Vexlings::Models::MatchType::Tutorial);
    EXPECT_EQ(*second->SecondOpponent()->Composition()->RaceId, 5);
    EXPECT_EQ(second->SecondOpponent()->Composition()->Fortress->Id(), 9001);
    EXPECT_EQ(second->SecondOpponent()->Player->PortraitId, 502);
    EXPECT_TRUE(shownErrors.empty());
}

} // namespace
