#pragma once
// A side's player banner in battle at the end of a match: it slides in from its side of the screen
// once its portrait has loaded, carries the player's status notices on a strip that slides out
// from under it, and slides away when the battle is left. The right side's banner is a mirror of
// the left one whose texts still read normally.

#include "menus/players/TrackedPlayerDetailsControl.h"
#include "models/match/ScreenSide.h"

namespace Engine {
class Image;
class RectTransform;
class RichText;
} // namespace Engine

namespace Vexlings::Game::Battlefield::GUI::Controls::EntityMapped {

class IngamePlayerBannerControl final : public Engine::ComponentBase<IngamePlayerBannerControl, TrackedPlayerDetailsControl> {
public:
    // Seconds the notice strip takes to come out and to go back.
    static constexpr float NOTIFICATION_APPEAR_TIME = 0.25f;
    static constexpr float NOTIFICATION_DISAPPEAR_TIME = 0.1f;
    // Seconds the banner takes to slide in; to slide out, by a distance in canvas units times its
    // horizontal scale.
    static constexpr float SLIDE_IN_TIME = 0.3f;
    static constexpr float HIDE_TIME = 0.5f;
    static constexpr float HIDE_DISTANCE = 400.0f;

    vx::ObjectRef<Engine::Image> _notificationBanner;
    vx::ObjectRef<Engine::RichText> _notificationText;
    // The logged-in player's chat controls, when the template has them.
    vx::ObjectRef<Engine::RectTransform> _chatPanel;
    // Horizontal anchored positions of the banner (out of sight, in place) and of its strip.
    float _hiddenPosition = -375.0f;
    float _openPosition = 0.0f;
    float _notificationOpenPosition = 0.0f;
    float _notificationClosedPosition = -249.0f;

    template <class V>
    static void Fields(V& v) {
        TrackedPlayerDetailsControl::Fields(v);
        v.Link("NotificationBanner", &IngamePlayerBannerControl::_notificationBanner);
        v.Link("NotificationText", &IngamePlayerBannerControl::_notificationText);
        v.Link("ChatPanel", &IngamePlayerBannerControl::_chatPanel);
        v.Value("HiddenPosition", &IngamePlayerBannerControl::_hiddenPosition);
        v.Value("OpenPosition", &IngamePlayerBannerControl::_openPosition);
        v.Value("NotificationOpenPosition", &IngamePlayerBannerControl::_notificationOpenPosition);
        v.Value("NotificationClosedPosition", &IngamePlayerBannerControl::_notificationClosedPosition);
    }

    IngamePlayerBannerControl();
    ~IngamePlayerBannerControl() override;

    // Binds the side's player, lays the banner out for its side (mirrored on the right) out of sight,
    // and lets it slide in once its portrait has loaded.
    void Initialize(std::shared_ptr<Models::Player> player, Models::ScreenSide side);
    using TrackedPlayerDetailsControl::Initialize;
    Models::ScreenSide Side() const noexcept { return _side; }
    // Slides in to its place.
    void ShowInEndgame();
    // Slides out towards its side (the battle is left).
    void Hide();
    // Hides the notice shown, through the queue.
    void HideNotification();

protected:
    void DisplayNotification(const Notification& notification) override;
    void HideCurrentNotification() override;

private:
    void MoveX(Engine::RectTransform& rect, float x, float duration);

    Models::ScreenSide _side = Models::ScreenSide::LeftSide;
};

} // namespace Vexlings::Game::Battlefield::GUI::Controls::EntityMapped
