#pragma once
// A banner design alone, from the static data, in two colours: the cards of the banner choice
// (registration, portrait editing). Its four images are always there, so every layer shows.

#include "assets/looks/BannerSize.h"
#include "models/staticdata/Banner.h"
#include "ui/toolkit/controls/EntityMappedControl.h"

#include "base/types/ObjectRef.h"
#include "engine/core/math/Color.h"

#include <cstdint>

namespace Engine {
class Image;
} // namespace Engine

namespace Vexlings::Game::Battlefield::GUI::Controls::EntityMapped {

class BannerControl : public Engine::ComponentBase<BannerControl, EntityMappedControl<Models::Banner>> {
public:
    // Template values; all four images are required.
    Menu::BannerSize _bannerSize = Menu::BannerSize::Large;
    vx::ObjectRef<Engine::Image> _foreground, _background, _foregroundSecondary, _backgroundSecondary;
    bool _autoLinkToParentCollection = false;

    template <class V>
    static void Fields(V& v) {
        EntityMappedControl<Models::Banner>::Fields(v);
        v.Value("BannerSize", &BannerControl::_bannerSize);
        v.Link("Foreground", &BannerControl::_foreground);
        v.Link("Background", &BannerControl::_background);
        v.Link("ForegroundSecondary", &BannerControl::_foregroundSecondary);
        v.Link("BackgroundSecondary", &BannerControl::_backgroundSecondary);
        v.Value("AutoLinkToParentCollection", &BannerControl::_autoLinkToParentCollection);
    }

    BannerControl();
    ~BannerControl() override;

    // The design's sprites of the banner's size on the four images.
    void SetBannerShape(std::int32_t bannerId);
    // The main shapes in the main colour, the secondary layers in the secondary one, each with its
    // own alpha.
    void SetBannerColor(Engine::Color mainColor, Engine::Color secondaryColor);

protected:
    bool AutoLinkToParentSelectableCollection() const override { return _autoLinkToParentCollection; }
    void PerformAdditionalMappings() override;
};

} // namespace Vexlings::Game::Battlefield::GUI::Controls::EntityMapped
