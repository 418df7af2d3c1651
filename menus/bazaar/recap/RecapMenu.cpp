/*
 * Keeps one open flag for the pull-down banner and an active flag on each panel object. The static
 * calls reach the singleton only when it already exists, except Bring, which registers the
 * template first so that the singleton can be made from it. Opening a panel either switches panels
 * at once or goes through Show, which opens the banner before the switch runs.
 */
#include "menus/bazaar/recap/RecapMenu.h"

#include "menus/bazaar/recap/RecapMenuTemplate.h"
#include "menus/framework/DeepLink.h"
#include "runtime/ExecutionFlow.h"
#include "runtime/GameScene.h"

#include "base/text/Format.h"
#include "engine/core/Debug.h"
#include "engine/core/FieldListCopy.h"
#include "engine/ui/controls/Button.h"


namespace Vexlings::Game::Menu {

void RecapMenu::InitializeOnAwake() {
    // The template built in code leaves the banner object active, so this hides it and brings it
    // in step with the flag.
    SetOpen(false);
    const auto tab = _profileTab.alive() ? _profileTab->GetComponent<Engine::Button>() : vx::ObjectRef<Engine::Button>();
    if (!tab.alive()) return;
    vx::ObjectRef<RecapMenu> self(this);
    tab->onClick().AddListener([self] {
        if (!self.alive()) return;
        // Hiding the banner leaves its panel's own active flag set, so both tests are needed: with
        // Profile active under a closed banner, a click opens the banner.
        if (self->_open && self->IsPanelOpen(RecapMenuPanels::Profile)) Hide();
        else self->OpenPanel(RecapMenuPanels::Profile);
    });
}

void RecapMenu::OnSceneChanged() {
    const bool inBattle = Utils::ExecutionFlow::IsActive(Utils::Scene::Battlefield);
    if (inBattle) Hide();
    if (_profileTab.alive()) _profileTab->SetActive(!inBattle);
}

void RecapMenu::EnsureTemplateRegistered() { RecapMenuTemplate::EnsureRegistered(); }

RecapMenu* RecapMenu::Bring() {
    if (!IsCurrentlyInstanced()) EnsureTemplateRegistered();
    return Singleton();
}

bool RecapMenu::IsVisible() { return IsCurrentlyInstanced() && Singleton()->_open; }

void RecapMenu::Show(std::function<void()> callbackWhenVisible) {
    if (!IsCurrentlyInstanced()) return;
    Singleton()->SetOpen(true);
    if (callbackWhenVisible) callbackWhenVisible();
}

void RecapMenu::Hide() {
    if (IsVisible()) Singleton()->SetOpen(false);
}

void RecapMenu::SetOpen(bool open) {
    _open = open;
    if (_draggableBanner.alive()) _draggableBanner->SetActive(open);
}

void RecapMenu::OpenDeepLink(DeepLink& deepLink) {
    if (!IsCurrentlyInstanced()) {
        Engine::Debug::LogWarning(vx::Format("The top banner is not there to open {0}", deepLink.Link()));
        return;
    }
    const auto panel = deepLink.GetNextUnparsedSection<RecapMenuPanels>();
    RecapMenu& banner = *Singleton();
    banner.OpenPanel(panel);
    deepLink.ProcessIn(banner._panels[static_cast<std::size_t>(panel)].get());
}

void RecapMenu::OpenPanel(RecapMenuPanels panelToOpen) {
    if (IsPanelOpen(panelToOpen) && _open) return;
    auto select = [this, panelToOpen] {
        // Each living panel is set, not just the new one, which closes the one open before: for
        // Missions (2), entries 0, 1 and 3 go inactive.
        for (std::size_t i = 0; i < _panels.size(); ++i)
            if (_panels[i].alive()) _panels[i]->SetActive(i == static_cast<std::size_t>(panelToOpen));
    };
    if (_open)
        select();
    else
        Show(select);
}

void RecapMenu::ClosePanel(RecapMenuPanels panelToCloseIfOpen) {
    if (!IsPanelOpen(panelToCloseIfOpen)) return;
    _panels[static_cast<std::size_t>(panelToCloseIfOpen)]->SetActive(false);
}

bool RecapMenu::IsPanelOpen(RecapMenuPanels panel) const {
    const auto& object = _panels[static_cast<std::size_t>(panel)];
    return object.alive() && object->activeSelf();
}

} // namespace Vexlings::Game::Menu

VX_COMPONENT_FIELDS(Vexlings::Game::Menu::RecapMenu);
