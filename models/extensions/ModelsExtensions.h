#pragma once
// The rules on model entities that need the running game (the logged-in player, the data loader,
// the lobby and the match set-up): whether the logged-in player may use an item now, owns it or can
// afford it, which fortresses are playable or bought, and the values and scores of weapons, blocks
// and joints.

#include "models/fortress/FortressCategory.h"
#include "models/staticdata/AnimalType.h"
#include "models/staticdata/DamageTarget.h"
#include "models/staticdata/MaterialType.h"
#include "models/staticdata/RuleModifiers.h"

#include "base/time/TimeSpan.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Vexlings::Models {
class Block;
class Fortress;
class FortressFull;
class FortressRatings;
class IFavoritable;
class IPurchasable;
class Joint;
class Match;
class MissionConditionAssignment;
class Player;
class PlayerFull;
class Projectile;
class Race;
class RuleModifier;
class Skin;
class VexlingsEntity;
class Weapon;
} // namespace Vexlings::Models

namespace Vexlings::Game::Battlefield::GUI {
template <class T>
class ISuccessFailureHandler;
template <class T>
class Callbacks;
} // namespace Vexlings::Game::Battlefield::GUI

namespace Engine {
class Texture2D;
}

namespace vx {
template <class T>
class ObjectRef;
}

