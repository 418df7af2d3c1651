#pragma once
// A match to start: found by the match making, resumed, or made on the device (a local match, a
// resume from a notification or the friends screen). Only one match at a time: it can be handled
// only while no other is set up, and only a resumed one waits for that.

#include "lobby/codec/ILobbyProcessingCompatibilityChecker.h"
#include "lobby/codec/IMatchRelatedMessage.h"
#include "lobby/codec/IBinaryMessage.h"

#include <cstdint>

namespace Vexlings::Models::Proxy::BinaryMessages {

class MatchCreationMessage final : public virtual IBinaryMessage,
                                   public virtual IMatchRelatedMessage,
                                   public ILobbyProcessingCompatibilityChecker {
public:
    explicit MatchCreationMessage(BinaryMessageType type) : _type(type) {}
    MatchCreationMessage(BinaryMessageType type, std::int32_t matchId, std::int32_t opponentId,
                         std::int32_t firstMatchOfTheStreak)
        : _type(type), _matchId(matchId), OpponentId(opponentId), FirstMatchOfTheStreak(firstMatchOfTheStreak) {}

    BinaryMessageType MessageType() const override { return _type; }
    std::int32_t MatchId() const override { return _matchId; }
    void Serialize(BinaryWriter& writer) const override;
    void Deserialize(BinaryReader& reader) override;
    // "{type} (Match id: {0}, opponent id {1}, first of the streak {2})".
    std::string ToString() const override;

    // True when a new match may start; otherwise "Cannot start a new match right now".
    bool CanBeProcessedNow(std::string& errorMessage) const override;
    // A resumed match waits until the current one is over; a found one does not.
    bool CanIncompatibleProcessingBePostponed() const override { return _type == BinaryMessageType::MatchResumed; }
    bool IgnoreConcurrentMessages() const override { return false; }

private:
    BinaryMessageType _type;
    std::int32_t _matchId = 0;

public:
    std::int32_t OpponentId = 0;
    // The first match of the current streak of rematches.
    std::int32_t FirstMatchOfTheStreak = 0;
};

} // namespace Vexlings::Models::Proxy::BinaryMessages
