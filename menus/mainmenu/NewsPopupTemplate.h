#pragma once
// The news window and the rows of its list, built in code unless the interface bundle ships them:
// a dimmed screen with the window on it, the filter bar (the unread-only button first, the hidden
// category button it copies per category), the list on the left and the details on the right.

namespace Vexlings::Game::Menu {

class NewsPopupTemplate {
public:
    NewsPopupTemplate() = delete;

    static constexpr const char* ASSET_PATH = "assets/vexlings/gui/dynamicallyloaded/newspopup.prefab";
    static constexpr const char* ROW_ASSET_PATH = "assets/vexlings/gui/dynamicallyloaded/listtemplates/newsrow.prefab";

    static void EnsureRegistered();
};

} // namespace Vexlings::Game::Menu
