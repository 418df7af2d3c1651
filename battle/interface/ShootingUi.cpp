/*
 * Turns a press, backward pull and release on an animal's icon into a shot message for the side
 * that owns the animal. A press shrinks the icon, and when that tween completes with the press
 * still held, aiming begins. From then on drag events store a raw direction, while the per-frame
 * update averages it, validates it and drives the preview. The release clears the aim first, then
 * either sends the message or sends the camera back. One trajectory preview and one spacing value
 * are shared by the controls, and Initialize must bind an animal before the press handling has
 * anything to work with.
 */
#include "battle/interface/ShootingUi.h"

#include "assets/PlaceholderArt.h"
#include "assets/sounds/SoundAssets.h"
#include "battle/core/Match.h"
#include "battle/core/Opponent.h"
#include "battle/entities/damage/DamageableEntity.h"
#include "battle/entities/fighters/Animal.h"
#include "battle/entities/fighters/Shooter.h"
#include "battle/interface/PlayerUiManager.h"
#include "battle/interface/ShootTrajectory.h"
#include "battle/presentation/camera/SmoothCamera2D.h"
#include "lobby/MatchSetup.h"
#include "lobby/messages/ShootMessage.h"
#include "ui/toolkit/popups/PopupManager.h"
#include "utils/geometry/Geometry2dExtensions.h"

#include "base/errors/Exception.h"
#include "engine/core/ReferenceMap.h"
#include "engine/core/Screen.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/events/PointerEventData.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Vexlings::Game::Battlefield::GUI {

namespace {

using Engine::Vector2;
using Engine::Vector3;
namespace Art = AssetsDatabase::PlaceholderArt;
namespace Geometry = Utils::Geometry2dExtensions;

// Stays 0 until the first Initialize.
float g_minDistanceBetweenUi = 0.0f;
// One preview serves the controls together, so StartAim prepares it again for the pressed weapon.
// It can be destroyed while this reference remains, which is why it is read through Trajectory().
vx::ObjectRef<ShootTrajectory> g_trajectory;

// The engine's vector equality.
bool SameVector(Vector2 a, Vector2 b) { return (a - b).magnitude() < 0.00001f; }

// Returns the image, from which callers reach the new object. `raycast` decides whether the part
// can take pointer events: CreateElement passes true for the button alone, so the decorations
// never intercept a press.
vx::ObjectRef<Engine::Image> Part(const char* name, Engine::SceneObject* parent, Vector2 size, vx::ObjectRef<Engine::Sprite> sprite,
                                  Engine::Color color, bool raycast) {
    auto object = Engine::SceneObject::Create(name, parent);
    auto rect = object->AddComponent<Engine::RectTransform>();
    rect->SetSizeDelta(size);
    auto image = object->AddComponent<Engine::Image>();
    image->SetSprite(std::move(sprite));
    image->SetColor(color);
    image->SetRaycastTarget(raycast);
    return image;
}

// Without a live main camera the result is the zero vector, not an error.
Vector3 ScreenPointOf(Vector3 world) {
    const auto camera = Engine::Camera::main();
    if (!camera.alive()) return {};
    return camera->WorldToScreenPoint(world);
}

} // namespace

// The height is read at the first call and kept, so a later change of resolution does not alter
// the full-power drag. A screen 540 pixels high gives 160 * 540 / 1080 = 80 pixels.
float ShootingUi::MaxDragRadiusResizedOnScreen() {
    static const float resized = MaxDragRadius * static_cast<float>(Engine::Screen::height()) / 1080.0f;
    return resized;
}

float ShootingUi::MinDistanceBetweenUi() { return g_minDistanceBetweenUi; }

// The direction (80, 60) lies at 36.87 degrees and gives 36; (80, -60) gives -36.
std::int16_t ShootingUi::AngleOf(Vector2 direction) {
    return static_cast<std::int16_t>(std::atan2(direction.y, direction.x) * 57.29578f);
}

// The clamp keeps the product within 0 to 255, since converting a larger float to a byte is
// undefined. A power of 0.75 gives 191.25, stored as 191.
std::uint8_t ShootingUi::PowerOf(float power) { return static_cast<std::uint8_t>(std::clamp(power, 0.0f, 1.0f) * 255.0f); }

