#pragma once
// The hub's small summary of the player's active missions: one card per running mission (a
// completed or elapsed one leaves its card hidden), gone for good when no mission runs. A click
// opens the top banner on its missions panel.

#include "runtime/GameScene.h"

#include "base/types/Delegate.h"
#include "base/types/ObjectRef.h"
#include "engine/core/Component.h"
#include "engine/ui/events/EventInterfaces.h"

#include <cstddef>
#include <vector>

namespace Engine {
class SceneObject;
} // namespace Engine

namespace Vexlings::Game::Battlefield::GUI::Controls::EntityMapped {
class MissionControl;
} // namespace Vexlings::Game::Battlefield::GUI::Controls::EntityMapped

namespace Vexlings::Game::Menu {

class MainMenuMissionRecap final : public Engine::ComponentBase<MainMenuMissionRecap>, public Engine::IPointerClickHandler {
public:
    // The cards of the summary.
    static constexpr std::size_t CARDS = 4;
    // Real seconds after its start before the summary shows under a closed top banner.
    static constexpr float SHOW_DELAY = 0.5f;

    // The summary with its cards on the hub's canvas.
    static vx::ObjectRef<MainMenuMissionRecap> Create(Engine::SceneObject* canvas);
    // The summary of the hub on screen; none when there is none (or it was destroyed).
    static MainMenuMissionRecap* Current();

    // Binds each card to the player's active mission of its index: one completed or elapsed hides
    // its card, and so does a card past the last mission; missions past the last card are not
    // shown. With none running, the summary goes for good.
    void Refresh();
    // Opens the top banner on its missions panel.
    void OpenMissionDetails();
    // How many cards show.
    std::size_t ShownCards() const;

    std::vector<vx::ObjectRef<Battlefield::GUI::Controls::EntityMapped::MissionControl>> _missions;

    void Start() override;
    void OnDestroy() override;
    void OnPointerClick(Engine::PointerEventData& eventData) override;
    void ReleaseReferences() override;

private:
    void Initialize();
    void SetShown(bool shown);

    bool _isInitialized = false;
    vx::Delegate<void(Utils::Scene)> _hideOnSceneLoading;
    static inline vx::ObjectRef<MainMenuMissionRecap> _current;
};

} // namespace Vexlings::Game::Menu
