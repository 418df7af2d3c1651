/*
 * Holds the fortress rules: value limits, ownership checks and the price of the next design or
 * purchase slot. The price methods turn the number of slots owned into a step of a four-entry
 * table whose last entry repeats for larger counts. The overloads without a parameter read that
 * number from the logged-in player and pass it on, so the pricing rule itself stays in the
 * overloads that take a count.
 */
#include "models/fortress/Fortress.h"

#include <algorithm>
#include <array>

#include "runtime/LoggedInPlayer.h"
#include "base/errors/Exception.h"
#include "models/player/PlayerFull.h"
#include "models/json/TypeDescriptor.h"

namespace Vexlings::Models {

namespace {

// Absent coins are passed on as an absent amount, not as zero, which marks a step that has a gem
// price only.
Currency Price(std::optional<std::int32_t> coins, std::int32_t gems) {
    return Currency(coins ? std::optional<vx::Decimal>(vx::Decimal(*coins)) : std::nullopt, vx::Decimal(gems));
}

// Indexed by the design slots owned beyond the free ones. GetDesignSlotPrice relies on exactly
// four entries, as it caps the index at 3.
const std::array<Currency, 4>& DesignSlotCosts() {
    static const std::array<Currency, 4> costs = {Price(1000, 10), Price(5000, 50), Price(10000, 100), Price(std::nullopt, 100)};
    return costs;
}

// Indexed by the packs already bought. From the second pack on there is no coin price.
const std::array<Currency, 4>& PurchaseSlotCosts() {
    static const std::array<Currency, 4> costs = {Price(10000, 50), Price(std::nullopt, 100), Price(std::nullopt, 150),
                                                  Price(std::nullopt, 200)};
    return costs;
}

} // namespace

// The Stronghold limit equals FORTRESS_MAX_VALUE_LIMIT, so the two must change together. Invalid
// and All have no entry.
const std::map<FortressCategory, std::int32_t> Fortress::FORTRESS_CATEGORY_LIMITS = {
    {FortressCategory::Blockhouse, 6000}, {FortressCategory::Keep, 10000}, {FortressCategory::Stronghold, 15000}};

// Keys are single categories, so a combined value must first be reduced to its highest one: All
// gives Stronghold, thus 2000.
const std::map<FortressCategory, std::int32_t> Fortress::JUNK_POINTS_MALUS_TO_PLAY_FIRST = {
    {FortressCategory::Blockhouse, 3000}, {FortressCategory::Keep, 2500}, {FortressCategory::Stronghold, 2000}};

bool Fortress::IsValidated() const noexcept {
    // Both halves are needed: a newly made Fortress already carries CorrectlyValidated as its
    // default, and only the Invalid category keeps it from passing. The equality also means that a
    // single refusal flag is enough to fail.
    return Category != FortressCategory::Invalid &&
           ServerSideValidation == FortressServerSideValidationOutcome::CorrectlyValidated;
}

bool Fortress::IsCreatedByLoggedInUser() const {
    const auto player = Game::Utils::LoggedInPlayer::Get();
    // The tests run left to right, so neither a missing player nor an absent owner is
    // dereferenced; both give false.
    return player != nullptr && OwnerId && *OwnerId == player->Id();
}

bool Fortress::IsOwnedBy(const PlayerFull* player) const {
    if (player == nullptr) throw vx::ArgumentNullException("player");
    // The creator is accepted before the bought list is searched, so a player's own design needs
    // no entry there.
    if (OwnerId && *OwnerId == player->Id()) return true;
    const auto& bought = player->UnlockedFortressesIds;
    return std::find(bought.begin(), bought.end(), Id()) != bought.end();
}

Currency Fortress::GetDesignSlotPrice(std::int32_t totalFortressSlotsOwned) {
    if (totalFortressSlotsOwned < FREE_FORTRESS_DESIGN_SLOTS)
        throw vx::ArgumentOutOfRangeException("totalFortressSlotsOwned", "Every player owns the free design slots");
    // With 2 free slots, owning 2 gives index 0 (1000 coins or 10 gems), 3 gives 1, 4 gives 2, and
    // 5 or more stay at 3 (100 gems only). The check above keeps the index from going negative.
    const std::int32_t index = std::min(totalFortressSlotsOwned - FREE_FORTRESS_DESIGN_SLOTS, 3);
    return DesignSlotCosts()[static_cast<std::size_t>(index)];
}

namespace {

// Turns a missing log-in into an exception, so both callers can dereference the result directly.
std::shared_ptr<PlayerFull> LoggedInPlayerForSlots() {
    auto player = Game::Utils::LoggedInPlayer::Get();
    if (player == nullptr) throw vx::InvalidOperationException("Slot prices need a logged-in player");
    return player;
}

} // namespace

Currency Fortress::GetDesignSlotPrice() {
    return GetDesignSlotPrice(LoggedInPlayerForSlots()->TotalFortressDesignSlotsOwned);
}

std::pair<Currency, std::int32_t> Fortress::GetPurchaseSlotPrice() {
    return GetPurchaseSlotPrice(LoggedInPlayerForSlots()->TotalFortressPurchaseSlotsOwned);
}

std::pair<Currency, std::int32_t> Fortress::GetPurchaseSlotPrice(std::int32_t totalFortressSlotsOwned) {
    if (totalFortressSlotsOwned < 0)
        throw vx::ArgumentOutOfRangeException("totalFortressSlotsOwned", "A slot count cannot be negative");
    // Counts below the free slots price the first pack too (truncation toward zero alone would
    // give -1 for none).
    const std::int32_t index = std::clamp(
        (totalFortressSlotsOwned - FREE_FORTRESS_UNLOCK_SLOTS) / FORTRESS_UNLOCK_SLOT_PACK_COUNT, 0, 3);
    return {PurchaseSlotCosts()[static_cast<std::size_t>(index)], FORTRESS_UNLOCK_SLOT_PACK_COUNT};
}

const TypeDescriptor& Fortress::Describe() {
    using F = Fortress;
    // The static rules and limits are not registered; just the per-fortress fields are, after
    // those of the base entity.
    static const TypeDescriptor descriptor = TypeDescriptor::For<F>("Fortress")
                                                 .Base<PurchasableVersionedVexlingsEntity>()
                                                 .Field("MarketplacePriceId", &F::MarketplacePriceId)
                                                 .Field("RestrictedToRaceId", &F::RestrictedToRaceId)
                                                 .Field("SellerName", &F::SellerName)
                                                 .Field("OwnerId", &F::OwnerId)
                                                 .Field("Value", &F::Value)
                                                 .Field("IsPubliclyAvailableFortress", &F::IsPubliclyAvailableFortress)
                                                 .Field("TotalDurability", &F::TotalDurability)
                                                 .Field("AverageFireResistance", &F::AverageFireResistance)
                                                 .Field("AverageElectricResistance", &F::AverageElectricResistance)
                                                 .Field("AverageExplosionResistance", &F::AverageExplosionResistance)
                                                 .Field("Category", &F::Category)
                                                 .Field("ServerSideValidation", &F::ServerSideValidation)
                                                 .Field("Status", &F::Status)
                                                 .Field("Ratings", &F::Ratings)
                                                 .Field("OvercrowdedRatio", &F::OvercrowdedRatio)
                                                 .Build();
    return descriptor;
}

} // namespace Vexlings::Models
