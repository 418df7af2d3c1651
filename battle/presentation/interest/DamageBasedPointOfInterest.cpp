/*
 * Turns damage to an entity into an importance that rises with each hit and drains in FixedUpdate.
 * Crossing the threshold asks the match for attention through a shared Point, which the camera may
 * hold longer than the component lives. SetImportance is the one gate for these changes: it clamps
 * the value, wakes the object, and hides or destroys it at zero. Start subscribes to the owner's
 * events, and both OnDestroy and ReleaseReferences undo that.
 */
#include "battle/presentation/interest/DamageBasedPointOfInterest.h"

#include "battle/core/Match.h"
#include "battle/entities/damage/Damage.h"
#include "battle/entities/damage/DamageableEntity.h"
#include "runtime/NumberExtensions.h"

#include "engine/core/FieldListCopy.h"
#include "engine/core/math/Mathf.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"

#include <algorithm>
#include <cmath>

namespace Vexlings::Game::Battlefield {

// The camera's view of the component: it forwards while the component's object exists.
class DamageBasedPointOfInterest::Point final : public IPointOfInterest {
public:
    explicit Point(DamageBasedPointOfInterest* owner) : _owner(owner) {}

    float Importance() override { return _owner.alive() ? _owner->_importance : 0.0f; }
    bool IsAlive() override { return _owner.alive() && _owner->gameObjectPtr() != nullptr && !_owner->gameObjectPtr()->IsDestroyed(); }
    // Once the camera lets go, the other decrease rate applies and a later change at or above the
    // threshold can ask for attention again.
    void Unfollowed() override {
        if (_owner.alive()) _owner->_interesting = false;
    }
    Engine::Bounds Area() override { return _owner.alive() ? _owner->Area() : Engine::Bounds(); }
    std::string Name() const override { return _owner.alive() ? _owner->gameObjectPtr()->name() : std::string(); }
    bool ChangedLastFrame() override { return true; }

private:
    vx::ObjectRef<DamageBasedPointOfInterest> _owner;
};

namespace {

// Per fixed step, the rate that covers `amount` in `seconds`; a span shorter than a step does it at once.
float RatePerStep(float amount, float seconds) {
    // An amount of 100 over 100 steps gives 1 per step. With no whole step the rate is infinite,
    // and the next subtraction takes the importance straight to zero.
    const int steps = Utils::ExtensionMethods::SecondsToFrames(seconds);
    return steps > 0 ? amount / static_cast<float>(steps) : std::numeric_limits<float>::infinity();
}

} // namespace

PointOfInterestRef DamageBasedPointOfInterest::AsPointOfInterest() {
    // Made once and shared, so repeated requests for attention hand over the same point.
    if (!_point) _point = std::make_shared<Point>(this);
    return _point;
}

void DamageBasedPointOfInterest::Start() {
    Engine::SceneObject& object = *gameObjectPtr();
    _material = object.GetComponentInParent<Core::DamageableEntity>(true);
    _body = object.GetComponentInChildren<Engine::Rigidbody2D>(true);
    // An object without a body of its own falls back on one found under the damaged entity, which
    // Area uses to look ahead.
    if (!_body.alive() && _material.alive()) _body = _material->gameObjectPtr()->GetComponentInChildren<Engine::Rigidbody2D>(true);
    if (_material.alive()) {
        if (DamageTresholdForAutoNotify > 0.0f) _material->DamageReceived += VX_BIND(this, &DamageBasedPointOfInterest::OnOwnerDamaged);
        if (SurviveToOwner) _material->Destroyed += VX_BIND(this, &DamageBasedPointOfInterest::OnOwnerDestroyed);
        _subscribed = true;
    }
    if (DamageTresholdForAutoNotify > 0.0f) {
        // The setting is a fraction of MaxImportance: 0.3 of 100 puts the threshold at 30.
        _treshold = DamageTresholdForAutoNotify * MaxImportance;
        if (std::isfinite(InterestingTimePeriod))
            _interestingDecreaseRate = _uninterestingDecreaseRate = RatePerStep(MaxImportance, InterestingTimePeriod);
        // Replaces the rate just set for the uninteresting state: a threshold of 30 over 60 steps
        // drains 0.5 per step, while the interesting state keeps its own rate.
        if (std::isfinite(TimeToReachTreshold)) _uninterestingDecreaseRate = RatePerStep(_treshold, TimeToReachTreshold);
    }
    object.transform().SetLocalPosition(Engine::Vector3(0.0f, 1.0f, -0.5f));
    // Starts hidden and switched off. The event subscriptions still reach it, and SetImportance
    // turns it on when damage warrants it.
    object.SetActive(false);
    SetEnabled(false);
}

void DamageBasedPointOfInterest::FixedUpdate() {
    if (_treshold > 0.0f) SetImportance(_importance - (_interesting ? _interestingDecreaseRate : _uninterestingDecreaseRate));
}

void DamageBasedPointOfInterest::OnOwnerDamaged(Core::DamageableEntity* entity, Core::Damage damage) {
    // Written as a negation so that NaN is refused along with zero and negative values, before the
    // division below.
    if (entity == nullptr || !(entity->MaxDurability > 0.0f)) return;
    const float ratio = damage.Amount / entity->MaxDurability;
    // With a time to reach the threshold, hits add up. Without one, only a hit larger than the
    // present share counts: at 40 of 100, a hit of 0.3 changes nothing and one of 0.6 sets 60.
    if (TimeToReachTreshold > 0.0f) SetImportance(_importance + ratio * MaxImportance);
    else if (ratio > _importance / MaxImportance) SetImportance(ratio * MaxImportance);
}

void DamageBasedPointOfInterest::OnOwnerDestroyed(Core::DamageableEntity*) {
    // What was left of the item stays framed a while.
    if (gameObjectPtr() != nullptr) gameObjectPtr()->SetParent(nullptr, true);
}

void DamageBasedPointOfInterest::SetImportance(float value) {
    Engine::SceneObject& object = *gameObjectPtr();
    if (!(value > 0.0f)) {
        _importance = 0.0f;
        _interesting = false;
        if (KeepActiveOnZeroImportance) return;
        // Having no parent is the state OnOwnerDestroyed leaves behind, so the object has no owner
        // to return to and is destroyed; otherwise it is only hidden until the next hit.
        if (!object.parent().alive()) {
            Engine::Destroy(gameObjectPtr(), 1.0f);
        } else {
            object.SetActive(false);
            SetEnabled(false);
        }
        return;
    }
    _importance = std::min(value, MaxImportance);
    // The flag keeps this to one request per crossing; it is cleared when the importance reaches
    // zero or the camera stops following.
    if (!_interesting && _treshold > 0.0f && _importance >= _treshold) {
        _interesting = true;
        if (Core::Match::IsCurrentlyInstanced()) Core::Match::Singleton()->RequireAttention(AsPointOfInterest());
    }
    // When hits do not add up, a value below the threshold is stored but leaves the object
    // switched off.
    if (!enabled() && (TimeToReachTreshold > 0.0f || _interesting)) {
        SetEnabled(true);
        object.SetActive(true);
    }
}

Engine::Bounds DamageBasedPointOfInterest::Area() {
    const Engine::Vector3 position = transform().position();
    // The measured size is kept between calls unless it can change; the centre is set anew each
    // time.
    if (SizeChanging || IsAllZero(_area)) _area = PictureBounds(*gameObjectPtr());
    _area.center = position;
    if (_body.alive()) {
        // Shifts the frame ahead of the movement: a velocity of (4, 0) with an Anticipation of 0.5
        // moves the centre 2 units along x.
        const Engine::Vector2 lead = _body->velocity() * Anticipation;
        _area.center = _area.center + Engine::Vector3(lead.x, lead.y, 0.0f);
    }
    return _area;
}

// The flag makes a second call harmless, as both teardown paths come through here.
void DamageBasedPointOfInterest::Unsubscribe() {
    if (!_subscribed) return;
    _subscribed = false;
    if (!_material.alive()) return;
    _material->DamageReceived -= VX_BIND(this, &DamageBasedPointOfInterest::OnOwnerDamaged);
    _material->Destroyed -= VX_BIND(this, &DamageBasedPointOfInterest::OnOwnerDestroyed);
}

void DamageBasedPointOfInterest::OnDestroy() { Unsubscribe(); }

void DamageBasedPointOfInterest::ReleaseReferences() {
    // Has to come before _material is cleared, since the handlers are removed through it.
    Unsubscribe();
    ComponentBase::ReleaseReferences();
    _material = {};
    _body = {};
    // The camera may still hold the point: it then finds it gone.
    _point.reset();
}

} // namespace Vexlings::Game::Battlefield

VX_COMPONENT_FIELDS(Vexlings::Game::Battlefield::DamageBasedPointOfInterest);
