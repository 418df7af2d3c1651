#pragma once
// The economy and match-kind rules of the model helpers: crates and the keys that open them, coin
// boosts, progressive prices, arithmetic on prices, the purchase record of a bought item, what
// fortress sale statuses allow, the category of a fortress value, the merging of match rule
// modifiers, the conversions between match kind, opponent kind and match-making flags, tutorial
// steps, the Android 64-bit check and portrait ids.

#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <utility>

#include "base/math/Decimal.h"
#include "models/economy/CoinBoost.h"
#include "models/economy/CrateType.h"
#include "models/economy/Currency.h"
#include "models/economy/PurchasableEntityType.h"
#include "models/economy/Purchase.h"
#include "models/economy/RewardCause.h"
#include "models/fortress/FortressCategory.h"
#include "models/fortress/FortressSaleStatus.h"
#include "models/match/MatchmakingType.h"
#include "models/match/MatchType.h"
#include "models/match/OpponentType.h"
#include "models/match/TutorialStep.h"
#include "models/player/HintCollections.h"
#include "models/settings/ClientType.h"
#include "models/staticdata/AnimalType.h"
#include "models/staticdata/RuleModifiers.h"

namespace Vexlings::Models {
class Fortress;
class IPurchasable;
class IPurchasableBase;
class VexlingsEntity;
} // namespace Vexlings::Models

