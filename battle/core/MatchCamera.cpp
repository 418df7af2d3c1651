// The battle controller's camera takes and slow motion: which camera mode frames which take. Looks
// only: the takes read the battle (fortress bounds, animal positions) and never change it; a take
// that cannot be shown still calls its stop callback, so whatever waits for it goes on.

#include "battle/core/Match.h"

#include "battle/core/Opponent.h"
#include "battle/core/TurnDetails.h"
#include "battle/entities/behaviours/BaseSpecialMove.h"
#include "battle/entities/blocks/Fortress.h"
#include "battle/entities/fighters/Animal.h"
#include "battle/entities/fighters/Shooter.h"
#include "battle/presentation/camera/MultipleTargetsCamera.h"
#include "battle/presentation/interest/ConstantPointOfInterest.h"
#include "battle/presentation/interest/TwoWayDistanceBasedPointOfInterest.h"
#include "battle/presentation/camera/SmoothCamera2D.h"
#include "utils/components/FloatSmoother.h"
#include "utils/components/Vector3Smoother.h"
#include "utils/geometry/ColliderOutlineExtensions.h"

#include "base/errors/Exception.h"
#include "base/text/Format.h"
#include "engine/core/Debug.h"
#include "engine/core/math/Mathf.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"

#include <cmath>

