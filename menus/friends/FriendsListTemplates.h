#pragma once
// The built-in row templates of the friends scene's lists, with placeholder art: a player row (also
// the social-network friends' row) and the rows of running and finished matches. Put into the
// interface bundle when the bundle holds none.

namespace Vexlings::Game::Menu {

class FriendsListTemplates {
public:
    FriendsListTemplates() = delete;

    // The names the lists copy them by (ResourceManager::GetGuiElement).
    static constexpr const char* FRIEND_TEMPLATE = "ListTemplates/FriendTemplate";
    static constexpr const char* FACEBOOK_FRIEND_TEMPLATE = "ListTemplates/FacebookFriendTemplate";
    static constexpr const char* RECENT_MATCH_TEMPLATE = "ListTemplates/RecentMatchTemplate";
    static constexpr const char* PENDING_MATCH_TEMPLATE = "ListTemplates/PendingMatchTemplate";
    // The height of every row.
    static constexpr float ROW_HEIGHT = 110.0f;
    static constexpr float ROW_WIDTH = 1000.0f;

    static void EnsureRegistered();
};

} // namespace Vexlings::Game::Menu
