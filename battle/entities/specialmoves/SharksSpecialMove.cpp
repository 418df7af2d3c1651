/*
 * Copies the car template on activation, gives the copy its side and speed, and then steps it from
 * this move's own fixed update. ActiveCar decides whether that car still exists, and both the
 * per-step update and the hold on the turn rely on it. Initialize selects the camera mode for
 * which activation supplies the target.
 */
#include "battle/entities/specialmoves/SharksSpecialMove.h"

#include "assets/ResourceLoaderExtensions.h"
#include "battle/core/Opponent.h"
#include "battle/entities/specialmoves/KamikazeCar.h"
#include "battle/presentation/interest/TimedPointOfInterest.h"

#include "base/errors/Exception.h"
#include "engine/core/FieldListCopy.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/physics/Rigidbody2D.h"

namespace Vexlings::Game::Battlefield::Core {

vx::ObjectRef<KamikazeCar> SharksSpecialMove::ActiveCar() const {
    // A destroyed car, or one whose scene object is gone, counts as none, so callers need only
    // check alive() on the result.
    if (!_activeCar.alive() || _activeCar->IsDestroyed() || vx::IsNullOrFakeNull(_activeCar->gameObjectPtr())) return {};
    return _activeCar;
}

bool SharksSpecialMove::DontAllowToProceedToNextTurnYet() const { return ActiveCar().alive(); }

void SharksSpecialMove::ActivateSpecialAbility() {
    if (!Car.alive()) throw vx::InvalidOperationException("SharksSpecialMove has no car to drive");
    const Engine::Transform& source = Car->transform();
    const auto car = Utils::ResourceLoaderExtensions::CreateCopy(Car.get(), source.localPosition(), source.localRotation(), nullptr);
    _activeCar = car->GetComponent<KamikazeCar>();
    if (!_activeCar.alive()) throw vx::InvalidOperationException("The sharks' car template has no KamikazeCar");
    const auto owner = Owner();
    // Side and speed are set before the copy is activated and initialised. Without a living owner
    // the car takes the left side.
    _activeCar->Side = owner.alive() ? owner->Side : Models::ScreenSide::LeftSide;
    _activeCar->Speed = AvailableIntensity();
    car->SetActive(true);
    // The move drives the car: it shares the move's processing id.
    _activeCar->InitializeInFixedUpdate(EntityProcessingId());
    // The camera follows the car's chassis, more closely at first.
    if (Engine::Rigidbody2D* chassis = _activeCar->Chassis(); chassis != nullptr) {
        // The framed area is 2.1 times the car's size: a 10 by 4 car gives 21 by 8.4.
        const Engine::Vector2 size = _activeCar->CarSize() * 2.1f;
        SetCameraTargets({std::make_shared<TimedPointOfInterest>(vx::ObjectRef<Engine::SceneObject>(chassis->gameObjectPtr()), size,
                                                                 10.0f, 1.0f, 3.0f)});
    }
}

void SharksSpecialMove::Initialize() {
    CameraTake = Core::CameraTake::CustomTarget;
    CameraSpeed = 2.0f;
    AllowCameraAttentionRequests = true;
}

void SharksSpecialMove::PerformFixedUpdate() {
    if (const auto car = ActiveCar(); car.alive()) car->UpdateEntity();
}

void SharksSpecialMove::ReleaseReferences() {
    VariableIntensitySpecialMove::ReleaseReferences();
    Car = {};
    _activeCar = {};
}

} // namespace Vexlings::Game::Battlefield::Core

VX_COMPONENT_FIELDS(Vexlings::Game::Battlefield::Core::SharksSpecialMove);
