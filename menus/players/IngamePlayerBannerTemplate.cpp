/*
 * Builds the battle banner's object tree in code and gives the battle two callbacks, one to create
 * a banner and one to dismiss it. The first makes sure the template is registered, copies it under
 * the canvas and initializes the copy for its player and side; the second calls Hide. Build lays
 * out just the left-hand form, because the control's Initialize mirrors a copy for the right. The
 * positions set on the view here are those its tweens later move between.
 */
#include "menus/players/IngamePlayerBannerTemplate.h"

#include "assets/AssetBundleManager.h"
#include "assets/AssetsDb.h"
#include "assets/PlaceholderArt.h"
#include "assets/ResourceManager.h"
#include "battle/core/BattleDisplays.h"
#include "menus/players/IngamePlayerBannerControl.h"
#include "menus/players/PlayerBannerControl.h"
#include "menus/players/PlayerBannerTemplate.h"
#include "models/player/Player.h"
#include "ui/toolkit/extensions/TemplateParts.h"

#include "engine/core/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"

#include <string>

namespace Vexlings::Game::Battlefield::GUI::Controls::EntityMapped {

namespace {

namespace Art = AssetsDatabase::PlaceholderArt;
using Battlefield::GUI::TemplateParts::Placed;
using Engine::RectTransform;
using Engine::SceneObject;
using Engine::Vector2;

// Makes a text on a new child object placed under the parent. It takes no raycasts, so it doesn't
// catch pointer input meant for something behind it.
vx::ObjectRef<Engine::RichText> Text(const std::string& name, SceneObject* parent, Vector2 size, Vector2 position, float fontSize,
                                     Engine::TextAnchor alignment) {
    auto text = Placed(name, parent, size, position)->gameObject()->AddComponent<Engine::RichText>();
    text->SetFontSize(fontSize);
    text->SetAlignment(alignment);
    text->SetRaycastTarget(false);
    return text;
}

// Wraps Build with a template root of its own; the view Build returns isn't needed, since the root
// carries it.
vx::ObjectRef<SceneObject> BuildTemplate() {
    auto root = SceneObject::CreateTemplate(IngamePlayerBannerTemplate::TEMPLATE_NAME);
    IngamePlayerBannerTemplate::Build(root.get());
    return root;
}

} // namespace

vx::ObjectRef<IngamePlayerBannerControl> IngamePlayerBannerTemplate::Build(Engine::SceneObject* root) {
    // On the left edge of the screen, a little above the middle; the right side's is its mirror.
    auto rect = root->AddComponent<RectTransform>();
    // Equal anchors pin the banner to one point, so the size delta is its actual size, 280 by 420.
    rect->SetAnchorMin({0.0f, 0.5f});
    rect->SetAnchorMax({0.0f, 0.5f});
    rect->SetSizeDelta({280.0f, 420.0f});
    // The x is the hidden position, which Initialize sets again; the y of 60 is what the banner
    // keeps through its slides.
    rect->SetAnchoredPosition({-375.0f, 60.0f});
    auto view = root->AddComponent<IngamePlayerBannerControl>();
    view->_hiddenPosition = -375.0f;
    // Of the four positions this one differs from the control's default: the banner comes to rest
    // 150 from its edge, not at 0.
    view->_openPosition = 150.0f;
    view->_notificationClosedPosition = -249.0f;
    view->_notificationOpenPosition = 0.0f;
    // The strip comes first, so the banner covers it while it is closed; it opens under the pole,
    // which shows the level.
    auto strip = Placed("NotificationBanner", root, {300.0f, 64.0f}, {-249.0f, -390.0f});
    // The strip was placed at its closed x of -249, so opening moves it 249 to the right, to 0.
    view->_notificationBanner = strip->gameObject()->AddComponent<Engine::Image>();
    // A coloured strip: the notice's colour shader turns its hue to the notice's background.
    view->_notificationBanner->SetSprite(Art::RoundedPanel({200, 60, 60, 255}, {60, 20, 20, 255}, 16));
    // Slicing keeps the rounded corners unstretched on a strip much wider than it is high.
    view->_notificationBanner->SetType(Engine::Image::Type::Sliced);
    view->_notificationBanner->SetRaycastTarget(false);
    view->_notificationText =
        Text("NotificationText", strip->gameObjectPtr(), {280.0f, 56.0f}, {}, 24.0f, Engine::TextAnchor::MiddleLeft);
    auto bannerObject = SceneObject::Create("Banner", root);
    view->_banner = PlayerBannerTemplate::Build(bannerObject.get());
    // Raises the inner banner 40 within the root, after its own Build has laid it out.
    bannerObject->GetComponent<RectTransform>()->SetAnchoredPosition({0.0f, 40.0f});
    auto ledContainer = Placed("Led", root, {32.0f, 32.0f}, {110.0f, 175.0f});
    view->_ledImage = Placed("Lamp", ledContainer->gameObjectPtr(), {28.0f, 28.0f}, {})->gameObject()->AddComponent<Engine::Image>();
    // White art shows a tint colour unaltered.
    view->_ledImage->SetSprite(Art::Ring({255, 255, 255, 255}, 32, 14));
    view->_ledImage->SetRaycastTarget(false);
    return view;
}

void IngamePlayerBannerTemplate::EnsureRegistered() {
    // A builder function is handed over here, not a finished template.
    Utils::AssetBundleManager::AddTemplateUnlessShipped(AssetsDatabase::AssetsDb::GUI_ELEMENTS_BUNDLE, ASSET_PATH,
                                                        [] { return BuildTemplate(); });
}

void IngamePlayerBannerTemplate::RegisterWithBattle() {
    // The battle handles banners as plain vx::Object, so it needs no knowledge of the control's
    // type.
    Battlefield::Core::BattleDisplays::RegisterPlayerBanner(
        {[](Engine::SceneObject& canvas, std::shared_ptr<Models::Player> player, Models::ScreenSide side) {
             // Comes before the lookup by name, which needs the template to be there.
             EnsureRegistered();
             auto copy = AssetsDatabase::ResourceManager::GetGuiElement(TEMPLATE_NAME, &canvas, false);
             auto view = copy->GetComponent<IngamePlayerBannerControl>();
             // Works on the copy, so mirroring one side leaves the template fit for the other.
             view->Initialize(std::move(player), side);
             return vx::ObjectRef<vx::Object>(view.get());
         },
         [](vx::Object& banner) {
             // The cast recovers the control from the plain object; an object of another type is
             // ignored.
             if (auto* view = dynamic_cast<IngamePlayerBannerControl*>(&banner)) view->Hide();
         }});
}

} // namespace Vexlings::Game::Battlefield::GUI::Controls::EntityMapped
