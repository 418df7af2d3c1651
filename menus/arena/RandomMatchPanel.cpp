/*
 * Runs the search popup from request to close. LookForRandomMatch checks that a search may start,
 * opens the popup, then hands the matchmaking session a success and a failure handler. Success
 * calls SearchStarted, which sets the clock and reveals the two time labels; Update then advances
 * the elapsed time from frame to frame. Failure closes the popup and shows an error, while the
 * cancel button leads to CancelSearch. The static RandomMatchPanelOpen follows OnEnable and
 * OnDisable, and RegisterWithLobby passes it on through the hooks.
 */
#include "menus/arena/RandomMatchPanel.h"

#include "backend/Extensions.h"
#include "lobby/LobbyClient.h"
#include "lobby/MatchmakingSession.h"
#include "lobby/PlayerStatusTracker.h"
#include "menus/arena/GameModeControl.h"
#include "menus/mainmenu/Island.h"
#include "runtime/ExecutionFlow.h"
#include "runtime/GameScene.h"
#include "runtime/MenuHooks.h"
#include "runtime/callbacks/Callbacks.h"
#include "ui/toolkit/buttons/VexlingsButton.h"
#include "ui/toolkit/modal/ModalPopup.h"
#include "ui/toolkit/popups/PopupManager.h"

#include "base/text/Format.h"
#include "engine/core/Debug.h"
#include "engine/core/FieldListCopy.h"
#include "engine/core/Time.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/ui/RichText.h"
#include "engine/ui/text/RichTextMarkup.h"

#include <utility>

