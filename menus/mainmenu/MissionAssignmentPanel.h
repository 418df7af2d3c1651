#pragma once
// The hub's notice of newly assigned missions: one card for each active mission the server marked
// new (the mark is cleared on this device as the card shows it), in a window whose background fits
// two or four cards. The start-up queue waits until the player confirms it.

#include "base/types/ObjectRef.h"
#include "engine/core/Component.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class AudioClip;
class Image;
} // namespace Engine

namespace Vexlings::Models {
class PlayerFull;
} // namespace Vexlings::Models

namespace Vexlings::Game::Battlefield::GUI {
template <class T>
class Callbacks;
class VexlingsButton;
namespace Controls::EntityMapped {
class MissionControl;
} // namespace Controls::EntityMapped
} // namespace Vexlings::Game::Battlefield::GUI

namespace Vexlings::Game::Menu {

class MissionAssignmentPanel final : public Engine::ComponentBase<MissionAssignmentPanel> {
public:
    using Handler = std::shared_ptr<Battlefield::GUI::Callbacks<void>>;

    static constexpr const char* TEMPLATE_NAME = "Popup/MissionAssignmentPanel";
    static constexpr const char* ASSET_PATH = "assets/vexlings/gui/dynamicallyloaded/popup/missionassignmentpanel.prefab";

    // The window's title for that many new missions.
    static std::string Title(std::size_t newMissions);
    // The logged-in player's active missions marked new.
    static std::size_t NewMissionsCount(const Models::PlayerFull& player);

    // The start-up step: shows the window when a mission is new, holding `callbacks` until it is
    // closed; otherwise the handler succeeds at once.
    static void ShowIfNeeded(Handler callbacks);
    // Shows the window when a mission is new; whether it did.
    static bool Show(Handler callbacks);
    // The confirmation button: closes the window, which completes the handler.
    void Close();

    // Template links.
    std::vector<vx::ObjectRef<Battlefield::GUI::Controls::EntityMapped::MissionControl>> _missions;
    vx::ObjectRef<Battlefield::GUI::VexlingsButton> _confirmationButton;
    vx::ObjectRef<Engine::AudioClip> _soundToPlay;
    vx::ObjectRef<Engine::Image> _fourMissionBackground;
    vx::ObjectRef<Engine::Image> _twoMissionBackground;
    // Fewer than three cards show.
    bool TwoMissionMode = false;

    template <class V>
    static void Fields(V& v) {
        v.Link("Missions", &MissionAssignmentPanel::_missions);
        v.Link("ConfirmationButton", &MissionAssignmentPanel::_confirmationButton);
        v.Asset("SoundToPlay", &MissionAssignmentPanel::_soundToPlay);
        v.Link("FourMissionBackground", &MissionAssignmentPanel::_fourMissionBackground);
        v.Link("TwoMissionBackground", &MissionAssignmentPanel::_twoMissionBackground);
    }

    void Awake() override;
    void Start() override;
    void ReleaseReferences() override;
};

} // namespace Vexlings::Game::Menu
