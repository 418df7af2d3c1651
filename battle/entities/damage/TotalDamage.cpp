/*
 * Keeps damage sums in a table with one row for animals and one for the fortress, and one column
 * per damage type. Single-cell access goes through Row, while the totals and resets treat the
 * target as flags and can cover both rows.
 */
#include "battle/entities/damage/TotalDamage.h"

#include "runtime/ValueHelpers.h"

#include "base/types/Enum.h"

namespace Vexlings::Game::Battlefield::Core {

using Models::DamageTarget;
using Models::DamageType;

int TotalDamage::Row(DamageTarget target) {
    if (target == DamageTarget::Animal) return 0;
    if (target == DamageTarget::Fortress) return 1;
    return -1;
}

float TotalDamage::Get(DamageTarget target, DamageType type) const {
    // All has no row of its own, so it is answered before Row would turn it down. Set has no such
    // branch and throws for All.
    if (target == DamageTarget::All) return Get(type);
    const int row = Row(target);
    if (row < 0) throw Models::Extensions::ExtensionMethods::ThrowNotSupportedException(target);
    return _damage[row][static_cast<int>(type)];
}

void TotalDamage::Set(DamageTarget target, DamageType type, float value) {
    const int row = Row(target);
    if (row < 0) throw Models::Extensions::ExtensionMethods::ThrowNotSupportedException(target);
    _damage[row][static_cast<int>(type)] = value;
}

float TotalDamage::Get(DamageType type) const {
    const int column = static_cast<int>(type);
    return _damage[0][column] + _damage[1][column];
}

float TotalDamage::Get(DamageTarget target) const {
    const bool animals = vx::HasFlag(target, DamageTarget::Animal);
    const bool fortress = vx::HasFlag(target, DamageTarget::Fortress);
    float total = 0.0f;
    for (int column = 0; column < DAMAGE_TYPE_COUNT; ++column) {
        // Heal is stored as a positive amount and subtracted here: 10 of Fire and 4 of Heal in one
        // row give 6. Float addition depends on order, so swapping the loops could change the last
        // bits.
        const float sign = column == static_cast<int>(DamageType::Heal) ? -1.0f : 1.0f;
        if (animals) total += sign * _damage[0][column];
        if (fortress) total += sign * _damage[1][column];
    }
    return total;
}

void TotalDamage::Reset(DamageTarget target) {
    if (vx::HasFlag(target, DamageTarget::Animal)) _damage[0].fill(0.0f);
    if (vx::HasFlag(target, DamageTarget::Fortress)) _damage[1].fill(0.0f);
}

void TotalDamage::Reset(DamageType type) {
    _damage[0][static_cast<int>(type)] = 0.0f;
    _damage[1][static_cast<int>(type)] = 0.0f;
}

} // namespace Vexlings::Game::Battlefield::Core
