/*
 * Runs one fighter from its assembly to its death. Before the battle it finds its side, loads and
 * joins the weapon, sets layers and art, and takes hold of its body and damageable part. During
 * play that damageable part holds the health, while flashes, the x-ray look and the shock share
 * one cached sprite list and a set of timed locks, so that one effect does not paint over another.
 * Death sets its flag first, then changes the picture, frees the weapon, loosens the body and
 * tells its listeners last.
 */
#include "battle/entities/fighters/Animal.h"

#include "assets/ResourceManager.h"
#include "assets/AssetsDb.h"
#include "assets/database/RaceAssets.h"
#include "assets/database/RacesDictionary.h"
#include "assets/database/AnimalSprite.h"
#include "assets/sounds/SoundAssets.h"
#include "battle/core/LoadingExtensions.h"
#include "battle/core/Opponent.h"
#include "battle/core/PhysicWorld.h"
#include "battle/entities/blocks/AngleConstraint2D.h"
#include "battle/entities/blocks/Fortress.h"
#include "battle/entities/damage/DamageableEntity.h"
#include "runtime/NumberExtensions.h"
#include "battle/entities/fighters/Shooter.h"
#include "battle/core/BattleDisplays.h"
#include "assets/looks/ColorShader.h"
#include "battle/presentation/interest/ConstantPointOfInterest.h"
#include "models/staticdata/Race.h"
#include "models/staticdata/Skin.h"
#include "models/staticdata/Weapon.h"
#include "runtime/ExecutionFlow.h"
#include "runtime/events/SafeInvoke.h"
#include "runtime/logging/MatchLogger.h"
#include "runtime/logging/MatchLoggerExtensions.h"
#include "utils/extensions/HierarchyExtensions.h"
#include "utils/extensions/TransformExtensions.h"
#include "utils/geometry/ColliderOutlineExtensions.h"
#include "utils/geometry/Axis.h"
#include "utils/geometry/Layers.h"
#include "utils/geometry/TransformAspect.h"

#include "base/text/Format.h"
#include "engine/animation/Animator.h"
#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/core/FieldListCopy.h"
#include "engine/core/ReferenceMap.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/colliders/Collider2DComponent.h"
#include "engine/physics/joints/HingeJoint2DComponent.h"
#include "engine/physics/joints/Joint2DComponent.h"
#include "engine/physics/colliders/PolygonCollider2DComponent.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiMaterial.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