// Null until an Initialize has found the preview, and again once it is destroyed, so callers test
// the pointer at each use and do not keep it.
ShootTrajectory* ShootingUi::Trajectory() { return g_trajectory.alive() ? g_trajectory.get() : nullptr; }

vx::ObjectRef<ShootingUi> ShootingUi::CreateElement(Engine::SceneObject* parent) {
    auto root = Engine::SceneObject::Create("ShootingUi", parent);
    auto rect = root->AddComponent<Engine::RectTransform>();
    rect->SetSizeDelta({130.0f, 130.0f});
    auto control = root->AddComponent<ShootingUi>();
    // The pressable icon holds the balloon, the ring and the weapon: they shrink and grow with it.
    control->Button = Part("Button", root.get(), {130.0f, 130.0f}, Art::Solid({255, 255, 255, 255}), Engine::Color(1.0f, 1.0f, 1.0f, 0.0f),
                           true);
    // The button's own image has alpha 0: it is an invisible press area, and what the player sees
    // are the children added to it below.
    Engine::SceneObject* button = control->Button->gameObjectPtr();
    // The balloon with a corner pointing at the weapon, and the round one.
    control->BalloonWithPointer = Art::RoundedPanel({255, 255, 255, 255}, {90, 70, 50, 255}, 12);
    control->BalloonWithoutPointer = Art::RoundedPanel({255, 255, 255, 255}, {90, 70, 50, 255}, 40);
    control->Balloon = Part("Balloon", button, {150.0f, 150.0f}, control->BalloonWithoutPointer, Engine::Color::white(), false);
    Part("Ring", button, {130.0f, 130.0f}, Art::Ring({255, 255, 255, 255}, 128, 14), Engine::Color(1.0f, 0.93f, 0.55f, 1.0f), false);
    control->WeaponIcon = Part("Weapon", button, {70.0f, 70.0f}, Art::Ring({255, 255, 255, 255}, 64, 32), Engine::Color::white(), false);
    // Placed under the root and not under the button, so that it can still grow into view after
    // the button has shrunk and been deactivated.
    control->CancelIcon = Part("CancelIcon", root.get(), {90.0f, 90.0f}, Art::Ring({220, 40, 40, 255}, 96, 16),
                               Engine::Color::white(), false);
    return control;
}

// Must run before the control is used: it sets the weapon, the allowed side and the click radius,
// which is 0 until then. A weapon or main camera that is absent only skips the placement.
void ShootingUi::Initialize(vx::ObjectRef<Core::Animal> animal) {
    if (!animal.alive()) throw vx::ArgumentNullException("animal");
    Animal = animal;
    Shooter = animal->Shooter;
    // An animal without an owner counts as a left-side one. The value is exactly 1 or -1, which
    // SmoothAndValidate relies on when it compares it with ==.
    _allowedDirection = animal->OwnerSide.alive() && animal->OwnerSide->Side == Models::ScreenSide::RightSide ? -1.0f : 1.0f;
    if (Shooter.alive() && Engine::Camera::main().alive()) Rect().SetAnchoredPosition(Geometry::WorldToCanvas(Shooter->transform().position()));
    // Half the height of the control's rectangle as it shows on the screen.
    const auto canvas = Geometry::GetCurrentCanvas();
    const float scale = canvas.alive() ? canvas->scaleFactor() : 1.0f;
    // With a height of 130 and a canvas scale of 2 the radius is 130 * 2 * 0.5 = 130.
    _clickRadius = Rect().rect().height * scale * 0.5f;
    g_minDistanceBetweenUi = std::max(Rect().rect().width, Rect().rect().height);
    // The weapon's body colour, else the animal's.
    Engine::Color weaponColor = animal->Material.alive() ? animal->Material->ParticlesColor : Engine::Color::white();
    if (Shooter.alive())
        if (const auto body = Shooter->GetComponent<Core::DamageableEntity>(); body.alive()) weaponColor = body->ParticlesColor;
    if (WeaponIcon.alive()) WeaponIcon->SetColor(weaponColor);
    if (Balloon.alive()) {
        float h = 0.0f;
        float s = 0.0f;
        float v = 0.0f;
        // Only the hue of the weapon's colour is kept. Saturation, brightness and alpha are fixed,
        // so the balloon stays pale and the weapon stands out against it.
        Engine::Color::RGBToHSV(weaponColor, h, s, v);
        Engine::Color balloon = Engine::Color::HSVToRGB(h, 0.4f, 0.95f);
        balloon.a = 0.75f;
        Balloon->SetColor(balloon);
    }
    // The first control to find the preview also deactivates it; later ones reuse the reference.
    // The name looked up is the same text as ShootTrajectory::OBJECT_NAME.
    if (!g_trajectory.alive()) {
        if (const auto object = Engine::SceneObject::Find("Trajectory"); object.alive()) {
            g_trajectory = object->GetComponent<ShootTrajectory>();
            object->SetActive(false);
        }
    }
}

