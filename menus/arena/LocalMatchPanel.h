#pragma once
// The island's panel that starts a match on this device, against the computer or a second person
// sharing it: either the selection scenes run for each side (manual set-up) or both sides are drawn
// at random from what the player owns and the battle starts at once. Its two toggles remember the
// player's choice in the engine's preference store.

#include "models/match/MatchType.h"

#include "base/types/ObjectRef.h"
#include "engine/core/Component.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {
class RichText;
class Toggle;
}

namespace Vexlings::Game::Battlefield::GUI {
class VexlingsButton;
}

namespace Vexlings::Models {
class Match;
class Race;
}

namespace Vexlings::Game::Menu {

class LocalMatchPanel : public Engine::ComponentBase<LocalMatchPanel> {
public:
    static constexpr const char* PREF_MANUAL_SETUP = "manual_setup";
    static constexpr const char* PREF_TWO_PLAYERS_LOCAL = "two_players_local";
    // The interface template's name and its path in the interface bundle.
    static constexpr const char* TEMPLATE_NAME = "LocalGamePanel";
    static constexpr const char* ASSET_PATH = "assets/vexlings/gui/dynamicallyloaded/localgamepanel.prefab";

    // Set on the template.
    vx::ObjectRef<Engine::Toggle> _manualSetupToggle;
    vx::ObjectRef<Engine::Toggle> _twoPlayersToggle;
    vx::ObjectRef<Engine::RichText> _manualSetupLabel;
    vx::ObjectRef<Engine::RichText> _twoPlayersLabel;
    vx::ObjectRef<Battlefield::GUI::VexlingsButton> _playButton;
    Models::MatchType _rulesType = Models::MatchType::Warfare;

    template <class V>
    static void Fields(V& v) {
        v.Link("_manualSetupToggle", &LocalMatchPanel::_manualSetupToggle);
        v.Link("_twoPlayersToggle", &LocalMatchPanel::_twoPlayersToggle);
        v.Link("_manualSetupLabel", &LocalMatchPanel::_manualSetupLabel);
        v.Link("_twoPlayersLabel", &LocalMatchPanel::_twoPlayersLabel);
        v.Link("_playButton", &LocalMatchPanel::_playButton);
        v.Value("_rulesType", &LocalMatchPanel::_rulesType);
    }

    // Puts the built-in template into the interface bundle when the bundle holds none.
    static void EnsureTemplateRegistered();

    bool ManualSetup() const noexcept { return _manualSetup; }
    void SetManualSetup(bool value);
    bool TwoPlayers() const noexcept { return _twoPlayers; }
    void SetTwoPlayers(bool value);
    // Bound to the play button.
    void PlayLocal();

    // Starts the local match; a failure is logged, shown in a message box, and nothing is left
    // running.
    static void PlayLocal(bool twoPlayers, bool manualSetup, Models::MatchType rulesType);
    // A complete match of two randomly drawn sides for the logged-in player, ready to start.
    static std::shared_ptr<Models::Match> BuildRandomMatch(bool twoPlayers, Models::MatchType rulesType);
    // The right side's race: drawn among the races other than the left side's; with no other race
    // the left side's race is shared rather than drawn for ever.
    static std::shared_ptr<Models::Race> DrawOtherRace(const std::vector<std::shared_ptr<Models::Race>>& races,
                                                       std::int32_t leftRaceId);

    void Awake() override;

private:
    bool _manualSetup = false;
    bool _twoPlayers = false;
};

} // namespace Vexlings::Game::Menu
