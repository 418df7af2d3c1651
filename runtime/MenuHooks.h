#pragma once
// What the floors below the menus ask of them: the friend-match invitation dialog, which friend it
// shows and opening it for a friend; and the random-match panel, whether it is open and opening it
// on a search of its own. Each registers its answers from the menus; without them the dialog shows
// no friend and opens for nobody, and no random-match panel is ever open or opens.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Vexlings::Game::Battlefield::GUI {
template <class T>
class Callbacks;
}

namespace Vexlings::Models {
enum class MatchmakingType : std::int32_t;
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

struct RandomMatchPanelHooks {
    std::function<bool()> PanelOpen;
    // Opens the panel on a search of that type with the description; false when none opens.
    std::function<bool(Models::MatchmakingType type, const std::string& description)> LookForRandomMatch;

    // Replaces the registered hooks. Main thread.
    static void Register(RandomMatchPanelHooks hooks);

    // False without a registered panel. Main thread.
    static bool IsPanelOpen();
    static bool OpenPanel(Models::MatchmakingType type, const std::string& description);
};

} // namespace Vexlings::Game::Utils
