#pragma once
// The announcement of the races free this week: shown once per set of free races a device sees
// (the very first set is only recorded), to a player from level 2 who does not own them all, and
// held open until the player dismisses it.

#include <memory>
#include <string>

namespace Vexlings::Game::Battlefield::GUI {
template <class T>
class Callbacks;
}
namespace Vexlings::Models {
class PlayerFull;
}

namespace Vexlings::Game::Menu {

class FreeRacesPopup {
public:
    FreeRacesPopup() = delete;
    using Handler = std::shared_ptr<Battlefield::GUI::Callbacks<void>>;

    // What a look at the player's free races decides.
    enum class Decision { Nothing, RecordedSilently, Show };

    // Decides for the player and records the free races shown (or first seen); `force` skips the
    // checks. The announcement names exactly two races of the static data: any other count, or an
    // id the static data do not know, shows nothing and records nothing.
    static Decision Decide(const Models::PlayerFull& player, bool force);
    // Shows the announcement when due, keeping `callbacks` open until it is dismissed; otherwise
    // the handler succeeds at once.
    static void Show(Handler callbacks, bool forceEvenIfAlreadyShown);
    static void ShowIfNeeded(Handler callbacks) { Show(std::move(callbacks), false); }

    // The free races as the record keeps them: their ids joined by "|".
    static std::string FreeRacesText(const Models::PlayerFull& player);
};

} // namespace Vexlings::Game::Menu
