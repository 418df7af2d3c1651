#pragma once
// The shared part of the three player inputs: the match, the turn, the server's action id, the next
// player, the bot flag and the sender's damage total, written in that order before each input's own
// fields. Inputs count only while the current match is being played.

#include "lobby/codec/IPlayerInput.h"
#include "lobby/messages/RunningMatchRelatedMessage.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Vexlings::Models::Proxy::BinaryMessages {

class PlayerInputMessage : public RunningMatchRelatedMessage, public IPlayerInput {
public:
    std::int32_t ActionId() const override { return _actionId; }
    void SetActionId(std::int32_t value) override { _actionId = value; }
    std::int16_t Turn() const override { return _turn; }
    void SetTurn(std::int16_t value) override { _turn = value; }
    bool IsBot() const override { return _isBot; }
    void SetIsBot(bool value) override { _isBot = value; }
    double PhysicsSyncCheck() const override { return _physicsSyncCheck; }
    void SetPhysicsSyncCheck(double value) override { _physicsSyncCheck = value; }
    std::optional<std::int32_t> NextPlayerInTurnId() const override { return _nextPlayerInTurnId; }
    void SetNextPlayerInTurnId(std::optional<std::int32_t> value) override { _nextPlayerInTurnId = value; }
    bool AvoidNotifyingServer() const override { return _avoidNotifyingServer; }
    void SetAvoidNotifyingServer(bool value) override { _avoidNotifyingServer = value; }

    // Same type, turn and match; the same damage total unless either is 0; the same bot flag; the
    // same next player unless either has none; and the same fields of the input's own kind.
    bool IsSameMessage(const IPlayerInput* other) const override;
    void Serialize(BinaryWriter& writer) const override;
    void Deserialize(BinaryReader& reader) override;
    // "{type} (Id: .., MatchId: .., Turn: .., {details}, Next player ID: .., SyncCheck: ..)".
    std::string ToString() const override;
    std::span<const Game::ApiProxy::MatchSetupStatus> CompatibleStatuses() const override;

protected:
    PlayerInputMessage(BinaryMessageType type, std::int32_t matchId, std::int16_t turn)
        : RunningMatchRelatedMessage(type, matchId), _turn(turn) {}

    // The fields of the input's own kind.
    virtual bool AreSpecificFieldsEqual(const IPlayerInput& other) const = 0;
    virtual std::string AdditionalToStringDetails() const = 0;
    virtual void SerializeSpecificFields(BinaryWriter& /*writer*/) const {}
    virtual void DeserializeSpecificFields(BinaryReader& /*reader*/) {}

private:
    std::int16_t _turn = 0;
    std::int32_t _actionId = 0;
    std::optional<std::int32_t> _nextPlayerInTurnId;
    bool _isBot = false;
    double _physicsSyncCheck = 0.0;
    bool _avoidNotifyingServer = false;
};

} // namespace Vexlings::Models::Proxy::BinaryMessages
