/*
 * Turns the panel's two choices into a local match. Awake restores the choices from the
 * preferences and wires the controls; the setters keep field, preference, label and toggle in
 * step; the play button passes the choices to the static PlayLocal. From there a manual set-up
 * hands MatchSetup only an opponent, while a random one hands it a whole match from
 * BuildRandomMatch, which uses SideOf and DrawOtherRace for the two sides. Errors thrown on either
 * path end in the same message box.
 */
#include "menus/arena/LocalMatchPanel.h"

#include "backend/AuthenticationManager.h"
#include "data/Cache.h"
#include "lobby/MatchSetup.h"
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
#include "ui/toolkit/buttons/VexlingsButton.h"
#include "ui/toolkit/modal/ModalPopup.h"
#include "ui/toolkit/popups/PopupManager.h"
#include "utils/extensions/RandomExtensions.h"

#include "base/errors/Exception.h"
#include "base/time/DateTime.h"
#include "engine/core/Debug.h"
#include "engine/core/FieldListCopy.h"
#include "engine/core/Random.h"
#include "engine/prefs/PreferenceStores.h"
#include "engine/ui/RichText.h"
#include "engine/ui/controls/Toggle.h"

#include <climits>
#include <exception>
#include <string>

namespace Vexlings::Game::Menu {

namespace {

namespace Navigation = Models::Extensions::ModelNavigationExtensions;
namespace Possessions = Models::Extensions::PlayerPossessionsExtensions;
using Utils::ExtensionMethods::GetRandomElement;

// Draws a skin and a fortress for the given race. The weapons are left to BuildRandomMatch, which
// fills them for both sides in one loop.
std::shared_ptr<Models::Composition> SideOf(const std::shared_ptr<Models::Race>& race,
                                            const std::vector<std::shared_ptr<Models::FortressFull>>& fortresses) {
    auto skins = Navigation::GetSkins(*race);
    // A skin stays in the draw only if it passes both tests: marked Available and also available
    // for use.
    std::erase_if(skins, [](const auto& skin) {
        return skin->Availability() != Models::EntityAvailability::Available ||
               !Utils::ModelsExtensions::IsAvailableForUse(skin.get());
    });
    auto side = std::make_shared<Models::Composition>();
    // The id is drawn from the negative numbers, as the match's own id is in BuildRandomMatch.
    side->SetId(Engine::Random::Range(INT_MIN, 0));
    side->RaceId = race->Id();
    side->SkinId = GetRandomElement(skins)->Id();
    side->Fortress = GetRandomElement(fortresses);
    side->FortressId = side->Fortress->Id();
    // Creates the empty weapons map; BuildRandomMatch dereferences it and writes by key, so it has
    // to exist before the side is returned.
    side->WeaponsIds.emplace();
    return side;
}

} // namespace

// With races 1, 2 and 3 and 2 on the left, the draw is between 1 and 3. With race 2 alone, the
// filtered list is empty and the full list is used, giving 2 again.
std::shared_ptr<Models::Race> LocalMatchPanel::DrawOtherRace(const std::vector<std::shared_ptr<Models::Race>>& races,
                                                            std::int32_t leftRaceId) {
    std::vector<std::shared_ptr<Models::Race>> others;
    for (const auto& race : races)
        if (race->Id() != leftRaceId) others.push_back(race);
    return GetRandomElement(others.empty() ? races : others);
}

// Both sides draw from the logged-in player's races and weapons and from the same playable
// fortresses. Without a logged-in player it throws, and PlayLocal turns that into the message box.
std::shared_ptr<Models::Match> LocalMatchPanel::BuildRandomMatch(bool twoPlayers, Models::MatchType rulesType) {
    const auto me = ApiProxy::AuthenticationManager::LoggedInPlayer();
    if (!me) throw vx::InvalidOperationException("Nobody is logged in to play a local match");
    const auto all = Models::Caching::Cache::Manager().GetAll<Models::FortressFull>();
    const auto fortresses = Utils::ModelsExtensions::GetPlayable(&all, Models::FortressCategory::All);
    const auto races = Possessions::GetAvailableRaces(*me);
    const auto weapons = Possessions::GetAvailableWeapons(*me);

    auto match = std::make_shared<Models::Match>();
    match->SetId(Engine::Random::Range(INT_MIN, 0));
    match->LeftPlayer = me;
    match->LeftPlayerId = me->Id();
    // Kept in a variable because the right side's draw needs this race's id to leave it out.
    const auto leftRace = GetRandomElement(races);
    match->LeftComposition = SideOf(leftRace, fortresses);
    // The right player is a copy made from the logged-in player even when a second person plays;
    // the name here and OpponentType below tell the two cases apart.
    const auto right = Utils::ModelsExtensions::CreateLocalAiCopy(me.get(), twoPlayers ? "Player two" : "AI");
    match->RightPlayer = right;
    match->RightPlayerId = right->Id();
    match->RightComposition = SideOf(DrawOtherRace(races, leftRace->Id()), fortresses);
    // Each animal on each side gets its own draw, so the same weapon can turn up more than once.
    for (const auto animal : {Models::AnimalType::Small, Models::AnimalType::Fat, Models::AnimalType::Tall}) {
        (*match->LeftComposition->WeaponsIds)[animal] = GetRandomElement(weapons)->Id();
        (*match->RightComposition->WeaponsIds)[animal] = GetRandomElement(weapons)->Id();
    }
    match->MatchStartTime = vx::DateTime::Now();
    match->Status = Models::MatchStatus::InSetup;
    match->AssignRule(Models::RuleModifiers::RandomPicks, 0);
    match->MatchType = rulesType;
    match->OpponentType = twoPlayers ? Models::OpponentType::LocalHuman : Models::OpponentType::LocalAi;
    return match;
}

// The stored choices are applied before the listeners are added. A preference never saved reads as
// 0, so the panel starts with a random set-up against the computer.
void LocalMatchPanel::Awake() {
    SetManualSetup(Engine::Prefs::GetInt(PREF_MANUAL_SETUP, 0) == 1);
    SetTwoPlayers(Engine::Prefs::GetInt(PREF_TWO_PLAYERS_LOCAL, 0) == 1);
    // The listeners hold this reference and test it on each call, so an event arriving after the
    // panel is gone does nothing.
    vx::ObjectRef<LocalMatchPanel> self(this);
    if (_manualSetupToggle.alive())
        _manualSetupToggle->onValueChanged().AddListener([self](bool on) {
            if (self.alive()) self->SetManualSetup(on);
        });
    if (_twoPlayersToggle.alive())
        _twoPlayersToggle->onValueChanged().AddListener([self](bool on) {
            if (self.alive()) self->SetTwoPlayers(on);
        });
    if (_playButton.alive())
        _playButton->onClick().AddListener([self] {
            if (self.alive()) self->PlayLocal();
        });
}

void LocalMatchPanel::SetManualSetup(bool value) {
    _manualSetup = value;
    Engine::Prefs::SetInt(PREF_MANUAL_SETUP, value ? 1 : 0);
    if (_manualSetupLabel.alive()) _manualSetupLabel->SetText(value ? "Manual setup" : "Random setup");
    // Moves the toggle without raising its event, which would call this setter again. When the
    // toggle itself made the call, it already shows the value and is left alone.
    if (_manualSetupToggle.alive() && _manualSetupToggle->isOn() != value) _manualSetupToggle->SetIsOnWithoutNotify(value);
}

void LocalMatchPanel::SetTwoPlayers(bool value) {
    _twoPlayers = value;
    Engine::Prefs::SetInt(PREF_TWO_PLAYERS_LOCAL, value ? 1 : 0);
    if (_twoPlayersLabel.alive()) _twoPlayersLabel->SetText(value ? "Human VS Human" : "Human VS A.I.");
    if (_twoPlayersToggle.alive() && _twoPlayersToggle->isOn() != value) _twoPlayersToggle->SetIsOnWithoutNotify(value);
}

void LocalMatchPanel::PlayLocal() { PlayLocal(_twoPlayers, _manualSetup, _rulesType); }

// Needs no panel, since the choices come in as arguments. A visible popup is closed first, before
// anything can fail and open the error message.
void LocalMatchPanel::PlayLocal(bool twoPlayers, bool manualSetup, Models::MatchType rulesType) {
    if (Battlefield::GUI::ModalPopup::IsVisible()) Battlefield::GUI::ModalPopup::HidePopup();
    try {
        const auto opponentType = twoPlayers ? Models::OpponentType::LocalHuman : Models::OpponentType::LocalAi;
        if (manualSetup) {
            const auto me = ApiProxy::AuthenticationManager::LoggedInPlayer();
            if (!me) throw vx::InvalidOperationException("Nobody is logged in to play a local match");
            // Only the opponent, the rules and the opponent type are passed here; no sides are
            // drawn on this path.
            ApiProxy::MatchSetup::StartNewLocalMatch(
                Utils::ModelsExtensions::CreateLocalAiCopy(me.get(), twoPlayers ? "Player two" : "AI"), rulesType,
                opponentType, false);
            // Leaves before the random start below, so one call starts one match at most.
            return;
        }
        ApiProxy::MatchSetup::StartNewLocalMatch(BuildRandomMatch(twoPlayers, rulesType));
    } catch (...) {
        // Catches every exception type, so a failed set-up does not reach the button's click
        // handler.
        Engine::Debug::LogException(std::current_exception());
        ::Ostrel::PopupManager::Singleton()->ShowPopup(
            "An error has occurred while trying to setup this local match.<small>Please try again.</small>",
            "Unable to start a match");
    }
}

} // namespace Vexlings::Game::Menu

VX_COMPONENT_FIELDS(Vexlings::Game::Menu::LocalMatchPanel);