namespace Vexlings::Game::Battlefield::Core {

namespace {

using Utils::ExecutionCycle;
using Utils::ExecutionFlow;
using Utils::Layers;
using Utils::MatchLoggerExtensions;

std::string UpperCase(std::string text) {
    // The unsigned char parameter matters: std::toupper is undefined for negative values other
    // than EOF, which a plain char can hold.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// The layer of a kind and side: "FatLeft" ... "TallRight".
int AnimalLayer(Models::AnimalType type, Models::ScreenSide side) {
    // The layer is found by name, so the enumerators must match: "LeftSide" loses "Side" and "Fat"
    // is put before it, giving "FatLeft". A name that matches no layer gives None.
    std::string sideName = ToString(side);
    if (const auto at = sideName.find("Side"); at != std::string::npos) sideName.erase(at, 4);
    Layers layer = Layers::None;
    return vx::TryParseEnum(ToString(type) + sideName, layer) ? static_cast<int>(layer) : static_cast<int>(Layers::None);
}

// The "Dead" layer of a living animal's layer, or None.
int DeadLayer(int layer) {
    // None is returned early, since the lookup below builds its name from the layer's: "FatLeft"
    // leads to "FatLeftDead". A layer with no such partner also gives None.
    if (layer == static_cast<int>(Layers::None)) return layer;
    Layers dead = Layers::None;
    return vx::TryParseEnum(ToString(static_cast<Layers>(layer)) + "Dead", dead) ? static_cast<int>(dead) : static_cast<int>(Layers::None);
}

} // namespace

Animal::Animal() = default;
Animal::~Animal() = default;

void Animal::ReleaseReferences() {
    const auto drop = Engine::ReferenceMap::DroppingDestroyed();
    drop.Remap(OwnerSide);
    drop.Remap(Shooter);
    drop.Remap(Material);
    drop.Remap(_torsoBody);
    drop.Remap(_shootingCameraPoint);
    drop.Remap(_headSprite);
    // Filtered in place rather than reset, so the cache stays filled and BodySprites does not scan
    // the children again.
    if (_bodySprites) std::erase_if(*_bodySprites, [](const auto& sprite) { return !sprite.alive(); });
    for (auto& sprite : _xraySprites) drop.Remap(sprite);
    // The tweens reach into the sprites, so they are stopped before their handles are let go.
    if (_currentColorFlash.alive()) _currentColorFlash->Kill();
    if (_currentHsvFlash.alive()) _currentHsvFlash->Kill();
    _currentColorFlash.reset();
    _currentHsvFlash.reset();
    Died.Clear();
}

// --- Looks --------------------------------------------------------------------------------------

const std::vector<vx::ObjectRef<Engine::SpriteRenderer>>& Animal::BodySprites() {
    // Scans on the first call and returns the cached list afterwards. Parts added after that call
    // are missing from it, which is why InitializeBeforeFlipping loads the weapon before it asks
    // for the sprites.
    if (_bodySprites) return *_bodySprites;
    // Created before the scan, so an animal without sprites also counts as scanned.
    _bodySprites.emplace();
    const Engine::SceneObject& self = *gameObjectPtr();
    for (const auto& child : self.children()) {
        // A part is a direct child with a "Sprite" object holding a renderer; children without one
        // are passed over.
        const auto sprite = child->FindChild("Sprite");
        if (!sprite.alive()) continue;
        const auto renderer = sprite->GetComponent<Engine::SpriteRenderer>();
        if (!renderer.alive()) continue;
        _bodySprites->push_back(renderer);
        // The head is remembered as a by-product, so methods that need _headSprite call
        // BodySprites first.
        if (child->name() == "Head") _headSprite = renderer;
    }
    return *_bodySprites;
}

bool Animal::IsFlashingLocked() {
    if (!_flashingLocks) return false;
    const float now = Engine::Time::time();
    // Lapsed locks are removed while asking. A lock whose limit equals the present time still
    // holds, and one live lock is enough to block the flashes.
    std::erase_if(*_flashingLocks, [now](const auto& lock) { return lock.second < now; });
    return !_flashingLocks->empty();
}

void Animal::AddFlashLock(const std::string& lockName, float timeLimit) {
    // The limit is a point in engine time, not a duration. Adding a lock under a name already
    // present replaces its limit, even with an earlier one.
    if (!_flashingLocks) _flashingLocks.emplace();
    (*_flashingLocks)[lockName] = timeLimit;
    // The lock refuses new flashes, but a running one would go on changing the head, so it is
    // stopped here and the sprites return to white.
    StopHSVFlashing();
    for (const auto& sprite : BodySprites())
        if (sprite.alive()) sprite->SetColor(Engine::Color::white());
}

void Animal::RemoveFlashLock(const std::string& lockName) {
    if (_flashingLocks) _flashingLocks->erase(lockName);
}

void Animal::StopHSVFlashing() {
    // FlashHSV calls this before it reads the head's colours, and AddFlashLock before it resets
    // the sprites.
    if (_currentHsvFlash.alive()) _currentHsvFlash->Kill(true);
    _currentHsvFlash.reset();
}

void Animal::FlashColor(Engine::Color destinationColor, float time, int loopAmount) {
    if (IsDestroyed() || IsFlashingLocked()) return;
    const float now = Engine::Time::time();
    // Flashes queue instead of overlapping: a request made while an earlier one still holds its
    // time slot waits for the rest of that slot.
    const float delay = std::max(0.0f, _nextAvailableFlashingTime - now);
    for (const auto& sprite : BodySprites()) {
        if (!sprite.alive()) continue;
        sprite->SetColor(Engine::Color::white());
        // One leg takes half the time, so with two Yoyo loops the colour goes out and back within
        // the given time.
        auto tween = Engine::Tweens::ColorTo(*sprite, destinationColor, time * 0.5f);
        tween->SetLoops(loopAmount, Engine::LoopType::Yoyo).SetDelay(delay);
        _currentColorFlash = tween;
    }
    if (const auto face = OwnHealthbarFace(); face.alive()) {
        face->SetColor(Engine::Color::white());
        auto tween = Engine::Tweens::ColorTo(*face, destinationColor, time * 0.5f);
        tween->SetLoops(loopAmount, Engine::LoopType::Yoyo).SetDelay(delay);
        _currentColorFlash = tween;
    }
    // Example: at time 10 with the slot taken until 10.2, the delay is 0.2; a flash of 0.4 then
    // holds the slot until 10.7, with 0.1 as a gap before the next one.
    _nextAvailableFlashingTime = delay + now + time + 0.1f;
}

vx::ObjectRef<Engine::Image> Animal::OwnHealthbarFace() const {
    // Empty when the animal has no side or the side has no display, so callers test the result
    // before they use it.
    if (!OwnerSide.alive() || !OwnerSide->Ui) return {};
    return OwnerSide->Ui->HealthbarFace(Type);
}

void Animal::FlashHSV(float hue, float saturation, float value, float time, int loopAmount, bool applyToHealthbarAsWell) {
    if (IsDestroyed() || IsFlashingLocked()) return;
    // Called for its side effect of finding the head sprite.
    BodySprites();
    if (!_headSprite.alive()) return;
    StopHSVFlashing();
    const float now = Engine::Time::time();
    const float delay = std::max(0.0f, _nextAvailableFlashingTime - now);
    const vx::ObjectRef<Engine::SpriteRenderer> head = _headSprite;
    // Taken after the previous flash was stopped, so that a colour from the middle of that flash
    // is not kept as the one to restore.
    const Engine::HsvTransform original = head->hsvTransform();
    auto tween = Engine::Tweens::To<Engine::Vector3>(
        [] { return Engine::Vector3(0.0f, 1.0f, 1.0f); },
        [head, hue, saturation, value, original](Engine::Vector3 v) {
            if (!head.alive()) return;
            // Each step starts from the original colours and replaces just the channels that were
            // asked for. Hue 0, saturation 1 and value 1 mean "leave as it is": a call with 0, 1
            // and 2 moves the value from 1 to 2 and keeps the other two.
            Engine::HsvTransform hsv = original;
            if (hue != 0.0f) hsv.hueShift = v.x;
            if (saturation != 1.0f) hsv.saturation = v.y;
            if (value != 1.0f) hsv.value = v.z;
            head->SetHsvTransform(hsv);
        },
        Engine::Vector3(hue, saturation, value), time * 0.5f, vx::ObjectRef<vx::Object>(head.get()));
    tween->From(Engine::Vector3(0.0f, 1.0f, 1.0f));
    tween->SetLoops(loopAmount, Engine::LoopType::Yoyo).SetDelay(delay);
    // The face on the health bar takes the colour-shifting material for the flash, and gets its
    // own back at the end.
    vx::ObjectRef<Engine::Image> face;
    vx::ObjectRef<Engine::UiMaterial> faceMaterial;
    if (const auto barFace = applyToHealthbarAsWell ? OwnHealthbarFace() : vx::ObjectRef<Engine::Image>(); barFace.alive()) {
        face = barFace;
        // Saved now, before the flash's start puts the shifting material in place. The swap waits
        // for the start because the flash may be delayed.
        faceMaterial = face->material();
        const auto& materials = AssetsDatabase::ResourceManager::Singleton()->UiColorShaderMaterials;
        if (const auto hsv = materials.find(GUI::ColorShader::Hsv); hsv != materials.end()) {
            const vx::ObjectRef<Engine::UiMaterial> shifting = hsv->second;
            tween->OnStart([face, shifting] {
                if (face.alive()) face->SetMaterial(shifting);
            });
        }
    }
    // References are captured and tested again here, as the head or the face may be gone by the
    // time the flash ends.
    tween->OnComplete([head, original, face, faceMaterial] {
        if (head.alive()) head->SetHsvTransform(original);
        if (face.alive()) face->SetMaterial(faceMaterial);
    });
    _currentHsvFlash = tween;
    _nextAvailableFlashingTime = delay + now + time + 0.1f;
}

void Animal::SetXRayWiew(bool activated) {
    // The bone copies are made on the first call and switched on or off by later ones. If none of
    // them is alive any more, a new set is made.
    const bool made = std::any_of(_xraySprites.begin(), _xraySprites.end(), [](const auto& sprite) { return sprite.alive(); });
    if (made) {
        for (const auto& sprite : _xraySprites)
            if (sprite.alive()) sprite->gameObjectPtr()->SetActive(activated);
    } else {
        std::size_t slot = 0;
        std::vector<vx::ObjectRef<Engine::SpriteRenderer>> bones;
        for (const auto& sprite : BodySprites()) {
            // The fixed number of slots limits the copies; further sprites get none.
            if (!sprite.alive() || slot >= _xraySprites.size()) continue;
            Engine::SceneObject& object = *sprite->gameObjectPtr();
            // The weapon has no bones, so its sprite is not copied.
            if (object.parentPtr() != nullptr && object.parentPtr()->name() == "Weapon") continue;
            auto copy = Engine::Instantiate(object, object.transform().position(), object.transform().rotation());
            // The copy hangs below the sprite it covers and so moves with it. Its local position
            // and scale are set afterwards, which replaces whatever pose the parenting left.
            copy->SetParent(&object, true);
            std::string name = copy->name();
            // "Sprite(Clone)" becomes "Sprite(bones)"; a name without that mark gets " (bones)" at
            // its end.
            if (const auto clone = name.find("(Clone)"); clone != std::string::npos) name.replace(clone, 7, "(bones)");
            else name += " (bones)";
            copy->SetName(name);
            // Same place and size as the body part, but at another depth and, below, with its own
            // sorting order, so the two pictures do not compete.
            copy->transform().SetLocalPosition(Engine::Vector3(0.0f, 0.0f, -0.5f));
            copy->transform().SetLocalScale(Engine::Vector3::one());
            auto renderer = copy->GetComponent<Engine::SpriteRenderer>();
            if (renderer.alive()) renderer->SetSortingOrder(1);
            copy->SetActive(activated);
            _xraySprites[slot++] = renderer;
            bones.push_back(renderer);
        }
        // The bones' pictures come from the skeleton look; without it the copies keep the body's.
        if (AssetsDatabase::RacesDictionary::XRayView) {
            try {
                AssetsDatabase::RacesDictionary::XRayView->SetAnimalSprites(bones, Type, AnimalSprite::Head_1);
            } catch (...) {
                Engine::Debug::LogException(std::current_exception(), this);
            }
        }
    }
    // The body turns black behind the bones and white when they are hidden. This covers the whole
    // sprite list, so a weapon sprite in it changes too, although it has no bones.
    for (const auto& sprite : BodySprites())
        if (sprite.alive()) sprite->SetColor(activated ? Engine::Color::black() : Engine::Color::white());
    _xrayActive = activated;
}

void Animal::UpdateHeadSprite() {
    BodySprites();
    if (!_headSprite.alive()) return;
    // A living head follows the damage step, held to 1 to 3 and lowered by one: steps 0 and 1 give
    // picture 0, step 2 gives 1, step 5 gives 2. The cast relies on the enumerators 0 to 2 being
    // the living heads in order of damage. Without a damageable part the first head stays.
    AnimalSprite slot = AnimalSprite::Head_1;
    if (_isDead) {
        slot = AnimalSprite::Head_Dead;
        // The template's living eyes over the head close for good on the dead face.
        if (const auto head = DirectChild("Head"))
            if (const auto eyes = head->FindChild(EYES); eyes && eyes->activeSelf()) eyes->SetActive(false);
    } else if (Material.alive()) slot = static_cast<AnimalSprite>(std::clamp(Material->CurrentDamageStep(), 1, 3) - 1);
    // Looks only: a skin without the picture keeps the one shown.
    try {
        if (OwnerSide.alive() && OwnerSide->RaceAssets) OwnerSide->RaceAssets->SetAnimalSpecificSprite(_headSprite, Type, slot);
        if (OwnerSide.alive() && OwnerSide->Ui) OwnerSide->Ui->UpdateHealthbarFace(Type);
    } catch (...) {
        Engine::Debug::LogException(std::current_exception(), this);
    }
}

void Animal::ActivateShock(float duration) {
    // The sound and the jolt of the sprites belong to the start of a shock. A further shock during
    // a running one just sets a new end.
    if (!_shockEnd) {
        if (OwnerSide.alive() && OwnerSide->FortressComponent.alive())
            OwnerSide->FortressComponent->PlayAmbientSound(AssetsDatabase::SoundType::ElectricShock);
        for (const auto& sprite : BodySprites()) {
            if (!sprite.alive()) continue;
            Engine::SceneObject& part = *sprite->gameObjectPtr();
            Engine::Tweens::ScaleTo(part, part.transform().localScale() * 1.05f, 0.1f)->SetLoops(5, Engine::LoopType::Yoyo);
        }
    }
    // The end is kept in fixed-update frames, the same count that FixedUpdate compares it with. A
    // later call replaces it, whether it lies further off or nearer.
    _shockEnd = ExecutionFlow::FixedUpdateFramesSinceSceneStart() + static_cast<std::uint32_t>(Utils::ExtensionMethods::SecondsToFrames(duration));
    // The lock outlasts the shock by 0.1 seconds, so colour flashes do not disturb the black and
    // white of the x-ray flicker. It is added on every call, which renews its limit along with the
    // shock's.
    AddFlashLock("ElectricShock", Engine::Time::time() + duration + 0.1f);
}

void Animal::FixedUpdate() {
    if (!_shockEnd) return;
    // At the end the x-ray look is switched off whatever phase the flicker was in, and the sound
    // begun by ActivateShock is stopped. Clearing _shockEnd makes the next shock count as a new
    // one.
    if (ExecutionFlow::FixedUpdateFramesSinceSceneStart() >= *_shockEnd) {
        _shockEnd.reset();
        SetXRayWiew(false);
        if (OwnerSide.alive() && OwnerSide->FortressComponent.alive())
            OwnerSide->FortressComponent->StopAmbientSound(AssetsDatabase::SoundType::ElectricShock, false);
    } else if (_shockedPeriod.IsTimeToExecute()) {
        // Until the end, each elapsed period flips between body and bones.
        SetXRayWiew(!_xrayActive);
    }
}

void Animal::OnDestroy() {
    // Stops the sound of a shock still running, since FixedUpdate will not run again to do it. The
    // test for an empty _shockEnd stands before its value is read.
    if (ExecutionFlow::IsChangingScene() || !_shockEnd || ExecutionFlow::FixedUpdateFramesSinceSceneStart() >= *_shockEnd) return;
    if (OwnerSide.alive() && OwnerSide->FortressComponent.alive())
        OwnerSide->FortressComponent->StopAmbientSound(AssetsDatabase::SoundType::ElectricShock, false);
}

vx::ObjectRef<Opponent> Animal::Owner() const { return OwnerSide; }

vx::ObjectRef<AssetsDatabase::SoundAssets> Animal::Sounds() const {
    // A muted animal, or one without a side or race art, has no sounds; Die tests the result
    // before it plays anything.
    if (Mute || !OwnerSide.alive() || !OwnerSide->RaceAssets) return {};
    return OwnerSide->RaceAssets->GetAnimalSounds(Type);
}

float Animal::PitchModifier() const {
    // NaN marks a pitch not worked out yet.
    if (!std::isnan(_pitchModifier)) return _pitchModifier;
    float pitch = 1.0f;
    if (OwnerSide.alive()) {
        // The race's factor is multiplied by the skin's factor for this kind of animal, if it has
        // one: 1.1 and 0.9 give 0.99.
        pitch = OwnerSide->Race ? OwnerSide->Race->PitchModifier : 1.0f;
        if (OwnerSide->SelectedSkin)
            if (const auto found = OwnerSide->SelectedSkin->PitchModifiers.find(Type); found != OwnerSide->SelectedSkin->PitchModifiers.end())
                pitch *= found->second;
    }
    // Kept from the first call on, so the side, race and skin should be set before then; without a
    // side the stored pitch is 1.
    _pitchModifier = pitch;
    return pitch;
}

void Animal::Awake() {
    if (PhysicWorld::IsCurrentlyInstanced()) PhysicWorld::Singleton()->RegisterNewEntity(this);
}

float Animal::CurrentHealth() const {
    // Death counts as zero whatever durability the body still reports, because Die leaves the
    // damageable part in place and makes it invulnerable.
    if (!Material.alive() || _isDead) return 0.0f;
    return Material->CurrentDurability();
}

std::shared_ptr<IPointOfInterest> Animal::GetBodyPointOfInterest(float importance, float borderSize) const {
    // The bounds are measured once, here, so the area does not follow the animal afterwards.
    const Engine::Rect rect = Utils::Geometry2dExtensions::CalculateObjectBounds(gameObjectPtr());
    const Engine::Vector2 c = rect.center();
    // The border is added to the full width and height, half on each side: a 2 by 3 body with a
    // border of 1 gives a 3 by 4 area around the same centre.
    const Engine::Bounds area(Engine::Vector3(c.x, c.y, 0.0f), Engine::Vector3(rect.width + borderSize, rect.height + borderSize, 0.0f));
    return std::make_shared<ConstantPointOfInterest>(area, importance);
}

float Animal::CurrentHealthPercentage() const {
    // Tested before the division, because an invulnerable body may have no finite maximum to
    // divide by.
    if (_isDead) return 0.0f;
    if (!Material.alive()) return 0.0f;
    return std::clamp(CurrentHealth() / Material->MaxDurability, 0.0f, 1.0f);
}

vx::ObjectRef<Engine::SceneObject> Animal::DirectChild(const char* name) const {
    // Looks one level down and returns the first match. Objects deeper in the tree, such as the
    // weapon's own parts, are not found; a missing name gives an empty reference.
    const Engine::SceneObject& self = *gameObjectPtr();
    for (int i = 0; i < self.childCount(); ++i)
        if (auto child = self.GetChild(i); child && child->name() == name) return child;
    return {};
}

void Animal::InitializeBeforeFlipping() {
    Engine::SceneObject& self = *gameObjectPtr();
    // A stand-alone animal gets a side of its own, so the code below can read OwnerSide without
    // testing it again.
    if (!OwnerSide.alive()) OwnerSide = self.AddComponent<Opponent>();
    Models::ScreenSide side = OwnerSide->Side;
    if (InDesigner) {
        // The designer shows the animal without a weapon: the joints that would hold one go.
        side = Models::ScreenSide::LeftSide;
        for (int i = 0; i < self.childCount(); ++i)
            if (const auto child = self.GetChild(i); child && child->name().find("Arm") != std::string::npos)
                for (const auto& joint : child->GetComponents<Engine::HingeJoint2DComponent>())
                    if (!joint->connectedBody().alive()) Engine::Destroy(joint);
    } else if (Weapon && !DirectChild("Weapon")) {
        // Done before the layers and the sprite list, so that the new weapon is covered by both. A
        // child already named "Weapon" prevents a second one.
        LoadWeapon();
    }
    const int layer = AnimalLayer(Type, side);
    self.SetLayer(layer);
    for (int i = 0; i < self.childCount(); ++i) {
        const auto child = self.GetChild(i);
        if (!child) continue;
        // In battle the arms and the weapon go to the None layer while the other parts take the
        // layer of the animal's kind and side. In the designer the arms take the animal's layer
        // too.
        const bool limb = child->name() == "Weapon" || (!InDesigner && child->name().find("Arm") != std::string::npos);
        Utils::ExtensionMethods::SetPhysicalLayerRecursively(child.get(), limb ? static_cast<int>(Layers::None) : layer, true, true);
    }
    // The race's art on the four parts (the weapon keeps its own), the head unhurt.
    if (!InDesigner && OwnerSide->RaceAssets) {
        std::vector<vx::ObjectRef<Engine::SpriteRenderer>> parts;
        for (const auto& sprite : BodySprites()) {
            if (!sprite.alive() || parts.size() >= 4) continue;
            const Engine::SceneObject* part = sprite->gameObjectPtr()->parentPtr();
            // The weapon's object is kept out by the first letter of its name, so a body part
            // whose name begins with "W" would be left out as well.
            if (part && !part->name().starts_with("W")) parts.push_back(sprite);
        }
        // Looks only: a skin that lacks a part leaves the template's picture.
        try {
            OwnerSide->RaceAssets->SetAnimalSprites(parts, Type, AnimalSprite::Head_1);
        } catch (...) {
            Engine::Debug::LogException(std::current_exception(), this);
        }
    }
    if (OwnerSide.alive() && OwnerSide->Ui) OwnerSide->Ui->UpdateHealthbarFace(Type);
    Material = self.GetComponent<DamageableEntity>();
    if (const auto body = DirectChild("Body")) {
        // From here on the damageable part takes the "Body" child as its transform, not the root.
        // An animal without that child uses the rigidbody on its root below.
        if (Material) Material->SetObjectTransform(&body->transform());
        _torsoBody = body->GetComponent<Engine::Rigidbody2D>();
    } else {
        _torsoBody = self.GetComponent<Engine::Rigidbody2D>();
    }
    // The animals of a scene do not idle in step: each starts its idle at its own point, slowly.
    // Looks only (the animator moves the eyes), so the engine's generator draws the point.
    if (const auto animator = self.GetComponent<Engine::Animator>()) {
        animator->Play("Idle", -1, Engine::Random::value());
        animator->SetSpeed(0.5f);
    }
    // Enabled last, once its layers, transform and body are settled.
    if (Material) Material->SetEnabled(true);
}

void Animal::SwapLimits(Engine::HingeJoint2DComponent& joint) {
    // The ends change places without a change of sign: -30 and 60 become 60 and -30. A second call
    // would undo the first, so each shoulder gets exactly one.
    const Engine::JointAngleLimits2D limits = joint.limits();
    joint.SetLimits(Engine::JointAngleLimits2D{limits.max, limits.min});
}

void Animal::SetArmedPosition(Engine::Transform& arm, Engine::Vector2 position, float rotation) {
    // The depth is kept, as it decides how the arm is drawn and is not part of the pose.
    arm.SetLocalPosition(Engine::Vector3(position.x, position.y, arm.localPosition().z));
    arm.SetLocalRotation(Utils::ExtensionMethods::GetQuaternionSAFE(rotation));
    // The arm's body follows its transform: the animal is still being placed, and its bodies take
    // their poses from their transforms when they join the world.
}

vx::ObjectRef<Engine::HingeJoint2DComponent> Animal::GetWeaponJoint(const char* armName, const Engine::Rigidbody2D* connectedWeapon,
                                                                    bool initializeWeaponConnection) {
    // An arm carries more than one hinge, so the one wanted is told apart by what it is connected
    // to: null finds the free hinge meant for the weapon, the torso finds the shoulder. A miss
    // throws, so callers use the result untested.
    const auto arm = DirectChild(armName);
    if (arm) {
        // The arm is posed before its hinge is returned, because the caller reads the grip from
        // it. Any name other than "Fore_Arm" gets the back arm's pose.
        if (initializeWeaponConnection) {
            const bool fore = std::string_view(armName) == "Fore_Arm";
            SetArmedPosition(arm->transform(), fore ? ForeArmPosition : BackArmPosition, fore ? ForeArmRotation : BackArmRotation);
        }
        for (const auto& joint : arm->GetComponents<Engine::HingeJoint2DComponent>())
            if (joint->connectedBody().get() == connectedWeapon) return joint;
    }
    throw vx::InvalidOperationException("There's no Joint2D that can be used to link the Weapon to the Animal.");
}

void Animal::LoadWeapon() {
    Engine::SceneObject& self = *gameObjectPtr();
    auto weapon = Utils::LoadingExtensions::LoadAsset(*Weapon, std::nullopt, std::nullopt, &self.transform());
    // InitializeBeforeFlipping and Die look the weapon up by this name.
    weapon->SetName("Weapon");
    // Made below the animal that is still being placed: like the animal, it moves once the battle
    // starts the bodies.
    for (const auto& body : weapon->GetComponentsInChildren<Engine::Rigidbody2D>(true)) body->SetSimulated(false);
    // Both free hinges are fetched before either is connected, since the null lookup would no
    // longer find them afterwards. Both arms are in their armed pose before the grips are
    // measured.
    const auto fore = GetWeaponJoint("Fore_Arm", nullptr, true);
    const auto back = GetWeaponJoint("Back_Arm", nullptr, true);
    // Both grips are read through the back arm, as the templates' alignments were made.
    const Engine::Transform& backArm = back->transform();
    const Engine::Vector3 a = backArm.TransformPoint(Engine::Vector3(back->anchor().x, back->anchor().y, 0.0f));
    const Engine::Vector3 b = backArm.TransformPoint(Engine::Vector3(fore->anchor().x, fore->anchor().y, 0.0f));
    // The weapon goes to the middle between the two grips, moved by its alignment: grips at x 1
    // and 3 with an alignment of 0.5 put it at 2.5.
    const Engine::Vector3 grip = (a + b) * 0.5f;
    weapon->transform().SetPosition(Engine::Vector3(grip.x + WeaponAlignment.x, grip.y + WeaponAlignment.y, 0.0f));
    weapon->transform().SetRotation(Engine::Quaternion::FromToRotation(b, a) * Engine::Quaternion::Euler(0.0f, 0.0f, 8.0f));
    // Placed directly after the body among the children.
    if (const auto body = DirectChild("Body")) weapon->SetSiblingIndex(body->GetSiblingIndex() + 1);
    weapon->SetActive(true);

    // The shoulders hold the armed pose from now on: a hinge built before it is built again.
    if (const auto body = DirectChild("Body"))
        if (const auto torso = body->GetComponent<Engine::Rigidbody2D>())
            for (const char* arm : {"Fore_Arm", "Back_Arm"}) {
                // Setting the same body again is intended: it makes the hinge start from the pose
                // the arm has now, not from the one it was built with.
                const auto shoulder = GetWeaponJoint(arm, torso.get(), false);
                shoulder->SetConnectedBody(torso);
            }
    const auto weaponBody = weapon->GetComponent<Engine::Rigidbody2D>();
    for (const auto& joint : {fore, back}) {
        // Connected after the weapon has its final place and turn, because the connected anchors
        // are worked out from the poses at this point.
        joint->SetConnectedBody(weaponBody);
        joint->SetAutoConfigureConnectedAnchor(true);
    }
    // On the right side the shoulders' limits change ends. The torso is passed to pick the
    // shoulder, as each arm now also has a hinge to the weapon.
    if (OwnerSide.alive() && OwnerSide->Side == Models::ScreenSide::RightSide) {
        const auto body = DirectChild("Body");
        const Engine::Rigidbody2D* torso = body ? body->GetComponent<Engine::Rigidbody2D>().get() : nullptr;
        SwapLimits(*GetWeaponJoint("Fore_Arm", torso, false));
        SwapLimits(*GetWeaponJoint("Back_Arm", torso, false));
    }
    // A child of the weapon, three units up in the weapon's own space, so it moves and turns with
    // it.
    _shootingCameraPoint = Engine::SceneObject::Create("ShootingCameraFocus", weapon.get());
    _shootingCameraPoint->transform().SetLocalPosition(Engine::Vector3(0.0f, 3.0f, 0.0f));

    Shooter = weapon->GetComponent<Battlefield::Core::Shooter>();
    // A weapon whose template brings a shooter keeps it; otherwise one is added. The damageable
    // part below is handled in the same way.
    if (!Shooter) Shooter = weapon->AddComponent<Battlefield::Core::Shooter>();
    Shooter->Holder = vx::ObjectRef<Animal>(this);
    if (!weapon->GetComponent<DamageableEntity>()) weapon->AddComponent<DamageableEntity>();
}

void Animal::Die() {
    // A second call returns before the cycle check and changes nothing, so the listeners of Died
    // are told once.
    if (_isDead) return;
    ExecutionFlow::EnsureItIsPerformedIn(ExecutionCycle::PhysicWorldUpdates, gameObjectPtr());
    const std::string kind = UpperCase(ToString(Type));
    MatchLoggerExtensions::LogMatchInfo(Material.get(), vx::Format("{0} Vexling is dying", kind));
    // Set before the rest, because UpdateHeadSprite picks the dead face by this flag and the
    // health reads as zero from here on.
    _isDead = true;
    if (Material.alive()) Material->MakeInvulnerable();
    UpdateHeadSprite();
    if (const auto animator = GetComponent<Engine::Animator>()) animator->SetSpeed(0.0f);

    Engine::SceneObject& self = *gameObjectPtr();
    // The weapon the animal holds: its child "Weapon", or the shooter's object below it.
    auto weapon = DirectChild("Weapon");
    // Covers a weapon under another name; it must still hang directly below the animal, so one
    // already released is not taken again.
    if (!weapon && Shooter.alive() && Shooter->gameObjectPtr()->parentPtr() == &self) weapon = Shooter->gameObject();
    if (Material.alive() && Material->IsOutsideBounds()) {
        // Off the stage the body only stops: it keeps its weapon, which no longer shoots.
        if (const auto shooter = self.GetComponentInChildren<Battlefield::Core::Shooter>(true)) Engine::Destroy(shooter);
        // Nothing below applies in this case: no change of layer, no released weapon and no
        // loosened joints.
        Material->Freeze();
    } else {
        if (Material.alive()) Material->MultiplyDensity(0.5f);
        // Read before the change, because SetLayer is also given the layer being replaced and the
        // dead layer is derived from it.
        const int layer = self.layer();
        const int newLayer = DeadLayer(layer);
        if (Material.alive()) Material->SetLayer(newLayer, false, layer);
        // The weapon is let go before the arm's limit is opened, so the loosened arm no longer
        // pulls on it.
        if (weapon) ReleaseWeapon(*weapon, newLayer);
        // The arm no longer holds its pose.
        if (const auto constraint = self.GetComponentInChildren<AngleConstraint2D>(true)) constraint->SetEnabled(false);
        LooseForeArm();
        MakeShapeInstable();

        auto positionLine = [&](const char* when) {
            const Engine::Vector3 p = self.transform().position();
            const Engine::Vector2 b = _torsoBody.alive() ? _torsoBody->position() : Engine::Vector2();
            MatchLoggerExtensions::LogMatchInfo(
                Material.get(), vx::Format("{0} ADJUSTING SPRITES Z POSITION: transform X {1:G9} | Y {2:G9} | Z {3:G9} - rigidbody: X {4:G9} | Y {5:G9}",
                                           when, p.x, p.y, p.z, b.x, b.y));
        };
        positionLine("BEFORE");
        // Only the depth is meant to change. The log lines before and after record the transform
        // and the rigidbody, so a shift in x or y would show up there.
        Utils::ExtensionMethods::SetValue(self.transform(), -0.017f, Utils::TransformAspect::LocalPosition, Utils::Axis::Z);
        positionLine("AFTER");
        if (weapon) {
            auto weaponLine = [&](const char* when) {
                const Engine::Vector3 p = weapon->transform().position();
                const auto body = weapon->GetComponent<Engine::Rigidbody2D>();
                const Engine::Vector2 b = body ? body->position() : Engine::Vector2();
                MatchLoggerExtensions::LogMatchInfo(
                    Material.get(), vx::Format("{0} ADJUSTING WEAPON Z POSITION: X {1:G9} | Y {2:G9} | Z {3:G9} - rigidbody: X {4:G9} | Y {5:G9}",
                                               when, p.x, p.y, p.z, b.x, b.y));
            };
            weaponLine("BEFORE");
            Utils::ExtensionMethods::SetValue(weapon->transform(), -0.018f, Utils::TransformAspect::LocalPosition, Utils::Axis::Z);
            weaponLine("AFTER");
        }
    }

    if (!Mute) {
        // The voice is looks only: a failing sound never stops the death.
        try {
            if (const auto sounds = Sounds(); sounds.alive() && sounds->HasSounds())
                sounds->Play(AssetsDatabase::SoundType::Destroyed, self.transform().position(), 1.0f, 10, PitchModifier(),
                             AssetsDatabase::SoundSelectionType::Random, 0.0f, Type);
        } catch (...) {
            Engine::Debug::LogException(std::current_exception(), this);
        }
    }
    MatchLoggerExtensions::LogMatchInfo(Material.get(), vx::Format("{0} Vexling is dead", kind));
    if (Material.alive()) {
        // The callbacks hold the damageable part and not the animal, so they do not depend on this
        // component. The second is queued from within the first and therefore runs one update
        // later.
        vx::ObjectRef<DamageableEntity> body = Material;
        body->CallOnNextUpdate([body] {
            MatchLoggerExtensions::LogMatchInfo(body.get(), "First frame after Animal death");
            body->CallOnNextUpdate([body] { MatchLoggerExtensions::LogMatchInfo(body.get(), "Second frame after Animal death"); });
        });
    }
    // Comes last, so listeners see the finished state: dead face, released weapon, loosened
    // joints.
    Utils::ExtensionMethods::SafeInvoke(Died, this);
}

void Animal::ReleaseWeapon(Engine::SceneObject& weapon, int newLayer) {
    const auto weaponBody = weapon.GetComponent<DamageableEntity>();
    MatchLoggerExtensions::LogMatchInfo(weaponBody.get(), "WEAPON IS BEING RELEASED");
    // The weapon lives on as an object, but it can no longer fire.
    if (const auto shooter = weapon.GetComponent<Battlefield::Core::Shooter>()) Engine::Destroy(shooter);
    const auto rigidbody = weapon.GetComponent<Engine::Rigidbody2D>();
    if (weaponBody && rigidbody) {
        // The mass is set to the area of the weapon's shape, which comes to a density of 1.
        weaponBody->ChangeTotalMass(Utils::Geometry2dExtensions::Area(rigidbody.get()));
        // Read after the change, so the durability follows the new mass. A mass of 0.4 gives a
        // root of 2, then 8, then 0.8, and a durability of 160.
        const float m = rigidbody->mass();
        // The density and durability factors of the default make-up are both 1.
        weaponBody->ChangeMaxDurability(((std::sqrt(m * 10.0f) * 4.0f) / 10.0f) * 1.0f * 1.0f * 200.0f);
    }
    // A weapon without a damageable part still changes layer, directly on its objects.
    if (weaponBody) weaponBody->SetLayer(newLayer, true);
    else Utils::ExtensionMethods::SetPhysicalLayerRecursively(&weapon, newLayer, true, true);
    MatchLoggerExtensions::LogMatchInfo(weaponBody.get(), "BEFORE DISABLING JOINTS");
    // Just the hinges connected to the weapon are switched off; the shoulders are connected to the
    // torso and keep the arms on the body.
    for (const char* arm : {"Fore_Arm", "Back_Arm"})
        if (const auto armObject = DirectChild(arm))
            for (const auto& joint : armObject->GetComponents<Engine::Joint2DComponent>())
                if (rigidbody && joint->connectedBody().get() == rigidbody.get()) joint->SetEnabled(false);
    MatchLoggerExtensions::LogMatchInfo(weaponBody.get(), "WEAPON CHANGING PARENT");
    // The released weapon lies in the fortress; its damage still counts for the side it belonged to.
    if (OwnerSide.alive() && OwnerSide->Fortress.alive()) weapon.SetParent(OwnerSide->Fortress.get(), true);
    else if (OwnerSide.alive()) weapon.SetParent(OwnerSide->gameObjectPtr(), true);
    MatchLoggerExtensions::LogMatchInfo(weaponBody.get(), "WEAPON HAS BEEN RELEASED");
}

void Animal::LooseForeArm() {
    const auto foreArm = DirectChild("Fore_Arm");
    if (!foreArm) return;
    const auto joint = foreArm->GetComponent<Engine::HingeJoint2DComponent>();
    if (!joint) return;
    // An animal without a side is treated as one on the left.
    const bool right = OwnerSide.alive() && OwnerSide->Side == Models::ScreenSide::RightSide;
    const char* which = right ? "upper" : "lower";
    // One end of the range is opened and the other stays: the upper limit goes to 120 on the
    // right, the lower one to -117 on the left. The ends differ because LoadWeapon exchanged the
    // limits on the right side.
    if (right) Utils::Geometry2dExtensions::SetUpperLimit(*joint, 120.0f);
    else Utils::Geometry2dExtensions::SetLowerLimit(*joint, -117.0f);
    // Read back from the joint, so the log shows the limit it really holds.
    const float limit = right ? joint->limits().max : joint->limits().min;
    MatchLoggerExtensions::LogMatchInfo(Material.get(), vx::Format("Fore arm joint is being changed | new {0} limit: {1:G9}, reaction torque: {2:G9}",
                                                                   which, limit, joint->reactionTorque()));
    if (!Material.alive()) return;
    vx::ObjectRef<DamageableEntity> body = Material;
    vx::ObjectRef<Engine::HingeJoint2DComponent> hinge = joint;
    // Serves the log alone: it records the limit and the torque one update later, unless the hinge
    // has gone by then.
    body->CallOnNextUpdate([body, hinge, right, which] {
        if (!hinge.alive()) return;
        MatchLoggerExtensions::LogMatchInfo(body.get(), vx::Format("Fore arm joint has been updated after change | {0} limit: {1:G9}, reaction torque: {2:G9}",
                                                                   which, right ? hinge->limits().max : hinge->limits().min,
                                                                   hinge->reactionTorque()));
    });
}

void Animal::MakeShapeInstable() {
    if (!_torsoBody.alive()) return;
    const auto colliders = _torsoBody->gameObjectPtr()->GetComponentsInChildren<Engine::PolygonCollider2DComponent>();
    // Starts at 1, so the first polygon stays as the torso's shape and the body rests on less than
    // before. Of three polygons, numbers 1 and 2 go; with one or none, nothing changes.
    for (std::size_t i = 1; i < colliders.size(); ++i) {
        Engine::Destroy(colliders[i]);
        MatchLoggerExtensions::LogMatchInfo(Material.get(), vx::Format("Destabilizing {0} Vexling structure | polygon #{1} destroyed", Type, i));
    }
}

} // namespace Vexlings::Game::Battlefield::Core

VX_COMPONENT_FIELDS(Vexlings::Game::Battlefield::Core::Animal);
