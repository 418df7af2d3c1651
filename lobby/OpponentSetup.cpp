/*
 * Edits one side's composition and moves the set-up on once its choices are made. Setters and
 * getters work directly on the shared composition, which keeps ids as the lasting choice and the
 * fortress object as a copy loaded on demand. UpdateMatchSettings then either sends the
 * composition to the server, for an online match, or advances to the next side or scene. An AI
 * side skips the screens and has its gaps filled by a random composition.
 */
#include "lobby/OpponentSetup.h"

#include "lobby/MatchSetup.h"
#include "lobby/MatchSetupPlayers.h"

#include "backend/ApiConfig.h"
#include "backend/AuthenticationManager.h"
#include "backend/RequestParametersWithData.h"
#include "backend/RestClient.h"
#include "data/Cache.h"
#include "models/extensions/ModelNavigationExtensions.h"
#include "models/extensions/ModelsExtensions.h"
#include "models/extensions/PlayerPossessionsExtensions.h"
#include "models/fortress/Composition.h"
#include "models/fortress/FortressFull.h"
#include "models/match/Match.h"
#include "models/player/PlayerFull.h"
#include "models/staticdata/Race.h"
#include "models/staticdata/Skin.h"
#include "models/staticdata/Weapon.h"
#include "runtime/ExecutionFlow.h"
#include "runtime/callbacks/Callbacks.h"
#include "runtime/callbacks/CallbacksExtensions.h"
#include "utils/analytics/AnalyticsExtensions.h"
#include "utils/extensions/RandomExtensions.h"
#include "utils/extensions/RestExtensions.h"

#include "base/errors/Exception.h"
#include "base/text/Format.h"

#include <utility>
#include <vector>

