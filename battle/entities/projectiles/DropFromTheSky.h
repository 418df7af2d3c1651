#pragma once
// A projectile that, where it stops on the stage, drops an object from above the stage onto the
// spot; the stopped projectile goes.

#include "battle/entities/projectiles/BaseProjectileBehaviour.h"

#include "base/types/ObjectRef.h"

namespace Engine {
class AudioClip;
class SceneObject;
} // namespace Engine

namespace Vexlings::Game::Battlefield::Core {

class Projectile;

class DropFromTheSky final : public Engine::ComponentBase<DropFromTheSky, BaseProjectileBehaviour> {
public:
    float StartingHeight = 20.0f;
    vx::ObjectRef<Engine::SceneObject> ObjectToSpawn;
    vx::ObjectRef<Engine::AudioClip> FallingSound;

    template <class V>
    static void Fields(V& v) {
        BaseProjectileBehaviour::Fields(v);
        v.Value("StartingHeight", &DropFromTheSky::StartingHeight);
        v.Asset("ObjectToSpawn", &DropFromTheSky::ObjectToSpawn);
        v.Asset("FallingSound", &DropFromTheSky::FallingSound);
        // The object a copy of a projectile in flight has already dropped.
        v.KeptLink("DroppedCopy", &DropFromTheSky::_droppedCopy);
    }

    void Drop(Projectile* stoppedProjectile, bool alreadyStoppedOnce);
    // The copy made by the last drop.
    const vx::ObjectRef<Engine::SceneObject>& DroppedCopy() const noexcept { return _droppedCopy; }

    void ReleaseReferences() override;

protected:
    void Initialize() override;
    bool OnBeforeDestroyed() override;

private:
    vx::ObjectRef<Engine::SceneObject> _droppedCopy;
};

} // namespace Vexlings::Game::Battlefield::Core
