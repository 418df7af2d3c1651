#pragma once
// What the floors below the menus ask of them: the friend-match invitation dialog, which friend it
// shows and opening it for a friend. The dialog registers its answers from the menus; without them
// it shows no friend and opens for nobody.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace Vexlings::Game::Battlefield::GUI {
template <class T>
class Callbacks;
}

namespace Vexlings::Game::Utils {

struct MenuHooks {
    std::function<std::optional<std::int32_t>()> FriendBeingShown;
    // Opens the dialog for the friend; the handler follows the opening (the friend's fetch).
    std::function<void(std::int32_t friendId, std::shared_ptr<Battlefield::GUI::Callbacks<void>> callbacks)> ShowInvitationDialog;

    // Replaces the registered hooks. Main thread.
    static void Register(MenuHooks hooks);

    // The registered answer; none without one. Main thread.
    static std::optional<std::int32_t> InvitationDialogFriend();
    // False without a registered dialog. Main thread.
    static bool OpenInvitationDialog(std::int32_t friendId, std::shared_ptr<Battlefield::GUI::Callbacks<void>> callbacks);
};

} // namespace Vexlings::Game::Utils
