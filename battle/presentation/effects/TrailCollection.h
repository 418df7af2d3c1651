#pragma once
// Keeps the trails of the latest shots on the stage: a projectile's trail stays behind when the
// projectile goes, and at every turn's start the kept trails move one slot older, taking that slot's
// visibility, until the third fade clears them. Looks only: the simulation never reads it.

#include "engine/core/Component.h"

#include "base/types/ObjectRef.h"

#include <array>
#include <cstddef>
#include <vector>

namespace Engine {
class SceneObject;
class TrailRenderer;
} // namespace Engine

namespace Vexlings::Game::Battlefield::Core {
class Projectile;
class Shooter;
} // namespace Vexlings::Game::Battlefield::Core

namespace Vexlings::Game::Battlefield {

class TrailCollection final : public Engine::ComponentBase<TrailCollection> {
public:
    static constexpr std::size_t kSlots = 3;
    // The alpha a trail takes in each slot, newest first.
    static constexpr std::array<float, kSlots> kSlotVisibility{1.0f, 0.05f, 0.5f};

    // A copy keeps no trails and no subscriptions: those belong to the collection in the scene.
    template <class V>
    static void Fields(V& v) {
        v.Value("Enabled", &TrailCollection::Enabled);
    }

    TrailCollection();
    ~TrailCollection() override;

    bool Enabled = true;

    // Ignored for a null trail or while not Enabled; the trail joins the newest slot, under this object.
    void AddTrail(const vx::ObjectRef<Engine::TrailRenderer>& trail);
    // The oldest slot's trails are destroyed; every other slot moves one older and its trails take
    // the new slot's visibility in their tint's alpha; the newest slot is left empty.
    void FadeTrails();
    const std::vector<vx::ObjectRef<Engine::TrailRenderer>>& Slot(std::size_t index) const { return _slots[index]; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Bind();
    void HandleShooting(Engine::SceneObject* projectile, Core::Shooter* shooter, float directionAngle, float power);
    void KeepTrailsOf(Core::Projectile* projectile);

    std::array<std::vector<vx::ObjectRef<Engine::TrailRenderer>>, kSlots> _slots;
    std::vector<vx::ObjectRef<Core::Shooter>> _shooters;
    bool _bound = false;
};

} // namespace Vexlings::Game::Battlefield
