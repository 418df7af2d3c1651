/*
 * Keeps one table of damage multipliers for the whole process, keyed by an ordered pair of
 * materials.
 */
#include "battle/core/stage/MaterialsInteractions.h"

namespace Vexlings::Game::Battlefield::Core {

std::map<std::uint16_t, float>& MaterialsInteractions::Interactions() {
    // Built on first use, so it is ready however early a caller defines a pair.
    static std::map<std::uint16_t, float> interactions;
    return interactions;
}

std::uint16_t MaterialsInteractions::KeyOf(Models::MaterialType attacker, Models::MaterialType damaged) noexcept {
    // The attacker takes the high byte, so direction matters: attacker 2 on 3 gives 2 x 256 + 3 =
    // 515, attacker 3 on 2 gives 770.
    return static_cast<std::uint16_t>((static_cast<unsigned>(attacker) << 8) | (static_cast<unsigned>(damaged) & 0xFFu));
}

void MaterialsInteractions::DefineInteraction(Models::MaterialType attacker, Models::MaterialType damaged, float multiplier) {
    Interactions()[KeyOf(attacker, damaged)] = multiplier;
}

float MaterialsInteractions::Get(Models::MaterialType attacker, Models::MaterialType damaged) {
    const auto found = Interactions().find(KeyOf(attacker, damaged));
    return found == Interactions().end() ? 1.0f : found->second;
}

void MaterialsInteractions::Clear() { Interactions().clear(); }

} // namespace Vexlings::Game::Battlefield::Core
