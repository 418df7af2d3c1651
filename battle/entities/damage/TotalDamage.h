#pragma once
// The damage of one side by target (animals, fortress) and damage type, as single-precision sums.
// Entities keep the damage of their latest update in one and each turn the damage every side
// received; the sums are filled and read inside the deterministic simulation, in a fixed order, so
// both devices agree on them to the last bit.

#include "models/match/ScreenSide.h"
#include "models/staticdata/DamageTarget.h"
#include "models/staticdata/DamageType.h"

#include <array>

namespace Vexlings::Game::Battlefield::Core {

class TotalDamage {
public:
    static constexpr int TARGET_TYPE_COUNT = 2;
    static constexpr int DAMAGE_TYPE_COUNT = 5;

    explicit TotalDamage(Models::ScreenSide side) : _side(side) {}

    Models::ScreenSide Side() const noexcept { return _side; }
    void SetSide(Models::ScreenSide side) noexcept { _side = side; }

    // Animal and Fortress read their row, All the sum of both; NotSupportedException for None.
    float Get(Models::DamageTarget target, Models::DamageType type) const;
    // Animal and Fortress only; NotSupportedException for any other target.
    void Set(Models::DamageTarget target, Models::DamageType type, float value);
    // Both rows of one type.
    float Get(Models::DamageType type) const;
    // The net total of the rows the target names, healing counted negative: type by type, the
    // animal entry before the fortress entry.
    float Get(Models::DamageTarget target) const;
    float TotalAmount() const { return Get(Models::DamageTarget::All); }

    // Zeroes the rows the target names (None: nothing).
    void Reset(Models::DamageTarget target = Models::DamageTarget::All);
    // Zeroes one type in both rows.
    void Reset(Models::DamageType type);
    TotalDamage Clone() const { return *this; }

private:
    static int Row(Models::DamageTarget target);

    std::array<std::array<float, DAMAGE_TYPE_COUNT>, TARGET_TYPE_COUNT> _damage{};
    Models::ScreenSide _side;
};

} // namespace Vexlings::Game::Battlefield::Core
