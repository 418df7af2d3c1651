#pragma once
// The component of every flying shot: it applies the firing impulse two world updates after it
// joined the world (when its damageable body knows its total mass), keeps it from hitting its own
// side's animals at the start of its flight, runs the death-from-above boost that makes it heavier
// the deeper it falls from the top of its flight, keeps the world awake while it moves, and decides
// when it has stopped: it then destroys itself or turns into inert debris. The damage of its hits is
// its damageable body's.

#include "battle/core/IPlayerControlled.h"
#include "battle/entities/damage/CollisionDetector.h"
#include "battle/entities/VexlingEntityComponent.h"
#include "runtime/FixedStepPeriodicOperation.h"
#include "runtime/IProcessedInPhysicWorldUpdate.h"

#include "base/types/Enum.h"
#include "base/types/Event.h"
#include "base/types/ObjectRef.h"
#include "engine/core/math/Vector2.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

namespace Engine {
class Rigidbody2D;
class SceneObject;
}

namespace Vexlings::Models {
class Projectile;
}

namespace Vexlings::Game::Battlefield::Core {

class DamageableEntity;
class Opponent;

class Projectile final : public Engine::ComponentBase<Projectile, VexlingEntityComponent<Models::Projectile>>,
                         public IPlayerControlled,
                         public IProcessedInPhysicWorldUpdate {
public:
    VX_ENUM_IN_CLASS(ShootingStatus, std::uint8_t, (AwaitingFirstUpdate, 0), (AwaitingShoot, 1), (Shot, 2),
                     (AwaitingCustomBehaviours, 3));

    // The fraction of the stage width that places the midline.
    static constexpr float MidlinePercent = 0.2f;
    static constexpr float STANDARD_PROJECTILE_MASS = 1.3f;
    static constexpr float STANDARD_PROJECTILE_HP = 120.0f;
    static constexpr std::int32_t PERIODIC_CHECK_INTERVAL = 20;
    static constexpr std::int32_t SLEEP_DELAY = 60;
    static constexpr std::int32_t INITIAL_GRANTED_NON_COLLISION_DELAY = 10;

    // The death-from-above boost of one projectile: once past the top of its flight, its masses grow
    // in steps with the height it has fallen, until its first collision.
    class ParabolicShotBooster {
    public:
        VX_ENUM_IN_CLASS(ParabolicShotStatus, std::uint8_t, (StillLookingForZenith, 0), (DescendingFromZenith, 1),
                         (AfterFirstImpact, 2));

        explicit ParabolicShotBooster(Projectile& projectile);
        ~ParabolicShotBooster();
        void UpdateBoost();
        ParabolicShotStatus Status() const noexcept { return _status; }
        float CurrentMultiplier() const noexcept { return _currentMultiplier; }

        // Whether boosts change the simulation at all: set by the server's gameplay settings,
        // which both devices of a match share.
        static bool IsAvailable();

    private:
        void HandleFirstCollision(std::shared_ptr<CollisionDetector::CollisionDetails> details);
        // The boost's looks (never its masses): the effect on the projectile, shown at the first
        // boost and ended at the first impact, and the overlay of the battle interface, shown on
        // a device whose player knows the boost.
        void ShowBoost(float multiplier, float minMultiplier, float maxMultiplier);
        void EndBoostEffect();
        // The shown multiplier: the mean of this turn's boosts when there are several.
        float ShownMultiplier(float multiplier) const;

        float _maxHeightReached = std::numeric_limits<float>::lowest();
        float _currentMultiplier = 1.0f;
        ParabolicShotStatus _status = ParabolicShotStatus::StillLookingForZenith;
        vx::ObjectRef<Projectile> _projectile;
        vx::ObjectRef<Engine::Rigidbody2D> _mainBody;
        std::vector<float> _bodyWeights;
        bool _subscribed = false;
        vx::ObjectRef<Engine::SceneObject> _visualFx;
        // The overlay, taken at the first boost shown; released at the impact.
        vx::ObjectRef<vx::Object> _ui;
        bool _uiTaken = false;
        // The current multiplier as this turn's boosters see it, kept by them past this one.
        std::shared_ptr<float> _sharedMultiplier = std::make_shared<float>(1.0f);
        // The match and turn of the boosters in the list.
        static inline const void* _currentMatch = nullptr;
        static inline std::int16_t _currentTurn = 0;
        static inline std::vector<std::shared_ptr<const float>> _activeBoosters;
    };

    // Raised when the projectile has stopped: (projectile, already stopped once).
    vx::Event<Projectile*, bool> StoppedMoving;
    // Raised when its damageable body is destroyed.
    vx::Event<Projectile*> Destroyed;

    bool UseParabolicBoost = true;
    // The rotation it was fired with, degrees (set by its creator).
    float InitialRotation = 0.0f;
    // Heaviest first; all bodies of the object when the template gives none.
    std::vector<vx::ObjectRef<Engine::Rigidbody2D>> Bodies;
    // The bodies that receive the firing impulse; the heaviest when the template gives none.
    std::vector<vx::ObjectRef<Engine::Rigidbody2D>> ForceApplicationPoints;
    // The firing side (set by its creator).
    vx::ObjectRef<Opponent> OwnerSide;
    bool DestroyOnStop = false;
    // The launch velocity, set by the creator; scaled by the total mass when applied.
    Engine::Vector2 FiringImpulse;

    // A copy flies by itself: settings are taken, state (and the firing side) is not; its bodies
    // are the copied ones.
    template <class V>
    static void Fields(V& v) {
        VexlingEntityComponent::Fields(v);
        v.Value("UseParabolicBoost", &Projectile::UseParabolicBoost);
        v.Value("InitialRotation", &Projectile::InitialRotation);
        v.Link("Bodies", &Projectile::Bodies);
        v.Link("ForceApplicationPoints", &Projectile::ForceApplicationPoints);
        v.Value("DestroyOnStop", &Projectile::DestroyOnStop);
        v.Value("FiringImpulse", &Projectile::FiringImpulse);
    }

    Projectile();
    ~Projectile() override;
    // Once destroyed: lets go of its bodies, side, material, booster and handlers.
    void ReleaseReferences() override;

    // Whether some projectile that lives only for its flight (DestroyOnStop) is active in a scene
    // or an active template tree: without one, nothing needs to look for them.
    static bool AnyActiveFlightOnly();
    // Destroys every projectile that lives only for its flight, in the order the scenes list them.
    static void DestroyFlightOnly();

    vx::ObjectRef<Opponent> Owner() const override;
    ShootingStatus CurrentStatus() const noexcept { return _shootingStatus; }
    bool IsBeyondMidline() const;
    bool ControlledByCustomBehaviour() const noexcept { return _controlledByCustomBehaviour; }
    void SetControlledByCustomBehaviour(bool value);
    const ParabolicShotBooster* Booster() const noexcept { return _parabolicBooster.get(); }
    const vx::ObjectRef<DamageableEntity>& Material() const noexcept { return _material; }

    // --- The physics world's entity
    void InitializeInFixedUpdate(int entityProcessingId) override;
    bool RequiresPhysicWorldUpdateProcessing() const override { return true; }
    int EntityProcessingId() const override { return _entityProcessingId; }
    bool UpdateEntity() override;
    bool ProcessedWhileWorldSleeps() const override { return false; }

    void Awake() override;

private:
    void ApplyImpulse();
    void FlightStep();
    void CheckStop();
    void HandleMaterialDestroyed(DamageableEntity* entity);

    vx::ObjectRef<DamageableEntity> _material;
    float _midline = 0.0f;
    bool _stillNotColliding = true;
    bool _alreadyStoppedOnce = false;
    std::int32_t _currentSleepDelay = SLEEP_DELAY;
    std::int32_t _framesSinceShot = 0;
    bool _beingShootBeyondMidline = false;
    Utils::FixedStepPeriodicOperation _periodicCheck{PERIODIC_CHECK_INTERVAL, PERIODIC_CHECK_INTERVAL};
    ShootingStatus _shootingStatus = ShootingStatus::AwaitingFirstUpdate;
    bool _controlledByCustomBehaviour = false;
    std::unique_ptr<ParabolicShotBooster> _parabolicBooster;
    int _entityProcessingId = 0;
    bool _startedMoving = false;
};

} // namespace Vexlings::Game::Battlefield::Core
