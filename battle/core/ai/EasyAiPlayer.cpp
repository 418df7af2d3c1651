#include "battle/core/ai/EasyAiPlayer.h"

#include "backend/AuthenticationManager.h"
#include "battle/core/IMatch.h"
#include "battle/core/Opponent.h"
#include "battle/core/TurnDetails.h"
#include "battle/entities/fighters/Animal.h"
#include "battle/entities/behaviours/BaseSpecialMove.h"
#include "battle/entities/specialmoves/ChameleonsSpecialMove.h"
#include "engine/render/SpriteRenderer.h"
#include "battle/entities/fighters/Shooter.h"
#include "lobby/MatchSetup.h"
#include "lobby/messages/ShootMessage.h"
#include "lobby/messages/SpecialMoveMessage.h"
#include "models/player/PlayerFull.h"
#include "runtime/callbacks/Callbacks.h"

#include "base/text/Format.h"
#include "engine/core/Debug.h"
#include "battle/core/ai/AiRandom.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

namespace Vexlings::Game::Battlefield::Core::AI {

using Models::Proxy::BinaryMessages::ShootMessage;
using Models::Proxy::BinaryMessages::SpecialMoveMessage;

namespace {

Engine::Vector2 PositionOf(const Engine::Component& component) {
    const Engine::Vector3 p = component.transform().position();
    return Engine::Vector2(p.x, p.y);
}

// A side whose chameleons have vanished is harder to hit: the computer guesses where they are.
float InvisibilityHandicap(const Animal& target) {
    const auto& owner = target.OwnerSide;
    if (!owner.alive() || !owner->SpecialMove.alive()) return 0.0f;
    const auto* chameleons = dynamic_cast<const ChameleonsSpecialMove*>(owner->SpecialMove.get());
    return chameleons != nullptr && chameleons->Status == DissolveStatus::Invisible ? EasyAiPlayer::INVISIBLE_TARGET_HANDICAP : 0.0f;
}

} // namespace

EasyAiPlayer::EasyAiPlayer(vx::ObjectRef<Opponent> relatedOpponent) : AiPlayer(std::move(relatedOpponent)) {
    // The level of whoever plays on this device, whichever side the AI takes: the computer grows
    // more accurate as the player does. Without a logged-in player the new player's handicap holds.
    const auto player = ApiProxy::AuthenticationManager::LoggedInPlayer();
    const float level = player ? static_cast<float>(player->Level()) : 0.0f;
    Handicap = HandicapForLevel(level);
}

float EasyAiPlayer::HandicapForLevel(float level) {
    return HIGHEST_HANDICAP + (LOWEST_HANDICAP - HIGHEST_HANDICAP) * std::clamp(level / 25.0f, 0.0f, 1.0f);
}

Utils::Coroutines::StepSequence<bool> EasyAiPlayer::CalculateNextAttack(std::shared_ptr<ShootMessage> result,
                                                                       std::shared_ptr<GUI::Callbacks<bool>> /*callbacks*/) {
    Engine::Debug::Log("Easy AI calculating..");
    const vx::ObjectRef<Opponent> side = AssociatedPlayer;
    const IMatch* match = side->Match();
    const std::int16_t turn = match && match->CurrentTurn() ? match->CurrentTurn()->TurnNumber : std::int16_t{0};
    const std::int32_t matchId = ApiProxy::MatchSetup::Id().value_or(0);
    const bool specialMoveReady = side->SpecialMove.alive() && side->SpecialMove->IsReady();
    if (specialMoveReady && AiRandom::Range(0.0f, 1.0f) > 0.2f) {
        side->NotifyInput(std::make_shared<SpecialMoveMessage>(matchId, turn));
        co_yield false;
        co_return;
    }
    const auto targets = AnimalsToKill();
    const vx::ObjectRef<Animal> target = AiRandom::Element(targets);
    std::vector<vx::ObjectRef<Animal>> candidates;
    for (const auto& animal : AvailableAnimals())
        if (animal->Shooter.alive() && animal->Shooter->TurnsNeededToReload == 0) candidates.push_back(animal);
    if (candidates.empty()) {
        if (specialMoveReady) side->NotifyInput(std::make_shared<SpecialMoveMessage>(matchId, turn));
        co_yield false;
        co_return;
    }
    const vx::ObjectRef<Animal> shooter = AiRandom::Element(candidates);
    result->ShootingAnimal = shooter->Type;
    // The head is what a shot aims at; an animal whose parts are not found yet offers its body.
    const Engine::Vector2 aimed = target->HeadSprite().alive() ? PositionOf(*target->HeadSprite()) : PositionOf(*target);
    const Engine::Vector2 distance = aimed - PositionOf(*shooter->Shooter);
    AiCalculatedHandicap handicap(Handicap + InvisibilityHandicap(*target));
    // The weapon's own calculator when it has one (a boomerang's), else the parabola.
    IAimCalculator* aim = shooter->Shooter->AimCalculator();
    const AiCalculatedShot shot = (aim ? *aim : static_cast<IAimCalculator&>(_defaultAim)).CalculatePowerAndAngle(distance, handicap);
    ApplyShot(*result, shot, handicap);
    Engine::Debug::Log(vx::Format("Easy AI just calculated this shot: {0}", result->ToString()));
    co_yield true;
}

void EasyAiPlayer::ApplyShot(ShootMessage& message, const AiCalculatedShot& shot, const AiCalculatedHandicap& handicap) {
    // Both truncate toward zero: 44.9 degrees is 44 and -44.9 is -44; the clamped power fits a byte.
    message.Angle = static_cast<std::int16_t>(std::trunc(handicap.AddRandomAngleError(shot.AngleInDeg)));
    message.Power = static_cast<std::uint8_t>(std::trunc(handicap.AddRandomPowerError(shot.PowerRatio) * 255.0f));
}

} // namespace Vexlings::Game::Battlefield::Core::AI
