/*
 * Combines the fields of model entities with the state of the running game to tell what a player
 * may use, owns or can afford. Item checks fetch the logged-in player once and hold its shared
 * pointer while helpers work on references into it. The usability check asks first whether an item
 * is withdrawn, then whether it is free, and last whether it is among the player's possessions,
 * which are looked up by the item's runtime type. Fortress ratings and the local computer opponent
 * live in GameData, so a change made here is what later calls read.
 */
#include "models/extensions/ModelsExtensions.h"

#include "assets/database/RacesDictionary.h"
#include "backend/AuthenticationManager.h"
#include "runtime/LoggedInPlayer.h"
#include "backend/RestClient.h"
#include "data/Cache.h"
#include "data/GameData.h"
#include "data/ondemand/AsyncCachedApiSet.h"
#include "lobby/LobbyClient.h"
#include "lobby/MatchSetup.h"
#include "models/EntityAvailability.h"
#include "models/IPurchasable.h"
#include "models/IVersioned.h"
#include "models/extensions/EconomyExtensions.h"
#include "models/extensions/ModelNavigationExtensions.h"
#include "models/extensions/PlayerPossessionsExtensions.h"
#include "models/fortress/FortressFull.h"
#include "models/fortress/FortressRatings.h"
#include "models/match/Match.h"
#include "models/missions/MissionConditionAssignment.h"
#include "models/player/PlayerFull.h"
#include "models/staticdata/Block.h"
#include "models/staticdata/Joint.h"
#include "models/staticdata/Material.h"
#include "models/staticdata/Projectile.h"
#include "models/staticdata/Race.h"
#include "models/staticdata/RuleModifier.h"
#include "models/staticdata/Shot.h"
#include "models/staticdata/Skin.h"
#include "models/staticdata/Weapon.h"
#include "runtime/exceptions/UnallowedOperationException.h"
#include "utils/settings/GlobalSettings.h"

#include "base/errors/Exception.h"
#include "base/math/Decimal.h"
#include "base/text/Format.h"
#include "base/time/DateTime.h"
#include "base/types/Enum.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <typeinfo>

