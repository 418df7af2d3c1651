#pragma once
// The program's names for the engine layers (0 to 31). Masks are built from these names, so the
// engine's layer table must carry them: RegisterEngineLayerNames writes them there.

#include "base/types/Enum.h"
#include "engine/physics/Physics2D.h"

namespace Vexlings::Game::Utils {

// 3, 6, 7 and 29 have no name. LightIndependentEffects carries overlay effects.
VX_ENUM(Layers, int, (Default, 0), (TransparentFX, 1), (IgnoreRaycast, 2), (Water, 4), (UI, 5), (GUI, 8),
        (Background, 9), (Screenshot, 10), (FatLeft, 11), (SmallLeft, 12), (TallLeft, 13), (FatRight, 14),
        (SmallRight, 15), (TallRight, 16), (Stuff, 17), (Projectile, 18), (Ground, 19), (Bounds, 20),
        (ProjectileEarly, 21), (FatLeftDead, 22), (SmallLeftDead, 23), (TallLeftDead, 24), (FatRightDead, 25),
        (SmallRightDead, 26), (TallRightDead, 27), (None, 28), (LightIndependentEffects, 30))

// Gives every named layer its name in the engine's layer table (start-up calls it once).
inline void RegisterEngineLayerNames() {
    for (Layers layer : vx::GetValues<Layers>()) Engine::Physics2D::SetLayerName(static_cast<int>(layer), ToString(layer));
}

// The game's layer collision matrix. A shot on its way out (ProjectileEarly, until it passes the
// midline) flies through the blocks and fighters of its own side, living or dead, and through the
// other shots of its volley, but still meets the ground, the stage bounds and everything else; once
// beyond the midline it is a plain Projectile that meets everything. None meets nothing: the arms
// and the held weapon of an animal (their bodies only carry the weight of the grip), and what is
// frozen. Start-up applies it with the layer names, so the game and the tests run the same matrix.
inline void ApplyLayerCollisionMatrix() {
    for (int layer = 0; layer < 32; ++layer) Engine::Physics2D::IgnoreLayerCollision(static_cast<int>(Layers::None), layer);
    const int early = static_cast<int>(Layers::ProjectileEarly);
    for (Layers passed : {Layers::Stuff, Layers::ProjectileEarly, Layers::FatLeft, Layers::SmallLeft, Layers::TallLeft,
                          Layers::FatRight, Layers::SmallRight, Layers::TallRight, Layers::FatLeftDead, Layers::SmallLeftDead,
                          Layers::TallLeftDead, Layers::FatRightDead, Layers::SmallRightDead, Layers::TallRightDead})
        Engine::Physics2D::IgnoreLayerCollision(early, static_cast<int>(passed));
}

} // namespace Vexlings::Game::Utils
