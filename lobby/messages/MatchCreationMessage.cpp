/*
 * Codes a match to start as three 32-bit values, in the order match, opponent, first match of the
 * streak, and asks MatchSetup whether a new match may start.
 */
#include "lobby/messages/MatchCreationMessage.h"

#include "lobby/MatchSetup.h"
#include "lobby/codec/BinaryReader.h"
#include "lobby/codec/BinaryWriter.h"

#include "base/text/Format.h"

namespace Vexlings::Models::Proxy::BinaryMessages {

void MatchCreationMessage::Serialize(BinaryWriter& writer) const {
    writer.Write(_matchId);
    writer.Write(OpponentId);
    writer.Write(FirstMatchOfTheStreak);
}

void MatchCreationMessage::Deserialize(BinaryReader& reader) {
    _matchId = reader.ReadInt32();
    OpponentId = reader.ReadInt32();
    FirstMatchOfTheStreak = reader.ReadInt32();
}

std::string MatchCreationMessage::ToString() const {
    return vx::Format("{0} (Match id: {1}, opponent id {2}, first of the streak {3})", _type, _matchId, OpponentId,
                      FirstMatchOfTheStreak);
}

bool MatchCreationMessage::CanBeProcessedNow(std::string& errorMessage) const {
    if (Game::ApiProxy::MatchSetup::CanStartNewMatch()) {
        // Clears the caller's string, so a reason left by an earlier refusal does not stay beside
        // a true result.
        errorMessage.clear();
        return true;
    }
    // The refusal is the same for each message type; whether it means waiting is answered by
    // CanIncompatibleProcessingBePostponed.
    errorMessage = "Cannot start a new match right now";
    return false;
}

} // namespace Vexlings::Models::Proxy::BinaryMessages
