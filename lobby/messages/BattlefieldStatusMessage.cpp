/*
 * Carries a battle snapshot over the wire and compares the local one with a remote one. Compare
 * collects a flag for each aspect that differs instead of stopping at the first, so one call gives
 * the whole picture. Digests, cool-downs and integers must match exactly, while the random number
 * and the damage total may differ by rounding.
 */
#include "lobby/messages/BattlefieldStatusMessage.h"

#include "lobby/codec/BinaryReader.h"
#include "lobby/codec/BinaryWriter.h"
#include "runtime/BattleHooks.h"

#include "base/text/Format.h"
#include "engine/core/Debug.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Vexlings::Models::Proxy::BinaryMessages {

namespace {

// Equal but for the rounding of the other device's arithmetic: closer than a millionth of the
// larger magnitude, or than a few of the smallest positive floats near zero.
bool Approximately(float a, float b) {
    // For 1000 and 1000.0005 the tolerance is about 0.001, so they count as equal; 1000.01 does
    // not. The floor near zero is needed because the comparison is strict: two zeros would
    // otherwise differ. A NaN on either side always counts as different.
    return std::fabs(b - a) <
           std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), std::numeric_limits<float>::denorm_min() * 8.0f);
}

} // namespace

void BattlefieldStatusMessage::Serialize(BinaryWriter& writer) const {
    writer.Write(MatchId());
    writer.Write(Positions);
    writer.Write(Rotations);
    writer.Write(HitPoints);
    writer.Write(std::span<const std::uint8_t>(WeaponsCooldownTime));
    writer.Write(LastRandom);
    writer.Write(CurrentTurn);
    writer.Write(PlayerIdInTurn);
    writer.Write(TotalDamage);
    writer.Write(PhysicsTime);
}

// Mirrors Serialize field by field, match id first; a field added to one must be added at the same
// place in the other.
void BattlefieldStatusMessage::Deserialize(BinaryReader& reader) {
    SetMatchId(reader.ReadInt32());
    Positions = reader.ReadString();
    Rotations = reader.ReadString();
    HitPoints = reader.ReadString();
    WeaponsCooldownTime = {};
    reader.ReadBytes(WeaponsCooldownTime);
    LastRandom = reader.ReadSingle();
    CurrentTurn = reader.ReadInt32();
    PlayerIdInTurn = reader.ReadInt32();
    TotalDamage = reader.ReadDouble();
    PhysicsTime = reader.ReadInt32();
}

std::string BattlefieldStatusMessage::ToString() const { return vx::Format("{0}", MessageType()); }

// A result of None means either that nothing differs or that the turns do, so callers cannot read
// it as proof of equal states.
Models::BattlefieldAspect BattlefieldStatusMessage::Compare(const BattlefieldStatusMessage& other) const {
    using Models::BattlefieldAspect;
    using Hooks = Game::Utils::BattleHooks;
    // Snapshots of different turns say nothing about each other.
    if (CurrentTurn != other.CurrentTurn) return BattlefieldAspect::None;
    BattlefieldAspect differences = BattlefieldAspect::None;
    // A digest shows that some element differs but not which one. Two absent digests are equal; an
    // absent and a present one differ.
    if (Positions != other.Positions) differences |= BattlefieldAspect::BlocksPositions;
    if (Rotations != other.Rotations) differences |= BattlefieldAspect::BlocksRotations;
    if (HitPoints != other.HitPoints) differences |= BattlefieldAspect::BlocksHealth;
    // Read once, so that the warnings of one comparison carry the same frame.
    const std::int32_t frame = Hooks::PhysicsFrameCount();
    // Goes on after a difference: if weapons 1 and 4 are off, two warnings are logged but one flag
    // is set.
    for (int i = 0; i < 6; ++i) {
        const auto index = static_cast<std::size_t>(i);
        if (WeaponsCooldownTime[index] == other.WeaponsCooldownTime[index]) continue;
        differences |= BattlefieldAspect::WeaponsAvailability;
        const Hooks::FighterSlot slot = Hooks::WeaponSlot(i);
        Engine::Debug::LogWarning(vx::Format("[{6}] Sync issue: Weapon #{0}: {1} Opponent, {2}, {3}. Local: {4} - Remote: {5}", i,
                                             slot.Side, slot.AnimalType, slot.WeaponName, WeaponsCooldownTime[index],
                                             other.WeaponsCooldownTime[index], frame));
    }
    if (!Approximately(LastRandom, other.LastRandom)) {
        differences |= BattlefieldAspect::RandomGenerator;
        Engine::Debug::LogWarning(vx::Format("[{2}] Sync issue: RandomGenerator. Local: {0}. Remote: {1}", LastRandom,
                                             other.LastRandom, frame));
    }
    if (PlayerIdInTurn != other.PlayerIdInTurn) {
        differences |= BattlefieldAspect::PlayerInTurn;
        Engine::Debug::LogWarning(vx::Format("[{2}] Sync issue: PlayerInTurn. Local: {0}. Remote: {1}", PlayerIdInTurn,
                                             other.PlayerIdInTurn, frame));
    }
    // Both totals are narrowed to float for the comparison only; the warning shows the full
    // doubles.
    if (!Approximately(static_cast<float>(TotalDamage), static_cast<float>(other.TotalDamage))) {
        differences |= BattlefieldAspect::TotalDamage;
        Engine::Debug::LogWarning(vx::Format("[{2}] Sync issue: TotalDamage. Local: {0}. Remote: {1}", TotalDamage,
                                             other.TotalDamage, frame));
    }
    if (PhysicsTime != other.PhysicsTime) {
        differences |= BattlefieldAspect::PhysicsTime;
        Engine::Debug::LogWarning(vx::Format("[{2}] Sync issue: PhysicsTime. Local: {0}. Remote: {1}", PhysicsTime,
                                             other.PhysicsTime, frame));
    }
    return differences;
}

} // namespace Vexlings::Models::Proxy::BinaryMessages
