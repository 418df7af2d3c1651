/*
 * Builds the analytics record of an item movement; the constructor taking an enumeration value
 * passes its name to the text one, so both shorten ranked-season causes alike.
 */
#include "utils/settings/ItemTransactionDetails.h"

#include <string_view>
#include <utility>

namespace Vexlings::Game::Utils {

namespace {

constexpr std::string_view RankedSeasonCompleted = "RankedSeasonCompleted";

} // namespace

ItemTransactionDetails::ItemTransactionDetails(Models::RewardCause cause, float quantity, Models::RewardType itemType,
                                               std::string id, std::optional<vx::Guid> transactionId)
    : ItemTransactionDetails(ToString(cause), quantity, itemType, std::move(id), transactionId) {}

// Only the start of the text is compared: "RankedSeasonCompletedX" is stored as
// "RankedSeasonCompleted", while a cause without that prefix is kept whole.
ItemTransactionDetails::ItemTransactionDetails(std::string cause, float quantity, Models::RewardType itemType,
                                               std::string id, std::optional<vx::Guid> transactionId)
    : Cause(cause.starts_with(RankedSeasonCompleted) ? std::string(RankedSeasonCompleted) : std::move(cause)),
      Quantity(quantity),
      ItemType(itemType),
      Id(std::move(id)) {
    // Without an identifier the field stays nullopt rather than becoming an empty text.
    if (transactionId) TransactionId = transactionId->ToString();
}

} // namespace Vexlings::Game::Utils
