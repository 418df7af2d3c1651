// The end-of-match summary for the analytics services: the match's length and turns, the damage
// each side dealt, the winner's surviving health, and each side's average damage per turn by
// weapon and by special move. It reads the finished match and feeds nothing back into it.

#include "battle/core/Match.h"

#include "battle/core/Opponent.h"
#include "battle/core/TurnDetails.h"
#include "battle/entities/fighters/Animal.h"
#include "battle/entities/damage/TotalDamage.h"
#include "lobby/codec/IPlayerInput.h"
#include "lobby/MatchSetup.h"
#include "lobby/messages/ShootMessage.h"
#include "models/match/Match.h"
#include "models/player/Player.h"
#include "models/staticdata/Race.h"
#include "models/staticdata/Weapon.h"
#include "utils/analytics/AnalyticsExtensions.h"

#include "base/errors/Exception.h"
#include "base/text/Format.h"
#include "base/time/DateTime.h"
#include "engine/core/Debug.h"

#include <map>
#include <vector>

namespace Vexlings::Game::Battlefield::Core {

namespace {

using Utils::AnalyticsExtensions;
using Utils::VexlingsAnalyticsEvent;
using Category = AnalyticsExtensions::AnalyticsDesignCategory;
namespace Messages = Models::Proxy::BinaryMessages;

} // namespace

// One side's damage per turn, by the animal whose weapon dealt it and by special move.
class Match::DamageStats {
public:
    // Takes one bucket per entry of the side's `Weapons`, so a weapon that never hits still has an
    // empty list and is later sent with an average of 0.
    explicit DamageStats(vx::ObjectRef<Opponent> opponent) : _opponent(std::move(opponent)) {
        for (const auto& [type, weapon] : _opponent->Weapons) _weaponDamage.emplace_back(type, std::vector<Core::TotalDamage>{});
    }

    // Searches the buckets made in the constructor and never adds one. An animal without a weapon
    // entry is reported as an error and its damage stays out of the weapon averages, while the
    // match totals in `SendAnalytics` still count it.
    void AddWeaponDamage(Models::AnimalType shootingAnimal, const Core::TotalDamage& amount) {
        for (auto& [type, list] : _weaponDamage) {
            if (type != shootingAnimal) continue;
            list.push_back(amount);
            return;
        }
        const auto& player = _opponent->PlayerInfo;
        Engine::Debug::LogError(vx::Format("Cannot consider {0} damage stats ({1}) for {2}", ToString(shootingAnimal), std::string(),
                                           player ? player->Name().value_or(std::string()) : std::string()));
    }
    void AddSpecialMoveDamage(const Core::TotalDamage& amount) { _specialMoveDamage.push_back(amount); }

    // The sum of the entries' damage to `target` over the turns of the whole match, not over the entries.
    float GetAverage(const std::vector<Core::TotalDamage>& entries, Models::DamageTarget target) const {
        // A weapon without hits gets 0 here, before the match is looked up at all.
        if (entries.empty()) return 0.0f;
        float sum = 0.0f;
        for (const auto& entry : entries) sum += entry.Get(target);
        const auto* match = dynamic_cast<const Match*>(_opponent->Match());
        const std::size_t turns = match ? match->PlayedTurns().size() : 0;
        // Zero stands in when the opponent's match is not this class or has no played turns, which
        // avoids a division by zero. Example: entries of 30 and 50 in a match of 8 turns give 80 /
        // 8 = 10, not the per-hit mean of 40.
        return turns == 0 ? 0.0f : sum / static_cast<float>(turns);
    }

