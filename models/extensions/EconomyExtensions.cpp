/*
 * Holds the economy and match rules that work on enums and entities: crate tables, boosts,
 * purchase kinds, fortress permissions, rule merging and match type conversion. Purchase kinds
 * come from the C++ type name of an entity, and both the pricing test and the purchase request
 * build on that lookup. The functions keep no state beyond constant tables; MergeWith can change
 * the rule set it is given. Most conversions throw for a value they do not know, while a few
 * return a neutral result.
 */
#include "models/extensions/EconomyExtensions.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "base/errors/Exception.h"
#include "base/text/Format.h"
#include "base/types/TypeName.h"
#include "models/economy/GenericPurchase.h"
#include "runtime/ValueHelpers.h"
#include "models/fortress/Fortress.h"
#include "models/IPurchasable.h"
#include "models/staticdata/Skin.h"
#include "models/VexlingsEntity.h"

namespace Vexlings::Models::Extensions::ExtensionMethods {

namespace {

// The purchase kinds for which both IsProgressivelyPriced overloads answer true.
constexpr std::array<PurchasableEntityType, 4> kProgressivelyPriced = {
    PurchasableEntityType::Race, PurchasableEntityType::Weapon, PurchasableEntityType::ColorSet,
    PurchasableEntityType::Banner};

bool IsProgressive(PurchasableEntityType type) {
    return std::find(kProgressivelyPriced.begin(), kProgressivelyPriced.end(), type) != kProgressivelyPriced.end();
}

bool IsOneOf(FortressSaleStatus status, std::initializer_list<FortressSaleStatus> statuses) {
    return std::find(statuses.begin(), statuses.end(), status) != statuses.end();
}

} // namespace

// Each of the five crate kinds has an entry here and in CrateValues; a new kind needs one in both,
// and a name in GetName.
const std::map<CrateType, std::int32_t>& CrateUnlockAmounts() {
    static const std::map<CrateType, std::int32_t> amounts = {{CrateType::Wood, 1},
                                                              {CrateType::Iron, 3},
                                                              {CrateType::Bronze, 10},
                                                              {CrateType::Silver, 25},
                                                              {CrateType::Gold, 50}};
    return amounts;
}

const std::map<CrateType, std::int32_t>& CrateValues() {
    static const std::map<CrateType, std::int32_t> values = {{CrateType::Wood, 70},
                                                             {CrateType::Iron, 140},
                                                             {CrateType::Bronze, 280},
                                                             {CrateType::Silver, 400},
                                                             {CrateType::Gold, 750}};
    return values;
}

std::string GetName(CrateType crateType) {
    switch (crateType) {
    case CrateType::Wood: return "Wooden Crate";
    case CrateType::Iron: return "Iron Case";
    case CrateType::Bronze: return "Bronze Strongbox";
    case CrateType::Silver: return "Silver Chest";
    case CrateType::Gold: return "Golden Treasure";
    }
    // Reached only by a number outside the enum's names, for example one cast from foreign data.
    throw vx::NotSupportedException(vx::Format("Crate type {0} does not have a name", crateType));
}

RewardCause GetRewardCauseForOpening(CrateType crateType) {
    // Without this limit, a number past Gold would land on LevelGained or a later cause.
    if (vx::ToUnderlying(crateType) > vx::ToUnderlying(CrateType::Gold))
        throw vx::NotSupportedException(vx::Format("Crate type {0} does not have a reward cause for opening", crateType));
    // Both enums list the crates in the same order: Bronze is two after Wood, so the result is two
    // after WoodCrateUnlocked, which is BronzeCrateUnlocked.
    return static_cast<RewardCause>(vx::ToUnderlying(crateType) + vx::ToUnderlying(RewardCause::WoodCrateUnlocked));
}

float GetCoinMultiplier(CoinBoost boost) {
    switch (boost) {
    case CoinBoost::Single: return 0.5f;
    case CoinBoost::Double: return 1.0f;
    case CoinBoost::Triple: return 2.0f;
    // NotAvailable, ManualAds and NotUsedYet add nothing.
    default: return 0.0f;
    }
}

std::int32_t GetBonusKeys(CoinBoost boost) {
    switch (boost) {
    case CoinBoost::Double: return 1;
    case CoinBoost::Triple: return 2;
    // Single also ends here: it raises the coins but brings no keys.
    default: return 0;
    }
}

// Finds the kind by matching the type's short name to an enum name, so renaming an entity class or
// an enum member breaks the link.
PurchasableEntityType GetPurchaseableType(const std::type_info& entityType) {
    std::string name = vx::ShortTypeName(entityType);
    // Anything from the first underscore on is dropped, so a type named Skin_Example would count
    // as Skin.
    if (const auto underscore = name.find('_'); underscore != std::string::npos) name.resize(underscore);
    // FortressFull has no enum member of its own and is bought as a Fortress.
    if (name == "FortressFull") name = "Fortress";
    return vx::ParseEnum<PurchasableEntityType>(name, false);
}

PurchasableEntityType GetPurchaseableType(const IPurchasableBase& entity) {
    // A GenericPurchase carries its kind as data, and its class name matches no enum member, so it
    // must be caught before the lookup by name.
    if (const auto* generic = dynamic_cast<const GenericPurchase*>(&entity)) return generic->PurcheasableType();
    return GetPurchaseableType(typeid(entity));
}

bool IsProgressivelyPriced(const std::type_info* itemType) {
    if (itemType == nullptr) return false;
    // A type that is no kind of purchase is a caller's mistake, so it fails like the kind lookup does
    // rather than passing as "not progressive" and hiding the wrong type.
    return IsProgressive(GetPurchaseableType(*itemType));
}

bool IsProgressivelyPriced(const IPurchasableBase* item) {
    // No item counts as not progressive; otherwise the object's runtime type decides, or its
    // stored kind for a GenericPurchase.
    if (item == nullptr) return false;
    return IsProgressive(GetPurchaseableType(*item));
}

// Gives the quoted name followed by the type in lower case: a Weapon named Bow becomes 'Bow'
// weapon. Skins show their DisplayedName, and an entity without a name gets empty quotes.
std::string GetPurchaseableName(const VexlingsEntity* entity) {
    if (entity == nullptr) throw vx::ArgumentNullException("entity");
    std::string shown;
    if (const auto* skin = dynamic_cast<const Skin*>(entity)) shown = skin->DisplayedName;
    else shown = entity->Name().value_or(std::string());
    std::string typeName = vx::ShortTypeName(typeid(*entity));
    // The parameter is unsigned char because tolower is undefined for negative values, which a
    // plain char may hold.
    std::transform(typeName.begin(), typeName.end(), typeName.begin(), [](unsigned char c) { return std::tolower(c); });
    return vx::Format("'{0}' {1}", shown, typeName);
}

// The amount is recorded as given and not compared with the item's price; affordability is left to
// the caller.
Purchase GetPurchaseableDetails(const IPurchasable* item, Currency paidAmount) {
    if (item == nullptr) throw vx::ArgumentNullException("item");
    Purchase purchase;
    purchase.ItemId = item->Id();
    purchase.PaidAmount = paidAmount;
    purchase.Type = GetPurchaseableType(*item);
    return purchase;
}

bool CanBeUsedIngame(FortressSaleStatus status, bool isTheOwner) {
    using S = FortressSaleStatus;
    // The owner is refused only for the listed statuses, others are admitted only for the listed
    // ones. A NotSold fortress is therefore usable by its owner alone, and a new status would be
    // open to owners and closed to others until listed.
    if (isTheOwner) return !IsOneOf(status, {S::Revoked, S::SystemInitiatedReview});
    return IsOneOf(status, {S::OnSale, S::NoMoreOnSale, S::CategoryChanged});
}

bool CanBeModified(const Fortress* fortress) {
    if (fortress == nullptr || !fortress->IsCreatedByLoggedInUser()) return false;
    // The outcome of validation can override the status: a fortress OnSale is normally locked, but
    // its creator may still change it while it is not CorrectlyValidated.
    return CanBeModified(fortress->Status) ||
           fortress->ServerSideValidation != FortressServerSideValidationOutcome::CorrectlyValidated;
}

bool CanBeModified(FortressSaleStatus saleStatus) {
    using S = FortressSaleStatus;
    return IsOneOf(saleStatus, {S::CreatorInitiatedReview, S::SystemInitiatedReview, S::NotSold, S::NoMoreOnSale,
                                S::CategoryChanged});
}

bool CanBePutOnSale(FortressSaleStatus status) {
    using S = FortressSaleStatus;
    // CategoryChanged is missing here although CanBeModified accepts it, so the two lists are not
    // interchangeable.
    return IsOneOf(status, {S::NotSold, S::NoMoreOnSale, S::CreatorInitiatedReview, S::SystemInitiatedReview});
}

FortressCategory CalculateFortressCategory(float fortressValue) {
    const auto& limits = Fortress::FORTRESS_CATEGORY_LIMITS;
    // The limits are tested from the highest down, and each is inclusive: a value equal to the
    // Keep limit is still a Keep, and only a value above the Stronghold limit is Invalid.
    if (fortressValue > static_cast<float>(limits.at(FortressCategory::Stronghold))) return FortressCategory::Invalid;
    if (fortressValue > static_cast<float>(limits.at(FortressCategory::Keep))) return FortressCategory::Stronghold;
    if (fortressValue > static_cast<float>(limits.at(FortressCategory::Blockhouse))) return FortressCategory::Keep;
    return FortressCategory::Blockhouse;
}

// Combines two values of the same rule; the rule decides how.
std::int32_t Merge(RuleModifiers rule, std::int32_t baseValue, std::int32_t additionalValue) {
    switch (rule) {
    case RuleModifiers::AllowedFortresses:
    // These values are bit sets, and only bits set in both survive within the low byte: 6 (110)
    // and 3 (011) give 2 (010).
    case RuleModifiers::RandomPicks: return (baseValue & additionalValue) & 0xFF;
    case RuleModifiers::AngerMultiplier:
    case RuleModifiers::AlteredXpRewards:
    // These values add up, so 5 and 3 give 8 and a negative addition lowers the result.
    case RuleModifiers::AlteredCoinRewards: return baseValue + additionalValue;
    // Two values for DraftPicks cancel to 0, whatever they were; a value present on one side only
    // never gets here through the collection merge.
    case RuleModifiers::DraftPicks: return 0;
    default: throw ThrowNotSupportedException(rule);
    }
}

std::int32_t MergeWith(const std::pair<const RuleModifiers, std::int32_t>& rule, std::int32_t additionalValue) {
    return Merge(rule.first, rule.second, additionalValue);
}

// Merges the additions into the first set rule by rule and returns the result. A missing first set
// throws, while missing or empty additions leave it as it is.
std::shared_ptr<RuleSet> MergeWith(std::shared_ptr<RuleSet> firstCollection, const RuleSet* additions,
                                   bool createNewDestinationCollection) {
    if (!firstCollection) throw vx::ArgumentNullException("firstCollection");
    // Without a new destination, the caller's own set is changed and returned, visible to everyone
    // who shares it. Ask for a copy when the set is shared or must stay unchanged.
    std::shared_ptr<RuleSet> destination =
        createNewDestinationCollection ? std::make_shared<RuleSet>(*firstCollection) : std::move(firstCollection);
    if (additions == nullptr || additions->empty()) return destination;
    for (const auto& [rule, value] : *additions) {
        auto found = destination->find(rule);
        // Merge runs only for a rule present on both sides; a rule new to the destination is
        // copied unchanged.
        if (found != destination->end()) found->second = Merge(rule, found->second, value);
        else destination->emplace(rule, value);
    }
    return destination;
}

OpponentType GetOpponentType(MatchmakingType matchmakingType) {
    // Flags are tested in order, so Ranked wins if several opponent flags are set. A value with
    // none of the three gives Invalid instead of throwing, unlike GetMatchType.
    if (vx::HasFlag(matchmakingType, MatchmakingType::Ranked)) return OpponentType::RankedOpponent;
    if (vx::HasFlag(matchmakingType, MatchmakingType::Arena)) return OpponentType::RandomOnlineOpponent;
    if (vx::HasFlag(matchmakingType, MatchmakingType::Invitation)) return OpponentType::FriendUponInvite;
    return OpponentType::Invalid;
}

MatchType GetMatchType(MatchmakingType matchmakingType) {
    if (vx::HasFlag(matchmakingType, MatchmakingType::Brawl)) return MatchType::Brawl;
    if (vx::HasFlag(matchmakingType, MatchmakingType::Skirmish)) return MatchType::Skirmish;
    if (vx::HasFlag(matchmakingType, MatchmakingType::Battle)) return MatchType::Battle;
    if (vx::HasFlag(matchmakingType, MatchmakingType::Warfare)) return MatchType::Warfare;
    throw ThrowNotSupportedException(matchmakingType);
}

// Joins one match flag and one opponent flag, the reverse of GetMatchType and GetOpponentType.
MatchmakingType GetMatchmakingType(MatchType matchType, OpponentType opponentType) {
    MatchmakingType matchPart{};
    switch (matchType) {
    case MatchType::Brawl: matchPart = MatchmakingType::Brawl; break;
    case MatchType::Skirmish: matchPart = MatchmakingType::Skirmish; break;
    case MatchType::Battle: matchPart = MatchmakingType::Battle; break;
    case MatchType::Warfare: matchPart = MatchmakingType::Warfare; break;
    default: throw ThrowNotSupportedException(matchType);
    }
    MatchmakingType opponentPart{};
    switch (opponentType) {
    case OpponentType::FriendUponInvite: opponentPart = MatchmakingType::Invitation; break;
    case OpponentType::RandomOnlineOpponent:
    // Bots share the Arena flag with random players, so converting back gives RandomOnlineOpponent
    // and the difference is lost.
    case OpponentType::RandomOnlineBot: opponentPart = MatchmakingType::Arena; break;
    case OpponentType::RankedOpponent: opponentPart = MatchmakingType::Ranked; break;
    default: throw ThrowNotSupportedException(opponentType);
    }
    // Skirmish against a RankedOpponent gives Skirmish | Ranked.
    return matchPart | opponentPart;
}

// Only the two steps that complete a tutorial match have a cause; another step throws, so callers
// must filter first. ToHintCollection accepts the same two.
RewardCause ToRewardCause(TutorialStep tutorialStep) {
    switch (tutorialStep) {
    case TutorialStep::FirstStep: return RewardCause::TutorialFirstStepCompleted;
    case TutorialStep::SecondStep: return RewardCause::TutorialSecondStepCompleted;
    default: throw ThrowNotSupportedException(tutorialStep);
    }
}

HintCollections ToHintCollection(TutorialStep tutorialStep) {
    switch (tutorialStep) {
    case TutorialStep::FirstStep: return HintCollections::TutorialFirstMatch;
    case TutorialStep::SecondStep: return HintCollections::TutorialSecondMatch;
    default: throw ThrowNotSupportedException(tutorialStep);
    }
}

// One of the three flags is enough, so combined client types are accepted too.
bool SupportsAndroid64(ClientType clientType) {
    return vx::HasFlag(clientType, ClientType::Android_Arm_64) || vx::HasFlag(clientType, ClientType::Android_Arm_Exynos) ||
           vx::HasFlag(clientType, ClientType::Android_Arm_OS9);
}

std::int32_t GetPortraitId(std::int32_t skinId, AnimalType animalType) {
    // Skin 12 with animal number 3 gives 12 * 10 + 3 - 1 = 122. The animal number must be 1 to 10,
    // or it spills into the skin's digits.
    return skinId * 10 + static_cast<std::int32_t>(animalType) - 1;
}

// Undoes GetPortraitId: 122 / 10 gives skin 12, and 122 % 10 + 1 gives animal number 3. The factor
// 10 and the offset 1 must change in both functions together.
void GetPortraitIndices(std::int32_t portraitId, std::int32_t& skinId, AnimalType& animalType) {
    skinId = portraitId / 10;
    animalType = static_cast<AnimalType>(portraitId % 10 + 1);
}

} // namespace Vexlings::Models::Extensions::ExtensionMethods
