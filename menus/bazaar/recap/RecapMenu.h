#pragma once
// The top banner of the menu scenes and the battle: its pull-down part holds the Profile, Balance,
// Missions and Options panels, one open at a time. The reward show opens it so that the receivers
// on it are seen. Its static operations never create it; the hub brings it in, from the interface
// bundle's template or the one built in code.

#include "runtime/SingletonBehaviour.h"

#include "base/types/Enum.h"
#include "base/types/ObjectRef.h"
#include "engine/core/scene/SceneObject.h"

#include <array>
#include <cstdint>
#include <functional>

namespace Vexlings::Game::Menu {

class DeepLink;

class RecapMenu final : public Utils::SingletonBehaviour<RecapMenu> {
public:
    VX_ENUM_IN_CLASS(RecapMenuPanels, std::uint8_t, (Profile, 0), (Balance, 1), (Missions, 2), (Options, 3))

    static constexpr bool kCanBeSearchedInScene = true;
    static constexpr bool kDoNotDestroyOnLoad = true;
    static constexpr Utils::GuiPrefabAttribute kGuiPrefab{"RecapMenu", 5, Utils::GuiPrefabCanvasMode::OwnCanvas};
    static constexpr const char* ASSET_PATH = "assets/vexlings/gui/dynamicallyloaded/recapmenu.prefab";

    // The pull-down banner and its four panels, in RecapMenuPanels order.
    vx::ObjectRef<Engine::SceneObject> _draggableBanner;
    std::array<vx::ObjectRef<Engine::SceneObject>, 4> _panels;
    // The tab that stays on screen and pulls the banner down on the profile: an object with a
    // button (may be none).
    vx::ObjectRef<Engine::SceneObject> _profileTab;

    template <class V>
    static void Fields(V& v) {
        v.Link("DraggableBanner", &RecapMenu::_draggableBanner);
        v.Link("Panels", &RecapMenu::_panels);
        v.Link("ProfileTab", &RecapMenu::_profileTab);
        v.Kept("Open", &RecapMenu::_open);
    }

    // The template the banner is made from, unless the interface bundle ships one.
    static void EnsureTemplateRegistered();
    // The banner of the menus, brought in when there is none yet.
    static RecapMenu* Bring();

    // The pull-down banner is open; false when there is no banner.
    static bool IsVisible();
    // Opens the pull-down banner, then calls `callbackWhenVisible`; nothing (and no call) when there
    // is no banner.
    static void Show(std::function<void()> callbackWhenVisible = {});
    // Closes the pull-down banner when it is open.
    static void Hide();

    // A link to the banner: opens the panel it names and hands the rest of the link to that panel.
    // Nothing (logged) without a banner.
    static void OpenDeepLink(DeepLink& deepLink);

    // Opens the panel (and the pull-down banner with it), closing the one open before.
    void OpenPanel(RecapMenuPanels panelToOpen);
    // Closes the panel when it is the open one.
    void ClosePanel(RecapMenuPanels panelToCloseIfOpen);
    bool IsPanelOpen(RecapMenuPanels panel) const;


protected:
    void InitializeOnAwake() override;
    // The profile tab belongs to the menus: the battle keeps its top edge for the sides' bars.
    void OnSceneChanged() override;

private:
    void SetOpen(bool open);
    bool _open = false;
};

} // namespace Vexlings::Game::Menu
