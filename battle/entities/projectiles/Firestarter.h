#pragma once
// A projectile that sets everything touching it on fire where it stops.

#include "battle/entities/projectiles/BaseProjectileBehaviour.h"

namespace Vexlings::Game::Battlefield::Core {

class Projectile;

class Firestarter final : public Engine::ComponentBase<Firestarter, BaseProjectileBehaviour> {
public:
    float FireIntensity = 0.2f;

    template <class V>
    static void Fields(V& v) {
        BaseProjectileBehaviour::Fields(v);
        v.Value("FireIntensity", &Firestarter::FireIntensity);
    }

    void Ignite(Projectile* stoppedProjectile, bool alreadyStoppedOnce);

protected:
    void Initialize() override;
    bool OnBeforeDestroyed() override;
};

} // namespace Vexlings::Game::Battlefield::Core
