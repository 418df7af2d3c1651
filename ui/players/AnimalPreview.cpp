/*
 * Draws an animal from four part images whose sprites come from a race skin. Applying a skin links
 * the images by name the first time, looks for an animator, sets all sprites with the first head
 * stage and then repeats the kept animation speed. Health reports swap only the head's sprite, and
 * only when its stage changes. The tint is held as a wanted and an applied value, so a tint set
 * too early is put on later, by OnEnable or by the linking.
 */
#include "ui/players/AnimalPreview.h"

#include "assets/database/RaceAssets.h"
#include "assets/database/RacesDictionary.h"
#include "ui/toolkit/extensions/GuiExtensions.h"
#include "utils/extensions/HierarchyExtensions.h"

#include "base/errors/Exception.h"
#include "engine/animation/Animator.h"
#include "engine/core/Debug.h"
#include "engine/core/FieldListCopy.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Vexlings::Game::Battlefield::GUI::Controls {

namespace {

using Sprite = Core::AnimalSprite;

// The part objects are named after the sprite without the head's stage number.
constexpr std::pair<Sprite, const char*> kParts[] = {
    {Sprite::Head_1, "Head"}, {Sprite::Fore_Arm, "Fore_Arm"}, {Sprite::Back_Arm, "Back_Arm"}, {Sprite::Body, "Body"}};

} // namespace

AnimalPreview::AnimalPreview() = default;
AnimalPreview::~AnimalPreview() = default;

std::shared_ptr<AssetsDatabase::RaceAssets> AnimalPreview::Skin() const {
    return _skin ? _skin : AssetsDatabase::RacesDictionary::GenericRace;
}

void AnimalPreview::SetSkin(std::shared_ptr<AssetsDatabase::RaceAssets> skin) {
    _skin = std::move(skin);
    ApplySkin();
}

// A null skin never takes the short way out: it goes through ApplySkin, which draws the generic
// race and hands that one to the callback.
void AnimalPreview::SetSkin(std::shared_ptr<AssetsDatabase::RaceAssets> skin,
                            std::function<void(const std::shared_ptr<AssetsDatabase::RaceAssets>&)> callback) {
    if (skin && skin == _skin) {
        if (callback) callback(skin);
        return;
    }
    _skin = std::move(skin);
    ApplySkin(std::move(callback));
}

vx::ObjectRef<Engine::Image> AnimalPreview::Part(AnimalSprite sprite) const {
    const auto found = _sprites.find(sprite);
    return found == _sprites.end() ? vx::ObjectRef<Engine::Image>() : found->second;
}

void AnimalPreview::LinkParts() {
    for (const auto& [sprite, name] : kParts) {
        auto child = Utils::ExtensionMethods::GetChild(gameObjectPtr(), name, true, false, false);
        vx::ObjectRef<Engine::Image> image = child ? child->GetComponent<Engine::Image>() : vx::ObjectRef<Engine::Image>();
        if (!image.alive())
            throw vx::InvalidOperationException(std::string("The animal preview has no part image named ") + name);
        _sprites[sprite] = image;
    }
    ApplyTint();
}

