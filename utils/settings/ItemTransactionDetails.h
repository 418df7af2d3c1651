#pragma once
// An item or currency gained or spent, as the analytics events describe it.

#include <optional>
#include <string>

#include "base/types/Guid.h"
#include "models/economy/RewardCause.h"
#include "models/economy/RewardType.h"

namespace Vexlings::Game::Utils {

struct ItemTransactionDetails {
    std::string Cause;
    float Quantity = 0.0f;
    Models::RewardType ItemType = Models::RewardType::Experience;
    std::string Id;
    // The standard text form of the transaction's identifier, or none.
    std::optional<std::string> TransactionId;

    // The cause by the name of its value.
    ItemTransactionDetails(Models::RewardCause cause, float quantity, Models::RewardType itemType, std::string id,
                           std::optional<vx::Guid> transactionId = std::nullopt);
    // A ranked-season cause is kept without its league ("RankedSeasonCompleted"), so that every
    // season end counts as one cause.
    ItemTransactionDetails(std::string cause, float quantity, Models::RewardType itemType, std::string id,
                           std::optional<vx::Guid> transactionId = std::nullopt);

    friend bool operator==(const ItemTransactionDetails&, const ItemTransactionDetails&) = default;
};

} // namespace Vexlings::Game::Utils
