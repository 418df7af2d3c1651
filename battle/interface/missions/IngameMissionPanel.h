#pragma once
// The local player's active missions beside that player's side during an ordinary match, one row
// each; damage bubbles send progress additions flying into the rows they help. The panel removes
// itself in tutorials, replays, without a logged-in player or set-up, and when every mission is
// already complete. Looks only.

#include "base/types/ObjectRef.h"
#include "engine/core/Component.h"

#include <vector>

namespace Vexlings::Game::Battlefield::GUI {

class IMissionProgressAdditionSpawner;
class IngameMissionRecap;

class IngameMissionPanel : public Engine::ComponentBase<IngameMissionPanel> {
public:
    // The panel under the battle canvas object `parent`; it places itself at start.
    static vx::ObjectRef<IngameMissionPanel> Create(Engine::SceneObject* parent);

    // The detailed look of the rows, a preference (on unless switched off).
    static bool IsDetailedContentVisible();
    // For every unfinished row the event advances, an addition flies from the event to the row.
    void TriggerProgressAddition(IMissionProgressAdditionSpawner& spawner);
    const std::vector<vx::ObjectRef<IngameMissionRecap>>& MissionControls() const noexcept { return _missionControls; }

    void Start() override;
    void ReleaseReferences() override;

private:
    std::vector<vx::ObjectRef<IngameMissionRecap>> _missionControls;
};

} // namespace Vexlings::Game::Battlefield::GUI
