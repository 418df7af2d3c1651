#pragma once
// The summary of a fortress design: owner, value, category, the server's validation verdict, sale
// status, ratings and resistance averages; enough for lists, the bazaar and match set-up. Also
// the fortress rules: slot prices and value limits.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "models/economy/Currency.h"
#include "models/fortress/FortressCategory.h"
#include "models/fortress/FortressRatings.h"
#include "models/fortress/FortressSaleStatus.h"
#include "models/fortress/FortressServerSideValidationOutcome.h"
#include "models/IFavoritable.h"
#include "models/PurchasableVersionedVexlingsEntity.h"

namespace Vexlings::Models {

class Fortress : public PurchasableVersionedVexlingsEntity, public IFavoritable {
public:
    // Design slots every player has.
    static constexpr std::uint8_t FREE_FORTRESS_DESIGN_SLOTS = 2;
    // Fortress purchase slots every player has.
    static constexpr std::uint8_t FREE_FORTRESS_UNLOCK_SLOTS = 4;
    // Purchase slots bought at once.
    static constexpr std::uint8_t FORTRESS_UNLOCK_SLOT_PACK_COUNT = 4;
    // The only characters besides letters and digits that fortress names accept.
    static constexpr std::string_view AllowedSymbolsInNames = " '-_.";
    // Highest value of each category.
    static const std::map<FortressCategory, std::int32_t> FORTRESS_CATEGORY_LIMITS;
    // Malus by the highest allowed category.
    static const std::map<FortressCategory, std::int32_t> JUNK_POINTS_MALUS_TO_PLAY_FIRST;
    // A design above it fails validation.
    static constexpr float FORTRESS_MAX_VALUE_LIMIT = 15000.0f;

    std::int32_t MarketplacePriceId = 0;
    std::optional<std::int32_t> RestrictedToRaceId;
    std::optional<std::string> SellerName;
    // The player who created it.
    std::optional<std::int32_t> OwnerId;
    float Value = 0;
    bool IsPubliclyAvailableFortress = false;
    // The blocks' hit points plus one hundredth of the joints'.
    float TotalDurability = 0;
    float AverageFireResistance = 0;
    float AverageElectricResistance = 0;
    float AverageExplosionResistance = 0;
    FortressCategory Category = FortressCategory::Invalid;
    FortressServerSideValidationOutcome ServerSideValidation = FortressServerSideValidationOutcome::CorrectlyValidated;
    FortressSaleStatus Status = FortressSaleStatus::NotSold;
    std::shared_ptr<FortressRatings> Ratings;
    // How crowded the design is; an input of its value.
    float OvercrowdedRatio = 0;

    Fortress() = default;

    std::int32_t Id() const override { return PurchasableVersionedVexlingsEntity::Id(); }

    // A category is set and the server found nothing wrong.
    bool IsValidated() const noexcept;
    // A player is logged in and created this fortress.
    bool IsCreatedByLoggedInUser() const;
    // The player created it or bought it. ArgumentNullException for no player.
    bool IsOwnedBy(const PlayerFull* player) const override;

    // The price of the next design slot for a player who owns that many (at least the free ones);
    // ArgumentOutOfRangeException below them.
    static Currency GetDesignSlotPrice(std::int32_t totalFortressSlotsOwned);
    // For the logged-in player's design slots; InvalidOperationException before log-in.
    static Currency GetDesignSlotPrice();
    // The price of the next pack of purchase slots, and the pack's size; counts below the free
    // slots price the first pack. ArgumentOutOfRangeException for a negative count.
    static std::pair<Currency, std::int32_t> GetPurchaseSlotPrice(std::int32_t totalFortressSlotsOwned);
    // For the logged-in player's purchase slots; InvalidOperationException before log-in.
    static std::pair<Currency, std::int32_t> GetPurchaseSlotPrice();

    static const TypeDescriptor& Describe();
};

} // namespace Vexlings::Models
