#pragma once
// A player's choices as the battle's quit panel shows them: the composition view whose previews
// follow the real animals of the player's side, with buttons that open the purchase dialog for the
// skin or the fortress.

#include "menus/players/CompositionControl.h"

#include <memory>
#include <vector>

namespace Vexlings::Game::Battlefield::GUI::Controls {
class FaceTracker;
} // namespace Vexlings::Game::Battlefield::GUI::Controls

namespace Vexlings::Game::Battlefield::GUI::Controls::EntityMapped {

class IngameCompositionControl final : public Engine::ComponentBase<IngameCompositionControl, CompositionControl> {
public:
    IngameCompositionControl();
    ~IngameCompositionControl() override;

    // The base view, then a face tracker for each animal of the player's side on the first preview
    // of its kind. The quit panel shows a view once, so the trackers are made once.
    void Show(std::shared_ptr<Models::Composition> composition, std::shared_ptr<Models::Player> player) override;
    // Bound to buttons.
    void OpenSkinUnlockPanel();
    void OpenFortressUnlockPanel();

    std::size_t FaceTrackerCount() const noexcept { return _trackers; }

private:
    std::size_t _trackers = 0;
};

} // namespace Vexlings::Game::Battlefield::GUI::Controls::EntityMapped
