#pragma once
// What a tapped push notification does once the app shows a menu: it opens the screen the
// notification is about through a deep link, takes up the match or the invitation it announces, or
// asks for an update. The receiver learns these reactions from the menus as the game starts, so a
// tap that opened the app finds them when the first menu handles it.

namespace Vexlings::Game::Menu {

class PushNotificationReactions {
public:
    PushNotificationReactions() = delete;

    // Hands the receiver the reactions of the menus. At start-up, before a scene loads.
    static void Register();
};

} // namespace Vexlings::Game::Menu