namespace Vexlings::Game::Menu {

namespace {

using Battlefield::GUI::ModalPopup;
using Models::MatchmakingType;

// Does nothing without an island instance, so callers need not know which scene is active.
void ShowWholeIsland() {
    if (Island::IsCurrentlyInstanced()) Island::Singleton()->SetCurrentSection(IslandSections::WholeIsland);
}

// A dead reference is skipped, so a template may lack either time label.
void ShowLabel(const vx::ObjectRef<Engine::RichText>& label, bool shown) {
    if (label.alive()) label->gameObject()->SetActive(shown);
}

} // namespace

std::optional<std::string> RandomMatchPanel::TitleFor(MatchmakingType matchmakingType) {
    const std::pair<MatchmakingType, const char*> titles[] = {{MatchmakingType::Ranked, "Ranked match"},
                                                              {MatchmakingType::Brawl, "Quick brawl"},
                                                              {MatchmakingType::Skirmish, "Skirmish"},
                                                              {MatchmakingType::Battle, "Battle"},
                                                              {MatchmakingType::Warfare, "Warfare"}};
    // The first match wins, so a value holding both the ranked and the battle flag gives "Ranked
    // match".
    for (const auto& [flag, title] : titles)
        if (vx::HasFlag(matchmakingType, flag)) return title;
    return std::nullopt;
}

std::string RandomMatchPanel::MinutesAndSeconds(std::int32_t seconds) {
    // 125 seconds give 2 and 5, shown as "2:05". Minutes don't roll over into hours: 3725 seconds
    // read "62:05".
    return vx::Format("{0}:{1:00}", seconds / 60, seconds % 60);
}

RandomMatchPanel* RandomMatchPanel::LookForRandomMatch(MatchmakingType matchmakingType) {
    if (!ApiProxy::LobbyClient::IsCurrentlyInstanced()) return nullptr;
    auto* lobby = ApiProxy::LobbyClient::Singleton();
    auto& session = lobby->Matchmaking();
    if (session.IsLookingForMatch()) return nullptr;
    const auto* presence = lobby->PlayerStatus();
    // Without a presence tracker the player counts as being in the menu, so the search may go
    // ahead.
    const auto status = presence ? presence->CurrentStatus() : PlayerStatus::Menu;
    if (status != PlayerStatus::Menu && status != PlayerStatus::WaitingForAutoMatchmaking) return nullptr;

    // Must come before ShowPopup, which asks for the template by name.
    EnsureTemplateRegistered();
    ModalPopup::Options options;
    options.CloseWhenClickingOutside = false;
    options.ShowBackground = true;
    options.BlockBackground = true;
    options.FrameButtonShown = ModalPopup::FrameButton::None;
    options.FrameAspect = ModalPopup::PopupPanelFrame::Frame1;
    const auto instance = ModalPopup::ShowPopup(TEMPLATE_NAME, options);
    auto panel = instance.alive() ? instance->GetComponentInChildren<RandomMatchPanel>(true) : vx::ObjectRef<RandomMatchPanel>{};
    // Returning here keeps a search from starting with no panel to show or cancel it.
    if (!panel.alive()) {
        Engine::Debug::LogError("Cannot show RandomGamePanel popup");
        return nullptr;
    }
    // A kind without a title of its own keeps the text the template carries.
    if (panel->_title.alive())
        if (const auto title = TitleFor(matchmakingType)) panel->_title->SetText(*title);

    auto callbacks = std::make_shared<Battlefield::GUI::Callbacks<void>>();
    // The answer may come after the panel is gone, so the handler holds a reference it can test
    // instead of a bare pointer.
    callbacks->AddSuccessHandler([panel] {
        if (panel.alive()) panel->SearchStarted(GameModeControl::AverageWaitTime);
    });
    // The search popup is hidden first, so the error doesn't appear on top of a panel still
    // counting.
    callbacks->AddFailureHandler([](std::string message, std::exception_ptr error) {
        if (ModalPopup::IsVisible()) ModalPopup::HidePopup();
        ShowWholeIsland();
        // A failure without a message of its own says what its error tells the player; either
        // reads as it is written, whatever markup it holds.
        const bool blank = message.find_first_not_of(" \t\r\n") == std::string::npos;
        const std::string detail = blank ? ApiProxy::Extensions::GetUserMessage(error, "") : message;
        ::Ostrel::PopupManager::Singleton()->ShowPopup(
            "Unable to look for random opponents.<small>" + Engine::RichTextMarkup::Escape(detail) + "</small>",
            "An error has occurred");
    });
    // Started last, so that even an immediate answer finds the panel in place and both handlers
    // attached.
    session.StartLookingForMatch(matchmakingType, callbacks);
    // Tested again because a failure reported during the call above has already hidden the popup.
    return panel.alive() ? panel.get() : nullptr;
}

void RandomMatchPanel::RegisterWithLobby() {
    Utils::RandomMatchPanelHooks hooks;
    hooks.PanelOpen = [] { return RandomMatchPanelOpen; };
    // Reports true only when a panel came up; the description is set after the search has been
    // requested.
    hooks.LookForRandomMatch = [](MatchmakingType type, const std::string& description) {
        auto* panel = LookForRandomMatch(type);
        if (panel) panel->SetDescription(description);
        return panel != nullptr;
    };
    Utils::RandomMatchPanelHooks::Register(std::move(hooks));
}

void RandomMatchPanel::SetDescription(const std::string& text) {
    if (_description.alive()) _description->SetText(text);
}

// Elapsed time is measured from this call, not from the opening of the panel. Showing the labels
// is also what lets Update start counting, so the start time and the average are stored before
// that.
void RandomMatchPanel::SearchStarted(std::int32_t averageWait) {
    _startTime = Engine::Time::unscaledTime();
    _elapsedSeconds = 0;
    _averageWait = averageWait;
    if (_averageTime.alive()) _averageTime->SetText(MinutesAndSeconds(averageWait));
    if (_elapsedTime.alive()) _elapsedTime->SetText(MinutesAndSeconds(0));
    ShowLabel(_averageTime, true);
    ShowLabel(_elapsedTime, true);
}

void RandomMatchPanel::CancelSearch() {
    if (ApiProxy::LobbyClient::IsCurrentlyInstanced()) {
        // No callbacks are passed: the popup closes below without waiting for an outcome.
        auto& session = ApiProxy::LobbyClient::Singleton()->Matchmaking();
        // The search may have failed or ended meanwhile: only a running one is stopped.
        if (session.IsLookingForMatch()) session.StopLookingForMatch(nullptr);
    }
    if (ModalPopup::IsVisible()) ModalPopup::HidePopup();
    if (Utils::ExecutionFlow::IsActive(Utils::Scene::MainMenu)) ShowWholeIsland();
}

// Hides both times, so the template's sample values aren't seen before SearchStarted fills in real
// ones.
void RandomMatchPanel::Awake() {
    ShowLabel(_averageTime, false);
    ShowLabel(_elapsedTime, false);
    if (!_cancelButton.alive()) return;
    // The listener tests this reference before use, in case the click arrives once the panel is
    // gone.
    vx::ObjectRef<RandomMatchPanel> self(this);
    _cancelButton->onClick().AddListener([self] {
        if (self.alive()) self->CancelSearch();
    });
}

// Each enabling hides the cancel button again and restarts its delay.
void RandomMatchPanel::OnEnable() {
    RandomMatchPanelOpen = true;
    _enabledAt = Engine::Time::unscaledTime();
    if (_cancelButton.alive()) _cancelButton->gameObject()->SetActive(false);
}

void RandomMatchPanel::OnDisable() { RandomMatchPanelOpen = false; }

void RandomMatchPanel::Update() {
    const float now = Engine::Time::unscaledTime();
    // The activeSelf test makes this a single switch per enabling, at the first frame 6 seconds or
    // more after OnEnable.
    if (_cancelButton.alive() && !_cancelButton->gameObject()->activeSelf() && now - _enabledAt >= kCancelButtonDelay)
        _cancelButton->gameObject()->SetActive(true);
    // Until SearchStarted shows the label there is no valid start time to count from.
    if (!_elapsedTime.alive() || !_elapsedTime->gameObject()->activeInHierarchy()) return;
    // The cast drops the fraction: 5.9 seconds still count as 5.
    const auto seconds = static_cast<std::int32_t>(now - _startTime);
    // Frames within the same second stop here, so the text is rewritten only when the number
    // grows.
    if (seconds <= _elapsedSeconds) return;
    _elapsedSeconds = seconds;
    _elapsedTime->SetText(MinutesAndSeconds(seconds));
    // With an average of 30 the text turns red at 31, not at 30.
    if (_elapsedSeconds > _averageWait) _elapsedTime->SetColor(Engine::Color::red());
}

void RandomMatchPanel::ReleaseReferences() {
    Engine::Component::ReleaseReferences();
    _title = {};
    _elapsedTime = {};
    _averageTime = {};
    _description = {};
    _cancelButton = {};
}

} // namespace Vexlings::Game::Menu

VX_COMPONENT_FIELDS(Vexlings::Game::Menu::RandomMatchPanel);
