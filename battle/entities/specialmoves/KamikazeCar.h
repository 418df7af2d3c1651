#pragma once
// The sharks' car: several bodies (a chassis, a hood on a hinge held shut by a distance joint, smoke)
// that enter from outside the stage on the owner's side, cross the centre without touching anything,
// ram the rival's fortress, back off when stuck, then pass through and leave the stage. The sharks'
// move drives it in every awake physics step under the move's own processing id; it is not an
// entity of the world of its own, and the stage's bounds find it through its colliders.

#include "battle/core/stage/IOutOfBoundsHandler.h"
#include "models/match/ScreenSide.h"
#include "runtime/FixedStepPeriodicOperation.h"
#include "runtime/IProcessedInPhysicWorldUpdate.h"

#include "base/types/Enum.h"
#include "base/types/ObjectRef.h"
#include "engine/core/Component.h"
#include "engine/core/math/Vector2.h"

#include <cstdint>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/joints/DistanceJoint2DComponent.h"
#include "engine/physics/joints/HingeJoint2DComponent.h"
#include "engine/physics/Rigidbody2D.h"

namespace Engine {
class SceneObject;
} // namespace Engine

namespace Vexlings::Game::Battlefield::Core {

VX_ENUM(CarStatus, std::int32_t, (StartUncolliding, 0), (ProceedColliding, 1), (ReverseGearColliding, 2),
        (ReverseGearUncolliding, 3), (FinishUncolliding, 4));

class KamikazeCar final : public Engine::ComponentBase<KamikazeCar>,
                          public IProcessedInPhysicWorldUpdate,
                          public IOutOfBoundsHandler {
public:
    KamikazeCar() = default;

    // Template values.
    vx::ObjectRef<Engine::AudioClip> Horn;
    vx::ObjectRef<Engine::AudioClip> CarStart;
    vx::ObjectRef<Engine::AudioClip> CarRunning;
    float MinSpeedToReverseGear = 0.05f;
    float StationarySecondsBeforeReverseGear = 1.0f;
    float ReverseGearSecondsToUncollide = 3.0f;
    float ReverseGearSecondsToProceedForward = 6.0f;

    // Set by the sharks' move before the initialisation.
    Models::ScreenSide Side = Models::ScreenSide::LeftSide;
    float Speed = 0.0f;

    template <class V>
    static void Fields(V& v) {
        v.Asset("Horn", &KamikazeCar::Horn);
        v.Asset("CarStart", &KamikazeCar::CarStart);
        v.Asset("CarRunning", &KamikazeCar::CarRunning);
        v.Value("MinSpeedToReverseGear", &KamikazeCar::MinSpeedToReverseGear);
        v.Value("StationarySecondsBeforeReverseGear", &KamikazeCar::StationarySecondsBeforeReverseGear);
        v.Value("ReverseGearSecondsToUncollide", &KamikazeCar::ReverseGearSecondsToUncollide);
        v.Value("ReverseGearSecondsToProceedForward", &KamikazeCar::ReverseGearSecondsToProceedForward);
        v.Kept("Side", &KamikazeCar::Side);
        v.Kept("Speed", &KamikazeCar::Speed);
    }


    // In the physics step of the sharks' activation: places the car outside the stage on its side,
    // facing the rival, and sets it going. ElementNotFoundException without a direct child "Chassis".
    void InitializeInFixedUpdate(int entityProcessingId) override;
    bool RequiresPhysicWorldUpdateProcessing() const override { return true; }
    int EntityProcessingId() const override { return _entityProcessingId; }
    bool ProcessedWhileWorldSleeps() const override { return false; }
    // One awake step of the car's course.
    bool UpdateEntity() override;

    void SetOutsideGameArea() override;
    bool IsOutsideBounds() const override { return _isOutsideBounds; }
    // Every stage bound handles the car.
    bool ShouldIgnoreBounds(const StageBound&) const override { return false; }

    Engine::Vector2 CarSize() const noexcept { return _carSize; }
    Engine::Rigidbody2D* Chassis() const;
    CarStatus Status() const noexcept { return _status; }
    int UniqueBodyId() const noexcept { return _uniqueBodyId; }
    std::string Name() const;
    // The force the chassis is given in each step.
    Engine::Vector2 CurrentForce() const noexcept { return _currentForce; }
    float ElapsedReverseGear() const noexcept { return _elapsedReverseGear; }
    // The looping engine sound under the chassis while the car drives; none with sound effects off
    // and once the car has left the stage (the sound then fades out on its own).
    Engine::AudioSource* EngineSource() const { return _carEngineAudioSource.alive() ? _carEngineAudioSource.get() : nullptr; }

    // Seconds of real time the engine sound fades out over once the car has left the stage.
    static constexpr float ENGINE_FADE_SECONDS = 4.0f;

    void ReleaseReferences() override;

private:
    // The time limit ran out: the car is taken out of the world with a destruction effect.
    void Explode();
    void DeregisterBodies();
    void SetLayer(int layer);
    // The engine sound, when sound effects play: starts looping once the starting sound is over.
    void StartEngineSound();
    // The engine sound leaves the car and fades out, then goes.
    void FadeOutEngineSound();

    Engine::Vector2 _carSize;
    float _direction = 1.0f;
    vx::ObjectRef<Engine::Rigidbody2D> _chassis;
    int _uniqueBodyId = 0;
    Engine::Vector2 _currentForce;
    vx::ObjectRef<Engine::HingeJoint2DComponent> _hoodHinge;
    vx::ObjectRef<Engine::DistanceJoint2DComponent> _hoodLock;
    vx::ObjectRef<Engine::SceneObject> _smoke;
    bool _hadHoodLock = false;
    CarStatus _status = CarStatus::StartUncolliding;
    float _elapsedReverseGear = 0.0f;
    Utils::FixedStepPeriodicOperation _destructionCountdown{0};
    int _entityProcessingId = 0;
    bool _isOutsideBounds = false;
    vx::ObjectRef<Engine::AudioSource> _carEngineAudioSource;
};

} // namespace Vexlings::Game::Battlefield::Core