namespace Vexlings::Models::Extensions::ExtensionMethods {

using RuleSet = std::map<RuleModifiers, std::int32_t>;

inline constexpr double PROGRESSIVE_PRICING_EXPONENT = 2.4;

// Keys needed to open each crate.
const std::map<CrateType, std::int32_t>& CrateUnlockAmounts();
// The worth of each crate's content.
const std::map<CrateType, std::int32_t>& CrateValues();

// "Wooden Crate" ... "Golden Treasure"; NotSupportedException "Crate type {0} does not have a name".
std::string GetName(CrateType crateType);
// WoodCrateUnlocked ... GoldCrateUnlocked; NotSupportedException for other values.
RewardCause GetRewardCauseForOpening(CrateType crateType);
float GetCoinMultiplier(CoinBoost boost);
std::int32_t GetBonusKeys(CoinBoost boost);

// The kind of purchase a record type stands for, by the type's name (cut at the first "_",
// "FortressFull" read as "Fortress"); ArgumentException when the name is no kind.
PurchasableEntityType GetPurchaseableType(const std::type_info& entityType);
// A generic purchase gives its own kind; any other entity the kind of its run-time type.
PurchasableEntityType GetPurchaseableType(const IPurchasableBase& entity);
// Races, weapons, colour sets and banners cost more the more of them the player owns. False for none.
bool IsProgressivelyPriced(const std::type_info* itemType);
bool IsProgressivelyPriced(const IPurchasableBase* item);
// "'{0}' {1}": a skin's displayed name or the entity's name, then its type in lower case.
// ArgumentNullException "entity".
std::string GetPurchaseableName(const VexlingsEntity* entity);
// What a purchase request carries for the item. ArgumentNullException "item".
Purchase GetPurchaseableDetails(const IPurchasable* item, Currency paidAmount);

// The price of the next item of a progressively priced kind when `similarItemsOwned` are owned:
// coins floor((owned^2.4 + 10) / 100 x base coins) x 10, gems as they are. Without owned items or
// coins the base price comes back unchanged.
template <class T>
T GetPriceBasedOnOwnedItems(const T& basePrice, std::int32_t similarItemsOwned) {
    if (similarItemsOwned < 1 || !basePrice.Coins()) return basePrice;
    const double factor = (std::pow(static_cast<double>(similarItemsOwned), PROGRESSIVE_PRICING_EXPONENT) + 10.0) / 100.0;
    const double coins = std::floor(factor * basePrice.Coins()->ToDouble()) * 10.0;
    T price;
    price.SetCoins(vx::Decimal(coins));
    price.SetGems(basePrice.Gems());
    return price;
}

namespace economy_detail {
inline std::optional<vx::Decimal> Sum(const std::optional<vx::Decimal>& a, const std::optional<vx::Decimal>& b) {
    if (a && b) return *a + *b;
    return a ? a : b;
}
inline std::optional<vx::Decimal> Negated(const std::optional<vx::Decimal>& a) {
    return a ? std::optional<vx::Decimal>(-*a) : std::nullopt;
}
} // namespace economy_detail

// Per amount: the sum when both have it, the one present, or absent. A missing price gives the
// other one's amounts.
template <class T>
T Add(const T* basePrice, const T* additionalPrice) {
    T result;
    if (basePrice == nullptr && additionalPrice == nullptr) return result;
    if (basePrice == nullptr || additionalPrice == nullptr) {
        const T* present = basePrice ? basePrice : additionalPrice;
        result.SetCoins(present->Coins());
        result.SetGems(present->Gems());
        return result;
    }
    result.SetCoins(economy_detail::Sum(basePrice->Coins(), additionalPrice->Coins()));
    result.SetGems(economy_detail::Sum(basePrice->Gems(), additionalPrice->Gems()));
    return result;
}
// Adds the subtracted price's amounts negated.
template <class T>
T Subtract(const T* basePrice, const T* priceToSubtract) {
    if (priceToSubtract == nullptr) return Add<T>(basePrice, nullptr);
    T negated;
    negated.SetCoins(economy_detail::Negated(priceToSubtract->Coins()));
    negated.SetGems(economy_detail::Negated(priceToSubtract->Gems()));
    return Add<T>(basePrice, &negated);
}

// Its owner may play a fortress unless it is revoked or under the system's review; anyone else
// only while it is or was on sale (or moved to another category).
bool CanBeUsedIngame(FortressSaleStatus status, bool isTheOwner);
// The logged-in player's own fortress, in a modifiable status or not validated by the server.
bool CanBeModified(const Fortress* fortress);
bool CanBeModified(FortressSaleStatus saleStatus);
bool CanBePutOnSale(FortressSaleStatus status);
// Blockhouse up to its limit, then Keep, then Stronghold; Invalid above the Stronghold limit.
FortressCategory CalculateFortressCategory(float fortressValue);

// AllowedFortresses and RandomPicks: bitwise AND kept to 8 bits; AngerMultiplier, AlteredXpRewards
// and AlteredCoinRewards: the sum; DraftPicks: 0. NotSupportedException for any other rule.
std::int32_t Merge(RuleModifiers rule, std::int32_t baseValue, std::int32_t additionalValue);
std::int32_t MergeWith(const std::pair<const RuleModifiers, std::int32_t>& rule, std::int32_t additionalValue);
// The first collection itself, or a new copy of it, with the additions merged in rule by rule.
// ArgumentNullException "firstCollection".
std::shared_ptr<RuleSet> MergeWith(std::shared_ptr<RuleSet> firstCollection, const RuleSet* additions,
                                   bool createNewDestinationCollection);

// Ranked before Arena before Invitation; Invalid otherwise.
OpponentType GetOpponentType(MatchmakingType matchmakingType);
// The rule kind held by the flags; NotSupportedException when there is none.
MatchType GetMatchType(MatchmakingType matchmakingType);
// The flags of the rule kind together with those of the opponent kind; NotSupportedException for a
// kind that match making does not offer.
MatchmakingType GetMatchmakingType(MatchType matchType, OpponentType opponentType);

RewardCause ToRewardCause(TutorialStep tutorialStep);
HintCollections ToHintCollection(TutorialStep tutorialStep);

// A 64-bit Android ARM client.
bool SupportsAndroid64(ClientType clientType);

// skinId x 10 + animal type - 1.
std::int32_t GetPortraitId(std::int32_t skinId, AnimalType animalType);
void GetPortraitIndices(std::int32_t portraitId, std::int32_t& skinId, AnimalType& animalType);

} // namespace Vexlings::Models::Extensions::ExtensionMethods