namespace Vexlings::Game::Utils::ModelsExtensions {

namespace {

namespace Navigation = Models::Extensions::ModelNavigationExtensions;
namespace Possessions = Models::Extensions::PlayerPossessionsExtensions;

// Null while nobody is logged in, so callers must test the result or pass it to
// RequireLoggedInPlayer. The qualified name reaches the scope that this function's own name would
// otherwise hide.
std::shared_ptr<Models::PlayerFull> LoggedInPlayer() { return Game::Utils::LoggedInPlayer::Get(); }

// An entity without IVersioned carries no availability and so counts as available.
bool IsNotAvailable(const Models::VexlingsEntity& item) {
    const auto* versioned = dynamic_cast<const Models::IVersioned*>(&item);
    return versioned && versioned->Availability() != Models::EntityAvailability::Available;
}

bool Contains(const std::vector<std::int32_t>& ids, std::int32_t id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

// Whether the player's possessions of the item's kind hold it; false for kinds players do not own.
bool IsAmongPossessions(const Models::PlayerFull& player, const Models::VexlingsEntity& item) {
    // typeid on the reference gives the runtime type, so a Skin passed as a plain VexlingsEntity
    // is looked up among the skins.
    try {
        return Contains(player.GetPossessions(typeid(item)), item.Id());
    } catch (const vx::ArgumentException&) {
        // GetPossessions signals an unsupported kind by ArgumentException, which becomes a plain
        // "not owned" here. Exceptions outside that type still reach the caller.
        return false;
    }
}

// The reference points into the object held by the caller's shared pointer, so the caller must
// keep that pointer in a local variable for as long as it uses the result.
const Models::PlayerFull& RequireLoggedInPlayer(const std::shared_ptr<Models::PlayerFull>& player) {
    if (!player) throw vx::InvalidOperationException("Cannot determine item possession: there is no logged in player.");
    return *player;
}

// Owned without the default-skin rule: the item seen as a purchase of its own.
bool IsPurchased(const Models::IPurchasable& item) {
    const auto player = LoggedInPlayer();
    // IPurchasable and VexlingsEntity are separate bases, so the id is reached by a cast across
    // them. An item that is not an entity has no id to look up and counts as not purchased.
    const auto* entity = dynamic_cast<const Models::VexlingsEntity*>(&item);
    return entity && IsAmongPossessions(RequireLoggedInPlayer(player), *entity);
}

} // namespace

vx::TimeSpan GetTimeSinceRegistration(const Models::PlayerFull* player) {
    if (player == nullptr) throw vx::ArgumentNullException("player");
    // A device clock that runs behind the registration date gives a negative span.
    return vx::DateTime::UtcNow() - player->RegistrationDate;
}

bool IsTemporarilyFree(const Models::Race* race) {
    if (race == nullptr) throw vx::ArgumentNullException("race");
    const auto player = LoggedInPlayer();
    return player && Contains(player->FreeRacesIds, race->Id());
}

bool IsPlayingThisMatch(const Models::Player* player, std::optional<std::int32_t> matchId) {
    if (player == nullptr) throw vx::ArgumentNullException("player");
    // The order of the tests matters: the bot is accepted before any match id is needed, and a
    // replay viewer is refused before ids are compared. A player watching a replay with match id 7
    // is therefore not playing match 7.
    if (player->IsOnlineBot()) return true;
    if (!matchId) matchId = ApiProxy::MatchSetup::Id();
    if (!matchId) return false;
    if (player->Status() == PlayerStatus::WatchingReplay) return false;
    const std::optional<std::int32_t> playing = player->MatchId();
    return playing.has_value() && *playing == *matchId;
}

bool IsAvailableForUse(const Models::IPurchasable* item) {
    if (item == nullptr) throw vx::ArgumentNullException("item");
    // Overloads are chosen by static type, so a fortress held as IPurchasable lands here and has
    // to be passed on by hand. Without this cast it would be judged by the rule for ordinary items
    // and its sale status would be ignored.
    if (const auto* fortress = dynamic_cast<const Models::Fortress*>(item)) return IsAvailableForUse(fortress);
    if (const auto* entity = dynamic_cast<const Models::VexlingsEntity*>(item); entity && IsNotAvailable(*entity)) return false;
    // The free test comes first because IsUnlocked throws when nobody is logged in. A free item
    // can thus be judged without a player, while a priced one cannot.
    return Possessions::IsFree(*item, true) || IsUnlocked(item);
}

bool IsAvailableForUse(const Models::Fortress* item) {
    if (item == nullptr) throw vx::ArgumentNullException("item");
    // Withdrawal outranks everything below: even a public fortress or the player's own is refused
    // once it is no longer available.
    if (IsNotAvailable(*item)) return false;
    if (item->IsPubliclyAvailableFortress) return true;
    const auto player = LoggedInPlayer();
    // Ownership alone is not enough. CanBeUsedIngame also weighs the sale status, and it is told
    // whether the logged-in user made the fortress because the answer may differ for the creator.
    return player && item->IsOwnedBy(player.get()) &&
           Models::Extensions::ExtensionMethods::CanBeUsedIngame(item->Status, item->IsCreatedByLoggedInUser());
}

bool IsUnlocked(const Models::IPurchasable* item) {
    if (item == nullptr) throw vx::ArgumentNullException("item");
    const auto player = LoggedInPlayer();
    // Checked before the skin rule, so a missing player is reported the same way for every kind of
    // item.
    const auto& owner = RequireLoggedInPlayer(player);
    // A default skin is never bought by itself: it comes with its race.
    if (const auto* skin = dynamic_cast<const Models::Skin*>(item); skin && Navigation::IsDefaultSkin(*skin)) {
        const auto race = Navigation::GetRace(*skin);
        // The recursion goes one level deep, since a race is not a skin and falls through to the
        // possessions lookup. A default skin whose race cannot be found counts as locked.
        return race && IsUnlocked(race.get());
    }
    const auto* entity = dynamic_cast<const Models::VexlingsEntity*>(item);
    return entity && IsAmongPossessions(owner, *entity);
}

// Example: with 150 coins and 30 gems against a price of 200 coins or 20 gems, the coin ratio is
// 0.75 and the gem ratio 1.5. The result is 1 when gems are considered and 0.75 when they are not.
float GetAffordabilityRatio(const Models::IPurchasable* item, bool considerGems) {
    if (item == nullptr) throw vx::ArgumentNullException("item");
    const auto player = LoggedInPlayer();
    if (!player) return 0.0f;
    // The value 2 lies outside the clamped range below, so a caller can tell "nothing to pay" from
    // "can just afford it". IsPurchased is used instead of IsUnlocked, so a default skin does not
    // count as owned merely because its race is.
    if (item->IsFree() || IsPurchased(*item)) return 2.0f;
    const auto price = item->CurrentPrice();
    const Models::Currency balance = player->Balance.value_or(Models::Currency());
    // A price component of 0 asks nothing of the balance.
    const auto ratio = [](std::optional<vx::Decimal> owned, vx::Decimal asked) {
        // Also keeps the division below from having a zero divisor.
        if (asked.IsZero()) return 1.0f;
        return (owned.value_or(vx::Decimal()) / asked).ToSingle();
    };
    // Stays 0 when the item has no current price, or when its price is in gems alone and gems are
    // not considered.
    float r = 0.0f;
    if (price && price->Coins()) r = ratio(balance.Coins(), *price->Coins());
    // The two currencies are alternatives, so the better ratio wins and they are not added up.
    if (considerGems && price && price->Gems()) r = std::max(r, ratio(balance.Gems(), *price->Gems()));
    return std::clamp(r, 0.0f, 1.0f);
}

std::vector<std::shared_ptr<Models::FortressFull>> GetPlayable(const std::vector<std::shared_ptr<Models::FortressFull>>* fortresses,
                                                              Models::FortressCategory allowedCategories) {
    std::vector<std::shared_ptr<Models::FortressFull>> playable;
    // A missing list is treated as an empty one, and null entries inside a list are skipped.
    if (!fortresses) return playable;
    for (const auto& fortress : *fortresses)
        if (fortress && fortress->IsValidated() && vx::HasFlag(allowedCategories, fortress->Category) && IsAvailableForUse(fortress.get()))
            playable.push_back(fortress);
    return playable;
}

std::vector<std::shared_ptr<Models::FortressFull>> GetPurchasedFortresses(const Models::PlayerFull* player) {
    if (player == nullptr) throw vx::ArgumentNullException("player");
    std::vector<std::shared_ptr<Models::FortressFull>> bought;
    for (const auto& fortress : Models::Caching::Cache::Manager().GetAll<Models::FortressFull>(false)) {
        if (!fortress || fortress->IsPubliclyAvailableFortress) continue;
        // The player's own designs are left out even if their ids appear among the unlocked
        // fortresses. A fortress without an owner id passes this test.
        if (fortress->OwnerId && *fortress->OwnerId == player->Id()) continue;
        if (IsNotAvailable(*fortress) || !Contains(player->UnlockedFortressesIds, fortress->Id())) continue;
        bought.push_back(fortress);
    }
    return bought;
}

void UpdateImage(const Models::Fortress* fortress,
                 std::shared_ptr<Battlefield::GUI::Callbacks<vx::ObjectRef<Engine::Texture2D>>> callback,
                 bool forceRefresh) {
    if (fortress == nullptr) throw vx::ArgumentNullException("fortress");
    using ApiProxy::RestClient;
    // The picture is stored under the fortress id, so no other field of the fortress is needed for
    // the request. The callback is handed over to the client, and the result arrives through it
    // instead of a return value.
    RestClient::Singleton()->GetImage(ApiProxy::BlobCategory::FortressImage, fortress->Id(), ApiProxy::ImageExtension::Png,
                                      std::move(callback),
                                      forceRefresh ? RestClient::CacheOperation::ForceCacheRefresh
                                                   : RestClient::CacheOperation::UseCache,
                                      ApiProxy::ErrorHandlingAction::DoNotInterfere);
}

bool NeedsUserValidation(const Models::Fortress* fortress) {
    if (fortress == nullptr) throw vx::ArgumentNullException("fortress");
    // Every outcome other than CorrectlyValidated counts, so an outcome added to the enum later
    // will ask for validation by default.
    return fortress->ServerSideValidation != Models::FortressServerSideValidationOutcome::CorrectlyValidated;
}

Models::FortressCategory CalculateCategory(const Models::Fortress* fortress) {
    if (fortress == nullptr) throw vx::ArgumentNullException("fortress");
    // Worked out afresh from the value; the fortress's stored Category is neither read nor
    // changed, and the two can differ.
    return Models::Extensions::ExtensionMethods::CalculateFortressCategory(fortress->Value);
}

bool IsSameEntity(const Models::VexlingsEntity* mainEntity, const Models::VexlingsEntity* comparedEntity) {
    if (!mainEntity || !comparedEntity) return false;
    // Ids are compared only within one runtime type, since a race and a weapon may share a number.
    // The match is exact: a Fortress and a FortressFull that both have id 7 are not the same
    // entity.
    return typeid(*mainEntity) == typeid(*comparedEntity) && mainEntity->Id() == comparedEntity->Id();
}

bool IsFavorite(const Models::IFavoritable* entity, const Models::PlayerFull* player) {
    if (entity == nullptr) return false;
    // This local variable keeps the logged-in player alive while the raw pointer below is in use.
    // It stays empty when the caller names a player, whose lifetime is then the caller's concern.
    const auto loggedIn = player ? nullptr : LoggedInPlayer();
    const Models::PlayerFull* owner = player ? player : loggedIn.get();
    if (owner == nullptr) throw vx::InvalidOperationException("Cannot read favourites: there is no logged in player.");
    return owner->IsFavorite(entity);
}

void SetFavorite(const Models::IFavoritable* entity, bool favorite,
                 std::shared_ptr<Battlefield::GUI::ISuccessFailureHandler<void>> callbacks, Models::PlayerFull* player) {
    if (entity == nullptr) return;
    const auto loggedIn = player ? nullptr : LoggedInPlayer();
    Models::PlayerFull* owner = player ? player : loggedIn.get();
    if (owner == nullptr) throw vx::InvalidOperationException("Cannot change favourites: there is no logged in player.");
    owner->SetFavorite(entity, favorite, std::move(callbacks));
}

std::optional<Models::FortressRatings> GetOwnRatings(const Models::Fortress* fortress) {
    if (fortress == nullptr) throw vx::ArgumentNullException("fortress");
    const auto& ratings = Data::GameData::Singleton()->PurchasedFortressRatings;
    // Searched with find because indexing the map would insert an empty entry, and SetOwnRatings
    // takes an existing entry as permission to write.
    const auto found = ratings.find(fortress->Id());
    if (found == ratings.end()) return std::nullopt;
    return found->second;
}

void SetOwnRatings(const Models::Fortress* fortress, const Models::FortressRatings* newRatings) {
    if (fortress == nullptr) throw vx::ArgumentNullException("fortress");
    if (newRatings == nullptr) throw vx::ArgumentNullException("newRatings");
    // Must be a reference: the assignment at the end has to reach the map in GameData, not a copy
    // of it.
    auto& ratings = Data::GameData::Singleton()->PurchasedFortressRatings;
    const auto found = ratings.find(fortress->Id());
    if (found == ratings.end())
        throw Exceptions::UnallowedOperationException(vx::Format("Fortress #{0} does not have any associated user ratings", fortress->Id()),
                                                      std::string("You are not allowed to set custom ratings for this fortress"));
    found->second = *newRatings;
}

std::shared_ptr<Models::Player> CreateLocalAiCopy(const Models::PlayerFull* player, const std::string& name) {
    if (player == nullptr) throw vx::ArgumentNullException("player");
    constexpr std::int32_t LocalAiId = -1;
    auto& opponents = Data::GameData::Singleton()->Opponents();
    auto copy = opponents.GetFromCacheOnly(LocalAiId);
    if (!copy) {
        copy = std::make_shared<Models::Player>();
        // The id is set before the record enters the cache, because later calls look it up by that
        // id.
        copy->SetId(LocalAiId);
        opponents.AddToCache(copy);
    }
    // These fields are written on each call, also for a record found in the cache, so a new name
    // or changed colours show up in the next local match.
    copy->SetName(name);
    copy->MainColor = player->MainColor;
    copy->SecondaryColor = player->SecondaryColor;
    copy->ExperiencePoints = player->ExperiencePoints;
    copy->BannerId = player->BannerId;
    copy->BannerPole = Models::Rank::None;
    return copy;
}

std::shared_ptr<Models::Player> GetCustomizedBotIfNeeded(std::shared_ptr<Models::Player> player, std::optional<std::int32_t> matchId,
                                                         bool forceReloadDetails) {
    if (!player || !player->IsOnlineBot()) return player;
    // Details already loaded are kept unless a reload is forced, which spares asking the lobby
    // again.
    if (player->AreFakeBotDetailsLoaded() && !forceReloadDetails) return player;
    return ApiProxy::LobbyClient::GetBotPlayer(matchId);
}

void GetPortraitIndices(const Models::Player* player, std::shared_ptr<Models::Skin>& skin, Models::AnimalType& animalType) {
    if (player == nullptr) throw vx::ArgumentNullException("player");
    std::int32_t skinId = 0;
    // Fills both skinId and animalType by reference. With portrait id 57 the skin id is 5 and the
    // animal comes from the digit 7.
    Models::Extensions::ExtensionMethods::GetPortraitIndices(player->PortraitId, skinId, animalType);
    // Skin id 0 marks the generic skin, which comes from the races dictionary and not from the
    // cache.
    skin = skinId == 0 ? AssetsDatabase::RacesDictionary::GenericSkin() : Models::Caching::Cache::Manager().Get<Models::Skin>(skinId);
}

std::shared_ptr<Models::RuleModifier> GetInfo(Models::RuleModifiers modifier) {
    // The instance test must stay first: short-circuiting keeps Singleton() from being called
    // while no instance exists.
    if (!Data::GameData::IsCurrentlyInstanced() || Data::GameData::Singleton()->StaticDataStatus() == Data::LoadingStatus::NotLoaded)
        throw vx::InvalidOperationException("Unable to get RuleModifier details: static game data is not loaded yet.");
    // The enum value itself serves as the cache id, so the numbering of RuleModifiers has to match
    // the ids in the static data.
    return Models::Caching::Cache::Manager().Get<Models::RuleModifier>(static_cast<std::int32_t>(modifier));
}

Models::DamageTarget GetDamageTarget(const std::vector<Models::MissionConditionAssignment>* conditions) {
    if (conditions == nullptr) throw vx::ArgumentNullException("conditions");
    for (const auto& condition : *conditions) {
        if (condition.Condition() != Models::MissionCondition::HitTarget) continue;
        const auto parameter = condition.Parameter();
        if (!parameter) throw vx::InvalidOperationException("The HitTarget mission condition has no target");
        // Returns at the first HitTarget condition, so later ones have no effect. The parameter
        // holds the target as its DamageTarget number.
        return static_cast<Models::DamageTarget>(*parameter);
    }
    return Models::DamageTarget::All;
}

std::string GetBotName(const Models::Match* match) {
    const auto& opponents = GlobalSettings::FakeOpponents();
    std::vector<std::shared_ptr<Models::Player>> named;
    // Null entries are dropped before the modulo, so the index cannot land on one and the count
    // covers usable opponents alone.
    for (const auto& opponent : opponents)
        if (opponent) named.push_back(opponent);
    if (named.empty()) throw vx::InvalidOperationException("The server settings hold no made-up opponents");
    // With 3 opponents and starting match id 7 the index is 7 % 3 = 1, the second name. The same
    // match keeps the same name as long as the settings list does not change.
    const std::size_t index = match ? static_cast<std::size_t>(match->StartingMatchId) % named.size() : 0;
    return named[index]->Name().value_or(std::string());
}

bool IsPlatformCompatible(const Models::Player* player) {
    if (!player) return false;
    if (player->IsOnlineBot()) return true;
    return vx::HasFlag(player->AvailableClients, ApiProxy::AuthenticationManager::ClientType());
}

float ReloadTimeScore(const Models::Weapon* weapon) {
    if (!weapon) return 0.0f;
    // A reload time of 3 scores 0.5. The result is not clamped, so a time of 9 gives -0.5.
    return 1.0f - static_cast<float>(weapon->ReloadTime) / MAX_RELOAD_TIME;
}

float AccuracyScore(const Models::Weapon* weapon) {
    if (!weapon) return 0.0f;
    const auto shots = Navigation::GetShoots(*weapon);
    // Without this test an empty list would divide zero by zero and return NaN as a score.
    if (shots.empty()) throw vx::InvalidOperationException("Sequence contains no elements");
    float sum = 0.0f;
    // The absolute value keeps shots that deviate to opposite sides from cancelling out.
    // Deviations of -4 and 2 with random parts of 1 and 3 add up to 6 + 8 = 14, so the average is
    // 7 and the score 0.65 times the multiplier.
    for (const auto& shot : shots) sum += std::abs(shot->Deviation) + 2.0f * shot->MaxRandomAdditionalDeviation;
    const float average = sum / static_cast<float>(shots.size());
    return weapon->AdditionalAccuracyScoreMultiplier * (1.0f - average / 20.0f);
}

float GetJointValue(const Models::Joint* joint) {
    if (joint == nullptr) throw vx::ArgumentNullException("joint");
    return joint->ValueModifier * 80.0f;
}

} // namespace Vexlings::Game::Utils::ModelsExtensions