namespace Vexlings::Game::ApiProxy {

namespace {
namespace Navigation = Models::Extensions::ModelNavigationExtensions;
namespace Possessions = Models::Extensions::PlayerPossessionsExtensions;
using Utils::CallbacksExtensions;
using Utils::ExtensionMethods::GetRandomElement;

bool IsOnlineMatch() { return vx::HasFlag(MatchSetup::OpponentType(), Models::OpponentType::IsOnline); }

const Models::PlayerFull& LoggedIn() {
    const auto me = AuthenticationManager::LoggedInPlayer();
    if (!me) throw vx::InvalidOperationException("Nobody is logged in");
    return *me;
}
} // namespace

OpponentSetup::OpponentSetup(MatchSetup& match, std::shared_ptr<Models::Composition> composition,
                             std::shared_ptr<Models::Player> player, bool isLocal)
    : _match(match), _composition(std::move(composition)) {
    if (!_composition) throw vx::ArgumentNullException("composition");
    if (!player) throw vx::ArgumentNullException("player");
    const auto& record = _match.Match();
    // An online bot may be replaced by a customized one, looked up with the starting match of the
    // record; before a record exists it is asked for without one. Other players are taken as
    // given.
    Player = player->IsOnlineBot()
                 ? Utils::ModelsExtensions::GetCustomizedBotIfNeeded(
                       player, record ? std::optional<std::int32_t>(record->StartingMatchId) : std::nullopt, false)
                 : std::move(player);
    IsLocal = isLocal;
}

// No value means that no weapon map exists yet, which differs from an empty map. The weapons are
// looked up in the cache at each call, so changing the returned map does not change the
// composition.
std::optional<OpponentSetup::WeaponMap> OpponentSetup::SelectedWeapons() const {
    if (!_composition->WeaponsIds) return std::nullopt;
    WeaponMap weapons;
    for (const auto& [animal, id] : *_composition->WeaponsIds)
        weapons[animal] = Models::Caching::Cache::Manager().Get<Models::Weapon>(id);
    return weapons;
}

// Merges rather than replaces: an animal absent from the argument keeps its weapon, and a null
// weapon empties its slot. With Small 3 and Fat 5 stored, passing Fat null and Tall 8 leaves Small
// 3 and Tall 8. Only an argument without a value drops the whole map.
void OpponentSetup::SetSelectedWeapons(const std::optional<WeaponMap>& weapons) {
    if (!weapons) {
        _composition->WeaponsIds.reset();
        return;
    }
    if (!_composition->WeaponsIds) _composition->WeaponsIds.emplace();
    for (const auto& [animal, weapon] : *weapons) {
        if (weapon) (*_composition->WeaponsIds)[animal] = weapon->Id();
        else _composition->WeaponsIds->erase(animal);
    }
}

// The composition's own test has to come first: the dereference of the weapons below relies on it
// to have ruled out a missing map.
bool OpponentSetup::AreWeaponsConfigured() const {
    if (!_composition->AreWeaponsConfigured()) return false;
    const auto weapons = SelectedWeapons();
    for (const auto& [animal, weapon] : *weapons)
        if (!Utils::ModelsExtensions::IsAvailableForUse(weapon.get())) return false;
    return true;
}

// Asks more of the weapons than of the rest: they must also be available for use, while race and
// fortress need only be chosen. IsSkinConfigured and IsSelectedFortressValid test availability for
// those.
bool OpponentSetup::IsFullyConfigured() const {
    return _composition->IsRaceConfigured() && _composition->IsFortressConfigured() && AreWeaponsConfigured();
}

std::shared_ptr<Models::Skin> OpponentSetup::SelectedSkin() const { return Navigation::GetSkin(*_composition); }

// The race follows from the skin, so both ids change together, and choices reserved for another
// race are then dropped. A null skin or the one already selected changes nothing.
void OpponentSetup::SetSelectedSkin(const std::shared_ptr<Models::Skin>& skin) {
    if (!skin || _composition->SkinId == skin->Id()) return;
    const auto race = Navigation::GetRace(*skin);
    if (!race) throw vx::InvalidOperationException(vx::Format("No race has the skin {0}", skin->Id()));
    _composition->SkinId = skin->Id();
    _composition->RaceId = race->Id();
    // For race 2, a restriction to race 3 is reserved elsewhere; a restriction to race 2, or none,
    // is not.
    const auto reservedElsewhere = [&race](const std::optional<std::int32_t>& restriction) {
        return restriction.has_value() && *restriction != race->Id();
    };
    if (_composition->Fortress && reservedElsewhere(_composition->Fortress->RestrictedToRaceId)) {
        _composition->Fortress.reset();
        _composition->FortressId.reset();
    }
    if (!_composition->WeaponsIds) return;
    for (const auto& [animal, weapon] : Navigation::GetWeapons(*_composition))
        if (weapon && reservedElsewhere(weapon->RestrictedToRaceId)) _composition->WeaponsIds->erase(animal);
}

// Loads the object on first use and keeps it in the composition, so this const getter does write
// to shared data. Clearing only the object, as the sending code does, therefore loses nothing
// while the id stays.
std::shared_ptr<Models::FortressFull> OpponentSetup::SelectedFortress() const {
    if (!_composition->FortressId) return nullptr;
    if (!_composition->Fortress)
        _composition->Fortress = Models::Caching::Cache::Manager().Get<Models::FortressFull>(*_composition->FortressId);
    return _composition->Fortress;
}

// Id and object change together, or SelectedFortress would go on returning the old object under a
// new id. The id is read before the pointer is moved away.
void OpponentSetup::SetSelectedFortress(std::shared_ptr<Models::FortressFull> fortress) {
    if (fortress) _composition->FortressId = fortress->Id();
    else _composition->FortressId.reset();
    _composition->Fortress = std::move(fortress);
}

bool OpponentSetup::IsSkinConfigured() const {
    if (!_composition->IsRaceConfigured()) return false;
    // IsRaceConfigured is relied on to cover both ids, as neither is tested again before its
    // dereference.
    const auto race = Models::Caching::Cache::Manager().Get<Models::Race>(*_composition->RaceId, false);
    const auto skin = Models::Caching::Cache::Manager().Get<Models::Skin>(*_composition->SkinId, false);
    return race && skin && Utils::ModelsExtensions::IsAvailableForUse(race.get()) &&
           Utils::ModelsExtensions::IsAvailableForUse(skin.get());
}

bool OpponentSetup::IsSelectedFortressValid() const {
    const auto fortress = SelectedFortress();
    return fortress && Utils::ModelsExtensions::IsAvailableForUse(fortress.get());
}

void OpponentSetup::UpdateMatchSettings(std::shared_ptr<Battlefield::GUI::Callbacks<void>> callbacks) {
    try {
        if (IsOnlineMatch()) SendOnline(callbacks);
        else MoveOnLocally(callbacks);
    } catch (...) {
        // The error goes both ways: the callbacks hear the failure and the exception still reaches
        // the caller.
        CallbacksExtensions::Fail(callbacks, "Unable to save match preferences", std::current_exception());
        throw;
    }
}

void OpponentSetup::SendOnline(std::shared_ptr<Battlefield::GUI::Callbacks<void>> callbacks) {
    const auto id = MatchSetup::Id();
    // Tested before the fortress is taken out, so a match without an id leaves the composition as
    // it was.
    if (!id) throw vx::InvalidOperationException("The match has no id to send its set-up under");
    // Only the fortress id goes to the server; the object comes back whatever the answer.
    auto fortress = std::move(_composition->Fortress);
    _composition->Fortress.reset();
    // The handlers hold the composition itself and not this object, so they still work if the
    // set-up has been replaced when the answer comes.
    auto composition = _composition;
    auto confirmed = CallbacksExtensions::WrapNew<std::shared_ptr<Models::Composition>>(callbacks);
    confirmed->AddFinallyHandler([composition, fortress] {
        // Puts the object back only into an empty place. If the player picked another fortress
        // while the request ran, that newer choice stays.
        if (!composition->Fortress) composition->Fortress = fortress;
    });
    // The events report the local composition, not the one in the server's answer, and only after
    // the server has agreed.
    confirmed->AddSuccessWithResultHandler([composition](std::shared_ptr<Models::Composition>) {
        using Utils::AnalyticsExtensions;
        using Utils::VexlingsAnalyticsEvent;
        if (const auto race = Navigation::GetRace(*composition))
            AnalyticsExtensions::Log(VexlingsAnalyticsEvent::RaceSelected, vx::Format("{0} - {1}", race->Id(), race->Name().value_or("")));
        if (composition->SkinId) AnalyticsExtensions::Log(VexlingsAnalyticsEvent::SkinSelected, std::to_string(*composition->SkinId));
        if (composition->WeaponsIds)
            for (const auto& [animal, weapon] : *composition->WeaponsIds)
                AnalyticsExtensions::Log(VexlingsAnalyticsEvent::WeaponSelected, std::to_string(weapon));
    });
    try {
        Utils::ExtensionMethods::CallAsync<std::shared_ptr<Models::Composition>>(
            std::make_shared<RequestParametersWithData>(ApiConfig::Urls::MatchSetupConfirm(), composition, *id), confirmed);
    } catch (...) {
        // If the call throws, the handler that restores the fortress cannot be counted on to run,
        // so the object is put back here too.
        composition->Fortress = fortress;
        throw;
    }
}

// A side that is not complete goes nowhere. The main side hands over to the second: a human is
// sent to the race and skin screen, while an AI is completed on the spot and falls through to the
// battlefield. When the second side itself calls, only the last step applies.
void OpponentSetup::MoveOnLocally(std::shared_ptr<Battlefield::GUI::Callbacks<void>> /*callbacks*/) {
    if (!IsFullyConfigured()) return;
    if (this == _match.MainOpponent()) {
        OpponentSetup* second = _match.SecondOpponent();
        // Has to precede AssignAiComposition, which fills the side currently being configured and
        // would otherwise find the main one there.
        _match.SetCurrentOpponentToConfigure(second);
        if (!Utils::ExtensionMethods::IsAi(second->Player.get())) {
            Utils::ExecutionFlow::Load(Utils::Scene::RaceSkinSelection, false);
            return;
        }
        second->AssignAiComposition();
    }
    if (Utils::ExecutionFlow::IsActive(Utils::Scene::WeaponsSelection)) Utils::ExecutionFlow::Load(Utils::Scene::Battlefield, false);
}

// Works on the match's second side, whichever side it is called on. A complete composition is
// kept; if race, fortress or weapons are missing, everything is drawn anew. For an online bot the
// result is also sent to the server, provided the match has an id.
void OpponentSetup::AssignAiComposition() {
    OpponentSetup* second = _match.SecondOpponent();
    if (!second) throw vx::InvalidOperationException("The match has no second side to complete");
    const auto& composition = second->_composition;
    const bool bot = second->Player && second->Player->IsOnlineBot();
    if (!composition->IsRaceConfigured() || !composition->IsFortressConfigured() || !composition->AreWeaponsConfigured()) {
        OpponentSetup* target = _match.CurrentOpponentToConfigure() ? _match.CurrentOpponentToConfigure() : second;
        const auto& record = _match.Match();
        AssignRandomComposition(target->_composition, bot,
                                record ? record->AllowedFortressCategories() : Models::FortressCategory::All, std::nullopt);
    }
    if (!bot) return;
    // Only the id is to be sent. The object is not put back afterwards, as SelectedFortress loads
    // it again from the id.
    composition->Fortress.reset();
    if (const auto id = MatchSetup::Id())
        Utils::ExtensionMethods::CallAsync<std::shared_ptr<Models::Composition>>(
            std::make_shared<RequestParametersWithData>(ApiConfig::Urls::MatchSetupConfirm(), composition, *id));
}

std::shared_ptr<Models::Composition> OpponentSetup::AssignRandomComposition(std::shared_ptr<Models::Composition> composition,
                                                                            bool isOnlineBot,
                                                                            Models::FortressCategory allowedCategories,
                                                                            std::optional<std::int32_t> skinId) {
    const auto all = Models::Caching::Cache::Manager().GetAll<Models::FortressFull>();
    auto candidates = Utils::ModelsExtensions::GetPlayable(&all, allowedCategories);
    // A bot is limited to publicly available fortresses. The flag matters only for this filter;
    // the overload called below ignores it.
    if (isOnlineBot) std::erase_if(candidates, [](const auto& fortress) { return !fortress->IsPubliclyAvailableFortress; });
    const auto fortress = GetRandomElement(candidates);
    return AssignRandomComposition(std::move(composition), false, fortress, skinId);
}

// Overwrites the choices in the given composition and returns that same object. Races and weapons
// come from what the logged-in player has available, even when the composition belongs to an AI. A
// given skin decides the race; otherwise the race is drawn first and the skin from among its own,
// so the two always belong together.
std::shared_ptr<Models::Composition> OpponentSetup::AssignRandomComposition(std::shared_ptr<Models::Composition> composition,
                                                                            bool /*isOnlineBot*/,
                                                                            std::shared_ptr<Models::FortressFull> fortress,
                                                                            std::optional<std::int32_t> skinId) {
    if (!composition) throw vx::ArgumentNullException("composition");
    if (!fortress) throw vx::ArgumentNullException("fortress");
    const Models::PlayerFull& me = LoggedIn();
    if (skinId) {
        const auto skin = Models::Caching::Cache::Manager().Get<Models::Skin>(*skinId);
        const auto race = Navigation::GetRace(*skin);
        if (!race) throw vx::InvalidOperationException(vx::Format("No race has the skin {0}", *skinId));
        composition->SkinId = skin->Id();
        composition->RaceId = race->Id();
    } else {
        const auto race = GetRandomElement(Possessions::GetAvailableRaces(me));
        auto skins = Navigation::GetSkins(*race);
        // Both tests count: a skin must be marked Available and also be usable at present.
        std::erase_if(skins, [](const auto& skin) {
            return skin->Availability() != Models::EntityAvailability::Available ||
                   !Utils::ModelsExtensions::IsAvailableForUse(skin.get());
        });
        const auto skin = GetRandomElement(skins);
        composition->RaceId = race->Id();
        composition->SkinId = skin->Id();
    }
    composition->Fortress = fortress;
    composition->FortressId = fortress->Id();
    const auto weapons = Possessions::GetAvailableWeapons(me);
    // Starts from an empty map, so no earlier weapon survives. Each animal then draws on its own
    // from the same list, and two of them may get the same weapon.
    composition->WeaponsIds.emplace();
    for (const auto animal : {Models::AnimalType::Small, Models::AnimalType::Fat, Models::AnimalType::Tall})
        (*composition->WeaponsIds)[animal] = GetRandomElement(weapons)->Id();
    return composition;
}

} // namespace Vexlings::Game::ApiProxy
