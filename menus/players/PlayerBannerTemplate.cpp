/*
 * Builds the large banner in code: Build puts the control on a given root, creates its pictures
 * and labels as children and stores them in the control's linked fields. BuildTemplate wraps that
 * for a fresh template root, and EnsureRegistered offers it to the interface bundle under
 * ASSET_PATH. Build can also be called directly on a scene object, without any registration.
 */
#include "menus/players/PlayerBannerTemplate.h"

#include "assets/AssetBundleManager.h"
#include "assets/AssetsDb.h"
#include "menus/players/PlayerBannerControl.h"
#include "ui/toolkit/extensions/TemplateParts.h"

#include "engine/core/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"

#include <string>

namespace Vexlings::Game::Battlefield::GUI::Controls::EntityMapped {

namespace {

using Engine::RectTransform;
using Engine::SceneObject;
using Engine::Vector2;

using Battlefield::GUI::TemplateParts::Placed;

// Raycasts are turned off so that the artwork does not take pointer input. Proportions are kept by
// default, and a caller whose art has to fill its rectangle switches that off afterwards.
vx::ObjectRef<Engine::Image> Picture(const std::string& name, SceneObject* parent, Vector2 size, Vector2 position) {
    auto image = Placed(name, parent, size, position)->gameObject()->AddComponent<Engine::Image>();
    image->SetRaycastTarget(false);
    image->SetPreserveAspect(true);
    return image;
}

vx::ObjectRef<Engine::RichText> Label(const std::string& name, SceneObject* parent, Vector2 size, Vector2 position,
                                      float fontSize) {
    auto text = Placed(name, parent, size, position)->gameObject()->AddComponent<Engine::RichText>();
    text->SetFontSize(fontSize);
    text->SetAlignment(Engine::TextAnchor::MiddleCenter);
    text->SetRaycastTarget(false);
    return text;
}

} // namespace

vx::ObjectRef<PlayerBannerControl> PlayerBannerTemplate::Build(Engine::SceneObject* root) {
    auto rect = root->AddComponent<RectTransform>();
    rect->SetSizeDelta({240.0f, 300.0f});
    auto banner = root->AddComponent<PlayerBannerControl>();
    banner->_bannerSize = Menu::BannerSize::Large;
    // The design's shapes fill the banner's outline; the portrait keeps its proportions.
    banner->_background = Picture("Background", root, {240.0f, 300.0f}, {});
    banner->_background->SetPreserveAspect(false);
    // Measured from a shared centre, the foreground reaches from -115 to 135 vertically, inside
    // the background's -150 to 150.
    banner->_foreground = Picture("Foreground", root, {200.0f, 250.0f}, {0.0f, 10.0f});
    banner->_foreground->SetPreserveAspect(false);
    banner->_portrait = Picture("Portrait", root, {130.0f, 130.0f}, {0.0f, 45.0f});
    banner->_nicknameLabel = Label("Nickname", root, {230.0f, 40.0f}, {0.0f, -60.0f}, 30.0f);
    // The two labels sit 35 apart, half of 40 plus half of 30, so with centred pivots their rows
    // meet without overlapping.
    banner->_titleLabel = Label("Title", root, {230.0f, 30.0f}, {0.0f, -95.0f}, 20.0f);
    // The title starts hidden, so its row stays empty until other code activates it.
    banner->_titleLabel->gameObject()->SetActive(false);
    return banner;
}

namespace {

vx::ObjectRef<SceneObject> BuildTemplate() {
    auto root = SceneObject::CreateTemplate(PlayerBannerTemplate::TEMPLATE_NAME);
    PlayerBannerTemplate::Build(root.get());
    return root;
}

} // namespace

void PlayerBannerTemplate::EnsureRegistered() {
    // The builder is handed over as a callback, so this call itself creates no scene objects.
    Utils::AssetBundleManager::AddTemplateUnlessShipped(AssetsDatabase::AssetsDb::GUI_ELEMENTS_BUNDLE, ASSET_PATH,
                                                              [] { return BuildTemplate(); });
}

} // namespace Vexlings::Game::Battlefield::GUI::Controls::EntityMapped