Engine::RectTransform& ShootingUi::Rect() const {
    auto rect = gameObjectPtr()->GetComponent<Engine::RectTransform>();
    if (!rect.alive()) throw vx::InvalidOperationException("A ShootingUi needs a RectTransform");
    return *rect;
}

Models::AnimalType ShootingUi::AnimalType() const {
    if (!Animal.alive()) throw vx::InvalidOperationException("No animals have been associated with this Shooting Interface yet");
    return Animal->Type;
}

// Null also when the owner's interface is of another kind, because the dynamic_cast fails; callers
// must test the result.
PlayerUiManager* ShootingUi::Manager() const {
    if (!Animal.alive() || !Animal->OwnerSide.alive()) return nullptr;
    return dynamic_cast<PlayerUiManager*>(Animal->OwnerSide->Ui.get());
}

Vector2 ShootingUi::DesiredPosition() const {
    if (!Shooter.alive()) return Rect().anchoredPosition();
    Vector3 world = Shooter->transform().position();
    // A weapon low in the world gets its icon above it, a higher one below it: y = 1 becomes 3, y
    // = 5 becomes -3. Half the button's height is then added in both cases.
    world.y += world.y < 2.0f ? 2.0f : -8.0f;
    Vector2 position = Geometry::WorldToCanvas(world);
    if (Button.alive())
        if (const auto rect = Button->gameObjectPtr()->GetComponent<Engine::RectTransform>(); rect.alive())
            position.y += rect->rect().height * 0.5f;
    return position;
}

void ShootingUi::UpdateBaloonPointer() {
    if (!Balloon.alive() || !Shooter.alive()) return;
    const Vector2 d = Geometry::WorldToCanvas(Shooter->transform().position()) - Rect().anchoredPosition();
    auto& balloon = Balloon->gameObjectPtr()->transform();
    // The limit is a squared distance, about 109.5 canvas units. An offset of (100, 50) gives
    // 12500 and shows the pointer; (80, 60) gives 10000 and shows the round balloon, with its
    // rotation reset.
    if (d.sqrMagnitude() > 12000.0f) {
        // Its right-hand direction points along d: a corner of the balloon towards the weapon.
        balloon.SetLocalRotation(Geometry::GetQuaternionFromRadiants(std::atan2(d.y, d.x)));
        if (BalloonWithPointer.alive()) Balloon->SetSprite(BalloonWithPointer);
    } else {
        balloon.SetLocalRotation(Geometry::GetQuaternionFromRadiants(0.0f));
        if (BalloonWithoutPointer.alive()) Balloon->SetSprite(BalloonWithoutPointer);
    }
}

// One tween at a time owns the button's scale. Killing the one before keeps a show and a hide from
// pulling the scale in opposite directions.
void ShootingUi::Animate(vx::ObjectRef<Engine::Tween> tween) {
    if (_currentAnimation.alive() && _currentAnimation.get() != tween.get()) _currentAnimation->Kill();
    _currentAnimation = std::move(tween);
}

