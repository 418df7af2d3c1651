/*
 * Sets up a match of the local person on the left against the computer on the right. It starts
 * from the record AiVsAiMatch builds, puts the person in the left seat, hands the right side to
 * the local AI, seeds both random generators and then asks for the battlefield scene.
 */
#include "battle/core/VersusComputerMatch.h"

#include "backend/AuthenticationManager.h"
#include "battle/core/AiVsAiMatch.h"
#include "battle/core/ai/AiRandom.h"
#include "lobby/MatchSetup.h"
#include "models/match/Match.h"
#include "models/player/PlayerFull.h"
#include "runtime/ExecutionFlow.h"
#include "runtime/GameScene.h"

#include "engine/core/Random.h"

#include <algorithm>

namespace Vexlings::Game::Battlefield::Core {

std::shared_ptr<Models::Match> VersusComputerMatch::Record(std::int32_t seed) {
    auto record = AiVsAiMatch::Record(seed);
    std::shared_ptr<Models::PlayerFull> person = ApiProxy::AuthenticationManager::LoggedInPlayer();
    if (!person) {
        person = std::make_shared<Models::PlayerFull>();
        person->SetId(GUEST_PLAYER_ID);
        person->SetName("You");
        // Stores the guest as the logged-in player, so a later call finds this same object instead
        // of making another.
        ApiProxy::AuthenticationManager::SetLoggedInPlayer(person);
    }
    record->LeftPlayer = person;
    record->RightPlayer->SetName("Computer");
    // The computer must not share the person's id.
    if (record->RightPlayer->Id() == person->Id()) record->RightPlayer->SetId(person->Id() + 1);
    // Gives the person the first turn.
    record->PlayerInTurn = person->Id();
    return record;
}

void VersusComputerMatch::Begin(std::int32_t seed, ApiProxy::MatchSetup& setup) {
    setup.LocalAiSide = Models::ScreenSide::RightSide;
    // Both generators get the same seed, raised to at least 1: 42 stays 42, while 0 and -5 both
    // become 1.
    Engine::Random::InitState(std::max(seed, 1));
    AiRandom::InitState(std::max(seed, 1));
}

void VersusComputerMatch::Start(std::int32_t seed) {
    auto setup = std::make_shared<ApiProxy::MatchSetup>(Record(seed));
    // Runs after Record, so the generators start the battle from the seed whatever was drawn while
    // building the record. The setup must be complete before it is moved into SetCurrent, and
    // current before the scene is requested.
    Begin(seed, *setup);
    ApiProxy::MatchSetup::SetCurrent(std::move(setup));
    Utils::ExecutionFlow::Load(Utils::Scene::Battlefield, true);
}

} // namespace Vexlings::Game::Battlefield::Core
