#pragma once
// One fighter of a side on the battlefield: its kind, the side it belongs to, its weapon (the shooter
// and the weapon's record), the damageable body that holds its hit points, and where its arms are
// attached. Its side watches the body's damage and calls Die when the hit points run out; the death
// changes the simulation (a lighter body on its side's "Dead" layer, a looser shape, the weapon
// released into the fortress) and runs alike on both devices.

#include "battle/core/IPlayerControlled.h"
#include "battle/entities/audio/IAudioEmitter.h"
#include "battle/entities/blocks/IInitializableBuildingElement.h"
#include "models/staticdata/AnimalType.h"
#include "runtime/FixedStepPeriodicOperation.h"
#include "runtime/IInitializedInPhysicWorldUpdate.h"

#include "base/types/Event.h"
#include "base/types/ObjectRef.h"
#include "engine/core/math/Color.h"
#include "engine/core/Component.h"
#include "engine/core/math/Vector2.h"

#include <array>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class HingeJoint2DComponent;
class Image;
class Rigidbody2D;
class Transform;
class SceneObject;
class SpriteRenderer;
class Tween;
} // namespace Engine

namespace Vexlings::Models {
class Weapon;
}

namespace Vexlings::Game::Battlefield {
class IPointOfInterest;
}


namespace Vexlings::Game::Battlefield::Core {

class DamageableEntity;
class Opponent;
class Shooter;

class Animal : public Engine::ComponentBase<Animal>,
               public IAudioEmitter,
               public IPlayerControlled,
               public IInitializableBuildingElement,
               public IInitializedInPhysicWorldUpdate {
public:
    // Once destroyed: lets go of its destroyed side, shooter and material, and of Died's handlers.
    void ReleaseReferences() override;

    Models::AnimalType Type{};
    // The side the animal fights for.
    vx::ObjectRef<Opponent> OwnerSide;
    // The armed pose of the arms, in the animal's local space, and their rotations in degrees.
    Engine::Vector2 ForeArmPosition{-0.3f, 0.04f};
    float ForeArmRotation = 20.0f;
    Engine::Vector2 BackArmPosition{0.65f, -0.13f};
    float BackArmRotation = 90.0f;
    // Added to the point between the hands where the weapon is gripped.
    Engine::Vector2 WeaponAlignment{};
    // In the fortress designer (the loader sets it when the animal stands in its placeholder): no
    // weapon, and the free arm joints that would hold one are gone.
    bool InDesigner = false;
    // The animal's weapon as it shoots, and its record.
    vx::ObjectRef<Battlefield::Core::Shooter> Shooter;
    std::shared_ptr<Models::Weapon> Weapon;
    // The body that takes the animal's damage.
    vx::ObjectRef<DamageableEntity> Material;
    // No voice.
    bool Mute = false;

    template <class V>
    static void Fields(V& v) {
        v.Value("Type", &Animal::Type);
        v.KeptLink("OwnerSide", &Animal::OwnerSide);
        v.Value("ForeArmPosition", &Animal::ForeArmPosition);
        v.Value("ForeArmRotation", &Animal::ForeArmRotation);
        v.Value("BackArmPosition", &Animal::BackArmPosition);
        v.Value("BackArmRotation", &Animal::BackArmRotation);
        v.Value("WeaponAlignment", &Animal::WeaponAlignment);
        v.KeptLink("Shooter", &Animal::Shooter);
        v.Kept("Weapon", &Animal::Weapon);
        v.KeptLink("Material", &Animal::Material);
        v.Value("Mute", &Animal::Mute);
    }

    // Raised at the end of Die, every handler run even when one fails.
    vx::Event<Animal*> Died;

    // The head's child that holds the template's eyes (looks only, played by the animator's eye layers).
    static constexpr const char* EYES = "Eyes";

    Animal();
    ~Animal() override;

    vx::ObjectRef<Opponent> Owner() const override;
    bool IsDead() const noexcept { return _isDead; }
    // 0 without a body or once dead; else the body's hit points.
    float CurrentHealth() const;
    // 0 once dead; else the hit points over the body's maximum, within 0..1.
    float CurrentHealthPercentage() const;
    // A camera point on the bounds of the animal's object, its size grown by the border.
    std::shared_ptr<IPointOfInterest> GetBodyPointOfInterest(float importance, float borderSize) const;

    // --- The animal's voice, which its body's hit and destruction sounds use too
    // None when mute or without a side; else its race's sound set for its kind.
    vx::ObjectRef<AssetsDatabase::SoundAssets> Sounds() const override;
    // The race's pitch times the selected skin's for this kind (1 without a side), worked out once
    // and kept for the animal's life.
    float PitchModifier() const override;

    // Set-up by the fortress loader once the animal is placed: its side (one of its own when it has
    // none), the layer of its kind and side on the animal and its parts (none on the weapon and, in
    // a battle, on the arms), its body (the child "Body" stands for its position when there is one).
    void InitializeBeforeFlipping() override;
    void InitializeAfterFlipping() override {}

    // The weapon of the animal's record, made from its template as the child "Weapon" and held in
    // both hands: the arms take their armed pose, their free joints grip the weapon's body, and the
    // camera's shooting point "ShootingCameraFocus" sits above it.
    void LoadWeapon();
    // The point the camera aims at while the animal shoots (on its weapon).
    const vx::ObjectRef<Engine::SceneObject>& ShootingCameraPoint() const noexcept { return _shootingCameraPoint; }
    // Exchanges the joint's lower and upper angle limits.
    static void SwapLimits(Engine::HingeJoint2DComponent& joint);
    // Puts the arm at the local position (its own z kept) and rotation, its body with it.
    static void SetArmedPosition(Engine::Transform& arm, Engine::Vector2 position, float rotation);
    // The first hinge of the direct child `armName` whose connected body is `connectedWeapon`
    // (none for a free joint), the arm first put in its armed pose when asked;
    // InvalidOperationException when there is none.
    vx::ObjectRef<Engine::HingeJoint2DComponent> GetWeaponJoint(const char* armName, const Engine::Rigidbody2D* connectedWeapon,
                                                                bool initializeWeaponConnection);

    // The animal dies: see the header. Only inside the physics world's updates
    // (InvalidOperationException otherwise); nothing when already dead.
    void Die();
    // Every polygon collider of the torso's object and below it but the first one found is destroyed.
    void MakeShapeInstable();

    // --- Looks only (game time and tweens; nothing here reaches the simulation)
    // The head shows the body's damage step (its first without a body), or the dead face; the
    // face on the side's health bar follows.
    void UpdateHeadSprite();
    // An electric shock for `duration` seconds: the body trembles and, every ninth fixed step, the
    // bones show or hide, until the shock's end; the fortress hums meanwhile. A shock that comes
    // while one runs only moves its end.
    void ActivateShock(float duration);
    bool IsShocked() const noexcept { return _shockEnd.has_value(); }
    void FixedUpdate() override;
    void OnDestroy() override;
    // The renderers of the body parts: the renderer of each direct child's "Sprite", in child order.
    const std::vector<vx::ObjectRef<Engine::SpriteRenderer>>& BodySprites();
    // The head part's renderer, found with the body parts.
    const vx::ObjectRef<Engine::SpriteRenderer>& HeadSprite() const noexcept { return _headSprite; }
    // Every body part flashes from white to the colour and back over `time` seconds, `loopAmount`
    // times, after the flash running now; refused while a flash lock holds or once the animal is gone.
    void FlashColor(Engine::Color destinationColor, float time, int loopAmount);
    // The head's hue, saturation and value swing to the given ones and back, likewise.
    void FlashHSV(float hue, float saturation, float value, float time, int loopAmount, bool applyToHealthbarAsWell);
    // Ends the hue flash, the head's colours restored.
    void StopHSVFlashing();
    // Refuses flashes until the game time `timeLimit`; the hue flash stops and the body turns white.
    void AddFlashLock(const std::string& lockName, float timeLimit);
    void RemoveFlashLock(const std::string& lockName);
    // Whether a lock still holds (expired ones are dropped here).
    bool IsFlashingLocked();
    // Shows or hides the bones of the body parts (copies made on first use), the body turned black
    // while they show.
    void SetXRayWiew(bool activated);
    bool IsXRayActive() const noexcept { return _xrayActive; }
    const std::array<vx::ObjectRef<Engine::SpriteRenderer>, 4>& XRaySprites() const noexcept { return _xraySprites; }

    // --- The physics world's entity: registered when it wakes, never updated.
    void InitializeInFixedUpdate(int entityProcessingId) override { _entityProcessingId = entityProcessingId; }
    bool RequiresPhysicWorldUpdateProcessing() const override { return false; }
    int EntityProcessingId() const override { return _entityProcessingId; }
    void Awake() override;

protected:
    bool _isDead = false;

private:
    // The face on this animal's bar in its side's display, when the side shows one.
    vx::ObjectRef<Engine::Image> OwnHealthbarFace() const;
    // The child of that name, directly below the animal.
    vx::ObjectRef<Engine::SceneObject> DirectChild(const char* name) const;
    void ReleaseWeapon(Engine::SceneObject& weapon, int newLayer);
    void LooseForeArm();

    int _entityProcessingId = 0;
    mutable float _pitchModifier = std::numeric_limits<float>::quiet_NaN();
    vx::ObjectRef<Engine::Rigidbody2D> _torsoBody;
    vx::ObjectRef<Engine::SceneObject> _shootingCameraPoint;
    // The fixed step (counted since the scene started) at which the running shock ends.
    std::optional<std::uint32_t> _shockEnd;
    Utils::FixedStepPeriodicOperation _shockedPeriod{8, 0};
    std::optional<std::vector<vx::ObjectRef<Engine::SpriteRenderer>>> _bodySprites;
    vx::ObjectRef<Engine::SpriteRenderer> _headSprite;
    std::array<vx::ObjectRef<Engine::SpriteRenderer>, 4> _xraySprites;
    bool _xrayActive = false;
    std::optional<std::map<std::string, float>> _flashingLocks;
    float _nextAvailableFlashingTime = 0.0f;
    vx::ObjectRef<Engine::Tween> _currentColorFlash;
    vx::ObjectRef<Engine::Tween> _currentHsvFlash;
};

} // namespace Vexlings::Game::Battlefield::Core
