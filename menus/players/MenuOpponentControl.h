#pragma once
// The opponent's banner in the scenes that set up a match (race and skin, fortress, weapons): it
// follows the opponent's presence like every tracked view, opens a larger banner of him on demand,
// and tells the player "hurry up" once the opponent has confirmed his own choices.

#include "menus/players/TrackedPlayerDetailsControl.h"

#include "lobby/LobbyClient.h"

#include "base/types/ObjectRef.h"

#include <memory>

namespace Engine {
class Animator;
class Canvas;
class Image;
class RectTransform;
class RichText;
} // namespace Engine

namespace Vexlings::Game::Battlefield::GUI::Controls::EntityMapped {

class PlayerBannerControl;

class MenuOpponentControl final : public Engine::ComponentBase<MenuOpponentControl, TrackedPlayerDetailsControl> {
public:
    // The strip text's left margin while the match's chat takes vocal messages, and otherwise.
    static constexpr float LEFT_MARGIN_WITH_VOCAL = 280.0f;
    static constexpr float LEFT_MARGIN_WITHOUT_VOCAL = 150.0f;
    static constexpr const char* HURRY_UP_TEXT = "Is waiting for you... hurry up!";

    // Scene data.
    vx::ObjectRef<Engine::Animator> _notificationAnimator;
    vx::ObjectRef<Engine::RichText> _notificationText;
    vx::ObjectRef<Engine::Image> _notificationBanner;
    vx::ObjectRef<Engine::Animator> _detailsBannerAnimator;
    vx::ObjectRef<PlayerBannerControl> _detailsBanner;
    vx::ObjectRef<Engine::RichText> _opponentLabel;
    vx::ObjectRef<Engine::RectTransform> _detailBannerBackground;
    vx::ObjectRef<Engine::Canvas> _detailBannerCanvas;

    template <class V>
    static void Fields(V& v) {
        TrackedPlayerDetailsControl::Fields(v);
        v.Link("NotificationAnimator", &MenuOpponentControl::_notificationAnimator);
        v.Link("NotificationText", &MenuOpponentControl::_notificationText);
        v.Link("NotificationBanner", &MenuOpponentControl::_notificationBanner);
        v.Link("DetailsBannerAnimator", &MenuOpponentControl::_detailsBannerAnimator);
        v.Link("DetailsBanner", &MenuOpponentControl::_detailsBanner);
        v.Link("OpponentLabel", &MenuOpponentControl::_opponentLabel);
        v.Link("DetailBannerBackground", &MenuOpponentControl::_detailBannerBackground);
        v.Link("DetailBannerCanvas", &MenuOpponentControl::_detailBannerCanvas);
    }

    MenuOpponentControl();
    ~MenuOpponentControl() override;

    // Binds the opponent; any failure (no player included) is logged and hides the view.
    void Initialize(std::shared_ptr<Models::Player> player) override;
    void ShowDetailsBanner();
    void HideDetailsBanner();
    void HideNotification();

    void ReleaseReferences() override;

protected:
    void RefreshColors() override;
    void DisplayNotification(const Notification& notification) override;
    void HideCurrentNotification() override;
    void HandleOnDestroy() override;

private:
    void HandleOpponentConfirmed(ApiProxy::LobbyClient::MessagePtr message, std::shared_ptr<Callbacks<void>> callbacks);
    void ShowHurryUp();
    void SetStripVisible(bool visible);

    ApiProxy::LobbyClient::MessageAction _confirmationHandler;
};

} // namespace Vexlings::Game::Battlefield::GUI::Controls::EntityMapped