void ShootingUi::ShowIcon() {
    // Activation can run OnEnable, which switches the control off again when the weapon is missing
    // or reloading, so a call here does not guarantee a visible icon.
    gameObjectPtr()->SetActive(true);
    if (!Button.alive()) return;
    Engine::SceneObject& button = *Button->gameObjectPtr();
    button.SetActive(true);
    button.transform().SetLocalScale(Vector3(0.0f, 0.0f, 1.0f));
    auto tween = Engine::Tweens::ScaleTo(button, Vector3(1.0f, 1.0f, 1.0f), 0.1f);
    tween->SetUnscaled(true);
    Animate(tween);
}

void ShootingUi::HideIcon(bool deactivate, float shrinkTime, std::function<void()> onComplete) {
    if (!Button.alive()) return;
    Engine::SceneObject& button = *Button->gameObjectPtr();
    auto tween = Engine::Tweens::ScaleTo(button, Vector3(0.0f, 0.0f, 1.0f), shrinkTime);
    tween->SetUnscaled(true);
    // The tween can outlast this component, so its callback holds a reference it can test and not
    // a bare `this`.
    const vx::ObjectRef<ShootingUi> self(this);
    tween->OnComplete([self, deactivate, onComplete = std::move(onComplete)] {
        if (!self.alive()) return;
        if (self->Button.alive()) self->Button->gameObjectPtr()->SetActive(false);
        if (deactivate) self->gameObjectPtr()->SetActive(false);
        if (onComplete) onComplete();
    });
    Animate(tween);
    // Comes into play for an icon hidden during an aim. When StartAim calls HideIcon, aiming has
    // not begun yet, so this does nothing and the press stays registered.
    CancelAiming();
}

void ShootingUi::ReturnCameraAndEnableShooting() {
    if (!Core::Match::IsCurrentlyInstanced()) return;
    const vx::ObjectRef<ShootingUi> self(this);
    // The controls are enabled from the camera's stop action and not at once. The action marks
    // itself for removal first, so it leaves the queue even if the control has died meanwhile.
    Core::Match::Singleton()->SetCameraTake(Core::CameraTake::ShootersAndTarget, 1.0f, EnqueueingMode::ClearAndReplace, {},
                                            CameraStopAction::FromCallable("Aim returned", [self](bool& shouldBeRemoved) {
                                                shouldBeRemoved = true;
                                                if (!self.alive()) return;
                                                if (PlayerUiManager* manager = self->Manager()) manager->EnableShooting();
                                            }));
}

void ShootingUi::CancelAiming() {
    // Tests the aim and not the press: during the opening shrink `_clicked` is set but this still
    // returns.
    if (!_isAiming) return;
    ResetAim();
    ReturnCameraAndEnableShooting();
}

void ShootingUi::OnEnable() {
    // The preview is shared, so enabling any control hides it, whichever weapon it was showing.
    if (ShootTrajectory* trajectory = Trajectory()) trajectory->Hide();
    if (CancelIcon.alive()) CancelIcon->gameObjectPtr()->transform().SetLocalScale(Vector3(0.0f, 0.0f, 1.0f));
    if (!Shooter.alive() || Shooter->TurnsNeededToReload != 0) gameObjectPtr()->SetActive(false);
}

// Also reached through ResetAim, which deactivates the object. LateUpdate then stays idle until a
// new press has run through its shrink.
void ShootingUi::OnDisable() { _isAiming = false; }

void ShootingUi::UnsubscribeFromPopups() {
    if (!_popupHandlerSubscribed) return;
    // Cleared before the handler is removed, so the method can be called repeatedly, from the
    // handler itself and again from OnDestroy. The manager may already be gone, hence the test
    // before touching the singleton.
    _popupHandlerSubscribed = false;
    if (Ostrel::PopupManager::IsCurrentlyInstanced()) Ostrel::PopupManager::Singleton()->PopupShown -= _popupHandler;
}

void ShootingUi::OnDestroy() { UnsubscribeFromPopups(); }

// Without a threshold the first small movement already counts as a drag, which a short pull needs
// in order to register.
void ShootingUi::OnInitializePotentialDrag(Engine::PointerEventData& eventData) { eventData.useDragThreshold = false; }

