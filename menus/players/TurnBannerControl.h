#pragma once
// The battle banner that announces whose turn it is: its strip slides in with the notice shown
// and out when there is none; the turn notice itself waits in the queue like any other.

#include "menus/players/TrackedPlayerDetailsControl.h"

namespace Engine {
class Image;
class RichText;
} // namespace Engine

namespace Vexlings::Game::Menu {
class AppearingToggle;
} // namespace Vexlings::Game::Menu

namespace Vexlings::Game::Battlefield::GUI::Controls::EntityMapped {

class TurnBannerControl final : public Engine::ComponentBase<TurnBannerControl, TrackedPlayerDetailsControl> {
public:
    vx::ObjectRef<Menu::AppearingToggle> _toggle;
    vx::ObjectRef<Engine::RichText> _notificationText;
    vx::ObjectRef<Engine::Image> _notificationBanner;

    template <class V>
    static void Fields(V& v) {
        TrackedPlayerDetailsControl::Fields(v);
        v.Link("Toggle", &TurnBannerControl::_toggle);
        v.Link("NotificationText", &TurnBannerControl::_notificationText);
        v.Link("NotificationBanner", &TurnBannerControl::_notificationBanner);
    }

    TurnBannerControl();
    ~TurnBannerControl() override;

    void Initialize(std::shared_ptr<Models::Player> player) override;
    // The turn notice with the custom text, or the default one for none.
    void ShowTurnMessage(std::optional<std::string> customMessage = std::nullopt);
    void HideTurnMessage();
    const std::string& DefaultText() const noexcept { return _defaultText; }

protected:
    void DisplayNotification(const Notification& notification) override;
    void HideCurrentNotification() override;

private:
    std::string _defaultText;
    NotificationRef _turnNotification;
};

} // namespace Vexlings::Game::Battlefield::GUI::Controls::EntityMapped
