#pragma once
// The panel that takes over the battle screen when a match ends: the result, the match's rewards as
// the server granted them, the ranked progress after a ranked match, the rematch prompt, and the
// way back to the main menu. It is a sequence of steps, one panel each, of which one shows. The
// mission recap shows the four active missions as they were before the match, and then the
// progress the match made on each.

#include "models/match/TutorialStep.h"

#include "base/types/Enum.h"
#include "base/types/ObjectRef.h"
#include "engine/core/Component.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Engine {
class SceneObject;
class Text;
} // namespace Engine

namespace Vexlings::Models {
class Player;
class PlayerStatusUpdate;
class RankedStatusDifference;
} // namespace Vexlings::Models

namespace Vexlings::Game::Battlefield::Core {
class Match;
} // namespace Vexlings::Game::Battlefield::Core

namespace Vexlings::Game::Battlefield::Missions {
class MissionTracker;
} // namespace Vexlings::Game::Battlefield::Missions

namespace Vexlings::Game::Battlefield::GUI::Controls::EntityMapped {
class MissionControl;
} // namespace Vexlings::Game::Battlefield::GUI::Controls::EntityMapped
namespace Vexlings::Models::Proxy::BinaryMessages {
class IBinaryMessage;
}

namespace Vexlings::Game::Battlefield::GUI {

template <class T>
class Callbacks;
template <class T>
class ISuccessFailureHandler;
class VexlingsButton;

class EndgameBanner : public Engine::ComponentBase<EndgameBanner> {
public:
    VX_ENUM_IN_CLASS(EndgameStep, std::uint8_t, (NotInitialized, 0), (MissionRecap, 1), (VideoBoost, 2), (Rewards, 3),
                     (RematchPrompt, 4), (OpponentSurrendered, 5), (Hotseat, 6), (Tutorial, 7), (Ranked, 8))

    // The chance that the online bot takes a rematch.
    static constexpr float BOT_REMATCH_CHANCE = 0.8f;
    // Real seconds each granted reward stays alone on the rewards panel before the next one.
    static constexpr float REWARD_SHOW_SECONDS = 1.0f;
    // Real seconds within which the online bot answers a rematch.
    static constexpr float BOT_ANSWER_MOST_SECONDS = 10.0f;
    // Real seconds after the player's own rematch request before the way out shows again.
    static constexpr float QUIT_AGAIN_AFTER_REQUEST = 10.0f;
    // Real seconds an opponent who left the match has to come back before that counts as a no.
    static constexpr float OPPONENT_LEAVE_GRACE = 0.5f;
    // Real seconds the tutorial's checkmarks show before the mascot tells how the match went.
    static constexpr float TUTORIAL_HINT_DELAY = 7.0f;
    // The mission recap's cards, one per active mission.
    static constexpr std::size_t MISSION_CARDS = 4;
    // Real seconds: before the first card moves, added for each card that moves, and from the
    // last one to the rewards' flight.
    static constexpr float MISSION_RECAP_DELAY = 2.5f;
    static constexpr float MISSION_PROGRESS_DELAY = 2.75f;
    static constexpr float MATCH_REWARDS_DELAY = 1.75f;

    // The banner with its panels and buttons under `canvasObject`, hidden until Show.
    static vx::ObjectRef<EndgameBanner> Create(Engine::SceneObject* canvasObject);

    // Starts the banner: the first step for the kind of match, the result, and the rewards once
    // the server has answered.
    void Show();
    bool IsShown() const noexcept { return _shown; }

    EndgameStep CurrentStep() const noexcept { return _currentStep; }
    // Shows that step's panel alone; the battle's back button learns whether it is the last one.
    void SetCurrentStep(EndgameStep step);
    // After the last step, the back button leaves the battle.
    bool IsLastStepShown() const;

    // The buttons' actions.
    void ContinueAfterSurrenderRecap();
    void ContinueAfterMissionsRecap();
    void DeclineVideoAds();
    // Shows the coin boost's rewarded video; the rewards follow whatever came of it.
    void WatchVideoAds(VexlingsButton* caller);
    void ShowRewards();
    // The player asks for a rematch (the rematch button, which shows the request's progress).
    void AskForRematch(VexlingsButton* caller);
    // The rematch is asked of the match set-up, the servers told when there is a person to answer
    // or when the online bot took it; `isBot`: the bot's own acceptance of a request made before.
    void AskForRematch(std::shared_ptr<ISuccessFailureHandler<void>> caller, bool isBot);
    // The other player proposed a rematch (the lobby's message).
    void HandleRematchProposal(std::shared_ptr<Models::Proxy::BinaryMessages::IBinaryMessage> message,
                               std::shared_ptr<Callbacks<void>> callbacks);
    // The lobby found the rematch: no way out any more, the new match comes.
    void PlayRematch();
    bool IsRematched() const noexcept { return _rematched; }
    void QuitMatch();
    // Opens the replay booth on the match that just ended.
    void ShowReplay();
    // The tutorial's match is over: the mascot's word on it, which leads to the second match after
    // the first, or the collect button after the second.
    void ContinueAfterTutorial();

