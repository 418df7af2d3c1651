/*
 * Turns the ids held in model records into shared pointers to the records, mostly by asking the
 * static-data cache for one id or a list of ids. The ById helpers carry the list lookups, and
 * AvailableMembers builds on them to filter a category's members. The match functions work
 * differently: they compare player ids with the two sides and hand back what the match itself
 * holds. Nothing is stored here between calls, so results follow the current content of the cache,
 * the match and the logged-in player.
 */
#include "models/extensions/ModelNavigationExtensions.h"

#include "runtime/LoggedInPlayer.h"
#include "data/Cache.h"
#include "models/fortress/BuildingElement.h"
#include "models/fortress/Composition.h"
#include "models/match/Match.h"
#include "models/player/Player.h"
#include "models/player/PlayerFull.h"
#include "models/staticdata/Block.h"
#include "models/staticdata/BlockCategory.h"
#include "models/staticdata/IPhysicalModifier.h"
#include "models/staticdata/Joint.h"
#include "models/staticdata/Material.h"
#include "models/staticdata/Projectile.h"
#include "models/staticdata/Race.h"
#include "models/staticdata/Shot.h"
#include "models/staticdata/Skin.h"
#include "models/staticdata/Weapon.h"

#include "base/errors/Exception.h"
#include "base/text/Format.h"

#include <algorithm>

