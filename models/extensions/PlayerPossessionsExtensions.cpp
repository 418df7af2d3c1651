/*
 * Turns the id lists on a player into cached entities and decides what counts as purchased or
 * free. The owned lists hold what the player unlocked, while the available lists add free items
 * and drop withdrawn ones. The test for temporarily free races calls back into ModelsExtensions,
 * which in turn uses IsFree from here.
 */
#include "models/extensions/PlayerPossessionsExtensions.h"

#include "data/Cache.h"
#include "models/IPurchasable.h"
#include "models/extensions/ModelsExtensions.h"
#include "models/player/PlayerFull.h"
#include "models/staticdata/Block.h"
#include "models/staticdata/Race.h"
#include "models/staticdata/Skin.h"
#include "models/staticdata/Weapon.h"

#include <algorithm>
#include <typeinfo>

namespace Vexlings::Models::Extensions::PlayerPossessionsExtensions {

namespace {

bool Contains(const std::vector<std::int32_t>& ids, std::int32_t id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

template <class T>
std::vector<std::shared_ptr<T>> ById(const std::vector<std::int32_t>& ids) {
    // The span only views the player's id list, so nothing is copied to make the request.
    return Caching::Cache::Manager().Get<T>(std::span<const std::int32_t>(ids.data(), ids.size()));
}

template <class T>
std::vector<std::shared_ptr<T>> Available(std::vector<std::shared_ptr<T>> owned) {
    for (const auto& item : Caching::Cache::Manager().GetAll<T>(false)) {
        if (!item || !IsFree(*item, true)) continue;
        // Keeps an item that is both owned and free from appearing twice: owned 1 and 2 with free
        // 2 and 3 give 1, 2, 3.
        const bool listed = std::any_of(owned.begin(), owned.end(), [&](const auto& o) { return o && o->Id() == item->Id(); });
        if (!listed) owned.push_back(item);
    }
    // Runs after the merge so that withdrawn items go whether they were owned or free, along with
    // null entries.
    std::erase_if(owned, [](const auto& item) { return !item || item->Availability() != EntityAvailability::Available; });
    return owned;
}

} // namespace

bool IsPurchasedBy(const Race& race, const PlayerFull& player) { return Contains(player.UnlockedRacesIds, race.Id()); }
bool IsPurchasedBy(const Skin& skin, const PlayerFull& player) { return Contains(player.UnlockedSkinsIds, skin.Id()); }
bool IsPurchasedBy(const Block& block, const PlayerFull& player) { return Contains(player.UnlockedBlocksIds, block.Id()); }
bool IsPurchasedBy(const Weapon& weapon, const PlayerFull& player) { return Contains(player.UnlockedWeaponsIds, weapon.Id()); }

bool IsFree(const IPurchasable& item, bool includeTemporarilyFreeItems) {
    if (item.IsFree()) return true;
    // The exact type match is what makes the static_cast below valid. Other kinds are free only by
    // their own IsFree.
    if (!includeTemporarilyFreeItems || typeid(item) != typeid(Race)) return false;
    return Game::Utils::ModelsExtensions::IsTemporarilyFree(static_cast<const Race*>(&item));
}

std::vector<std::shared_ptr<Race>> GetOwnedRaces(const PlayerFull& player) { return ById<Race>(player.UnlockedRacesIds); }
std::vector<std::shared_ptr<Skin>> GetOwnedSkins(const PlayerFull& player) { return ById<Skin>(player.UnlockedSkinsIds); }
std::vector<std::shared_ptr<Block>> GetOwnedBlocks(const PlayerFull& player) { return ById<Block>(player.UnlockedBlocksIds); }
std::vector<std::shared_ptr<Weapon>> GetOwnedWeapons(const PlayerFull& player) {
    return ById<Weapon>(player.UnlockedWeaponsIds);
}

std::vector<std::shared_ptr<Race>> GetAvailableRaces(const PlayerFull& player) { return Available(GetOwnedRaces(player)); }

std::vector<std::shared_ptr<Weapon>> GetAvailableWeapons(const PlayerFull& player) { return Available(GetOwnedWeapons(player)); }

} // namespace Vexlings::Models::Extensions::PlayerPossessionsExtensions
