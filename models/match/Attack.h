#pragma once
// The record of one action of a turn, sent to and kept by the server; a recorded match is played
// again from these.

#include <cstdint>
#include <string>

#include "base/time/DateTime.h"
#include "models/staticdata/AnimalType.h"
#include "models/match/AttackType.h"
#include "models/VexlingsEntity.h"

namespace Vexlings::Models {

class Attack : public VexlingsEntity {
public:
    AnimalType ShootingAnimal{};
    std::int16_t Angle = 0;
    std::uint8_t Power = 0;
    vx::DateTime Time{};
    std::int32_t AttackingPlayerId = 0;
    AttackType Type = AttackType::Shoot;
    std::uint16_t Turn = 0;

    Attack() = default;

    // "{0} (Vexling: {1}, Angle: {2}, Power: {3}, Turn: {4}, Player: {5})".
    std::string ToString() const override;

    static const TypeDescriptor& Describe();
};

} // namespace Vexlings::Models
