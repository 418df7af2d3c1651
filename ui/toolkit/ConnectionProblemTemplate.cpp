/*
 * Assembles the indicator's object tree in code and links its parts to the fields of the
 * ConnectionProblem component on the root. EnsureRegistered passes BuildTemplate to the asset
 * bundle manager together with the bundle and path. The tree has two branches under the root, the
 * icon group and the maintenance notice; icon, arrow and notice are left inactive, so they stay
 * hidden until something activates them.
 */
#include "ui/toolkit/ConnectionProblemTemplate.h"

#include "assets/AssetBundleManager.h"
#include "assets/AssetsDb.h"
#include "assets/PlaceholderArt.h"
#include "ui/toolkit/ConnectionProblem.h"
#include "ui/toolkit/extensions/TemplateParts.h"

#include "engine/core/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"

namespace Vexlings::Game::Battlefield::GUI {

namespace {

using Engine::Color32;
using Engine::RectTransform;
using Engine::SceneObject;
using Engine::Vector2;
namespace Art = AssetsDatabase::PlaceholderArt;

// Anchors and pivot all sit at the parent's top right corner, so the size delta is the actual size
// and the position is the offset between the two top right corners, negative values leading left
// and down. The 40 unit arrow at -28 in the 96 unit group is thus centred: 28 + 40 + 28 = 96.
vx::ObjectRef<RectTransform> CornerRect(const std::string& name, SceneObject* parent, Vector2 size, Vector2 position) {
    auto rect = SceneObject::Create(name, parent)->AddComponent<RectTransform>();
    rect->SetAnchorMin({1.0f, 1.0f});
    rect->SetAnchorMax({1.0f, 1.0f});
    rect->SetPivot({1.0f, 1.0f});
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return rect;
}

vx::ObjectRef<SceneObject> BuildTemplate() {
    auto root = SceneObject::CreateTemplate(ConnectionProblem::TEMPLATE_NAME);
    root->AddComponent<RectTransform>();
    auto canvas = Vexlings::Game::Battlefield::GUI::TemplateParts::ScreenScaled(*root);
    auto indicator = root->AddComponent<ConnectionProblem>();
    indicator->canvas = canvas;

    auto group = CornerRect("Connection", root.get(), {96.0f, 96.0f}, {-24.0f, -24.0f});
    indicator->canvasGroup = group->gameObject()->AddComponent<Engine::CanvasGroup>();
    // The group's alpha applies to both icon and arrow below it, so activating them shows nothing
    // until the alpha is raised as well.
    indicator->canvasGroup->SetAlpha(0.0f);
    auto icon = CornerRect("Icon", group->gameObjectPtr(), {96.0f, 96.0f}, {});
    indicator->mainIcon = icon->gameObject()->AddComponent<Engine::Image>();
    indicator->mainIcon->SetSprite(Art::Ring(Color32(255, 255, 255, 255), 96, 12));
    // With raycasts off on every graphic here, pointer input passes through to whatever lies
    // beneath.
    indicator->mainIcon->SetRaycastTarget(false);
    auto arrow = CornerRect("Arrow", group->gameObjectPtr(), {40.0f, 40.0f}, {-28.0f, -28.0f});
    indicator->arrow = arrow->gameObject()->AddComponent<Engine::Image>();
    indicator->arrow->SetSprite(Art::Solid(Color32(255, 255, 255, 255), 8));
    indicator->arrow->SetRaycastTarget(false);
    icon->gameObject()->SetActive(false);
    arrow->gameObject()->SetActive(false);

    // The notice hangs from the root, not from the group, so the group's alpha leaves it
    // untouched. The group ends 24 + 96 = 120 units below the top, which leaves a gap of 16 above
    // the notice at 136.
    auto notice = CornerRect("UnderMaintenance", root.get(), {520.0f, 72.0f}, {-24.0f, -136.0f});
    auto panel = notice->gameObject()->AddComponent<Engine::Image>();
    panel->SetSprite(Art::RoundedPanel(Color32(40, 30, 24, 220), Color32(120, 84, 50, 255), 16));
    panel->SetType(Engine::Image::Type::Sliced);
    panel->SetRaycastTarget(false);
    auto text = CornerRect("Timeout", notice->gameObjectPtr(), {480.0f, 60.0f}, {-20.0f, -6.0f});
    indicator->underMaintenanceTimeout = text->gameObject()->AddComponent<Engine::RichText>();
    indicator->underMaintenanceTimeout->SetFontSize(36.0f);
    indicator->underMaintenanceTimeout->SetColor(Engine::Color::white());
    indicator->underMaintenanceTimeout->SetAlignment(Engine::TextAnchor::MiddleCenter);
    indicator->underMaintenanceTimeout->SetRaycastTarget(false);
    indicator->underMaintenance = notice->gameObject();
    notice->gameObject()->SetActive(false);
    return root;
}

} // namespace

void ConnectionProblemTemplate::EnsureRegistered() {
    Utils::AssetBundleManager::AddTemplateUnlessShipped(AssetsDatabase::AssetsDb::GUI_ELEMENTS_BUNDLE, ASSET_PATH,
                                                              [] { return BuildTemplate(); });
}

} // namespace Vexlings::Game::Battlefield::GUI
