/*
 * Turns damage to an item into an importance that decays each fixed step, and calls for the camera
 * when it climbs to a threshold. Start subscribes to the owner's events, works out the decay rates
 * and puts the point to sleep; damage then passes through HandleDamage into SetImportance, which
 * wakes it, caps it, raises the request or clears it. FixedUpdate feeds the decay through the same
 * SetImportance. The camera holds a Followed view instead of the component, and that view answers
 * with empty values once the object is gone.
 */
#include "battle/presentation/camera/DamageBasedPointOfInterest.h"

#include "battle/core/Match.h"
#include "battle/entities/damage/Damage.h"
#include "battle/entities/damage/DamageableEntity.h"

#include "engine/core/ReferenceMap.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

namespace Vexlings::Game::Battlefield {

namespace {

// The fixed steps a span of seconds lasts.
float Steps(float seconds) { return seconds / Core::Match::FIXED_DELTA_TIME; }

} // namespace

// The camera's view of the component: alive while its object exists.
class DamageBasedPointOfInterest::Followed final : public IPointOfInterest {
public:
    explicit Followed(vx::ObjectRef<DamageBasedPointOfInterest> point) : _point(std::move(point)) {}
    Engine::Bounds Area() override { return IsAlive() ? _point->Area() : Engine::Bounds{}; }
    float Importance() override { return IsAlive() ? _point->Importance() : 0.0f; }
    bool IsAlive() const override { return _point.alive() && _point->gameObjectPtr() && !_point->gameObjectPtr()->IsDestroyed(); }
    // Reports a change each time, so a camera following this point keeps reframing as the object
    // moves and its importance decays.
    bool ChangedLastFrame() override { return true; }
    void Unfollowed() override {
        if (_point.alive()) _point->Unfollow();
    }

private:
    vx::ObjectRef<DamageBasedPointOfInterest> _point;
};

// Copies the settings alone: importance, rates, owner and camera view keep their defaults until
// the copy's own Start and damage fill them in.
DamageBasedPointOfInterest::DamageBasedPointOfInterest(const DamageBasedPointOfInterest& other)
    : Engine::ComponentBase<DamageBasedPointOfInterest>(other), InterestingTimePeriod(other.InterestingTimePeriod),
      TimeToReachTreshold(other.TimeToReachTreshold), DamageTresholdForAutoNotify(other.DamageTresholdForAutoNotify),
      MaxImportance(other.MaxImportance), KeepActiveOnZeroImportance(other.KeepActiveOnZeroImportance),
      SurviveToOwner(other.SurviveToOwner), LocalArea(other.LocalArea) {}

std::shared_ptr<IPointOfInterest> DamageBasedPointOfInterest::AsPointOfInterest() {
    // Made once and handed out again, so a camera that compares pointers recognises a repeated
    // request for the same point.
    if (!_followed) _followed = std::make_shared<Followed>(vx::ObjectRef<DamageBasedPointOfInterest>(this));
    return _followed;
}

Engine::Bounds DamageBasedPointOfInterest::Area() const {
    const Engine::SceneObject* object = gameObjectPtr();
    if (!object) return {};
    // Centred on where the object is now, of the box's size.
    return Engine::Bounds(object->transform().position(), LocalArea.size);
}

void DamageBasedPointOfInterest::Start() {
    Engine::SceneObject* object = gameObjectPtr();
    if (!object) return;
    _material = object->GetComponentInParent<Core::DamageableEntity>();
    if (_material.alive()) {
        // The handlers may be called after this component is gone, so they capture a checked
        // reference, not a bare this.
        vx::ObjectRef<DamageBasedPointOfInterest> self(this);
        if (DamageTresholdForAutoNotify > 0.0f)
            _material->DamageReceived.Add(vx::Delegate<void(Core::DamageableEntity*, Core::Damage)>::FromCallable(
                "DamageBasedPointOfInterest.HandleDamage", [self](Core::DamageableEntity* owner, Core::Damage damage) {
                    if (self.alive()) self->HandleDamage(owner, damage);
                }));
        if (SurviveToOwner)
            _material->Destroyed.Add(vx::Delegate<void(Core::DamageableEntity*)>::FromCallable(
                "DamageBasedPointOfInterest.HandleOwnerDestroyed", [self](Core::DamageableEntity* owner) {
                    if (self.alive()) self->HandleOwnerDestroyed(owner);
                }));
    }
    // With MaxImportance 2 and a damage threshold of 0.5, _treshold is 1. An InterestingTimePeriod
    // of 4 s takes 2 away over 4 s of steps; a TimeToReachTreshold of 5 s then slows the decay to
    // 1 over 5 s while the point is not interesting. An infinite period leaves its rate at 0.
    if (DamageTresholdForAutoNotify > 0.0f) {
        _treshold = DamageTresholdForAutoNotify * MaxImportance;
        if (std::isfinite(InterestingTimePeriod))
            _uninterestingDecreaseRate = _interestingDecreaseRate = MaxImportance / Steps(InterestingTimePeriod);
        if (std::isfinite(TimeToReachTreshold) && TimeToReachTreshold > 0.0f)
            _uninterestingDecreaseRate = _treshold / Steps(TimeToReachTreshold);
    }
    object->transform().SetLocalPosition({0.0f, 1.0f, -0.5f});
    object->SetActive(false);
    // Asleep until SetImportance finds it disabled and wakes it.
    SetEnabled(false);
}

void DamageBasedPointOfInterest::FixedUpdate() {
    // Without a threshold no rates were set, and importance stays as it was last set.
    if (_treshold > 0.0f) SetImportance(_importance - (_interesting ? _interestingDecreaseRate : _uninterestingDecreaseRate));
}

void DamageBasedPointOfInterest::SetImportance(float value) {
    Engine::SceneObject* object = gameObjectPtr();
    if (!object) return;
    if (value <= 0.0f) {
        _importance = 0.0f;
        // Clearing the flag lets a later climb to the threshold ask for attention again.
        _interesting = false;
        if (KeepActiveOnZeroImportance) return;
        if (!object->parentPtr()) {
            Engine::Destroy(vx::ObjectRef<Engine::SceneObject>(object), 1.0f);
        } else {
            object->SetActive(false);
            SetEnabled(false);
        }
        return;
    }
    _importance = std::min(value, MaxImportance);
    // The flag stays set while importance sinks below the threshold, so hovering around it does
    // not repeat the request; reaching 0 or being unfollowed clears it.
    if (!_interesting && _treshold > 0.0f && _importance >= _treshold) {
        _interesting = true;
        if (Core::Match::IsCurrentlyInstanced()) Core::Match::Singleton()->RequireAttention(AsPointOfInterest());
    }
    // Comes after the threshold check because a point without TimeToReachTreshold wakes only once
    // it is interesting.
    if (!enabled() && (TimeToReachTreshold > 0.0f || _interesting)) {
        SetEnabled(true);
        object->SetActive(true);
    }
}

void DamageBasedPointOfInterest::HandleDamage(Core::DamageableEntity* owner, Core::Damage damage) {
    // A share needs a positive, finite maximum; this also turns away NaN.
    if (!owner || !(owner->MaxDurability > 0.0f) || !std::isfinite(owner->MaxDurability)) return;
    const float share = damage.Amount / owner->MaxDurability;
    // Damage of 50 on a durability of 200 is a share of 0.25, worth 0.5 at MaxImportance 2. With
    // TimeToReachTreshold set, hits add up; otherwise a hit counts only if it beats the present
    // level, so 0.3 rises to 0.5 but 0.6 stays.
    if (TimeToReachTreshold > 0.0f) SetImportance(_importance + share * MaxImportance);
    else if (share > _importance / MaxImportance) SetImportance(share * MaxImportance);
}

void DamageBasedPointOfInterest::HandleOwnerDestroyed(Core::DamageableEntity*) {
    // It outlives its owner, so the camera can still show where the item was.
    if (Engine::SceneObject* object = gameObjectPtr()) object->SetParent(nullptr, true);
}

// The view refers back to this component, so it is let go here; a camera still holding it sees it
// as no longer alive.
void DamageBasedPointOfInterest::OnDestroy() { _followed.reset(); }

void DamageBasedPointOfInterest::RemapReferences(const Engine::ReferenceMap& map) { map.Remap(_material); }

void DamageBasedPointOfInterest::ReleaseReferences() {
    Engine::ComponentBase<DamageBasedPointOfInterest>::ReleaseReferences();
    _material.reset();
    _followed.reset();
}

} // namespace Vexlings::Game::Battlefield
