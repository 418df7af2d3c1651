#include "runtime/MenuHooks.h"

namespace Vexlings::Game::Utils {

namespace {

MenuHooks& Registered() {
    static MenuHooks hooks;
    return hooks;
}

} // namespace

void MenuHooks::Register(MenuHooks hooks) { Registered() = std::move(hooks); }

std::optional<std::int32_t> MenuHooks::InvitationDialogFriend() {
    const auto& hook = Registered().FriendBeingShown;
    return hook ? hook() : std::nullopt;
}

} // namespace Vexlings::Game::Utils
