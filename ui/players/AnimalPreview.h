#pragma once
// One animal fighter drawn with interface images from the sprites of a race skin, animated,
// optionally tinted, with a head that shows the damage taken: the head changes stage as the health
// falls and the animation stops when the animal is dead.

#include "assets/database/AnimalSprite.h"
#include "models/staticdata/AnimalType.h"

#include "base/types/ObjectRef.h"
#include "engine/core/Component.h"
#include "engine/core/math/Color.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace Engine {
class Animator;
class Image;
class RichText;
} // namespace Engine

namespace Vexlings::Game::AssetsDatabase {
class RaceAssets;
} // namespace Vexlings::Game::AssetsDatabase

namespace Vexlings::Game::Battlefield::GUI::Controls {

class AnimalPreview : public Engine::ComponentBase<AnimalPreview> {
public:
    using AnimalSprite = Core::AnimalSprite;

    // Scene-data values.
    Models::AnimalType Animal = Models::AnimalType::Fat;
    vx::ObjectRef<Engine::Animator> _animator;
    vx::ObjectRef<Engine::RichText> _skinBasedName;

    template <class V>
    static void Fields(V& v) {
        v.Value("Animal", &AnimalPreview::Animal);
        v.Link("Animator", &AnimalPreview::_animator);
        v.Value("AnimationSpeed", &AnimalPreview::_animationSpeed);
        v.Link("SkinBasedName", &AnimalPreview::_skinBasedName);
    }

    AnimalPreview();
    ~AnimalPreview() override;

    float AnimationSpeed() const noexcept { return _animationSpeed; }
    // Above 0 the animator runs at that speed; 0 or less stops and disables it.
    void SetAnimationSpeed(float value);
    // The skin shown: the generic race until one is given.
    std::shared_ptr<AssetsDatabase::RaceAssets> Skin() const;
    void SetSkin(std::shared_ptr<AssetsDatabase::RaceAssets> skin);
    // Calls back with the skin; a different skin is applied first.
    void SetSkin(std::shared_ptr<AssetsDatabase::RaceAssets> skin,
                 std::function<void(const std::shared_ptr<AssetsDatabase::RaceAssets>&)> callback);
    void ApplySkin(std::function<void(const std::shared_ptr<AssetsDatabase::RaceAssets>&)> callback = {});
    std::optional<Engine::Color> ColorTint() const { return _desiredColorTint; }
    void SetColorTint(std::optional<Engine::Color> value);
    // The head's stage follows the health (0 to 1): above two thirds the first, down to a third the
    // second, above 0 the third, dead at 0, which also stops the animation.
    void SetCurrentHealthPercent(float healthPercent);
    AnimalSprite CurrentDamageSprite() const noexcept { return _currentDamageSpriteUsed; }
    // The linked part image (after the first skin); none before.
    vx::ObjectRef<Engine::Image> Part(AnimalSprite sprite) const;

    void OnEnable() override;

private:
    void LinkParts();
    void ApplyTint();

    std::shared_ptr<AssetsDatabase::RaceAssets> _skin;
    std::map<AnimalSprite, vx::ObjectRef<Engine::Image>> _sprites;
    float _animationSpeed = 1.0f;
    AnimalSprite _currentDamageSpriteUsed = AnimalSprite::Head_1;
    std::optional<Engine::Color> _desiredColorTint, _appliedColorTint;
};

} // namespace Vexlings::Game::Battlefield::GUI::Controls