void ShootingUi::OnPointerDown(Engine::PointerEventData& eventData) {
    // The press's point in the space of the control: an overlay canvas places its elements in
    // screen pixels; a camera canvas in the world, at the canvas's plane.
    Vector3 point(eventData.position.x, eventData.position.y, 0.0f);
    const auto canvas = gameObjectPtr()->root()->GetComponentInChildren<Engine::Canvas>();
    if (canvas.alive() && canvas->renderMode() != Engine::RenderMode::ScreenSpaceOverlay && canvas->worldCamera().alive()) {
        const auto& camera = canvas->worldCamera();
        point = camera->ScreenToWorldPoint(Vector3(point.x, point.y, camera->transform().position().z - canvas->planeDistance()));
    }
    // The press area is a circle, so a press in a corner of the icon's rectangle is ignored.
    const Vector3 own = transform().position();
    if (Vector2(point.x - own.x, point.y - own.y).magnitude() > _clickRadius) return;
    if (eventData.button != Engine::PointerEventData::InputButton::Left) return;

    // A control whose animal is dead or whose weapon is gone removes itself on a press: it is
    // disabled at once against further input, and its element is destroyed when the shrink
    // completes.
    if (!Animal.alive() || Animal->IsDead() || !Shooter.alive()) {
        SetEnabled(false);
        const vx::ObjectRef<Engine::SceneObject> element(gameObjectPtr());
        HideIcon(true, 0.3f, [element] {
            if (element.alive()) Engine::Destroy(element);
        });
        return;
    }
    if (Shooter->TurnsNeededToReload != 0) return;
    StartAim(eventData.position);
}

void ShootingUi::StartAim(Vector2 pointerScreenPosition) {
    const Vector3 shooter = Shooter->transform().position();
    if (const auto camera = SmoothCamera2D::OfMainCamera(); camera.alive()) {
        // The point given to the camera lies 4 units behind the weapon, against its shooting
        // direction, and 3 below it. A left-side weapon at (10, 5) gives (6, 2), a right-side one
        // (14, 2).
        const Vector3 offset = _allowedDirection > 0.0f ? Vector3(-4.0f, -3.0f, 0.0f) : Vector3(4.0f, -3.0f, 0.0f);
        camera->FocusObjectOnPosition(shooter + offset, pointerScreenPosition, 0.3f, 0.2f, true);
    }
    if (ShootTrajectory* trajectory = Trajectory()) trajectory->Initialize(Shooter, 15);
    if (PlayerUiManager* manager = Manager()) manager->StartAiming(*this);
    _clicked = true;
    // The icon shrinks away; the aim begins when it is gone and the press still lasts.
    const vx::ObjectRef<ShootingUi> self(this);
    HideIcon(false, 1.0f, [self] {
        if (!self.alive() || !self->_clicked) return;
        self->_isAiming = true;
        self->_cameraAdjustmentPhase = true;
    });
    if (const auto sounds = Animal->Sounds(); sounds.alive())
        sounds->Play(AssetsDatabase::SoundType::Selected, transform().position(), 1.0f, 10, Animal->PitchModifier(),
                     AssetsDatabase::SoundSelectionType::Random, 0.0f, Animal->Type);
    // The subscription outlives a single aim: it lasts until a popup appears or the control is
    // destroyed. The flag stops later presses from adding a second handler.
    if (!_popupHandlerSubscribed && Ostrel::PopupManager::IsCurrentlyInstanced()) {
        _popupHandlerSubscribed = true;
        _popupHandler = vx::Event<>::Handler::FromCallable("Popup cancels the aim", [self] {
            if (!self.alive()) return;
            // Once only: the handler takes itself off at its first call.
            self->UnsubscribeFromPopups();
            if (self->_clicked) self->CancelAiming();
        });
        Ostrel::PopupManager::Singleton()->PopupShown += _popupHandler;
    }
}

void ShootingUi::OnDrag(Engine::PointerEventData& eventData) {
    UpdateDrag(eventData.position);
    // Real drag events take over from the polling in LateUpdate. A pull made during the opening
    // shrink is ignored by UpdateDrag, but the completed shrink sets the phase again and the
    // pointer is then read afresh.
    _cameraAdjustmentPhase = false;
    eventData.Use();
}