    void SendToAnalytics() const {
        for (const auto& [type, list] : _weaponDamage) {
            // The keys were copied from `Weapons` at construction, so `at` throws if an entry has
            // been removed since then.
            const auto weapon = _opponent->Weapons.at(type);
            // An id of 7 with the name Cannon becomes "7-Cannon"; a weapon without a name keeps
            // the dash, "7-", and a null weapon is sent as a bare "-".
            const std::string identifier =
                weapon ? vx::Format("{0}-{1}", weapon->Id(), weapon->Name().value_or(std::string())) : std::string("-");
            AnalyticsExtensions::LogSingleValue(VexlingsAnalyticsEvent::WeaponDamageToVexlings, GetAverage(list, Models::DamageTarget::Animal),
                                                Category::AttackStats, identifier);
            AnalyticsExtensions::LogSingleValue(VexlingsAnalyticsEvent::WeaponDamageToFortress,
                                                GetAverage(list, Models::DamageTarget::Fortress), Category::AttackStats, identifier);
        }
        // Special moves are not told apart: the side has one list, and its race serves as the
        // identifier, built in the same way as for weapons.
        const auto& race = _opponent->Race;
        const std::string identifier = race ? vx::Format("{0}-{1}", race->Id(), race->Name().value_or(std::string())) : std::string("-");
        AnalyticsExtensions::LogSingleValue(VexlingsAnalyticsEvent::SpecialMoveDamageToVexlings,
                                            GetAverage(_specialMoveDamage, Models::DamageTarget::Animal), Category::AttackStats, identifier);
        AnalyticsExtensions::LogSingleValue(VexlingsAnalyticsEvent::SpecialMoveDamageToFortress,
                                            GetAverage(_specialMoveDamage, Models::DamageTarget::Fortress), Category::AttackStats, identifier);
    }

private:
    vx::ObjectRef<Opponent> _opponent;
    // In the order of the side's weapons.
    std::vector<std::pair<Models::AnimalType, std::vector<Core::TotalDamage>>> _weaponDamage;
    std::vector<Core::TotalDamage> _specialMoveDamage;
};

// A coroutine that yields after each batch of weapon and move figures, so the match may be gone
// when it resumes. That is why `self.alive()` is tested at the start, on each pass over the sides
// and again before the final event.
Utils::Coroutines::StepSequence<bool> Match::SendAnalytics(vx::ObjectRef<Match> self) {
    const auto setup = ApiProxy::MatchSetup::Current();
    if (!self.alive() || !setup || !setup->Match()) co_return;
    const vx::ObjectRef<Opponent> left = self->LeftOpponent();
    // Nothing is sent unless the left side is operated on this device.
    if (!left || !left->IsLocallyOperated) co_return;
    const vx::ObjectRef<Opponent> winner = self->_winner;
    // Whenever the winner is not the left side, the left side is taken as the loser, and that
    // includes a match with no winner.
    const vx::ObjectRef<Opponent> loser = winner.get() == left.get() ? self->RightOpponent() : left;

    Utils::AnalyticsParameters parameters;
    parameters.emplace_back("Match Type", Utils::AnalyticsParameter(ToString(setup->Match()->OpponentType)));
    // Measured up to the moment this runs, so `_gameStartTime` has to be in UTC too. A match
    // without a start time reports 0 minutes.
    const double minutes = self->_gameStartTime ? (vx::DateTime::UtcNow() - *self->_gameStartTime).TotalMinutes() : 0.0;
    parameters.emplace_back("Minutes Played", Utils::AnalyticsParameter(minutes));
    // The number of the last turn: the summary starts before the match counts itself ended, when the
    // current turn number is still that turn's, so "one less than the current number" would miss it.
    const int turnsPlayed = self->_currentTurn ? static_cast<int>(self->_currentTurn->TurnNumber) : 0;
    parameters.emplace_back("Turns Played", Utils::AnalyticsParameter(turnsPlayed));
    parameters.emplace_back("Turns Skipped", Utils::AnalyticsParameter(static_cast<int>(self->_skippedTurns)));

    // Both sides' weapon figures go out with each side's collection: a side's own turns fill them
    // once, the other side's collection sends them empty.
    for (const auto& [opponent, prefix] : {std::pair{winner, "Winner "}, std::pair{loser, "Loser "}}) {
        // Without a winner the first pass ends the coroutine here, so neither the averages nor the
        // `GameEnded` event go out.
        if (!self.alive() || !opponent) co_return;
        const vx::ObjectRef<Opponent> damaged = opponent.get() == left.get() ? self->RightOpponent() : left;
        // Built anew on each pass, so the hits of the winner's turns are not carried into the
        // loser's pass and sent a second time.
        std::map<Models::ScreenSide, DamageStats> stats;
        stats.emplace(Models::ScreenSide::LeftSide, DamageStats(self->LeftOpponent()));
        stats.emplace(Models::ScreenSide::RightSide, DamageStats(self->RightOpponent()));
        float total = 0.0f;
        float fortress = 0.0f;
        for (const auto& turn : self->_playedTurns) {
            // Only turns in which this side attacked and did something count; what it suffered in
            // the other side's turns belongs to the other pass.
            if (!turn || turn->AttackingPlayer.get() != opponent.get() || !turn->ActionPerformed) continue;
            const auto type = turn->ActionPerformed->MessageType();
            if (type == Messages::BinaryMessageType::SkipTurn) continue;
            DamageStats& own = stats.at(opponent->Side);
            // A turn without damage adds no entry. The averages don't suffer from that, because
            // they divide by the match's turns and not by the number of entries.
            if (turn->HasDamageReceived(damaged->Side)) {
                if (type == Messages::BinaryMessageType::Shoot) {
                    const auto* shot = dynamic_cast<const Messages::ShootMessage*>(turn->ActionPerformed.get());
                    if (shot) own.AddWeaponDamage(shot->ShootingAnimal, turn->GetDamageReceived(damaged));
                } else if (type == Messages::BinaryMessageType::SpecialMove) {
                    own.AddSpecialMoveDamage(turn->GetDamageReceived(damaged));
                }
            }
            // Totals take the damage of every action except a skipped turn, so they can exceed the
            // sum of the weapon and special move entries when another kind of action did damage.
            const Core::TotalDamage received = turn->GetDamageReceived(damaged);
            total += received.TotalAmount();
            fortress += received.Get(Models::DamageTarget::Fortress);
        }
        // The prefix ends in a space, giving "Winner Damage" and "Winner Fortress Damage", then
        // the same pair for the loser.
        parameters.emplace_back(std::string(prefix) + "Damage", Utils::AnalyticsParameter(total));
        parameters.emplace_back(std::string(prefix) + "Fortress Damage", Utils::AnalyticsParameter(fortress));
        for (const auto& side : {Models::ScreenSide::LeftSide, Models::ScreenSide::RightSide}) {
            stats.at(side).SendToAnalytics();
            co_yield Utils::Coroutines::NextStep{};
        }
    }

    if (!self.alive()) co_return;
    // Dead animals add nothing and the divisor stays 3 however many survive: two survivors with
    // readings of 60 and 30 give 90 / 3 = 30.
    float health = 0.0f;
    if (winner)
        for (const auto& [type, animal] : winner->Animals)
            if (animal && !animal->IsDead()) health += animal->CurrentHealthPercentage();
    parameters.emplace_back("Surviving animals health", Utils::AnalyticsParameter(health / 3.0f));
    AnalyticsExtensions::Log(VexlingsAnalyticsEvent::GameEnded, std::optional<Utils::AnalyticsParameters>(std::move(parameters)));
}

} // namespace Vexlings::Game::Battlefield::Core
