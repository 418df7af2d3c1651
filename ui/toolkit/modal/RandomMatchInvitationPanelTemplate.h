#pragma once
// The random-match invitation's built-in interface template, with placeholder art: the mode icon,
// the title and the inviter's wording, and the accept and reject buttons. Put into the interface
// bundle when the bundle holds none.

namespace Vexlings::Game::Battlefield::GUI {

class RandomMatchInvitationPanelTemplate {
public:
    RandomMatchInvitationPanelTemplate() = delete;

    static void EnsureRegistered();
};

} // namespace Vexlings::Game::Battlefield::GUI
