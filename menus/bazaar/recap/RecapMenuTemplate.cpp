/*
 * Builds the banner's object tree in code, wires its parts into the RecapMenu component and offers
 * the result to the asset manager under the menu's asset path. The tab hangs from the root and not
 * from the banner, so hiding the banner leaves the tab on screen to bring it back.
 */
#include "menus/bazaar/recap/RecapMenuTemplate.h"

#include "assets/AssetBundleManager.h"
#include "assets/AssetsDb.h"
#include "assets/PlaceholderArt.h"
#include "menus/bazaar/recap/RecapMenu.h"
#include "menus/mainmenu/PlayerAccountPanel.h"
#include "menus/mainmenu/PlayerAccountPanelTemplate.h"
#include "ui/toolkit/buttons/VexlingsButton.h"
#include "ui/toolkit/extensions/TemplateParts.h"

#include "engine/core/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"

namespace Vexlings::Game::Menu {

namespace {

using Battlefield::GUI::TemplateParts::Placed;
using Engine::Color32;
using Engine::SceneObject;
namespace Art = AssetsDatabase::PlaceholderArt;

constexpr Color32 kBannerFill{250, 243, 226, 255};
constexpr Color32 kOutline{120, 84, 50, 255};
constexpr Color32 kTabFill{247, 178, 62, 255};

// The top edge of a 1920 x 1080 canvas, the banner hanging from it.
constexpr float kTop = 540.0f;
constexpr float kBannerHeight = 720.0f;

vx::ObjectRef<SceneObject> BuildTemplate() {
    auto root = SceneObject::CreateTemplate("RecapMenu");
    Battlefield::GUI::TemplateParts::Stretch(*root->AddComponent<Engine::RectTransform>());
    Vexlings::Game::Battlefield::GUI::TemplateParts::ScreenScaled(*root);
    auto menu = root->AddComponent<RecapMenu>();

    // The centre lies half a height below the top edge: 540 - 360 = 180, so the banner spans from
    // 540 down to -180.
    auto banner = Placed("DraggableBanner", root.get(), {1280.0f, kBannerHeight}, {0.0f, kTop - kBannerHeight * 0.5f});
    auto background = banner->gameObject()->AddComponent<Engine::Image>();
    background->SetSprite(Art::RoundedPanel(kBannerFill, kOutline, 24));
    background->SetType(Engine::Image::Type::Sliced);
    menu->_draggableBanner = banner->gameObject();
    // At 1240 x 680 the panel leaves a margin of 20 units inside the banner on each side.
    auto profile = Placed("Profile", banner->gameObjectPtr(), {1240.0f, kBannerHeight - 40.0f}, {0.0f, 0.0f});
    PlayerAccountPanelTemplate::Build(profile->gameObjectPtr());
    // Starts inactive, because IsPanelOpen takes an active panel for an open one.
    profile->gameObject()->SetActive(false);
    menu->_panels[static_cast<std::size_t>(RecapMenu::RecapMenuPanels::Profile)] = profile->gameObject();

    // The tab stays on screen: it pulls the banner down on the profile and pushes it back up.
    auto tab = Placed("ProfileTab", root.get(), {260.0f, 64.0f}, {820.0f, kTop - 44.0f});
    // The tab spans x 690 to 950 while the banner ends at 640, so the open banner does not cover
    // it and a second click can push the banner back up.
    auto tabImage = tab->gameObject()->AddComponent<Engine::Image>();
    tabImage->SetSprite(Art::RoundedPanel(kTabFill, kOutline, 14));
    tabImage->SetType(Engine::Image::Type::Sliced);
    // RecapMenu hangs its click listener on the button it finds on this object; without one the
    // tab would do nothing.
    auto button = tab->gameObject()->AddComponent<Battlefield::GUI::VexlingsButton>();
    button->SetTargetGraphic(tabImage);
    auto caption = Placed("Label", tab->gameObjectPtr(), {260.0f, 64.0f}, {})->gameObject()->AddComponent<Engine::RichText>();
    caption->SetFontSize(30.0f);
    caption->SetColor(Engine::Color(0.30f, 0.22f, 0.14f, 1.0f));
    caption->SetAlignment(Engine::TextAnchor::MiddleCenter);
    caption->SetFontStyle(Engine::FontStyle::Bold);
    // The caption covers the whole tab, so it is kept out of raycasts and the tab's own image is
    // what the pointer hits.
    caption->SetRaycastTarget(false);
    caption->SetText("Profile");
    button->Label = caption;
    menu->_profileTab = tab->gameObject();
    return root;
}

} // namespace

void RecapMenuTemplate::EnsureRegistered() {
    Utils::AssetBundleManager::AddTemplateUnlessShipped(AssetsDatabase::AssetsDb::GUI_ELEMENTS_BUNDLE, RecapMenu::ASSET_PATH,
                                                        [] { return BuildTemplate(); });
}

} // namespace Vexlings::Game::Menu
