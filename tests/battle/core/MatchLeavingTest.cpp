/*
 * Leaves live headless battles by the quit and leave prompts and checks what the player sees, what
 * the server receives and which scene follows. The first test walks a table: a Case names the
 * opponent, the Match method that opens the prompt and the answers to press, and the surrender
 * requests, the active scene and the exit events are compared at the end. The second raises
 * MatchFound before quitting and expects no move to the menus. Both log a player in before
 * building the battle and out after destroying it, since the login is shared.
 */
#include "battle/core/Match.h"
#include "battle/core/Opponent.h"

#include "backend/AuthenticationManager.h"
#include "battle/core/MatchStatus.h"
#include "models/match/Match.h"
#include "models/player/Player.h"
#include "models/player/PlayerFull.h"
#include "runtime/ExecutionFlow.h"
#include "tests/support/battle/HeadlessBattle.h"
#include "lobby/LobbyClient.h"
#include "lobby/MatchmakingSession.h"
#include "runtime/events/SafeInvoke.h"
#include "ui/toolkit/popups/PopupContent.h"
#include "ui/toolkit/popups/PopupManager.h"

#include "engine/core/scene/SceneManager.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Ostrel::MessageBoxAction;
using Vexlings::Game::ApiProxy::AuthenticationManager;
using Vexlings::Game::Battlefield::Core::Match;
using Vexlings::Game::Battlefield::Core::MatchStatuses;
using Vexlings::Game::Utils::ExecutionFlow;
using Vexlings::Models::OpponentType;
using Vexlings::Testing::HeadlessBattle;
using Scene = Vexlings::Game::Utils::Scene;

// One prompt as the player sees it, and the answer given.
struct Prompt {
    std::string title;
    MessageBoxAction defaultButton;
    MessageBoxAction answer;
};

struct Case {
    std::string name;
    OpponentType opponent;
    // The request: the back key's quit prompt, or leaving a match with a friend.
    void (Match::*request)();
    std::vector<Prompt> prompts;
    int surrenders;
    // Battlefield here means the player stayed, which also sets the expected number of exit events
    // to 0 instead of 1.
    Scene scene;
};

// The logged-in player (1) on the left against player 2 (the bot for a bot match).
std::shared_ptr<Vexlings::Models::Match> RecordFor(OpponentType opponent) {
    auto record = HeadlessBattle::HotseatRecord();
    record->OpponentType = opponent;
    if (opponent == OpponentType::RandomOnlineBot) {
        record->RightPlayer->SetId(Vexlings::Models::Player::ONLINE_BOT_ID);
        record->RightPlayer->SetName("ONLINE_BOT");
    }
    return record;
}