namespace Vexlings::Game::Utils::ModelsExtensions {

// The score scale of reload times: a weapon reloading this long scores 0.
inline constexpr float MAX_RELOAD_TIME = 6.0f;

// How long ago the player registered. The registration date is UTC, so it is measured against
// the UTC clock: the device's time zone never shifts it. ArgumentNullException "player".
vx::TimeSpan GetTimeSinceRegistration(const Models::PlayerFull* player);

// The race is one of the logged-in player's free races of the week (false with nobody logged in).
// ArgumentNullException "race".
bool IsTemporarilyFree(const Models::Race* race);
// The player takes part in the match of `matchId` (the current match set-up's when none): the online
// bot always does; without any match id nobody does; a player watching replays does not; otherwise
// the match id of the player's status must be that id. ArgumentNullException "player".
bool IsPlayingThisMatch(const Models::Player* player, std::optional<std::int32_t> matchId);

// Whether the logged-in player may use the item now: an item no longer available never; a fortress
// when it is public, or owned and allowed in play by its sale status; anything else when it is free
// (races of the week included) or unlocked. ArgumentNullException "item".
bool IsAvailableForUse(const Models::IPurchasable* item);
bool IsAvailableForUse(const Models::Fortress* item);

// Whether the logged-in player owns the item: a race's default skin follows its race, everything
// else the player's possessions of its kind (none for a kind players do not own).
// ArgumentNullException "item"; InvalidOperationException "Cannot determine item possession: there
// is no logged in player.".
bool IsUnlocked(const Models::IPurchasable* item);

// How close the logged-in player is to affording the item: 0 with nobody logged in, 2 for a free or
// owned item, otherwise the balance over the price (coins, or gems when they do better and count),
// within 0..1. A price component of 0 counts as affordable. ArgumentNullException "item".
float GetAffordabilityRatio(const Models::IPurchasable* item, bool considerGems);

// The fortresses that are validated, whose category lies within `allowedCategories` and that the
// logged-in player may use, in their order.
std::vector<std::shared_ptr<Models::FortressFull>> GetPlayable(const std::vector<std::shared_ptr<Models::FortressFull>>* fortresses,
                                                              Models::FortressCategory allowedCategories);
// The cached fortresses the player bought: not public, not the player's own design, available, and
// among the player's unlocked fortresses. ArgumentNullException "player".
std::vector<std::shared_ptr<Models::FortressFull>> GetPurchasedFortresses(const Models::PlayerFull* player);

// Whether the player (the logged-in one when none) keeps the entity among its favourites; false for
// no entity.
bool IsFavorite(const Models::IFavoritable* entity, const Models::PlayerFull* player = nullptr);
// Marks or unmarks the entity as a favourite of the player (the logged-in one when none), reporting
// to `callbacks`; nothing for no entity.
void SetFavorite(const Models::IFavoritable* entity, bool favorite,
                 std::shared_ptr<Battlefield::GUI::ISuccessFailureHandler<void>> callbacks,
                 Models::PlayerFull* player = nullptr);

// The logged-in player's ratings of a bought fortress; none when it has none.
// ArgumentNullException "fortress".
std::optional<Models::FortressRatings> GetOwnRatings(const Models::Fortress* fortress);
// Replaces the stored ratings of a bought fortress. ArgumentNullException "fortress" or
// "newRatings"; UnallowedOperationException for a fortress without stored ratings.
void SetOwnRatings(const Models::Fortress* fortress, const Models::FortressRatings* newRatings);

// Asks the REST client for the fortress's preview picture (PNG), from the local cache unless
// `forceRefresh`; the handler gets the picture, or none when there is none. No error is shown.
// ArgumentNullException "fortress".
void UpdateImage(const Models::Fortress* fortress,
                 std::shared_ptr<Battlefield::GUI::Callbacks<vx::ObjectRef<Engine::Texture2D>>> callback,
                 bool forceRefresh);

// The fortress failed its server-side check. ArgumentNullException "fortress".
bool NeedsUserValidation(const Models::Fortress* fortress);
// The category of the fortress's value. ArgumentNullException "fortress".
Models::FortressCategory CalculateCategory(const Models::Fortress* fortress);

// Both exist, are of the same runtime type and have the same id.
bool IsSameEntity(const Models::VexlingsEntity* mainEntity, const Models::VexlingsEntity* comparedEntity);

// The local computer player's record (id -1 in the data loader's opponents cache, created there at
// first use and reused by every later local match): named `name`, with the colours, experience and
// banner of `player` and no banner pole. ArgumentNullException "player".
std::shared_ptr<Models::Player> CreateLocalAiCopy(const Models::PlayerFull* player, const std::string& name);
// The lobby's bot profile of the match in place of the online bot's stand-in record (or of any bot
// record when `forceReloadDetails`); any other player, or none, unchanged.
std::shared_ptr<Models::Player> GetCustomizedBotIfNeeded(std::shared_ptr<Models::Player> player,
                                                         std::optional<std::int32_t> matchId, bool forceReloadDetails);
// The skin and animal of the player's portrait: the animal from the id's last digit, the generic
// skin for ids from -9 to 9, else the cached skin of id / 10. ArgumentNullException "player".
void GetPortraitIndices(const Models::Player* player, std::shared_ptr<Models::Skin>& skin, Models::AnimalType& animalType);
// The cached description of a match rule. InvalidOperationException "Unable to get RuleModifier
// details: static game data is not loaded yet." before the data loader has any static data.
std::shared_ptr<Models::RuleModifier> GetInfo(Models::RuleModifiers modifier);
// What the first HitTarget condition names as target; All without one. ArgumentNullException
// "conditions"; InvalidOperationException for a HitTarget condition without its parameter.
Models::DamageTarget GetDamageTarget(const std::vector<Models::MissionConditionAssignment>* conditions);

// The name of one of the server settings' made-up opponents: the one at the match's starting match
// id modulo their count, the first for no match. InvalidOperationException when there is none.
std::string GetBotName(const Models::Match* match);
// The online bot always; otherwise whether the player's clients include every bit of this device's.
bool IsPlatformCompatible(const Models::Player* player);

// 1 - reload time / MAX_RELOAD_TIME; 0 for no weapon.
float ReloadTimeScore(const Models::Weapon* weapon);
// The weapon's accuracy multiplier × (1 - a / 20), a the average over its shots of |deviation| plus
// twice the random deviation; 0 for no weapon. InvalidOperationException for a weapon without shots.
float AccuracyScore(const Models::Weapon* weapon);
// The joint's value modifier × 80. ArgumentNullException "joint".
float GetJointValue(const Models::Joint* joint);

} // namespace Vexlings::Game::Utils::ModelsExtensions
