/*
 * Holds two independent sets of hooks, each in its own function-local static, so registering one
 * leaves the other as it was.
 */
#include "runtime/MenuHooks.h"

namespace Vexlings::Game::Utils {

namespace {

MenuHooks& Registered() {
    static MenuHooks hooks;
    return hooks;
}

RandomMatchPanelHooks& RegisteredPanel() {
    static RandomMatchPanelHooks hooks;
    return hooks;
}

} // namespace

void MenuHooks::Register(MenuHooks hooks) { Registered() = std::move(hooks); }

std::optional<std::int32_t> MenuHooks::InvitationDialogFriend() {
    const auto& hook = Registered().FriendBeingShown;
    return hook ? hook() : std::nullopt;
}

bool MenuHooks::OpenInvitationDialog(std::int32_t friendId, std::shared_ptr<Battlefield::GUI::Callbacks<void>> callbacks) {
    const auto& hook = Registered().ShowInvitationDialog;
    // On false the callbacks are dropped uncalled, so a caller waiting on them must act on the
    // result; true says only that the hook ran.
    if (!hook) return false;
    hook(friendId, std::move(callbacks));
    return true;
}

void RandomMatchPanelHooks::Register(RandomMatchPanelHooks hooks) { RegisteredPanel() = std::move(hooks); }

bool RandomMatchPanelHooks::IsPanelOpen() {
    const auto& hook = RegisteredPanel().PanelOpen;
    return hook && hook();
}

bool RandomMatchPanelHooks::OpenPanel(Models::MatchmakingType type, const std::string& description) {
    const auto& hook = RegisteredPanel().LookForRandomMatch;
    // The hook's own answer is passed on here, so false means either no hook or a panel that did
    // not open.
    return hook && hook(type, description);
}

} // namespace Vexlings::Game::Utils
