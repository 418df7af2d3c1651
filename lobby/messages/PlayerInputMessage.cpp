/*
 * Holds the common codec, comparison and text of the player inputs. Each public method deals with
 * the shared fields and calls a hook for those of the concrete input. The flag for not notifying
 * the server stays local: it is neither written nor compared.
 */
#include "lobby/messages/PlayerInputMessage.h"

#include "lobby/codec/BinaryReader.h"
#include "lobby/codec/BinaryWriter.h"

#include "base/text/Format.h"

#include <array>

namespace Vexlings::Models::Proxy::BinaryMessages {

namespace {

constexpr std::array kPlaying{Game::ApiProxy::MatchSetupStatus::Playing};

} // namespace

// Action ids are not compared, so two copies that differ only there count as the same. Unknown
// values match anything, so equality does not carry over: checks 12.5 and 13.0 each match 0 but
// not each other.
bool PlayerInputMessage::IsSameMessage(const IPlayerInput* other) const {
    if (other == nullptr) return false;
    if (other->MessageType() != MessageType() || other->Turn() != Turn() || other->MatchId() != MatchId()) return false;
    // A check of 0 was never stamped: it matches anything.
    if (other->PhysicsSyncCheck() != PhysicsSyncCheck() && other->PhysicsSyncCheck() != 0.0 && PhysicsSyncCheck() != 0.0)
        return false;
    if (other->IsBot() != IsBot()) return false;
    if (other->NextPlayerInTurnId() && NextPlayerInTurnId() && *other->NextPlayerInTurnId() != *NextPlayerInTurnId())
        return false;
    // Reached only when the types are equal, so an override can count on the other input having
    // its own type.
    return AreSpecificFieldsEqual(*other);
}

void PlayerInputMessage::Serialize(BinaryWriter& writer) const {
    writer.Write(MatchId());
    writer.Write(_turn);
    writer.Write(_actionId);
    writer.WriteOptional(_nextPlayerInTurnId);
    writer.Write(_isBot);
    writer.Write(_physicsSyncCheck);
    SerializeSpecificFields(writer);
}

void PlayerInputMessage::Deserialize(BinaryReader& reader) {
    SetMatchId(reader.ReadInt32());
    _turn = reader.ReadInt16();
    _actionId = reader.ReadInt32();
    _nextPlayerInTurnId = reader.ReadOptionalInt32();
    _isBot = reader.ReadBoolean();
    _physicsSyncCheck = reader.ReadDouble();
    // Must come last, because the specific fields start where the shared ones end.
    DeserializeSpecificFields(reader);
}

std::string PlayerInputMessage::ToString() const {
    const std::string next = _nextPlayerInTurnId ? vx::Format("{0}", *_nextPlayerInTurnId) : std::string("unknown");
    return vx::Format("{0} (Id: {1}, MatchId: {2}, Turn: {3}, {4}, Next player ID: {5}, SyncCheck: {6}){7}",
                      MessageType(), _actionId, MatchId(), _turn, AdditionalToStringDetails(), next, _physicsSyncCheck,
                      _isBot ? " [bot issued]" : "");
}

std::span<const Game::ApiProxy::MatchSetupStatus> PlayerInputMessage::CompatibleStatuses() const { return kPlaying; }

} // namespace Vexlings::Models::Proxy::BinaryMessages
