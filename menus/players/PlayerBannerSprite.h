#pragma once
// A player's banner drawn with world sprites instead of interface images, for the decorations of
// the island: its cloth takes a colour and its portrait an animal of a skin.

#include "models/staticdata/AnimalType.h"

#include "base/types/ObjectRef.h"
#include "engine/core/Component.h"
#include "engine/core/math/Color.h"
#include "engine/render/SpriteRenderer.h"

namespace Vexlings::Models {
class Skin;
}

namespace Vexlings::Game::Menu {

class PlayerBannerSprite final : public Engine::ComponentBase<PlayerBannerSprite, Engine::Component> {
public:
    template <class V>
    static void Fields(V& v) {
        v.Link("_bannerBackground", &PlayerBannerSprite::_bannerBackground);
        v.Link("_bannerForeground", &PlayerBannerSprite::_bannerForeground);
        v.Link("_portrait", &PlayerBannerSprite::_portrait);
        v.Value("_animalType", &PlayerBannerSprite::_animalType);
    }

    // The skin's small portrait of the banner's animal type; a missing skin is an argument-null error.
    void SetSkin(const Models::Skin* skin);
    // The cloth behind the portrait takes the colour.
    void SetBannerColor(Engine::Color color);

    const vx::ObjectRef<Engine::SpriteRenderer>& Background() const noexcept { return _bannerBackground; }
    const vx::ObjectRef<Engine::SpriteRenderer>& Portrait() const noexcept { return _portrait; }

private:
    vx::ObjectRef<Engine::SpriteRenderer> _bannerBackground;
    vx::ObjectRef<Engine::SpriteRenderer> _bannerForeground;
    vx::ObjectRef<Engine::SpriteRenderer> _portrait;
    Models::AnimalType _animalType = Models::AnimalType::Small;
};

} // namespace Vexlings::Game::Menu
