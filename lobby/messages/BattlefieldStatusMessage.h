#pragma once
// The synchronisation snapshot of a battle as the server forwards it from the other device: digests
// of the blocks' positions, rotations and hit points, the six weapon cool-downs, the last random
// number, the turn, the player in turn, the damage total and the physics time. Compared with the
// local snapshot, it tells in which aspects the two simulations differ.

#include "lobby/messages/RunningMatchRelatedMessage.h"
#include "models/match/BattlefieldAspect.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace Vexlings::Game::Battlefield::Core {
class BattlefieldStatus;
}

namespace Vexlings::Models::Proxy::BinaryMessages {

class BattlefieldStatusMessage : public RunningMatchRelatedMessage {
public:
    // Six zero cool-down bytes, no digests.
    BattlefieldStatusMessage() : RunningMatchRelatedMessage(BinaryMessageType::BattlefieldStatus) {}
    // The message of a battle's snapshot (made where the snapshot is, in the battle): the digests of
    // its elements' positions, rotations and hit points, its other fields copied.
    // ArgumentNullException "battlefield" for none.
    explicit BattlefieldStatusMessage(const Game::Battlefield::Core::BattlefieldStatus* battlefield);

    // Base64 SHA-256 digests of the texts of the numbers; absent until set.
    std::optional<std::string> Positions;
    std::optional<std::string> Rotations;
    std::optional<std::string> HitPoints;
    std::array<std::uint8_t, 6> WeaponsCooldownTime{};
    float LastRandom = 0.0f;
    std::int32_t CurrentTurn = 0;
    std::int32_t PlayerIdInTurn = 0;
    double TotalDamage = 0.0;
    std::int32_t PhysicsTime = 0;

    void Serialize(BinaryWriter& writer) const override;
    void Deserialize(BinaryReader& reader) override;
    // "{type}".
    std::string ToString() const override;

    // The aspects in which `other` (the remote snapshot) differs from this one (the local): none at
    // all for another turn; each difference of weapons, random number, player in turn, damage and
    // physics time is also logged as a warning.
    Models::BattlefieldAspect Compare(const BattlefieldStatusMessage& other) const;
};

} // namespace Vexlings::Models::Proxy::BinaryMessages
