/*
 * Opens the gem shop inside the shared modal window and dresses that window for it. Show checks
 * the player and the open flag, registers the template, opens the popup and passes the hint to
 * Initialize. The static _isOpened, set by Initialize and OnEnable and cleared by OnDisable,
 * blocks a second opening and decides whether Instance returns the panel.
 */
#include "menus/bazaar/GemPurchasePanel.h"

#include "backend/AuthenticationManager.h"
#include "menus/bazaar/GemPurchasePanelTemplate.h"
#include "ui/toolkit/advisor/Riruva.h"
#include "models/player/PlayerFull.h"
#include "runtime/callbacks/Callbacks.h"
#include "ui/toolkit/modal/ModalPopup.h"
#include "utils/analytics/AnalyticsExtensions.h"

#include "engine/core/FieldListCopy.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"

namespace Vexlings::Game::Menu {

using Battlefield::GUI::ModalPopup;

void GemPurchasePanel::Show(std::shared_ptr<Battlefield::GUI::Callbacks<void>> callbacks, const std::string& hintText) {
    const auto player = ApiProxy::AuthenticationManager::LoggedInPlayer();
    // Level 1 is turned away, level 2 is let in. The null test comes first because Level is read
    // through the player.
    if (!player || player->Level() < 2) {
        Battlefield::GUI::Riruva::ShowError("Please complete your tutorial, first");
        return;
    }
    // A call while the shop is open changes nothing: its hint and callbacks go unused.
    if (_isOpened) return;
    GemPurchasePanelTemplate::EnsureRegistered();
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
    // Stored before Initialize raises the flag, so Instance never pairs an open shop with the
    // previous panel.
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
    // These changes go to the window, not the panel, so they need ShowPopup to have run already.
    if (window->PanelBackground.alive()) window->PanelBackground->SetColor(BACKGROUND_COLOR);
    if (Engine::SceneObject* title = window->TitleContainer())
        if (auto rect = title->GetComponent<Engine::RectTransform>(); rect.alive()) {
            // Only the height changes; the title keeps its horizontal place.
            rect->SetAnchoredPosition({rect->anchoredPosition().x, -105.0f});
            rect->transform().SetLocalEulerAngles({0.0f, 0.0f, -0.4f});
        }
}

void GemPurchasePanel::OnEnable() { _isOpened = true; }

// Clearing the flag is enough to make Instance return null and to let Show open the shop again;
// _instance itself stays set.
void GemPurchasePanel::OnDisable() { _isOpened = false; }

} // namespace Vexlings::Game::Menu

VX_COMPONENT_FIELDS(Vexlings::Game::Menu::GemPurchasePanel);
