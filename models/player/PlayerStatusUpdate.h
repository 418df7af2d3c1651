#pragma once
// One live status of a player: presence, availability, match, installed version and whether vocal
// messages are on, stamped with its UTC time. Received from the server or made on the device.

#include <cstdint>
#include <optional>
#include <string>

#include "base/time/DateTime.h"
#include "models/player/ClientAvailability.h"
#include "models/player/PlayerStatus.h"

namespace Vexlings::Models {

class TypeDescriptor;

class PlayerStatusUpdate {
public:
    std::int32_t PlayerId = 0;
    PlayerStatus Status = PlayerStatus::Menu;
    ClientAvailability Availability = ClientAvailability::NoIssues;
    std::optional<std::int32_t> MatchId;
    // The moment of the status.
    vx::DateTime LastStatusUpdateUtc;
    // The player's game version in its numeric form.
    std::int64_t InstalledVersion = 0;
    bool AreVocalMessagesEnabled = false;

    PlayerStatusUpdate() = default;

    // Same status, availability, vocal messages, installed version and match (both none, or both
    // the same); the player and the time are not compared. False for none.
    bool IsEquivalentTo(const PlayerStatusUpdate* update) const;

    // "status: {0}, player id: {1}{2}, client v{3}, vocal messages {4} ({5})".
    std::string ToString() const;

    static const TypeDescriptor& Describe();
};

} // namespace Vexlings::Models
