/*
 * Shows a banner design on four images, with its shape and its colours set independently. Mapping
 * an entity picks the sprites by its id and the control's size; the colours change only through
 * SetBannerColor, so a caller has to supply them itself.
 */
#include "menus/players/BannerControl.h"

#include "assets/ResourceManager.h"
#include "assets/AssetsDb.h"
#include "assets/database/BannerElements.h"
#include "ui/toolkit/extensions/GuiExtensions.h"

#include "base/errors/Exception.h"
#include "base/text/Format.h"
#include "engine/core/FieldListCopy.h"
#include "engine/ui/Image.h"

namespace Vexlings::Game::Battlefield::GUI::Controls::EntityMapped {

BannerControl::BannerControl() = default;
BannerControl::~BannerControl() = default;

void BannerControl::PerformAdditionalMappings() {
    // Without an entity the images keep the sprites they had.
    if (const auto& banner = RelatedEntity()) SetBannerShape(banner->Id());
}

void BannerControl::SetBannerShape(std::int32_t bannerId) {
    auto design = AssetsDatabase::ResourceManager::GetBannerElements(bannerId, this);
    // An unknown design likewise leaves the former sprites in place.
    if (!design.alive()) return;
    // An image that is not linked is skipped, and the others still get their sprites.
    auto set = [](const vx::ObjectRef<Engine::Image>& image, vx::ObjectRef<Engine::Sprite> sprite) {
        if (image.alive()) image->SetSprite(std::move(sprite));
    };
    switch (_bannerSize) {
    case Menu::BannerSize::Large:
        set(_background, design->MainBackground());
        set(_backgroundSecondary, design->SecondaryBackground());
        set(_foreground, design->MainForeground());
        set(_foregroundSecondary, design->SecondaryForeground());
        break;
    case Menu::BannerSize::Small:
        set(_background, design->SmallMainBackground());
        set(_backgroundSecondary, design->SmallSecondaryBackground());
        set(_foreground, design->SmallMainForeground());
        set(_foregroundSecondary, design->SmallSecondaryForeground());
        break;
    // Reached only when a design was found, as the lookup above returns first.
    default: throw vx::NotSupportedException(vx::Format("Banner size {0} is not supported", static_cast<int>(_bannerSize)));
    }
}

void BannerControl::SetBannerColor(Engine::Color mainColor, Engine::Color secondaryColor) {
    // Foreground and background share a colour within each layer, so the two calls must keep the
    // same pairing as the sprites above.
    GuiExtensions::SetColorShaderTo(mainColor, ColorShader::Hsv, {_foreground, _background});
    GuiExtensions::SetColorShaderTo(secondaryColor, ColorShader::Hsv, {_foregroundSecondary, _backgroundSecondary});
}

} // namespace Vexlings::Game::Battlefield::GUI::Controls::EntityMapped

VX_COMPONENT_FIELDS(Vexlings::Game::Battlefield::GUI::Controls::EntityMapped::BannerControl);