void ShootingUi::UpdateDrag(Vector2 pointerPosition) {
    if (!_isAiming || !Shooter.alive() || Shooter->TurnsNeededToReload != 0) return;
    const Vector3 screen = ScreenPointOf(Shooter->transform().position());
    _pointerPosition = pointerPosition;
    // Runs from the pointer to the weapon, so pulling back aims forwards. A weapon at (500, 400)
    // on the screen and a pointer at (420, 340) give (80, 60), a drag of 100 pixels.
    _lastDirection = Vector2(screen.x, screen.y) - pointerPosition;
}

void ShootingUi::LateUpdate() {
    if (!_isAiming) return;
    // Smoothing comes before the polling below, so a direction polled in this frame enters the
    // average in the next one.
    SmoothAndValidate();
    // While the camera moves, the weapon's screen point shifts under a still finger and no drag
    // event arrives. Polling the pointer keeps the direction current; a touch takes precedence
    // over the mouse position.
    if (_cameraAdjustmentPhase) {
        const Vector3 mouse = Engine::Input::mousePosition();
        Vector2 pointer(mouse.x, mouse.y);
        if (Engine::Input::touchCount() > 0) pointer = Engine::Input::GetTouch(0).position;
        UpdateDrag(pointer);
    }
}

void ShootingUi::SmoothAndValidate() {
    // The ring starts filled with zeros, so the aim grows in over ten frames: a steady (100, 0)
    // averages (10, 0) after one sample and (100, 0) after ten.
    _inputSmoothing[static_cast<std::size_t>(_smoothingIndex)] = _lastDirection;
    _smoothingIndex = (_smoothingIndex + 1) % SmoothingSamples;
    Vector2 sum;
    for (const Vector2& sample : _inputSmoothing) sum = sum + sample;
    _currentDirection = sum / static_cast<float>(SmoothingSamples);
    // A settled ring keeps the power and preview of the frame before.
    if (SameVector(_currentDirection, _lastDirection)) return;

    // On a screen 1080 pixels high a drag of 100 pixels gives a ratio of 0.625 and a power of 0.5
    // + 0.5 * 0.625 = 0.8125. Longer drags than 160 stay at full power.
    const float ratio = std::clamp(_currentDirection.magnitude() / MaxDragRadiusResizedOnScreen(), 0.0f, 1.0f);
    _currentPower = MinShootingPower + (1.0f - MinShootingPower) * ratio;
    const float angle = _currentDirection.sqrMagnitude() == 0.0f ? 0.0f : std::atan2(_currentDirection.y, _currentDirection.x);
    // A vertical direction counts as pointing right, so it is valid for a left-side animal only.
    const float sign = _currentDirection.x >= 0.0f ? 1.0f : -1.0f;
    const bool valid = ratio > 0.0f && sign == _allowedDirection && PointerIsInsideSafeScreenBounds(_pointerPosition);
    SetAimValid(valid);
    ShootTrajectory* trajectory = Trajectory();
    if (valid) {
        if (trajectory) trajectory->UpdateTrajectory(angle, _currentPower);
        if (Button.alive() && Button->gameObjectPtr()->activeSelf()) HideIcon(false, 0.1f);
    } else {
        // Zero is below the shooting minimum, so a release in this state cannot fire.
        _currentPower = 0.0f;
        if (trajectory) trajectory->Hide();
    }
}

void ShootingUi::SetAimValid(bool value) {
    // Only a change acts. The flag starts false, so the cancel icon appears when a valid aim turns
    // invalid, not before the first valid one.
    if (value == _isAimValid) return;
    _isAimValid = value;
    if (!CancelIcon.alive()) return;
    Engine::SceneObject& icon = *CancelIcon->gameObjectPtr();
    if (_clicked && !value) {
        if (Shooter.alive() && Engine::Camera::main().alive()) {
            auto rect = icon.GetComponent<Engine::RectTransform>();
            const Vector3 shooter = Shooter->transform().position();
            Geometry::AlignToWorldPosition(*rect, Vector2(shooter.x, shooter.y));
            // The icon is a child of this control, so the control's own position is taken off the
            // aligned one. An aligned (300, 100) with the control at (250, 180) gives (50, -80),
            // then (50, 176) with the lift.
            rect->SetAnchoredPosition(rect->anchoredPosition() - Rect().anchoredPosition() + Vector2(0.0f, 256.0f));
        }
        Engine::Tweens::ScaleTo(icon, Vector3(1.0f, 1.0f, 1.0f), 0.2f)->SetUnscaled(true);
    } else {
        Engine::Tweens::ScaleTo(icon, Vector3(0.0f, 0.0f, 1.0f), 0.2f)->SetUnscaled(true);
    }
}

