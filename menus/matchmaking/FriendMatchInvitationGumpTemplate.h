#pragma once
// The friend-match invitation dialog's built-in interface template, with placeholder art: the
// title and text, a selector a game mode, and the confirm and decline buttons. Put into the
// interface bundle when the bundle holds none.

namespace Vexlings::Game::Menu {

class FriendMatchInvitationGumpTemplate {
public:
    FriendMatchInvitationGumpTemplate() = delete;

    static void EnsureRegistered();
};

} // namespace Vexlings::Game::Menu
