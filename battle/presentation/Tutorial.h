#pragma once
// The tutorial a new player plays in two local matches against the computer: it decides whether the
// tutorial is still due, shows the help advisor's introduction of the right step, builds and starts
// the two matches, and during them shows each one-time battle hint at the first turn start at which
// its condition holds. It lives across scene changes until the player has played it through.

#include "battle/presentation/TutorialHint.h"
#include "battle/presentation/TutorialHintIdentifiers.h"
#include "models/match/TutorialStep.h"
#include "models/player/HintCollections.h"

#include "base/types/ObjectRef.h"
#include "engine/core/Component.h"

#include <list>
#include <memory>
#include <string>

namespace Vexlings::Models {
class FortressFull;
}

namespace Vexlings::Game::Battlefield::GUI {
class HintCollection;
}

namespace Vexlings::Game::Battlefield::Core {
class Match;
class Opponent;
} // namespace Vexlings::Game::Battlefield::Core

namespace Vexlings::Game::Battlefield {

class Tutorial final : public Engine::ComponentBase<Tutorial> {
public:
    // The interface element the tutorial is made from.
    static constexpr const char* kGuiElement = "Tutorial";
    // The hint collections the tutorial's matches mark as viewed.
    static constexpr Models::HintCollections kTutorialCollections =
        Models::HintCollections::TutorialFirstMatch | Models::HintCollections::TutorialSecondMatch;

    Tutorial();
    ~Tutorial() override;

    // True when the logged-in player's hint status holds every tutorial collection (and false
    // without a logged-in player); otherwise makes the tutorial (once), shows its introduction and
    // answers false.
    static bool CheckForCompletion();
    // The instance CheckForCompletion made; none once the tutorial is done.
    static Tutorial* Singleton();
    // Set by the account code right after a new account was registered; cleared once the welcome
    // introduction shows.
    static bool& FirstAccess();
    // The battle hints this device has shown.
    static TutorialHintIdentifiers ShownHints();
    static void SetShownHints(TutorialHintIdentifiers value);
    // The tutorial's own quit question, asked instead of the scenes' while the tutorial runs.
    static void AskToQuit();

    // The introduction of the step due.
    void Show();
    void StartFirstMatch();
    void StartSecondMatch();

    // Set on the template.
    vx::ObjectRef<GUI::HintCollection> _welcomeAndFirstMatchHints;
    vx::ObjectRef<GUI::HintCollection> _retryFirstMatchHints;
    vx::ObjectRef<GUI::HintCollection> _secondMatchHints;

    template <class V>
    static void Fields(V& v) {
        v.Link("_welcomeAndFirstMatchHints", &Tutorial::_welcomeAndFirstMatchHints);
        v.Link("_retryFirstMatchHints", &Tutorial::_retryFirstMatchHints);
        v.Link("_secondMatchHints", &Tutorial::_secondMatchHints);
    }

    // The battle hints not shown yet, in the order they were added.
    const std::list<TutorialHint>& PendingHints() const noexcept { return _tutorialHints; }
    // Appends a hint unless it was shown already; a missing action is an argument-null error
    // "action", and a second hint of an identifier is logged as an error and still added.
    void AddTutorialHint(TutorialHintIdentifiers identifier, Models::TutorialStep tutorialStepsAllowed, int turnMin,
                         TutorialHint::Condition action);
    // The turn-start walk: at most one hint fires.
    void HandleTurnStarting();

    void Awake() override;
    void OnDestroy() override;
    void ReleaseReferences() override;

private:
    using FortressHandler = std::function<void(std::shared_ptr<Models::FortressFull>)>;

    void RequestFortress(Models::TutorialStep step, bool forPlayer, FortressHandler then);
    void BuildAndStartFirstMatch(std::shared_ptr<Models::FortressFull> playerFortress,
                                 std::shared_ptr<Models::FortressFull> aiFortress);
    void BuildAndStartSecondMatch(std::shared_ptr<Models::FortressFull> aiFortress);
    static void ReportStartFailure(const std::exception& error);
    void InitializeTutorialForFirstMatch();
    void InitializeTutorialForSecondMatch();
    void BeginStep(Models::TutorialStep step);
    void AddHints();

    // The battle hints' conditions.
    bool FirstPlayerTurn(Core::Match& match);
    bool FirstAiTurn(Core::Match& match);
    bool PlayerSpecialMoveReady(Core::Match& match);
    bool AiSpecialMoveReady(Core::Match& match);
    bool SlowWeaponCharged(Core::Match& match);
    bool DeathFromAbove(Core::Match& match);

    // The scene hint of that name with the parameters, `onLeft` running once the player has left
    // its chain; false (nothing shown) without such a hint.
    static bool ShowSceneHint(const std::string& name, std::function<void()> onLeft, std::vector<std::string> parameters = {},
                              bool skipFirst = false);
    static void LetAiShoot(Core::Match& match, bool enabled);
    static void HideTurnBanners();

    std::list<TutorialHint> _tutorialHints;
    vx::ObjectRef<Core::Opponent> _player;
    vx::ObjectRef<Core::Opponent> _ai;
    bool _subscribedToTurns = false;
    bool _waitingForSecondMatchScene = false;
};

} // namespace Vexlings::Game::Battlefield