bool ShootingUi::PointerIsInsideSafeScreenBounds(Vector2 position) const {
    // The margin is 0.025 * 160 = 4 screen pixels. For a left-side animal x must exceed 4; for a
    // right-side one on a screen 1920 wide it must be below 1916. The top edge and the edge ahead
    // of the shooter are not tested.
    const bool side = _allowedDirection > 0.0f ? position.x > ScreenMarginCancelRadius
                                               : position.x < static_cast<float>(Engine::Screen::width()) - ScreenMarginCancelRadius;
    return side && position.y > ScreenMarginCancelRadius;
}

void ShootingUi::ResetAim() {
    // Cleared before SetAimValid(false) below, which would otherwise grow the cancel icon instead
    // of shrinking it. The power and direction are left alone on purpose of the release:
    // OnPointerUp reads them after this call.
    _clicked = false;
    _isAiming = false;
    _cameraAdjustmentPhase = false;
    _inputSmoothing.fill(Vector2());
    _smoothingIndex = 0;
    if (ShootTrajectory* trajectory = Trajectory()) trajectory->Hide();
    gameObjectPtr()->SetActive(false);
    SetAimValid(false);
}

void ShootingUi::OnPointerUp(Engine::PointerEventData& eventData) {
    if (!_clicked || eventData.button != Engine::PointerEventData::InputButton::Left) return;
    ResetAim();
    // A tap released before the shrink ends has computed no new aim, so the power and direction of
    // the previous one apply and that shot is repeated, unless ForgetLastAttack or an invalid aim
    // zeroed the power. The bounds are tested again with the release position, because a settled
    // average skips the check in SmoothAndValidate.
    if (_currentPower > MinShootingPower && Shooter.alive() && Shooter->TurnsNeededToReload == 0 &&
        PointerIsInsideSafeScreenBounds(eventData.position)) {
        Shoot();
    } else {
        ReturnCameraAndEnableShooting();
    }
    eventData.Use();
}

void ShootingUi::Shoot() {
    const auto matchId = ApiProxy::MatchSetup::Id();
    if (!matchId || !Animal.alive() || !Animal->OwnerSide.alive()) return;
    auto shot = std::make_shared<Models::Proxy::BinaryMessages::ShootMessage>(*matchId, Core::Match::CurrentTurnNumber());
    // The smoothed direction is sent, not the last raw one. A settled (80, 60) on a screen 1080
    // pixels high becomes angle 36 and, from power 0.8125, the byte 207.
    shot->Angle = AngleOf(_currentDirection);
    shot->Power = PowerOf(_currentPower);
    shot->ShootingAnimal = Animal->Type;
    const Core::Opponent& owner = *Animal->OwnerSide;
    if (Core::Match::IsCurrentlyInstanced()) {
        // Only the rival side's animals stop flashing, and they do so before the input is handed
        // over.
        const auto other = Core::Match::Singleton()->GetOtherOpponent(&owner);
        if (other.alive())
            for (const auto& [type, rival] : other->Animals)
                if (rival.alive()) rival->StopHSVFlashing();
    }
    Animal->OwnerSide->NotifyInput(shot);
}

void ShootingUi::ReleaseReferences() {
    // One map is applied to each reference listed here. The shared preview is not among them; its
    // users test whether it is alive instead.
    const auto drop = Engine::ReferenceMap::DroppingDestroyed();
    drop.Remap(Animal);
    drop.Remap(Shooter);
    drop.Remap(Button);
    drop.Remap(WeaponIcon);
    drop.Remap(Balloon);
    drop.Remap(CancelIcon);
    drop.Remap(_currentAnimation);
}

} // namespace Vexlings::Game::Battlefield::GUI
