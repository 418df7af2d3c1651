#pragma once
// The authentication panel's built-in interface template, with placeholder art: the dimming
// overlay, under it the forms container with one form object per form type, and the hints that
// carry the forms' validation errors and success messages. Put into the interface bundle when the
// bundle ships none.

namespace Vexlings::Game::Menu {

class AuthenticationPanelTemplate {
public:
    AuthenticationPanelTemplate() = delete;
    static void EnsureRegistered();
};

} // namespace Vexlings::Game::Menu
