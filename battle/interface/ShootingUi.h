#pragma once
// The aiming control of one animal: an icon near the animal's weapon that the player presses and
// drags backwards, like a slingshot. The held drag is smoothed over the last frames, checked (right
// direction, away from the cancel strips along the screen edges) and previewed; its release hands
// the shot input to the side, which queues and simulates it. A release that makes no valid shot
// returns the camera to the shooters and gives the controls back. Only inputs leave this control:
// it never writes a simulated value.

#include "base/types/Delegate.h"
#include "base/types/ObjectRef.h"
#include "engine/core/Component.h"
#include "engine/core/math/Vector2.h"
#include "engine/ui/events/EventInterfaces.h"
#include "models/staticdata/AnimalType.h"

#include <array>
#include <cstdint>
#include <functional>

namespace Engine {
class Image;
class RectTransform;
class SceneObject;
class Sprite;
class Tween;
} // namespace Engine

namespace Vexlings::Game::Battlefield::Core {
class Animal;
class Shooter;
} // namespace Vexlings::Game::Battlefield::Core

namespace Vexlings::Game::Battlefield::GUI {

class PlayerUiManager;
class ShootTrajectory;

class ShootingUi : public Engine::ComponentBase<ShootingUi>,
                   public Engine::IPointerDownHandler,
                   public Engine::IPointerUpHandler,
                   public Engine::IDragHandler,
                   public Engine::IInitializePotentialDragHandler {
public:
    // Drag length, in pixels of a screen 1080 pixels high, that gives full power.
    static constexpr float MaxDragRadius = 160.0f;
    // The power of the shortest valid drag; a release needs more than this to shoot.
    static constexpr float MinShootingPower = 0.5f;
    // Canvas units the side interface keeps between the icons and the canvas edges.
    static constexpr float SafeDragRadius = 1.5f * MaxDragRadius;
    // Screen pixels along the edges behind the shooter and at the bottom where a pointer cancels.
    static constexpr float ScreenMarginCancelRadius = 0.025f * MaxDragRadius;
    // Samples averaged into the aimed direction.
    static constexpr int SmoothingSamples = 10;
    // The full-power drag length on this screen, taken once.
    static float MaxDragRadiusResizedOnScreen();
    // The larger side of a control's rectangle in canvas units; the last initialised control sets it.
    static float MinDistanceBetweenUi();
    // A shot's angle: the direction's in degrees, counter-clockwise from the screen's right-hand
    // direction, truncated towards zero.
    static std::int16_t AngleOf(Engine::Vector2 direction);
    // A shot's power byte: the power of (0.5, 1] times 255, truncated.
    static std::uint8_t PowerOf(float power);
    // The scene's one trajectory preview.
    static ShootTrajectory* Trajectory();

    // A control's element: the pressable icon with the weapon's picture, the balloon behind it and
    // the cancel icon, under `parent`.
    static vx::ObjectRef<ShootingUi> CreateElement(Engine::SceneObject* parent);

    vx::ObjectRef<Core::Animal> Animal;
    vx::ObjectRef<Core::Shooter> Shooter;
    // The parts of the element.
    vx::ObjectRef<Engine::Image> Button;
    vx::ObjectRef<Engine::Image> WeaponIcon;
    vx::ObjectRef<Engine::Image> Balloon;
    vx::ObjectRef<Engine::Image> CancelIcon;
    vx::ObjectRef<Engine::Sprite> BalloonWithPointer;
    vx::ObjectRef<Engine::Sprite> BalloonWithoutPointer;

    // Binds the animal and its weapon and places the control over the weapon. ArgumentNullException
    // "animal" for none.
    void Initialize(vx::ObjectRef<Core::Animal> animal);

    void ShowIcon();
    // Shrinks the icon over `shrinkTime` seconds, then hides it (and the element when asked) and runs
    // `onComplete`; an aim in progress is cancelled at once.
    void HideIcon(bool deactivate, float shrinkTime, std::function<void()> onComplete = {});
    // An aim in progress ends without a shot and the camera goes back to the shooters.
    void CancelAiming();
    // The remembered shot is gone: a quick tap no longer repeats it.
    void ForgetLastAttack() { _currentPower = 0.0f; }

    // InvalidOperationException without an animal.
    Models::AnimalType AnimalType() const;
    bool IsAiming() const noexcept { return _isAiming; }
    bool IsClicked() const noexcept { return _clicked; }
    bool IsAimValid() const noexcept { return _isAimValid; }
    float CurrentPower() const noexcept { return _currentPower; }
    Engine::Vector2 CurrentDirection() const noexcept { return _currentDirection; }
    // Where the icon wants to stand, in canvas units: just above or below the weapon.
    Engine::Vector2 DesiredPosition() const;
    void UpdateBaloonPointer();
    // The side interface of the animal's owner; none outside a battle.
    PlayerUiManager* Manager() const;
    Engine::RectTransform& Rect() const;

    void OnInitializePotentialDrag(Engine::PointerEventData& eventData) override;
    void OnPointerDown(Engine::PointerEventData& eventData) override;
    void OnDrag(Engine::PointerEventData& eventData) override;
    void OnPointerUp(Engine::PointerEventData& eventData) override;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void LateUpdate() override;
    void ReleaseReferences() override;

private:
    void StartAim(Engine::Vector2 pointerScreenPosition);
    void UpdateDrag(Engine::Vector2 pointerPosition);
    void SmoothAndValidate();
    void SetAimValid(bool value);
    bool PointerIsInsideSafeScreenBounds(Engine::Vector2 position) const;
    void ResetAim();
    void Shoot();
    void ReturnCameraAndEnableShooting();
    void Animate(vx::ObjectRef<Engine::Tween> tween);
    void UnsubscribeFromPopups();

    bool _isAiming = false;
    bool _clicked = false;
    bool _cameraAdjustmentPhase = false;
    // +1 for a left-side animal (it shoots to the right), -1 for a right-side one.
    float _allowedDirection = 1.0f;
    float _clickRadius = 0.0f;
    Engine::Vector2 _pointerPosition;
    Engine::Vector2 _lastDirection;
    std::array<Engine::Vector2, SmoothingSamples> _inputSmoothing{};
    int _smoothingIndex = 0;
    Engine::Vector2 _currentDirection;
    float _currentPower = 0.0f;
    bool _isAimValid = false;
    bool _popupHandlerSubscribed = false;
    vx::Delegate<void()> _popupHandler;
    vx::ObjectRef<Engine::Tween> _currentAnimation;
};

} // namespace Vexlings::Game::Battlefield::GUI