    // The texts the panels show, for what reads them (the window, the checks).
    std::string TitleText() const;
    std::string RewardsText() const;
    std::string RankedText() const;
    std::string SurrenderText() const;
    std::string RematchText() const;
    // The mission recap's card of that index (none past the last).
    Controls::EntityMapped::MissionControl* MissionCard(std::size_t index) const;
    // What the mission increase label says while it shows; empty when hidden.
    std::string MissionIncreaseText() const;
    // The increase label's words: "Completed!" when the progress reaches the target, else the
    // share of the target gained ("+5.0%" below a tenth, "+20%" from it).
    static std::string MissionIncreaseDescription(float initialAmount, float increase, float unlockAmount);
    // The next button waits for a level-up celebration to close.
    bool IsWaitingForLevelUp() const noexcept { return _waitingForLevelUp; }

    // One sentence on what a ranked match did to the standing, as rich text with the highlight
    // colour (a colour name or "#rrggbb") in its colour tags.
    static std::string GetRankedProgressDescription(const Models::RankedStatusDifference& statusDifference,
                                                    const std::string& highlightColor);

    void Update() override;
    void OnDestroy() override;
    void ReleaseReferences() override;

private:
    // Binds each card to its mission as before the match and schedules the moves; gives the real
    // seconds after which the last card has moved.
    float ShowMissionRecap(Core::Match& match);
    void UpdateMissionIcon(Missions::MissionTracker* tracker, Controls::EntityMapped::MissionControl* card, float delay);
    void ShowMissionIncrease(const std::string& text, float x);
    // The experience reaches the player's bar: a level crossed is celebrated.
    void ApplyMatchRewards();
    void LevelUpPanel_Dismissed();
    void ProceedWithRewards();
    void ShowTutorialCheckmarks(Vexlings::Models::TutorialStep step);
    void ShowNextReward();
    void HandleRewardsEnded();
    void ProceedToRankedRecap();
    void ProceedToRematchChoice(const std::shared_ptr<Models::Player>& opponent);
    void PlayerAcceptsRematch();
    void HandleOpponentLeave(std::shared_ptr<Models::Player> opponent, std::shared_ptr<const Models::PlayerStatusUpdate> oldStatus);
    void SetRematchCheckmark(bool yourself, bool accepted);
    void SetRematchCheckmarkText();
    void RegisterWithLobby();
    void FollowOpponent(bool follow);
    void FollowMatchFound(bool follow);
    void ShowPromptChild(const char* name, bool visible);
    Engine::SceneObject* Panel(EndgameStep step) const;
    void SetText(const char* name, const std::string& text);
    std::string TextOf(const char* name) const;

    EndgameStep _currentStep = EndgameStep::NotInitialized;
    bool _shown = false;
    bool _victory = false;
    bool _rewardsProcessed = false;
    bool _rewardShowRunning = false;
    std::size_t _nextReward = 0;
    double _nextRewardAt = 0.0;
    std::string _rewardLines;
    // The rematch: the bot's answer comes at its time; what each side said so far.
    bool _opponentIsBot = false;
    bool _botAnswerPending = false;
    double _botAnswerAt = 0.0;
    bool _botRematched = false;
    bool _wantsToRematchAgainstBot = false;
    bool _opponentAcceptedRematch = false;
    bool _playerAcceptedRematch = false;
    // The mission recap.
    std::array<vx::ObjectRef<Controls::EntityMapped::MissionControl>, MISSION_CARDS> _missionIcons;
    vx::ObjectRef<Engine::Text> _missionIncreaseLabel;
    double _missionIncreaseHideAt = 0.0;
    // The experience this match granted, and the player's experience before it.
    std::int32_t _matchXp = 0;
    std::int32_t _xpBefore = 0;
    bool _matchRewardApplicationNeeded = false;
    bool _waitingForLevelUp = false;
    // What each side said so far (none: not yet).
    std::optional<bool> _ownAnswer, _opponentAnswer;
    bool _rematched = false;
    bool _registeredWithLobby = false;
    bool _followsMatchFound = false;
    std::shared_ptr<Models::Player> _followedOpponent;
};

} // namespace Vexlings::Game::Battlefield::GUI
