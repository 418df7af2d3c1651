/*
 * Compares, prints and describes a player's live status; the comparison tells whether two updates
 * say the same thing, whoever and whenever they are about.
 */
#include "models/player/PlayerStatusUpdate.h"

#include "base/text/Format.h"
#include "models/extensions/VersionHelpers.h"
#include "models/json/TypeDescriptor.h"

namespace Vexlings::Models {

bool PlayerStatusUpdate::IsEquivalentTo(const PlayerStatusUpdate* update) const {
    if (update == nullptr) return false;
    // Comparing the optional match ids covers the empty case: none equals none, and none differs
    // from any id, even 0.
    return Status == update->Status && Availability == update->Availability &&
           AreVocalMessagesEnabled == update->AreVocalMessagesEnabled && InstalledVersion == update->InstalledVersion &&
           MatchId == update->MatchId;
}

std::string PlayerStatusUpdate::ToString() const {
    // Brings its own leading comma, so the text reads correctly without a match. Player 7 in match
    // 12 gives "player id: 7, match ID: 12, client v..."; without a match, "player id: 7, client
    // v...".
    const std::string match = MatchId ? vx::Format(", match ID: {0}", *MatchId) : std::string();
    return vx::Format("status: {0}, player id: {1}{2}, client v{3}, vocal messages {4} ({5})", Status, PlayerId, match,
                      Extensions::ExtensionMethods::GetVersionString(InstalledVersion),
                      AreVocalMessagesEnabled ? "enabled" : "disabled", LastStatusUpdateUtc.ToString("T"));
}

// Built once, on the first call; later calls return the same object.
const TypeDescriptor& PlayerStatusUpdate::Describe() {
    using U = PlayerStatusUpdate;
    static const TypeDescriptor descriptor = TypeDescriptor::For<U>("PlayerStatusUpdate")
                                                 .Field("PlayerId", &U::PlayerId)
                                                 .Field("Status", &U::Status)
                                                 .Field("Availability", &U::Availability)
                                                 .Field("MatchId", &U::MatchId)
                                                 .Field("LastStatusUpdateUtc", &U::LastStatusUpdateUtc)
                                                 .Field("InstalledVersion", &U::InstalledVersion)
                                                 .Field("AreVocalMessagesEnabled", &U::AreVocalMessagesEnabled)
                                                 .Build();
    return descriptor;
}

} // namespace Vexlings::Models
