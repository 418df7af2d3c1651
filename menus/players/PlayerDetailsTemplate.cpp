/*
 * Assembles the player details in code: the banner on the left, the level and the status row on
 * the right, all linked into the control's fields. The banner is built in place by
 * PlayerBannerTemplate::Build, so the banner template need not be registered first.
 * EnsureRegistered offers the same layout to the interface bundle through BuildTemplate.
 */
#include "menus/players/PlayerDetailsTemplate.h"

#include "assets/AssetBundleManager.h"
#include "assets/AssetsDb.h"
#include "menus/players/PlayerBannerControl.h"
#include "menus/players/PlayerBannerTemplate.h"
#include "menus/players/PlayerDetailsControl.h"
#include "ui/toolkit/extensions/TemplateParts.h"

#include "engine/core/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"

namespace Vexlings::Game::Battlefield::GUI::Controls::EntityMapped {

namespace {

using Engine::RectTransform;
using Engine::SceneObject;
using Engine::Vector2;

using Battlefield::GUI::TemplateParts::Placed;

vx::ObjectRef<Engine::RichText> Text(const std::string& name, SceneObject* parent, Vector2 size, Vector2 position, float fontSize) {
    auto text = Placed(name, parent, size, position)->gameObject()->AddComponent<Engine::RichText>();
    text->SetFontSize(fontSize);
    text->SetAlignment(Engine::TextAnchor::MiddleLeft);
    text->SetRaycastTarget(false);
    return text;
}

} // namespace

vx::ObjectRef<PlayerDetailsControl> PlayerDetailsTemplate::Build(Engine::SceneObject* root) {
    root->AddComponent<RectTransform>()->SetSizeDelta({520.0f, 320.0f});
    auto details = root->AddComponent<PlayerDetailsControl>();
    auto bannerObject = SceneObject::Create("Banner", root);
    details->_banner = PlayerBannerTemplate::Build(bannerObject.get());
    // The position can be set only after the banner is built, since PlayerBannerTemplate::Build is
    // what adds the RectTransform fetched here. At -130 with a width of 240 the banner spans -250
    // to -10, inside the root's -260 to 260.
    bannerObject->GetComponent<RectTransform>()->SetAnchoredPosition({-130.0f, 0.0f});
    details->_level = Text("Level", root, {240.0f, 40.0f}, {130.0f, 60.0f}, 30.0f);
    // The lamp needs this object of its own as parent: PlayerDetailsControl hides the lamp's
    // parent, and with the lamp directly under the root that would hide the whole view.
    auto ledContainer = Placed("Led", root, {32.0f, 32.0f}, {30.0f, 0.0f});
    details->_ledImage = Placed("Lamp", ledContainer->gameObjectPtr(), {28.0f, 28.0f}, {})->gameObject()->AddComponent<Engine::Image>();
    details->_ledImage->SetRaycastTarget(false);
    // Around its centre the text spans 50 to 250, just right of the light's container, which ends
    // at 46.
    details->_statusText = Text("Status", root, {200.0f, 36.0f}, {150.0f, 0.0f}, 24.0f);
    return details;
}

namespace {

vx::ObjectRef<SceneObject> BuildTemplate() {
    auto root = SceneObject::CreateTemplate(PlayerDetailsTemplate::TEMPLATE_NAME);
    PlayerDetailsTemplate::Build(root.get());
    return root;
}

} // namespace

void PlayerDetailsTemplate::EnsureRegistered() {
    Utils::AssetBundleManager::AddTemplateUnlessShipped(AssetsDatabase::AssetsDb::GUI_ELEMENTS_BUNDLE, ASSET_PATH,
                                                        [] { return BuildTemplate(); });
}

} // namespace Vexlings::Game::Battlefield::GUI::Controls::EntityMapped