// Quitting, leaving and surrendering from a live turn, each prompt answered as the row says: the
// prompts in order with their defaults, the resignations the server receives and the scene the
// battle leaves for.
TEST(MatchLeavingTest, EachWayOutReachesItsSceneAndServerCall) {
    const auto quit = &Match::OpenQuitPrompt;
    const auto leave = &Match::OpenLeavePrompt;
    const MessageBoxAction yes = MessageBoxAction::Proceed;
    const MessageBoxAction no = MessageBoxAction::Cancel;
    // A prompt reads title, default, answer. In the row where quit asks twice, Yes is pressed on a
    // prompt defaulting to Yes, then on one defaulting to No, which must give one surrender
    // request and the main menu.
    const std::vector<Case> cases{
        {"hotseat: quit leaves", OpponentType::LocalHuman, quit, {{"Quit game", yes, yes}}, 0, Scene::MainMenu},
        {"hotseat: quit, thought better of it", OpponentType::LocalHuman, quit, {{"Quit game", yes, no}}, 0, Scene::Battlefield},
        {"against the computer: nothing to resign", OpponentType::LocalAi, quit, {{"Quit game", yes, yes}}, 0, Scene::MainMenu},
        {"online: quit asks twice, the second Yes resigns", OpponentType::RandomOnlineBot, quit, {{"Surrender", yes, yes}, {"Surrender", no, yes}},
         1, Scene::MainMenu},
        {"online: the second prompt's No stays", OpponentType::RandomOnlineBot, quit, {{"Surrender", yes, yes}, {"Surrender", no, no}}, 0,
         Scene::Battlefield},
        {"ranked, waiting for the other player: surrendering resigns and leads to the ranked screen", OpponentType::RankedOpponent, quit,
         {{"Surrender game", no, yes}}, 1, Scene::Ranked},
        {"ranked, waiting: Just kiddin' stays", OpponentType::RankedOpponent, quit, {{"Surrender game", no, no}}, 0, Scene::Battlefield},
        {"a friend: leaving does not resign", OpponentType::FriendUponInvite, leave, {{"Leave match", yes, yes}}, 0, Scene::MainMenu},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto me = std::make_shared<Vexlings::Models::PlayerFull>();
        me->SetId(1);
        me->SetName("Lefty");
        AuthenticationManager::SetLoggedInPlayer(me);
        {
            HeadlessBattle battle;
            battle.Backend().On("POST", "/api/match/surrender", Vexlings::Testing::LoopbackHttpServer::Response{200, "true"});
            Engine::SceneManager::RegisterScene("Ranked", [](Engine::Scene) {});
            battle.Start(RecordFor(c.opponent));
            // A match against a person waits for that person; the others go live.
            const bool waits = c.opponent == OpponentType::RankedOpponent || c.opponent == OpponentType::FriendUponInvite;
            ASSERT_TRUE(battle.RunUntilServed(
                [&] {
                    // Match() is tested first because it is null until the battle has created it;
                    // the >= also accepts a status further along in the enumeration.
                    return battle.Match() && battle.Match()->Status()->Current() >= (waits ? MatchStatuses::WaitingForOtherPlayer : MatchStatuses::Turn);
                },
                3000));
            Match& match = *battle.Match();
            int exits = 0;
            const auto listener = Engine::SceneObject::Create("Listener");
            match.ExitingToMainMenu.Subscribe(Vexlings::Game::Utils::SyncSafeEvent<>::Handler::FromCallable(
                "count", [&] { ++exits; }, vx::ObjectRef<vx::Object>(listener.get())));
            // A speed other than 1 gives the check at the end its meaning: 1.0 can then be read
            // only if something has reset the scale.
            Engine::Time::SetTimeScale(2.0f);
            (match.*c.request)();
            auto* popups = Ostrel::PopupManager::Singleton();
            // Holding the answered content tells a new popup from the old one by identity, which
            // the title cannot do when two prompts are both called Surrender; the shared pointer
            // also keeps its address from being reused.
            std::shared_ptr<Ostrel::IPopupContent> answered;
            for (const Prompt& prompt : c.prompts) {
                // The result is not checked here: if no popup is up, the cast below yields null
                // and the assertion stops the test with the missing title.
                battle.RunUntil([&] { return popups->CurrentContent() && popups->CurrentContent() != answered; }, 60);
                answered = popups->CurrentContent();
                const auto shown = std::dynamic_pointer_cast<Ostrel::StandardContent>(answered);
                ASSERT_NE(shown, nullptr) << "a prompt is on screen: " << prompt.title;
                EXPECT_EQ(shown->Title, prompt.title);
                EXPECT_EQ(shown->DefaultButtonAction, prompt.defaultButton);
                popups->ButtonPressed(prompt.answer);
            }
            // In the rows that stay, this runs to its limit, giving an unwanted scene change time
            // to appear, so its result is not an expectation.
            battle.RunUntilServed([&] { return ExecutionFlow::ActiveScene() != Scene::Battlefield; }, 200);
            battle.RunFrames(2);
            int resignations = 0;
            for (const auto& request : battle.Backend().Requests()) resignations += request.Path == "/api/match/surrender";
            EXPECT_EQ(resignations, c.surrenders);
            EXPECT_EQ(ExecutionFlow::ActiveScene(), c.scene);
            // The ranked screen counts as well: ExitingToMainMenu is expected once for it too.
            EXPECT_EQ(exits, c.scene == Scene::Battlefield ? 0 : 1) << "the battle is left once";
            if (c.scene != Scene::Battlefield) {
                EXPECT_EQ(Engine::Time::timeScale(), 1.0f) << "the next scene plays at normal speed";
            }
        }
        AuthenticationManager::SetLoggedInPlayer(nullptr);
    }
}

// A match found while the battle is on (the other player took up a rematch): leaving the battle
// does not go back to the menus, the new match's start takes the player on.
TEST(MatchLeavingTest, AMatchFoundDuringTheBattleKeepsTheExitFromTheMenus) {
    auto me = std::make_shared<Vexlings::Models::PlayerFull>();
    me->SetId(1);
    me->SetName("Lefty");
    AuthenticationManager::SetLoggedInPlayer(me);
    {
        HeadlessBattle battle;
        // A local opponent, because the first row of the table shows that Yes then leads to the
        // main menu; staying in the battle is thus the effect of the match found.
        battle.Start(RecordFor(OpponentType::LocalHuman));
        ASSERT_TRUE(battle.RunUntilServed([&] { return battle.Match() && battle.Match()->Status()->Current() >= MatchStatuses::Turn; }, 3000));
        // Raised directly, without a real matchmaking round, and before the prompt, so that the
        // new match is already announced when Yes is pressed.
        Vexlings::Game::Utils::ExtensionMethods::SafeInvoke(Vexlings::Game::ApiProxy::LobbyClient::Singleton()->Matchmaking().MatchFound);
        battle.Match()->OpenQuitPrompt();
        auto* popups = Ostrel::PopupManager::Singleton();
        ASSERT_TRUE(battle.RunUntil([&] { return popups->CurrentContent() != nullptr; }, 60));
        popups->ButtonPressed(MessageBoxAction::Proceed);
        // Time for an exit to happen; checked at once, the scene could still be Battlefield in
        // either case.
        battle.RunFrames(120);
        EXPECT_EQ(ExecutionFlow::ActiveScene(), Scene::Battlefield);
    }
    AuthenticationManager::SetLoggedInPlayer(nullptr);
}

} // namespace
