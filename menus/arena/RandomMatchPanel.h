#pragma once
// The modal panel of a search for a random opponent of any match-making kind: its title names the
// kind, it counts the time waited against the average wait (turning red past it), and its cancel
// button, shown after a few seconds, stops the search. The lobby leaves random-match invitations
// aside while it is open, and opens one when an accepted invitation's inviter found someone else.

#include "models/match/MatchmakingType.h"

#include "base/types/ObjectRef.h"
#include "engine/core/Component.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Engine {
class RichText;
}

namespace Vexlings::Game::Battlefield::GUI {
class VexlingsButton;
}

namespace Vexlings::Game::Menu {

class RandomMatchPanel final : public Engine::ComponentBase<RandomMatchPanel> {
public:
    static constexpr const char* TEMPLATE_NAME = "RandomGamePanel";
    static constexpr const char* ASSET_PATH = "assets/vexlings/gui/dynamicallyloaded/randomgamepanel.prefab";
    // The seconds of real time before the cancel button shows.
    static constexpr float kCancelButtonDelay = 6.0f;

    // True while a panel is enabled.
    static inline bool RandomMatchPanelOpen = false;

    // Set on the template.
    vx::ObjectRef<Engine::RichText> _title;
    vx::ObjectRef<Engine::RichText> _elapsedTime;
    vx::ObjectRef<Engine::RichText> _averageTime;
    vx::ObjectRef<Engine::RichText> _description;
    vx::ObjectRef<Battlefield::GUI::VexlingsButton> _cancelButton;

    template <class V>
    static void Fields(V& v) {
        v.Link("_title", &RandomMatchPanel::_title);
        v.Link("_elapsedTime", &RandomMatchPanel::_elapsedTime);
        v.Link("_averageTime", &RandomMatchPanel::_averageTime);
        v.Link("_description", &RandomMatchPanel::_description);
        v.Link("_cancelButton", &RandomMatchPanel::_cancelButton);
    }

    // Opens the panel and starts the search; none while a search runs, while the player is neither
    // in the menus nor waiting for a match, or when the panel cannot show.
    static RandomMatchPanel* LookForRandomMatch(Models::MatchmakingType matchmakingType);
    // Puts the built-in template into the interface bundle when the bundle holds none.
    static void EnsureTemplateRegistered();
    // The lobby's answers: whether a panel is open, and opening one with a description.
    static void RegisterWithLobby();
    // The title of a search of that kind, by its first flag in the order ranked, brawl, skirmish,
    // battle, warfare; none for any other kind.
    static std::optional<std::string> TitleFor(Models::MatchmakingType matchmakingType);
    // "{0}:{1:00}": whole minutes, then the remaining seconds.
    static std::string MinutesAndSeconds(std::int32_t seconds);

    void SetDescription(const std::string& text);
    // The search was accepted by the server: the clock starts against that average wait.
    void SearchStarted(std::int32_t averageWait);
    // Bound to the cancel button.
    void CancelSearch();
    std::int32_t ElapsedSeconds() const noexcept { return _elapsedSeconds; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void ReleaseReferences() override;

private:
    float _startTime = 0.0f;
    float _enabledAt = 0.0f;
    std::int32_t _elapsedSeconds = 0;
    std::int32_t _averageWait = 0;
};

} // namespace Vexlings::Game::Menu