namespace Vexlings::Game::Battlefield::Core {

namespace {

constexpr Engine::Vector3 kFortressPadding{3.0f, 0.0f, 0.0f};

Engine::Bounds ToBounds(const Engine::Rect& rect) {
    const Engine::Vector2 c = rect.center();
    return Engine::Bounds(Engine::Vector3(c.x, c.y, 0.0f), Engine::Vector3(rect.width, rect.height, 0.0f));
}

// None for a side without a fortress (its animals stand alone on the ground).
std::optional<Engine::Bounds> FortressArea(const Opponent* side, bool recalculate, const std::optional<Engine::Vector3>& offset) {
    // A null side counts as one without a fortress, so callers can pass `attacked` or `attacking`
    // unchecked.
    if (side == nullptr || !side->FortressComponent.alive()) return std::nullopt;
    Engine::Bounds area = ToBounds(side->FortressComponent->GetFortressBounds(recalculate));
    area.size = area.size + kFortressPadding;
    if (offset) area.center = area.center + *offset;
    return area;
}

// Serves as the guard for `AnimalsArea`, which throws when nobody is alive. It accepts a null side
// and answers false.
bool HasLivingAnimal(const Opponent* side) {
    if (side == nullptr) return false;
    for (const auto& [type, animal] : side->Animals)
        if (animal.alive() && !animal->IsDead()) return true;
    return false;
}

// Needs at least one living animal, so check `HasLivingAnimal` first; a null side or one with only
// dead animals throws.
Engine::Bounds AnimalsArea(const Opponent* side, const std::optional<Engine::Vector3>& offset) {
    std::vector<vx::ObjectRef<Engine::SceneObject>> living;
    if (side != nullptr)
        for (const auto& [type, animal] : side->Animals)
            if (animal.alive() && !animal->IsDead()) living.push_back(vx::ObjectRef<Engine::SceneObject>(animal->gameObjectPtr()));
    if (living.empty()) throw vx::ArgumentException("No Components provided to CalculateObjectBounds method", "components");
    Engine::Bounds area = ToBounds(Utils::Geometry2dExtensions::CalculateObjectBounds(living, false));
    // Adds 4 units of air on each of the four sides, since the size covers both directions.
    area.size = area.size + Engine::Vector3(8.0f, 8.0f, 0.0f);
    if (offset) area.center = area.center + *offset;
    return area;
}

} // namespace

Match::CustomTargetParameters::CustomTargetParameters(std::shared_ptr<IPointOfInterest> poi, bool allowsAttentionRequests)
    : AllowsAttentionRequests(allowsAttentionRequests) {
    PoI.reserve(1);
    PoI.push_back(std::move(poi));
}

std::shared_ptr<ICameraMode> Match::SetCameraTake(CameraTake cameraTake, float speedAdjustment, EnqueueingMode enqueueingMode,
                                                  std::any parameter, CameraStopAction onStoppedCallback,
                                                  std::optional<Engine::Vector3> offset) {
    // A take that fails still reports, once, so that what waits for it goes on.
    try {
        // The callback is passed as a copy, because the handler below may still have to call it.
        // `parameter` is not needed again and is moved.
        return BuildCameraTake(cameraTake, speedAdjustment, enqueueingMode, std::move(parameter), onStoppedCallback, offset);
    } catch (...) {
        // `_cameraTakeHandedOver` tells whether the callback has already been given to the camera
        // or called. Once it is set, an exception must not trigger a second call from here.
        if (onStoppedCallback && !_cameraTakeHandedOver) {
            bool ignored = false;
            onStoppedCallback(ignored);
        }
        throw;
    }
}

// For callers that need neither the mode nor the error: it drops the returned mode and logs what
// `SetCameraTake` rethrows, after that method has dealt with the callback.
void Match::FrameCameraTake(CameraTake cameraTake, float speedAdjustment, EnqueueingMode enqueueingMode, std::any parameter,
                            CameraStopAction onStoppedCallback) {
    try {
        SetCameraTake(cameraTake, speedAdjustment, enqueueingMode, std::move(parameter), std::move(onStoppedCallback));
    } catch (...) {
        // The camera is looks only: its failure never holds up the battle.
        Engine::Debug::LogException(std::current_exception(), this);
    }
}

std::shared_ptr<ICameraMode> Match::BuildCameraTake(CameraTake cameraTake, float speedAdjustment, EnqueueingMode enqueueingMode,
                                                    std::any parameter, CameraStopAction onStoppedCallback,
                                                    std::optional<Engine::Vector3> offset) {
    // Cleared on each entry, including the nested calls that switch to a substitute take, so a
    // failure inside the substitute is still reported by `SetCameraTake`.
    _cameraTakeHandedOver = false;
    const vx::ObjectRef<SmoothCamera2D> camera = SmoothCamera2D::OfMainCamera();
    // Nothing to show it on: whatever waits for the take goes on at once.
    if (!_isCameraMovementActive || !camera.alive()) {
        // Set before the call, so that a callback which throws is not called again by the handler
        // in `SetCameraTake`.
        _cameraTakeHandedOver = true;
        if (onStoppedCallback) {
            bool ignored = false;
            onStoppedCallback(ignored);
        }
        return nullptr;
    }
    // Higher speeds give smaller smoother values, and `speedAdjustment` must not be zero because
    // `s` is a divisor below. At speed 1, `s` is 1.5, the box importance 0.75, and the smoothers
    // get about 0.67 and 0.13.
    const float s = speedAdjustment * 1.5f;
    const float boxImportance = s * 0.5f;
    const auto smoothMode = [s](bool allowsAttention, bool movementDetector) {
        return std::make_shared<MultipleTargetsCamera>(allowsAttention, Utils::Vector3Smoother(1.0f / s), Utils::FloatSmoother(0.2f / s),
                                                       movementDetector);
    };
    // Between turns there is no `_currentTurn`, so the side in turn stands in as attacker and the
    // other side, looked up below, as the attacked one. Either may still be null, which the area
    // helpers accept.
    const Opponent* attacking = _currentTurn ? _currentTurn->AttackingPlayer.get() : _playerInTurn.get();
    const Opponent* attacked = _currentTurn ? _currentTurn->AttackedPlayer.get() : nullptr;
    if (attacked == nullptr && attacking != nullptr) attacked = GetOtherOpponent(attacking).get();
    // A side with neither a fortress nor a living animal shows nothing: the take reports at once.
    const auto nothingToFrame = [&]() -> std::shared_ptr<ICameraMode> {
        _cameraTakeHandedOver = true;
        if (onStoppedCallback) {
            bool ignored = false;
            onStoppedCallback(ignored);
        }
        return nullptr;
    };
    std::shared_ptr<MultipleTargetsCamera> mode;
    switch (cameraTake) {
    case CameraTake::AttackingFortressOnly:
    case CameraTake::AttackedFortressOnly: {
        const bool ofAttacked = cameraTake == CameraTake::AttackedFortressOnly;
        const Opponent* side = ofAttacked ? attacked : attacking;
        // Only the attacked fortress has its bounds recalculated; the attacking one is read with
        // `recalculate` false.
        const auto area = FortressArea(side, ofAttacked, offset);
        if (!area) {
            // A side without a fortress is shown by its animals.
            if (!HasLivingAnimal(side)) return nothingToFrame();
            // This cannot bounce back here, as a living animal was just found and the animals take
            // turns to the fortress only when there is none. The unscaled `speedAdjustment` is
            // passed, because the nested call applies the factor 1.5 itself.
            return BuildCameraTake(ofAttacked ? CameraTake::AttackedAnimalsOnly : CameraTake::AttackingAnimalsOnly, speedAdjustment,
                                   enqueueingMode, {}, std::move(onStoppedCallback), offset);
        }
        mode = smoothMode(false, true);
        mode->AddTarget(std::make_shared<ConstantPointOfInterest>(*area, boxImportance));
        break;
    }
    case CameraTake::AttackingAnimalsOnly:
    case CameraTake::AttackedAnimalsOnly: {
        const bool ofAttacked = cameraTake == CameraTake::AttackedAnimalsOnly;
        const Opponent* side = ofAttacked ? attacked : attacking;
        // A side with no living animal shows its fortress instead.
        if (!HasLivingAnimal(side)) {
            // Asks only whether a fortress exists, hence no offset. Without this test, a side with
            // neither fortress nor animals would send the two takes calling each other forever.
            if (!FortressArea(side, false, std::nullopt)) return nothingToFrame();
            return BuildCameraTake(ofAttacked ? CameraTake::AttackedFortressOnly : CameraTake::AttackingFortressOnly, speedAdjustment,
                                   enqueueingMode, {}, std::move(onStoppedCallback), offset);
        }
        const Engine::Bounds area = AnimalsArea(side, offset);
        mode = smoothMode(false, true);
        mode->AddTarget(std::make_shared<ConstantPointOfInterest>(area, boxImportance));
        mode->UpperBorder = 0.3f;
        break;
    }
    case CameraTake::ShootersAndTarget: {
        // Without a fortress to aim at, the shooters alone.
        const auto target = FortressArea(attacked, true, offset);
        Engine::Bounds area = target.value_or(Engine::Bounds());
        bool anyArea = target.has_value();
        bool anyShooter = false;
        if (_playerInTurn.alive()) {
            for (const auto& [type, animal] : _playerInTurn->Animals) {
                if (!animal.alive() || animal->IsDead()) continue;
                // Animals still reloading are left out of the frame. One without a `Shooter`
                // component is kept and framed at its own position.
                if (animal->Shooter.alive() && animal->Shooter->TurnsNeededToReload != 0) continue;
                Engine::Vector3 at = animal->Shooter.alive() ? animal->Shooter->transform().position() : animal->transform().position();
                at.z = 0.0f;
                if (offset) at = at + *offset;
                // Each shooter gets a box reaching 10 units sideways and 7 up and down: at (5, 2)
                // it covers x from -5 to 15 and y from -5 to 9.
                const Engine::Bounds around(at, Engine::Vector3(20.0f, 14.0f, 0.0f));
                // The first box replaces the default `Bounds` when there is no fortress;
                // encapsulating into the default would pull the origin into the picture.
                if (anyArea) area.Encapsulate(around);
                else area = around;
                // Two flags are needed because the fortress alone already sets `anyArea`, yet
                // without a shooter the take must still fall back.
                anyArea = anyShooter = true;
            }
        }
        if (!anyShooter) {
            // Nobody can shoot: the side's move frames the turn, at the speed already multiplied.
            CameraTake fallback = _playerInTurn.alive() && _playerInTurn->SpecialMove.alive()
                                      ? _playerInTurn->SpecialMove->CameraTakeWhenNoWeaponsAvailable
                                      : CameraTake::AttackedFortressOnly;
            // It would frame the same missing shooters again, without end.
            if (fallback == CameraTake::ShootersAndTarget) fallback = CameraTake::AttackedFortressOnly;
            // `s` goes through the factor 1.5 again in the nested call, so a speed of 1 ends up as
            // 2.25. The caller's enqueueing mode and offset are not carried over.
            return BuildCameraTake(fallback, s, EnqueueingMode::ClearAndReplace, {}, std::move(onStoppedCallback), std::nullopt);
        }
        // The smoother values are smaller than those of `smoothMode`: at speed 1 both are about
        // 0.07.
        mode = std::make_shared<MultipleTargetsCamera>(false, Utils::Vector3Smoother(0.1f / s), Utils::FloatSmoother(0.1f / s), false);
        mode->AddTarget(std::make_shared<ConstantPointOfInterest>(camera->GetClampedArea(area, SmoothCamera2D::ScreenBoundsType::Standard),
                                                                  boxImportance));
        break;
    }
    case CameraTake::BothFortresses: {
        mode = smoothMode(false, true);
        // Each side is framed independently, so a fortress on one side can share the picture with
        // bare animals on the other.
        for (const auto& side : Sides()) {
            if (const auto area = FortressArea(side.get(), false, offset)) {
                mode->AddTarget(std::make_shared<ConstantPointOfInterest>(*area, boxImportance));
            } else if (HasLivingAnimal(side.get())) {
                // A side without a fortress by its animals.
                mode->AddTarget(std::make_shared<ConstantPointOfInterest>(AnimalsArea(side.get(), offset), boxImportance));
            }
        }
        if (mode->TargetCount() == 1) return nothingToFrame();
        break;
    }
    case CameraTake::Shooting: {
        // The pointer form of `any_cast` yields null on a type mismatch instead of throwing. The
        // parameter must hold exactly a raw `Engine::SceneObject*`; an `ObjectRef` to the same
        // object would be refused by the check below.
        const auto* projectile = std::any_cast<Engine::SceneObject*>(&parameter);
        if (projectile == nullptr || *projectile == nullptr)
            throw vx::ArgumentException(
                vx::Format("In order to set a '{0}' Camera Take, newly fired projectile must be supplied as a parameter", cameraTake),
                "parameter");
        std::shared_ptr<MultipleTargetsCamera> target;
        if (_currentCameraTake == CameraTake::Shooting) {
            // Further projectiles of the same shot join the mode already following the first.
            target = std::dynamic_pointer_cast<MultipleTargetsCamera>(camera->CurrentCameraMode());
        } else {
            // This mode accepts attention requests, unlike those made by `smoothMode` here, so
            // `RequireAttention` can add points while a shot is in flight.
            target = std::make_shared<MultipleTargetsCamera>(true, Utils::Vector3Smoother(1.0f), Utils::FloatSmoother(0.8f), true);
            _cameraTakeHandedOver = true;
            camera->SetCameraMode(target, enqueueingMode, std::move(onStoppedCallback));
        }
        // The body may sit on a child object, and then that child is tracked in place of the
        // projectile's root. The root is used when no body is found.
        const auto body = (*projectile)->GetComponentInChildren<Engine::Rigidbody2D>(true);
        vx::ObjectRef<Engine::SceneObject> tracked(body.alive() ? body->gameObjectPtr() : *projectile);
        if (offset) {
            // A fixed box can be shifted once, but a projectile keeps moving, so the offset
            // becomes the local position of a helper object that is tracked in its place.
            auto point = Engine::SceneObject::Create(tracked->name() + "_CameraOffset", tracked.get());
            point->transform().SetLocalPosition(*offset);
            tracked = point;
        }
        const vx::ObjectRef<Engine::SceneObject> reference = attacked != nullptr ? attacked->Fortress : vx::ObjectRef<Engine::SceneObject>();
        if (target) {
            // Against a side without a fortress the projectile keeps the importance it starts with.
            if (reference.alive())
                target->AddTarget(std::make_shared<TwoWayDistanceBasedPointOfInterest>(tracked, reference, 12.0f, 8.0f, 5.0f, 1.0f, 8.0f));
            else
                target->AddTarget(std::make_shared<ConstantPointOfInterest>(tracked, 8.0f));
        }
        // Remembered so that the next projectile takes the joining branch above. This case returns
        // directly, as the shared ending would set a camera mode a second time.
        _currentCameraTake = CameraTake::Shooting;
        return target;
    }
    case CameraTake::CustomTarget: {
        const auto* custom = std::any_cast<CustomTargetParameters>(&parameter);
        if (custom == nullptr) {
            Engine::Debug::LogException(std::make_exception_ptr(vx::ArgumentException(
                                            "In order to use CameraTake.CustomTarget, you must provide a target IPointOfInterest as 'parameter'.")),
                                        this);
            return nullptr;
        }
        // `AllowsAttentionRequests` decides two things here: whether later points may join, and
        // whether the movement detector is on.
        auto customMode = std::make_shared<MultipleTargetsCamera>(custom->AllowsAttentionRequests, Utils::Vector3Smoother(1.0f / s),
                                                                   Utils::FloatSmoother(0.2f / s), custom->AllowsAttentionRequests);
        for (const auto& poi : custom->PoI)
            if (poi) customMode->AddTarget(poi);
        customMode->AnchorToGround = false;
        // The offset is only reported and ignored; the take itself still goes ahead.
        if (offset) Engine::Debug::LogError("Camera offset is not supported in CustomTarget mode", this);
        _cameraTakeHandedOver = true;
        camera->SetCameraMode(customMode, enqueueingMode, std::move(onStoppedCallback));
        _currentCameraTake = CameraTake::CustomTarget;
        return customMode;
    }
    // Thrown before any handover, so `SetCameraTake` calls the stop callback before passing the
    // exception on.
    default: throw vx::NotImplementedException(vx::Format("Camera Take '{0}' is not implemented yet.", cameraTake));
    }
    // The flag goes first because the callback is moved in the next statement: if `SetCameraMode`
    // throws, the callback counts as the camera's and is not called from the handler.
    _cameraTakeHandedOver = true;
    camera->SetCameraMode(mode, enqueueingMode, std::move(onStoppedCallback));
    // After a fallback this holds the substitute take and not the one asked for, since the nested
    // call sets it and the outer call returns without coming here.
    _currentCameraTake = cameraTake;
    return mode;
}

// Adds the point to whatever mode the camera is showing now. The request is dropped, not queued,
// when there is no camera or the mode does not take requests.
void Match::RequireAttention(const std::shared_ptr<IPointOfInterest>& poi) {
    if (!poi) return;
    const auto camera = SmoothCamera2D::OfMainCamera();
    if (!camera.alive()) return;
    if (const auto mode = std::dynamic_pointer_cast<MultipleTargetsCamera>(camera->CurrentCameraMode()); mode && mode->AllowsAttentionRequests)
        mode->AddTarget(poi);
}

void Match::SetIsSlowMotion(bool value) {
    // Repeating the current state must not restart the smoother in the middle of a transition.
    if (value == _isSlowMotion) return;
    _isSlowMotion = value;
    // The slow scale is relative to the normal battle speed: a `_slowMotionScale` of 0.25 with an
    // `INGAME_TIMESCALE` of 1.2 would aim at 0.3.
    _desiredSlowMotionTimeScale = value ? _slowMotionScale * INGAME_TIMESCALE : INGAME_TIMESCALE;
    _slowMotionSmoother = std::make_unique<Utils::FloatSmoother>(_slowMotionChangeTime);
}

void Match::UpdateSlowMotionScale() {
    // The smoother doubles as the sign that a transition is running. Without one the engine's time
    // scale is left alone, so values set elsewhere stay.
    if (!_slowMotionSmoother) return;
    // Starts from the engine's actual time scale on each call, so reversing halfway continues from
    // the speed reached and does not jump.
    float scale = _slowMotionSmoother->Smooth(Engine::Time::timeScale(), _desiredSlowMotionTimeScale, 1.0f);
    // Close enough counts as arrived: aiming at 0.3, a result of 0.315 is set to exactly 0.3 and
    // the smoother is dropped, which ends the transition.
    if (std::fabs(scale - _desiredSlowMotionTimeScale) <= 0.02f) {
        scale = _desiredSlowMotionTimeScale;
        _slowMotionSmoother.reset();
    }
    Engine::Time::SetTimeScale(scale);
}


} // namespace Vexlings::Game::Battlefield::Core