namespace Vexlings::Models::Extensions::ModelNavigationExtensions {

namespace {

const Caching::Cache& TheCache() { return Caching::Cache::Manager(); }

// The span only views the caller's vector, so that vector must stay alive and unchanged during the
// cache call.
template <class T>
std::vector<std::shared_ptr<T>> ById(const std::vector<std::int32_t>& ids) {
    return TheCache().Get<T>(std::span<const std::int32_t>(ids.data(), ids.size()));
}

// Id lists the server may leave out read as empty.
template <class T>
std::vector<std::shared_ptr<T>> ById(const std::optional<std::vector<std::int32_t>>& ids) {
    // Dereferencing gives a plain vector, which selects the overload above, so this does not call
    // itself. An absent list never reaches the cache.
    return ids ? ById<T>(*ids) : std::vector<std::shared_ptr<T>>{};
}

// T decides which kind of record the ids are read as, because blocks and joints share the one
// BlocksIds list. The caller must pick the T that fits the category.
template <class T>
std::vector<std::shared_ptr<T>> AvailableMembers(const BlockCategory& category) {
    std::vector<std::shared_ptr<T>> members;
    // Null entries are tested before Availability is read. Moving the pointers out is harmless
    // because the fetched vector is a temporary that ends with the loop.
    for (auto& member : ById<T>(category.BlocksIds))
        if (member && member->Availability() == EntityAvailability::Available) members.push_back(std::move(member));
    return members;
}

// Used for error messages: a null player or a missing name becomes empty text, so building the
// message cannot itself fail on a null.
std::string NameOf(const Player* player) { return player && player->Name() ? *player->Name() : std::string(); }

std::string PlayerName(const std::shared_ptr<Player>& player) { return NameOf(player.get()); }

} // namespace

std::shared_ptr<Race> GetRace(const Composition& composition) {
    return composition.RaceId ? TheCache().Get<Race>(*composition.RaceId) : nullptr;
}

// The test is for presence, not for a nonzero id, so a SkinId of 0 is still looked up.
std::shared_ptr<Skin> GetSkin(const Composition& composition) {
    return composition.SkinId ? TheCache().Get<Skin>(*composition.SkinId) : nullptr;
}

// With weapon ids 5, 5 and 7 for three animal types, the cache is asked for 5 and 7, and the first
// two types share one Weapon object. A composition without weapon ids gives an empty map.
std::map<AnimalType, std::shared_ptr<Weapon>> GetWeapons(const Composition& composition) {
    std::map<AnimalType, std::shared_ptr<Weapon>> weapons;
    if (!composition.WeaponsIds) return weapons;
    std::vector<std::int32_t> distinct;
    for (const auto& [type, id] : *composition.WeaponsIds)
        if (std::find(distinct.begin(), distinct.end(), id) == distinct.end()) distinct.push_back(id);
    const auto fetched = ById<Weapon>(distinct);
    for (const auto& [type, id] : *composition.WeaponsIds) {
        std::shared_ptr<Weapon> match;
        for (const auto& weapon : fetched)
            if (weapon && weapon->Id() == id) {
                // Every id must match exactly one fetched weapon. Ids are made distinct beforehand
                // so that a weapon used by two animal types is not requested twice and taken for a
                // duplicate here.
                if (match) throw vx::InvalidOperationException("Sequence contains more than one matching element");
                match = weapon;
            }
        if (!match) throw vx::InvalidOperationException("Sequence contains no matching element");
        weapons[type] = match;
    }
    return weapons;
}

std::vector<std::shared_ptr<Skin>> GetSkins(const Race& race) { return ById<Skin>(race.SkinsIds); }

// Relies on the id scheme, not on the race's skin list: race 3 has default skin 30, and
// IsDefaultSkin accepts 30 but not 31.
std::shared_ptr<Skin> GetDefaultSkin(const Race& race) { return TheCache().Get<Skin>(race.Id() * 10); }

bool IsDefaultSkin(const Skin& skin) { return skin.Id() % 10 == 0; }

// Skins are matched through the races' own lists, so this scans the races on each call. Races
// without a skin list are passed over.
std::shared_ptr<Race> GetRace(const Skin& skin) {
    for (const auto& race : Caching::Cache::Manager().GetAll<Race>(false))
        if (race && race->SkinsIds &&
            std::find(race->SkinsIds->begin(), race->SkinsIds->end(), skin.Id()) != race->SkinsIds->end())
            return race;
    return nullptr;
}

std::string GetSkinIdentifier(const Skin* skin) {
    if (!skin) throw vx::ArgumentNullException("skin");
    std::string raceName = "Generic";
    // Skin 0 must skip the race lookup, since a skin without a race throws below. Missing names
    // count as empty text, but the underscore is kept.
    if (skin->Id() != 0) {
        const auto race = GetRace(*skin);
        if (!race) throw vx::InvalidOperationException(vx::Format("The skin {0} belongs to no race", skin->Id()));
        raceName = race->Name().value_or("");
    }
    return raceName + "_" + skin->Name().value_or("");
}

std::vector<std::shared_ptr<Block>> GetSpecialBlocks(const Race& race) { return ById<Block>(race.SpecialBlocksIds); }

std::vector<std::shared_ptr<Weapon>> GetSpecialWeapons(const Race& race) { return ById<Weapon>(race.SpecialWeaponsIds); }

std::vector<std::shared_ptr<Shot>> GetShoots(const Weapon& weapon) {
    auto shots = ById<Shot>(weapon.ShotsIds);
    // Sorts the fetched pointers, leaving the weapon's own id list as it was; shots with equal ids
    // keep their fetched order.
    std::stable_sort(shots.begin(), shots.end(), [](const auto& a, const auto& b) { return a->Id() < b->Id(); });
    return shots;
}

std::shared_ptr<Projectile> GetProjectile(const Shot& shoot) { return TheCache().Get<Projectile>(shoot.ProjectileId); }

std::shared_ptr<Material> GetMaterial(const IPhysicalModifier& element) {
    return TheCache().Get<Material>(element.MaterialId());
}

std::vector<std::shared_ptr<BlockCategory>> GetCategories(const Block& block) {
    return ById<BlockCategory>(block.CategoriesIds);
}

std::shared_ptr<BlockCategory> GetParentCategory(const BlockCategory& blockCategory) {
    return blockCategory.ParentCategoryId ? TheCache().Get<BlockCategory>(*blockCategory.ParentCategoryId) : nullptr;
}

std::vector<std::shared_ptr<BlockCategory>> GetSubcategories(const BlockCategory& blockCategory) {
    return ById<BlockCategory>(blockCategory.SubcategoriesIds);
}

std::vector<std::shared_ptr<Block>> GetBlocks(const BlockCategory& blockCategory) {
    return AvailableMembers<Block>(blockCategory);
}

std::vector<std::shared_ptr<Joint>> GetJoints(const BlockCategory& blockCategory) {
    return AvailableMembers<Joint>(blockCategory);
}

// ElementId has meaning only together with Type, which selects the kind of record to look up.
std::shared_ptr<VexlingsEntity> GetElementInfo(const BuildingElement& element) {
    switch (element.Type) {
    case BuildingElementType::Block: return TheCache().Get<Block>(element.ElementId);
    case BuildingElementType::Joint: return TheCache().Get<Joint>(element.ElementId);
    default:
        throw vx::NotSupportedException(
            vx::Format("Info for BuildingElements of type {0} is not supported", element.Type));
    }
}

std::shared_ptr<Composition> GetComposition(const Match* match, const Player* owner) {
    if (!match) throw vx::ArgumentNullException("match");
    if (!owner) throw vx::ArgumentNullException("owner");
    // The left side is tested first, so an owner whose id stands on both sides gets the left
    // composition, whereas GetOtherOpponent throws in that case.
    if (owner->Id() == match->LeftPlayerId) return match->LeftComposition;
    if (owner->Id() == match->RightPlayerId) return match->RightComposition;
    throw vx::InvalidOperationException(
        vx::Format("This player ({0}) is not involved with the match, that is disputed between {1} and {2}", NameOf(owner),
                   PlayerName(match->LeftPlayer), PlayerName(match->RightPlayer)));
}

std::shared_ptr<Player> GetOpponent(const Match* match) {
    // The local keeps the player alive while its raw pointer is in use. If it is null,
    // GetOtherOpponent raises the ArgumentNullException for "player", after its check of the
    // match.
    const auto loggedIn = Game::Utils::LoggedInPlayer::Get();
    return GetOtherOpponent(match, loggedIn.get());
}

std::shared_ptr<Player> GetOtherOpponent(const Match* match, const Player* player) {
    if (!match) throw vx::ArgumentNullException("match");
    if (!player) throw vx::ArgumentNullException("player");
    // Both sides are compared before deciding, so that a player on both can be told from a player
    // on one. Ids are compared, not objects, so a separate copy of the player works too.
    const bool left = match->LeftPlayerId == player->Id();
    const bool right = match->RightPlayerId == player->Id();
    if (left && right)
        throw vx::InvalidOperationException(
            vx::Format("This player ({0}) seems to be duplicated in this match, that is disputed between {1} and {2}",
                       NameOf(player), PlayerName(match->LeftPlayer), PlayerName(match->RightPlayer)));
    // A player on neither side has no opponent in this match: answering one side would hand the
    // caller a wrong opponent silently.
    if (!left && !right)
        throw vx::InvalidOperationException(
            vx::Format("This player ({0}) is not involved with the match, that is disputed between {1} and {2}",
                       NameOf(player), PlayerName(match->LeftPlayer), PlayerName(match->RightPlayer)));
    // Exactly one flag is true here. With left id 7 and right id 9, player 9 gets LeftPlayer,
    // returned as the match holds it, even when that pointer is null.
    return left ? match->RightPlayer : match->LeftPlayer;
}

} // namespace Vexlings::Models::Extensions::ModelNavigationExtensions
