#pragma once
// What a tapped push notification does once the app shows a menu: it opens the screen the
// notification is about through a deep link, takes up the match or the invitation it announces, or
// asks for an update. The receiver learns these reactions from the menus when a menu scene is ready.

namespace Vexlings::Game::Menu {

class PushNotificationReactions {
public:
    PushNotificationReactions() = delete;

    // Starts the receiver (once a process) and hands it the reactions of the menus.
    static void InitializeReceiver();
};

} // namespace Vexlings::Game::Menu