void AnimalPreview::ApplySkin(std::function<void(const std::shared_ptr<AssetsDatabase::RaceAssets>&)> callback) {
    if (_sprites.empty()) LinkParts();
    if (!_animator.alive() && gameObjectPtr()) _animator = gameObjectPtr()->GetComponentInChildren<Engine::Animator>(true);
    const std::shared_ptr<AssetsDatabase::RaceAssets> skin = Skin();
    if (!skin) throw vx::InvalidOperationException("No race skin to draw the animal preview with");
    std::vector<vx::ObjectRef<Engine::Image>> images;
    // The map lists the images by sprite value, not in the order of kParts.
    for (const auto& [sprite, image] : _sprites) images.push_back(image);
    skin->SetAnimalSprites(images, Animal, Sprite::Head_1);
    // The first head is back on the image, so the remembered stage goes back with it. Otherwise a
    // report of the old stage would count as already shown.
    _currentDamageSpriteUsed = Sprite::Head_1;
    for (const auto& image : images) GuiExtensions::FixCharacterPartSize(image.get(), skin.get());
    if (callback) {
        // An exception from the callback is logged here, so the speed and the name below are still
        // set.
        try {
            callback(skin);
        } catch (...) {
            Engine::Debug::LogException(std::current_exception(), this);
        }
    }
    // The animator may only just have been found, so it gets the speed kept until now. After a
    // death that speed is 0, and a new skin does not start the animation again.
    SetAnimationSpeed(_animationSpeed);
    if (_skinBasedName.alive()) _skinBasedName->gameObject()->SetActive(!skin->IsDefaultSkin());
}

void AnimalPreview::SetAnimationSpeed(float value) {
    // Kept even without an animator, for ApplySkin to pass on later.
    _animationSpeed = value;
    if (!_animator.alive()) return;
    if (value > 0.0f) {
        if (!_animator->enabled()) _animator->SetEnabled(true);
        _animator->SetSpeed(value);
    } else {
        _animator->SetSpeed(0.0f);
        _animator->SetEnabled(false);
    }
}

void AnimalPreview::SetColorTint(std::optional<Engine::Color> value) {
    _desiredColorTint = value;
    ApplyTint();
}

void AnimalPreview::OnEnable() { ApplyTint(); }

void AnimalPreview::ApplyTint() {
    // Nothing is recorded as applied while the object is inactive, so the next OnEnable tries
    // again.
    if (IsDestroyed() || !gameObjectPtr() || !gameObjectPtr()->activeInHierarchy()) return;
    // Both values start empty, so an untinted preview never has its shaders touched.
    if (_desiredColorTint == _appliedColorTint || _sprites.empty()) return;
    std::vector<vx::ObjectRef<Engine::Image>> images;
    for (const auto& [sprite, image] : _sprites) images.push_back(image);
    if (_desiredColorTint) GuiExtensions::SetColorShaderTo(*_desiredColorTint, ColorShader::Tint, images);
    else GuiExtensions::SetDefaultShader(images);
    _appliedColorTint = _desiredColorTint;
}

void AnimalPreview::SetCurrentHealthPercent(float healthPercent) {
    const float health = std::clamp(healthPercent, 0.0f, 1.0f);
    // Health 0.5 gives floor(1.5) = 1, the second stage; 0.1 gives floor(2.7) = 2, the third. The
    // cap at 2 also covers a health so small that 1 - health rounds to 1. The stage is added to
    // Head_1, so the stage values must follow one another in the enum.
    const int stage = std::min(static_cast<int>(std::floor((1.0f - health) * 3.0f)), 2);
    const Sprite sprite = health <= 0.0f ? Sprite::Head_Dead : static_cast<Sprite>(static_cast<int>(Sprite::Head_1) + stage);
    if (sprite != _currentDamageSpriteUsed) {
        _currentDamageSpriteUsed = sprite;
        // The head image stays filed under Head_1 whatever stage it shows.
        if (auto head = Part(Sprite::Head_1); head.alive()) {
            const std::shared_ptr<AssetsDatabase::RaceAssets> skin = Skin();
            if (skin) {
                skin->SetAnimalSpecificSprite(head, Animal, sprite);
                GuiExtensions::FixCharacterPartSize(head.get(), skin.get());
            }
        }
    }
    // Health rising again changes the head but leaves the speed at 0 until SetAnimationSpeed is
    // called.
    if (health <= 0.0f) SetAnimationSpeed(0.0f);
}

} // namespace Vexlings::Game::Battlefield::GUI::Controls

VX_COMPONENT_FIELDS(Vexlings::Game::Battlefield::GUI::Controls::AnimalPreview);
