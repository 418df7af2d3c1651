#pragma once
// One amount of damage of one type; healing is a damage of type Heal, queued with a positive amount
// and applied as a negative one.

#include "models/staticdata/DamageType.h"

#include <string>

namespace Vexlings::Game::Battlefield::Core {

struct Damage {
    float Amount = 0.0f;
    Models::DamageType Type = Models::DamageType::Impact;

    constexpr Damage() = default;
    constexpr Damage(float amount, Models::DamageType type = Models::DamageType::Impact) : Amount(amount), Type(type) {}

    static constexpr Damage Nothing() { return Damage(0.0f, Models::DamageType::Impact); }

    // "{amount} {type} damage".
    std::string ToString() const;
};

} // namespace Vexlings::Game::Battlefield::Core
