#pragma once
// Damage multipliers between materials: how much harder an attacker of one material hits a body of
// another. A pair without an entry hits normally (1).

#include "models/staticdata/MaterialType.h"

#include <cstdint>
#include <map>

namespace Vexlings::Game::Battlefield::Core {

class MaterialsInteractions {
public:
    MaterialsInteractions() = delete;

    // Adds the pair or replaces its multiplier.
    static void DefineInteraction(Models::MaterialType attacker, Models::MaterialType damaged, float multiplier);
    static float Get(Models::MaterialType attacker, Models::MaterialType damaged);
    // Forgets every pair.
    static void Clear();

private:
    static std::uint16_t KeyOf(Models::MaterialType attacker, Models::MaterialType damaged) noexcept;
    static std::map<std::uint16_t, float>& Interactions();
};

} // namespace Vexlings::Game::Battlefield::Core
