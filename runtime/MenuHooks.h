#pragma once
// What the floors below the menus ask of them: the friend whose match invitation the friend-match
// invitation dialog shows. The dialog registers its answer while it exists; without one it shows
// no friend.

#include <cstdint>
#include <functional>
#include <optional>

namespace Vexlings::Game::Utils {

struct MenuHooks {
    std::function<std::optional<std::int32_t>()> FriendBeingShown;

    // Replaces the registered hooks. Main thread.
    static void Register(MenuHooks hooks);

    // The registered answer; none without one. Main thread.
    static std::optional<std::int32_t> InvitationDialogFriend();
};

} // namespace Vexlings::Game::Utils
