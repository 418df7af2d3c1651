/*
 * Decides whether the week's free races are worth announcing and shows them in a popup. Show asks
 * Decide, which compares the ids, joined by FreeRacesText, with the text stored in the
 * preferences. KnownFreeRaces serves both: Decide uses it to reject a set it cannot name, Show to
 * get the names. Decide also writes the preference, so it is not a pure query: after Show, an
 * unforced second call for the same set gives Nothing.
 */
#include "menus/mainmenu/FreeRacesPopup.h"

#include "backend/AuthenticationManager.h"
#include "data/Cache.h"
#include "models/player/PlayerFull.h"
#include "models/staticdata/Race.h"
#include "runtime/callbacks/Callbacks.h"
#include "runtime/callbacks/CallbacksExtensions.h"
#include "ui/toolkit/popups/PopupManager.h"
#include "utils/prefs/Prefs.h"

#include "base/text/Format.h"
#include "engine/core/Debug.h"

#include <algorithm>
#include <vector>

namespace Vexlings::Game::Menu {

namespace {

// The two free races by their static data, none when the week does not bring exactly two known ones.
std::vector<std::shared_ptr<Models::Race>> KnownFreeRaces(const Models::PlayerFull& player) {
    std::vector<std::shared_ptr<Models::Race>> races;
    if (player.FreeRacesIds.size() != 2 || !Models::Caching::Cache::IsInitialized()) return races;
    for (std::int32_t id : player.FreeRacesIds)
        if (auto race = Models::Caching::Cache::Manager().Get<Models::Race>(id, false)) races.push_back(race);
    // An id without a race leaves the list short, and a short list is emptied, so callers get two
    // races or none.
    if (races.size() != 2) races.clear();
    return races;
}

std::string RaceName(const Models::Race& race) { return race.Name().value_or("?"); }

} // namespace

std::string FreeRacesPopup::FreeRacesText(const Models::PlayerFull& player) {
    std::string text;
    // Ids 3 and 7 give "3|7". Order counts: 7 and 3 give a different text.
    for (std::size_t i = 0; i < player.FreeRacesIds.size(); ++i) text += (i ? "|" : "") + std::to_string(player.FreeRacesIds[i]);
    return text;
}

FreeRacesPopup::Decision FreeRacesPopup::Decide(const Models::PlayerFull& player, bool force) {
    using Utils::PrefString;
    const std::string text = FreeRacesText(player);
    if (!force) {
        const std::string lastShown = Utils::Prefs::Get(PrefString::FreeRaces_LastShown, std::string());
        if (text == lastShown) return Decision::Nothing;
        // The text cannot be empty here, because it would have equalled the empty record above.
        if (lastShown.empty()) {
            Utils::Prefs::Set(PrefString::FreeRaces_LastShown, text);
            return Decision::RecordedSilently;
        }
        // Leaves the record alone, so the same set can still be announced once the player reaches
        // level 2.
        if (player.Level() < 2) return Decision::Nothing;
        const auto owned = [&](std::int32_t id) {
            return std::find(player.UnlockedRacesIds.begin(), player.UnlockedRacesIds.end(), id) != player.UnlockedRacesIds.end();
        };
        // An empty list also ends here, as all_of is true for no elements.
        if (std::all_of(player.FreeRacesIds.begin(), player.FreeRacesIds.end(), owned)) return Decision::Nothing;
    }
    if (KnownFreeRaces(player).empty()) {
        Engine::Debug::LogWarning(vx::Format("Free races '{0}' are not two races of the static data: nothing to announce", text));
        return Decision::Nothing;
    }
    Utils::Prefs::Set(PrefString::FreeRaces_LastShown, text);
    return Decision::Show;
}

void FreeRacesPopup::Show(Handler callbacks, bool forceEvenIfAlreadyShown) {
    const auto player = ApiProxy::AuthenticationManager::LoggedInPlayer();
    if (!player || Decide(*player, forceEvenIfAlreadyShown) != Decision::Show) {
        Utils::CallbacksExtensions::Succeed(callbacks);
        return;
    }
    // Decide returns Show only after finding two races, which is why indexes 0 and 1 are used
    // without a check.
    const auto races = KnownFreeRaces(*player);
    const auto owned = [&](const Models::Race& race) {
        return std::find(player->UnlockedRacesIds.begin(), player->UnlockedRacesIds.end(), race.Id()) != player->UnlockedRacesIds.end();
    };
    std::string text = vx::Format("This week <style=EM>{0}</style> and <style=EM>{1}</style> fight for free!", RaceName(*races[0]),
                                  RaceName(*races[1]));
    // Unforced, at most one such line appears, since Decide turns away a player who owns both; a
    // forced call can add two.
    for (const auto& race : races)
        if (owned(*race)) text += vx::Format("\n<small>You already own {0}.</small>", RaceName(*race));
    ::Ostrel::PopupManager::Singleton()->ShowPopup(text, "Free races", ::Ostrel::MessageBoxIcon::None, std::nullopt, callbacks);
}

} // namespace Vexlings::Game::Menu
