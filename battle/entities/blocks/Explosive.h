#pragma once
// An explosion: a short-lived entity of the physics world. It waits a few world steps, then, in its
// own ordered update, pushes every body within its radius away from the blast with an impulse that
// falls off with distance, queues Explosion damage on the damageable entities hit (or wears the
// joints of bodies that have none), shows and sounds the blast, and removes itself. The thrust and
// the damage feed the simulation: the bodies are grouped and treated in collider-id order, in
// single precision, the same on both devices.

#include "battle/entities/EntityType.h"
#include "runtime/IProcessedInPhysicWorldUpdate.h"

#include "base/types/ObjectRef.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/math/Vector2.h"

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace Engine {
class CircleCollider2DComponent;
class Collider2DComponent;
class SceneObject;
} // namespace Engine

namespace Vexlings::Game::Battlefield::Core {

class DamageableEntity;
class JointDamageHandler;

class Explosive : public Engine::ComponentBase<Explosive>, public IProcessedInPhysicWorldUpdate {
public:
    // Impulse per power squared, radius per power, the weakest attenuation, damage per power to
    // bodies and to joints, and the largest impulse per unit of mass.
    static constexpr float POWER_RATIO = 56.0f;
    static constexpr float POWER_RANGE_RATIO = 6.0f;
    static constexpr float MIN_ATTENUATION = 0.05f;
    static constexpr float BLOCK_DAMAGE_RATIO = 80.0f;
    static constexpr float JOINT_DAMAGE_RATIO = 5000.0f;
    static constexpr float MAX_IMPULSE_FORCE = 30.0f;
    static constexpr float MAX_DAMAGE = 500.0f;
    static constexpr float MAX_JOINT_DAMAGE = 4000.0f;
    // World steps every explosion waits on top of the asked delay.
    static constexpr int BASE_DELAY = 5;

    // The blast's effect on one collider at signed distance `distance` from the blast (negative
    // when they overlap), whose main object has `totalDistance` as the sum of the distances of its
    // colliders in range, or none when this is its only one.
    struct Effect {
        float Attenuation = 0.0f;
        float Impulse = 0.0f;
        float Damage = 0.0f;
        float JointDamage = 0.0f;
    };
    static Effect ComputeEffect(float power, float radius, float distance, std::optional<float> totalDistance, float mass);

    // Makes an explosion "Exploding core" at the position that blasts in its (delay + 5)-th world
    // update, with radius power x 6 x radiusModifier. Only inside the physics world's entity
    // updates (InvalidOperationException otherwise, the object left without an explosion).
    static vx::ObjectRef<Explosive> Explode(float power, Engine::Vector2 position, int delay, vx::ObjectRef<Engine::AudioClip> explosionSound,
                                            float radiusModifier = 1.0f, bool showExplosionVfx = true);

    // Made by Explode in play: a copy takes the state as it stands.
    template <class V>
    static void Fields(V& v) {
        v.KeptLink("Collider", &Explosive::_collider);
        v.Kept("Power", &Explosive::_power);
        v.Kept("Radius", &Explosive::_radius);
        v.Kept("ShowExplosionVfx", &Explosive::_showExplosionVfx);
        v.Kept("EntityProcessingId", &Explosive::_entityProcessingId);
        v.Kept("ExplosionPosition", &Explosive::_explosionPosition);
        v.Kept("ExplosionDelay", &Explosive::_explosionDelay);
        v.Asset("ExplosionSound", &Explosive::_explosionSound);
    }

    Explosive();
    ~Explosive() override;

    float Power() const noexcept { return _power; }
    float Radius() const noexcept { return _radius; }
    int RemainingDelay() const noexcept { return _explosionDelay; }

    // --- The physics world's entity
    bool UpdateEntity() override;
    bool ProcessedWhileWorldSleeps() const override { return false; }
    void InitializeInFixedUpdate(int entityProcessingId) override { _entityProcessingId = entityProcessingId; }
    bool RequiresPhysicWorldUpdateProcessing() const override { return true; }
    int EntityProcessingId() const override { return _entityProcessingId; }

    // Once destroyed: lets go of its collider and sound.
    void ReleaseReferences() override;

private:
    struct ColliderDistance {
        vx::ObjectRef<Engine::Collider2DComponent> Collider;
        float Distance = 0.0f;
        // From the blast towards the collider, and the collider's point nearest to the blast.
        Engine::Vector2 Normal;
        Engine::Vector2 Point;
    };
    // The blast's effect on one main object (an animal's root, or the collider's own object).
    struct ExplosionThrust {
        vx::ObjectRef<Engine::SceneObject> MainGameObject;
        std::vector<ColliderDistance> Colliders;
        float TotalDistance = 0.0f;
        vx::ObjectRef<DamageableEntity> Entity;
        std::vector<vx::ObjectRef<JointDamageHandler>> Joints;
        EntityType Type = EntityType::Undetermined;
    };

    void Blast();
    ColliderDistance Measure(Engine::Collider2DComponent* collider) const;
    void Apply(const ExplosionThrust& thrust, const ColliderDistance& record) const;

    vx::ObjectRef<Engine::CircleCollider2DComponent> _collider;
    float _power = 0.0f;
    float _radius = 0.0f;
    bool _showExplosionVfx = true;
    int _entityProcessingId = 0;
    Engine::Vector2 _explosionPosition;
    int _explosionDelay = BASE_DELAY;
    vx::ObjectRef<Engine::AudioClip> _explosionSound;
};

} // namespace Vexlings::Game::Battlefield::Core
