#pragma once
// A point of interest placed under a damageable item (a battle animal): its importance rises with
// the damage the item takes and decays step after step; once it reaches its threshold it asks the
// battle's camera for attention. It outlives its owner when asked to, so the camera can still show
// where the item fell. Looks only: nothing of the simulation reads it.

#include "battle/presentation/camera/PointsOfInterest.h"

#include "base/types/ObjectRef.h"
#include "engine/core/Component.h"
#include "engine/core/math/Bounds.h"

#include <limits>
#include <memory>
#include <string>

namespace Vexlings::Game::Battlefield::Core {
class DamageableEntity;
struct Damage;
} // namespace Vexlings::Game::Battlefield::Core

namespace Vexlings::Game::Battlefield {

class DamageBasedPointOfInterest final : public Engine::ComponentBase<DamageBasedPointOfInterest> {
public:
    // Set on the scene object.
    float InterestingTimePeriod = std::numeric_limits<float>::infinity();
    float TimeToReachTreshold = 0.0f;
    // A share of the owner's maximum durability.
    float DamageTresholdForAutoNotify = 0.0f;
    float MaxImportance = 1.0f;
    bool KeepActiveOnZeroImportance = false;
    bool SurviveToOwner = true;
    // The area framed, in the object's local space around its position.
    Engine::Bounds LocalArea;

    DamageBasedPointOfInterest() = default;
    DamageBasedPointOfInterest(const DamageBasedPointOfInterest& other);

    float Importance() const noexcept { return _importance; }
    bool IsInteresting() const noexcept { return _interesting; }
    // Importance 0 or less clears the point (and hides or, without a parent, removes its object);
    // above, it is capped at MaxImportance and may ask for attention.
    void SetImportance(float value);
    // The point as the camera follows it.
    std::shared_ptr<IPointOfInterest> AsPointOfInterest();
    Engine::Bounds Area() const;

    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;
    void RemapReferences(const Engine::ReferenceMap& map) override;
    void ReleaseReferences() override;

private:
    class Followed;

    void HandleDamage(Core::DamageableEntity* owner, Core::Damage damage);
    void HandleOwnerDestroyed(Core::DamageableEntity* owner);
    void Unfollow() noexcept { _interesting = false; }

    float _importance = 0.0f;
    float _treshold = 0.0f;
    float _uninterestingDecreaseRate = 0.0f;
    float _interestingDecreaseRate = 0.0f;
    bool _interesting = false;
    vx::ObjectRef<Core::DamageableEntity> _material;
    std::shared_ptr<IPointOfInterest> _followed;
};

} // namespace Vexlings::Game::Battlefield
