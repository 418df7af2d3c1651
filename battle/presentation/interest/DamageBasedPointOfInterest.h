#pragma once
// A point of interest placed under a damageable item: the damage its owner takes raises its
// importance (the largest single hit, or hits adding up towards a threshold), which decays every
// fixed step; once it reaches the threshold the point asks the battle camera for attention. It may
// outlive its owner, so the camera still frames what was left of it. Looks only.

#include "battle/presentation/interest/PointOfInterest.h"

#include "engine/core/Component.h"
#include "engine/physics/Rigidbody2D.h"

#include "base/types/ObjectRef.h"

#include <limits>
#include <memory>

namespace Vexlings::Game::Battlefield {

namespace Core {
class DamageableEntity;
struct Damage;
} // namespace Core

class DamageBasedPointOfInterest final : public Engine::ComponentBase<DamageBasedPointOfInterest> {
public:
    // Template values.
    float InterestingTimePeriod = std::numeric_limits<float>::infinity();
    float TimeToReachTreshold = 0.0f;
    // A share of the owner's durability: 0 never listens to damage.
    float DamageTresholdForAutoNotify = 0.0f;
    float MaxImportance = 1.0f;
    bool KeepActiveOnZeroImportance = false;
    bool SurviveToOwner = true;
    bool SizeChanging = false;
    float Anticipation = 0.8f;

    // The importance, the owner it listens to and the camera's view of it are the state of play: a
    // copy finds its own owner when it starts.
    template <class V>
    static void Fields(V& v) {
        v.Value("InterestingTimePeriod", &DamageBasedPointOfInterest::InterestingTimePeriod);
        v.Value("TimeToReachTreshold", &DamageBasedPointOfInterest::TimeToReachTreshold);
        v.Value("DamageTresholdForAutoNotify", &DamageBasedPointOfInterest::DamageTresholdForAutoNotify);
        v.Value("MaxImportance", &DamageBasedPointOfInterest::MaxImportance);
        v.Value("KeepActiveOnZeroImportance", &DamageBasedPointOfInterest::KeepActiveOnZeroImportance);
        v.Value("SurviveToOwner", &DamageBasedPointOfInterest::SurviveToOwner);
        v.Kept("SizeChanging", &DamageBasedPointOfInterest::SizeChanging);
        v.Kept("Anticipation", &DamageBasedPointOfInterest::Anticipation);
    }

    // What a camera mode follows: this point while it exists (the same one every time).
    PointOfInterestRef AsPointOfInterest();

    float Importance() const noexcept { return _importance; }
    bool Interesting() const noexcept { return _interesting; }
    void SetImportance(float value);
    Engine::Bounds Area();

    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;
    void ReleaseReferences() override;

private:
    class Point;

    void OnOwnerDamaged(Core::DamageableEntity* entity, Core::Damage damage);
    void OnOwnerDestroyed(Core::DamageableEntity* entity);
    void Unsubscribe();

    float _importance = 0.0f;
    float _treshold = 0.0f;
    float _uninterestingDecreaseRate = 0.0f;
    float _interestingDecreaseRate = 0.0f;
    bool _interesting = false;
    Engine::Bounds _area;
    vx::ObjectRef<Core::DamageableEntity> _material;
    vx::ObjectRef<Engine::Rigidbody2D> _body;
    std::shared_ptr<Point> _point;
    bool _subscribed = false;
};

} // namespace Vexlings::Game::Battlefield
