#include "menus/bazaar/GemPurchasePanel.h"

#include "assets/AssetBundleManager.h"
#include "assets/AssetsDb.h"
#include "assets/PlaceholderArt.h"
#include "backend/AuthenticationManager.h"
#include "battle/interface/Riruva.h"
#include "models/player/PlayerFull.h"
#include "runtime/callbacks/Callbacks.h"
#include "ui/toolkit/WaitingOverlay.h"
#include "ui/toolkit/modal/ModalPopup.h"
#include "utils/analytics/AnalyticsExtensions.h"

#include "engine/core/ReferenceMap.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"

namespace Vexlings::Game::Menu {

namespace {

using Battlefield::GUI::ModalPopup;

// The panel's built-in template: the hint across the top and the loading animation below it.
vx::ObjectRef<Engine::SceneObject> BuildTemplate() {
    auto root = Engine::SceneObject::CreateTemplate(GemPurchasePanel::TEMPLATE_NAME);
    root->AddComponent<Engine::RectTransform>()->SetSizeDelta({1100.0f, 620.0f});
    auto panel = root->AddComponent<GemPurchasePanel>();
    auto hintRect = Engine::SceneObject::Create("Hint", root.get())->AddComponent<Engine::RectTransform>();
    hintRect->SetAnchorMin({0.0f, 1.0f});
    hintRect->SetAnchorMax({1.0f, 1.0f});
    hintRect->SetPivot({0.5f, 1.0f});
    hintRect->SetSizeDelta({-40.0f, 140.0f});
    hintRect->SetAnchoredPosition({0.0f, -20.0f});
    panel->HintText = hintRect->gameObject()->AddComponent<Engine::RichText>();
    panel->HintText->SetFontSize(42.0f);
    panel->HintText->SetColor(Engine::Color(0.30f, 0.22f, 0.14f, 1.0f));
    panel->HintText->SetAlignment(Engine::TextAnchor::MiddleCenter);
    panel->HintText->SetRaycastTarget(false);
    auto loading = Engine::SceneObject::Create("LoadingAnimation", root.get())->AddComponent<Engine::RectTransform>();
    loading->SetSizeDelta({120.0f, 120.0f});
    loading->SetAnchoredPosition({0.0f, -60.0f});
    auto ring = loading->gameObject()->AddComponent<Engine::Image>();
    ring->SetSprite(AssetsDatabase::PlaceholderArt::Ring(Engine::Color32(120, 84, 50, 255), 64, 8));
    ring->SetRaycastTarget(false);
    loading->gameObject()->AddComponent<Battlefield::GUI::WaitingOverlay>()->RotationSpeed = 6.0f;
    loading->gameObject()->SetActive(false);
    panel->LoadingAnimation = loading->gameObject();
    return root;
}

void EnsureTemplate() {
    using AssetsDatabase::AssetsDb;
    using Utils::AssetBundleManager;
    try {
        if (AssetBundleManager::Load<Engine::SceneObject>(AssetsDb::GUI_ELEMENTS_BUNDLE, GemPurchasePanel::ASSET_PATH,
                                                          nullptr, false)
                .has_value())
            return;
    } catch (...) {
        // No interface bundle yet: the built-in template makes it.
    }
    AssetBundleManager::AddAsset(AssetsDb::GUI_ELEMENTS_BUNDLE, GemPurchasePanel::ASSET_PATH, BuildTemplate());
}

} // namespace

void GemPurchasePanel::Show(std::shared_ptr<Battlefield::GUI::Callbacks<void>> callbacks, const std::string& hintText) {
    const auto player = ApiProxy::AuthenticationManager::LoggedInPlayer();
    if (!player || player->Level() < 2) {
        Battlefield::GUI::Riruva::ShowError("Please complete your tutorial, first");
        return;
    }
    if (_isOpened) return;
    EnsureTemplate();
    ModalPopup::Options options;
    options.Offset = {0.0f, -32.0f};
    options.FrameButtonShown = ModalPopup::FrameButton::Close;
    options.Title = WINDOW_TITLE;
    options.WindowCallbacks = std::move(callbacks);
    options.FrameAspect = ModalPopup::PopupPanelFrame::Frame2;
    auto instance = ModalPopup::ShowPopup(TEMPLATE_NAME, options);
    if (!instance.alive()) return;
    auto panel = instance->GetComponent<GemPurchasePanel>();
    if (!panel.alive()) return;
    _instance = panel;
    panel->Initialize(hintText);
}

void GemPurchasePanel::Initialize(const std::string& hintText) {
    if (HintText.alive()) HintText->SetText(hintText);
    // The packs appear once the store is ready; until then the animation turns.
    if (LoadingAnimation.alive()) LoadingAnimation->SetActive(true);
    _isOpened = true;
    Utils::AnalyticsExtensions::Log(Utils::VexlingsAnalyticsEvent::GemsStoreShown);
    // The shop's own look of the window: its background colour and a lowered, tilted title.
    ModalPopup* window = ModalPopup::Singleton();
    if (window->PanelBackground.alive()) window->PanelBackground->SetColor(BACKGROUND_COLOR);
    if (Engine::SceneObject* title = window->TitleContainer())
        if (auto rect = title->GetComponent<Engine::RectTransform>(); rect.alive()) {
            rect->SetAnchoredPosition({rect->anchoredPosition().x, -105.0f});
            rect->transform().SetLocalEulerAngles({0.0f, 0.0f, -0.4f});
        }
}

void GemPurchasePanel::OnEnable() { _isOpened = true; }

void GemPurchasePanel::OnDisable() { _isOpened = false; }

void GemPurchasePanel::RemapReferences(const Engine::ReferenceMap& map) {
    map.Remap(HintText);
    map.Remap(LoadingAnimation);
}

} // namespace Vexlings::Game::Menu
