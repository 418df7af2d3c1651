#pragma once
// The notice of the player's own fortresses that the server found invalid: each is named once per
// row version, so a fortress the server revalidates later (with a new row version) is named again.
// The history of what was named lives in a preference, one "{id}|{row version}|" entry a fortress,
// and is rewritten whole after each notice.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Vexlings::Game::Battlefield::GUI {
template <class T>
class Callbacks;
}
namespace Vexlings::Models {
class FortressFull;
}

namespace Vexlings::Game::Menu {

class InvalidFortressesPanel {
public:
    InvalidFortressesPanel() = delete;
    using Handler = std::shared_ptr<Battlefield::GUI::Callbacks<void>>;
    using History = std::map<std::int32_t, std::int64_t>;

    // The history as stored: "|"-separated parts taken two by two as id and row version. A pair
    // that does not read as numbers is dropped (the next rewrite leaves it out); the others stand.
    static History ReadHistory(const std::string& stored);
    static std::string WriteHistory(const History& history);

    // Of the fortresses, those of the logged-in player that need the player's action and have not
    // been named at their current row version or a later one.
    static std::vector<std::shared_ptr<Models::FortressFull>> ToNotify(
        const std::vector<std::shared_ptr<Models::FortressFull>>& fortresses, const History& history);
    // Records the fortresses as named at their current row versions, and stores the history.
    static void RecordNotified(const std::vector<std::shared_ptr<Models::FortressFull>>& fortresses);

    // Names the cached fortresses to notify in a message box that keeps `callbacks` open until it
    // is closed, then records them; succeeds at once when there is none.
    static void ShowIfNeeded(Handler callbacks);
};

} // namespace Vexlings::Game::Menu
