#pragma once
// What a battle needs to fire real shots without the shipped content: static data of the two
// materials of animals and weapons, three weapons 1 to 3 of one shot each (the shot's id is the
// weapon's; its projectile is 90 + the weapon's id), and the projectile templates "P_91" to "P_93"
// in the weapons bundle: one round body with its damageable body and its battle projectile.

#include <cstdint>
#include <string>
#include <vector>

namespace Vexlings::Testing {

class HeadlessBattle;

struct ArmedShot {
    float PowerModifier = 1.0f;
    float Delay = 0.0f;
    float Deviation = 0.0f;
    float MaxRandomAdditionalDeviation = 0.0f;
    std::uint8_t ReloadTime = 0;
    bool StartsUnloaded = false;
    // When set, the projectiles "P_91" to "P_93" are the shipped template of this projectile id, as
    // the weapons bundle holds it, with the behaviours and values it carries.
    std::int32_t ShippedProjectile = 0;
};

// The race and skin of the armed compositions, with the sample data's ids and names.
inline constexpr std::int32_t ArmedRaceId = 1;
inline constexpr std::int32_t ArmedSkinId = 10;

// Replaces the static-data cache: materials "Organic" (1), "Hard plastic" (2) and "Stone" (3,
// density 10, fire and electric resistance 0.5) with the stone block 12 ("BB_12"), weapons 1 to 3
// with shots 1 to 3 (all set up as `shot`), projectiles 91 to 93 of density and durability 1, and
// the race and skin above.
// The projectile records name `projectileBehaviours` (full names), which the shooter adds.
void FillCacheWithArmedWeapons(const ArmedShot& shot = {}, const std::vector<std::string>& projectileBehaviours = {});
// Adds the projectile templates to the weapons bundle (after the game booted: its start resets
// the bundles): the round body above, or the shipped template of `shippedProjectile` when set.
void AddProjectileTemplates(std::int32_t shippedProjectile = 0);

// The armed set in the cache and the bundle, then a hotseat battle started and played to its
// first live turn; false when that turn never comes.
bool StartArmedHotseat(HeadlessBattle& battle, const ArmedShot& shot = {}, const std::vector<std::string>& projectileBehaviours = {});

} // namespace Vexlings::Testing
