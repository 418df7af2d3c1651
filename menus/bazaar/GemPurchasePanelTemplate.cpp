/*
 * Builds the gem shop's panel in code and offers it to the interface bundle under
 * GemPurchasePanel's asset path. The builder fills the panel's HintText and LoadingAnimation, the
 * two references that GemPurchasePanel::Initialize works on. GemPurchasePanel::Show registers it
 * before asking for the popup by name.
 */
#include "menus/bazaar/GemPurchasePanelTemplate.h"

#include "assets/AssetBundleManager.h"
#include "assets/AssetsDb.h"
#include "assets/PlaceholderArt.h"
#include "menus/bazaar/GemPurchasePanel.h"
#include "ui/toolkit/WaitingOverlay.h"

#include "engine/core/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"

namespace Vexlings::Game::Menu {

namespace {

// The panel's built-in template: the hint across the top and the loading animation below it.
vx::ObjectRef<Engine::SceneObject> BuildTemplate() {
    auto root = Engine::SceneObject::CreateTemplate(GemPurchasePanel::TEMPLATE_NAME);
    root->AddComponent<Engine::RectTransform>()->SetSizeDelta({1100.0f, 620.0f});
    auto panel = root->AddComponent<GemPurchasePanel>();
    auto hintRect = Engine::SceneObject::Create("Hint", root.get())->AddComponent<Engine::RectTransform>();
    // Both anchors lie on the top edge and span its full width, so the size below is relative in x
    // and absolute in y: 1100 - 40 gives a width of 1060, with a height of 140. With the pivot at
    // the top, the hint covers 20 to 160 units below the edge.
    hintRect->SetAnchorMin({0.0f, 1.0f});
    hintRect->SetAnchorMax({1.0f, 1.0f});
    hintRect->SetPivot({0.5f, 1.0f});
    hintRect->SetSizeDelta({-40.0f, 140.0f});
    hintRect->SetAnchoredPosition({0.0f, -20.0f});
    panel->HintText = hintRect->gameObject()->AddComponent<Engine::RichText>();
    panel->HintText->SetFontSize(42.0f);
    panel->HintText->SetColor(Engine::Color(0.30f, 0.22f, 0.14f, 1.0f));
    panel->HintText->SetAlignment(Engine::TextAnchor::MiddleCenter);
    // The hint is only read, so it takes no pointer hits.
    panel->HintText->SetRaycastTarget(false);
    auto loading = Engine::SceneObject::Create("LoadingAnimation", root.get())->AddComponent<Engine::RectTransform>();
    loading->SetSizeDelta({120.0f, 120.0f});
    loading->SetAnchoredPosition({0.0f, -60.0f});
    auto ring = loading->gameObject()->AddComponent<Engine::Image>();
    ring->SetSprite(AssetsDatabase::PlaceholderArt::Ring(Engine::Color32(120, 84, 50, 255), 64, 8));
    ring->SetRaycastTarget(false);
    loading->gameObject()->AddComponent<Battlefield::GUI::WaitingOverlay>()->RotationSpeed = 6.0f;
    // Left inactive in the template; Initialize switches it on when the shop opens.
    loading->gameObject()->SetActive(false);
    // The whole object is kept, not its image, because Initialize switches it with SetActive.
    panel->LoadingAnimation = loading->gameObject();
    return root;
}

} // namespace

void GemPurchasePanelTemplate::EnsureRegistered() {
    Utils::AssetBundleManager::AddTemplateUnlessShipped(AssetsDatabase::AssetsDb::GUI_ELEMENTS_BUNDLE, GemPurchasePanel::ASSET_PATH,
                                                              [] { return BuildTemplate(); });
}

} // namespace Vexlings::Game::Menu
