#pragma once
// The battle controller: the scene's one referee of a match between its two sides. It owns the sides
// keyed by screen side, the played turns, the match events the rest of the battle subscribes to and
// the status machine that moves the match from loading through the turns to its end. The status
// machine is an entity of the physics world, registered before anything else of the battle, so a
// status request takes effect in the next physics step, at most one change per step.
//
// The match runs on fixed physics steps only: time scales change how fast steps come, never which
// steps happen, and nothing read from the wall clock, the frame rate or the engine's random source
// reaches a simulated value.

#include "battle/core/CameraTake.h"
#include "battle/core/IMatch.h"
#include "battle/core/MatchSettings.h"
#include "battle/core/MatchStatuses.h"
#include "battle/entities/damage/Damage.h"
#include "battle/presentation/camera/CameraMode.h"
#include "models/economy/CoinBoost.h"
#include "models/economy/Reward.h"
#include "models/fortress/FortressCategory.h"
#include "models/match/MatchStatus.h"
#include "models/match/ScreenSide.h"
#include "models/match/TutorialStep.h"
#include "models/staticdata/DamageTarget.h"
#include "runtime/IDeepLinkViabilityChecker.h"
#include "runtime/SingletonBehaviour.h"
#include "runtime/events/AfterTurnEffectTypes.h"
#include "runtime/events/AfterTurnsEffectsEvent.h"
#include "runtime/events/SyncSafeEvent.h"
#include "runtime/exceptions/EmptyArgument.h"
#include "runtime/routines/StepSequence.h"

#include "base/errors/SourceLocation.h"
#include "base/time/DateTime.h"
#include "base/types/Enum.h"
#include "base/types/Event.h"
#include "base/types/ObjectRef.h"

#include <any>
#include <array>
#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class Rigidbody2D;
class Transform;
} // namespace Engine

namespace Vexlings::Models {
class Attack;
class Composition;
class Match;
class EndgameOutcome;
class EndgameStatus;
class Player;
class PlayerStatusUpdate;
class RankedStatus;
namespace Proxy::BinaryMessages {
class IBinaryMessage;
class IPlayerInput;
class SkipTurnMessage;
} // namespace Proxy::BinaryMessages
} // namespace Vexlings::Models

namespace Vexlings::Scripts::Battlefield {
class Rule;
}

namespace Vexlings::Game::Utils {
class SeededRandom;
}

namespace Vexlings::Game::Battlefield {
class IPointOfInterest;
class SmoothCamera2D;
} // namespace Vexlings::Game::Battlefield

namespace Vexlings::Game::Utils {
class FloatSmoother;
class SongQueue;
} // namespace Vexlings::Game::Utils

namespace Vexlings::Game::Battlefield::GUI {
template <class T>
class Callbacks;
template <class T>
class ISuccessFailureHandler;
} // namespace Vexlings::Game::Battlefield::GUI

namespace Vexlings::Game::Battlefield::Core {

class IMatchLoader;

class Animal;
class BaseSpecialMove;
class MatchRandom;
class MatchStatus;
class Opponent;
class Shooter;
class TurnDetails;

class Match final : public Utils::SingletonBehaviour<Match>, public IMatch, public Menu::IDeepLinkViabilityChecker {
public:
    static constexpr bool kCanBeSearchedInScene = true;
    static constexpr Utils::AllowedScenesAttribute kAllowedScenes{Utils::Scene::Battlefield};

    static constexpr float INGAME_TIMESCALE = 1.5f;
    static constexpr float FORTRESS_LOADING_TIMESCALE = 2.5f;
    static constexpr float MATCH_RESUMING_TIMESCALE = 25.0f;
    static constexpr float FIXED_DELTA_TIME = 0.025f;
    static constexpr const char* DISQUALIFY_POPUP_IDENTIFIER = "DISQUALIFY_PROMPT";
    static constexpr const char* WAITING_OPPONENT_POPUP_IDENTIFIER = "WAITING_OPPONENT_TO_START_SHOOTING";
    // Real-time seconds: the wait before the first prompt about a missing opponent, and between
    // two looks at the opponent's status.
    static constexpr float MISSING_OPPONENT_PROMPT_DELAY = 15.0f;
    static constexpr float OPPONENT_STATUS_POLL_INTERVAL = 5.0f;
    // The longest the turn loop waits, in physics steps, for a special move that keeps the turn
    // from going on; past it the move is taken as finished.
    static constexpr std::int32_t MAX_SPECIAL_MOVE_WAIT_FRAMES = 7200;
    // The physics steps an attack keeps the world awake, so that a weapon that fires nothing, or a
    // move that moves nothing, still ends at the next rest.
    static constexpr std::int32_t SHOT_ORDER_AWAKE_FRAMES = 10;

    // The focus of the after-turn effects being run; the fortress values equal the owner's side.
    VX_ENUM_IN_CLASS(AfterTurnEffectsFocus, std::uint8_t, (LeftFortress, 0), (RightFortress, 1), (Global, 2));
    VX_ENUM_IN_CLASS(AfterTurnEffectsCameraFocusStatus, std::uint8_t, (NotSet, 0), (Reaching, 1), (Reached, 2),
                     (Executing, 3));

    // The series of consecutive matches between the same two players; it outlives the battle scene.
    class SubsequentMatchesOutcome {
    public:
        std::optional<std::int32_t> FirstMatchId;
        std::int32_t CompletedMatchCount = 0;

        // Starts a series for a new pair of players (a rematch between the same two continues it).
        void Initialize(std::int32_t firstPlayerId, std::int32_t secondPlayerId, std::int32_t matchId);
        // A winner the series does not know is logged and counted nowhere.
        void RegisterVictory(const Models::Player* winner);
        // 0 for a player the series does not know.
        std::int32_t GetVictoryCount(const Models::Player* player) const;
        void Reset(bool logEvent);
        bool IsRegistered(std::int32_t playerId) const { return _victories.contains(playerId); }

    private:
        std::map<std::int32_t, std::int32_t> _victories;
    };

    using CameraTake = Core::CameraTake;

    // The points a special move frames with a CustomTarget take, and whether the mode takes more.
    struct CustomTargetParameters {
        std::vector<std::shared_ptr<IPointOfInterest>> PoI;
        bool AllowsAttentionRequests = false;

        CustomTargetParameters(std::shared_ptr<IPointOfInterest> poi, bool allowsAttentionRequests);
        CustomTargetParameters(std::vector<std::shared_ptr<IPointOfInterest>> poi, bool allowsAttentionRequests)
            : PoI(std::move(poi)), AllowsAttentionRequests(allowsAttentionRequests) {}
    };

    Match();
    ~Match() override;

    // --- Events (handlers run in the fixed order of the simulation, every one even when one fails)
    Utils::SyncSafeEvent<> MatchInitialized;
    Utils::SyncSafeEvent<> MatchReady;
    Utils::SyncSafeEvent<> TurnStarting;
    Utils::SyncSafeEvent<> TurnSkipping;
    Utils::SyncSafeEvent<> TurnReadyToBePlayed;
    Utils::SyncSafeEvent<> StartingTurnCameraFocused;
    Utils::SyncSafeEvent<> AttackStarted;
    Utils::SyncSafeEvent<> AttackEnded;
    Utils::SyncSafeEvent<BaseSpecialMove*> SpecialMoveEnded;
    Utils::SyncSafeEvent<> TurnEnded;
    Utils::SyncSafeEvent<> GameEnded;
    Utils::SyncSafeEvent<> RewardsAvailable;
    Utils::SyncSafeEvent<> ExitingToMainMenu;
    Utils::SyncSafeEvent<Engine::Transform*, Core::Damage, Models::DamageTarget> DamageDone;
    // A plain callback list; only looks read the wind.
    vx::Event<float> WindSpeedChanged;

    // --- Properties
    MatchStatus* Status() const;
    vx::ObjectRef<Opponent> PlayerInTurn() const override;
    void SetPlayerInTurn(vx::ObjectRef<Opponent> side);
    std::shared_ptr<TurnDetails> CurrentTurn() const override { return _currentTurn; }
    // The same turn, for a reader that only looks at it at once: no share of it is taken (the match
    // log's line prefix asks at every line).
    const TurnDetails* CurrentTurnInPlace() const noexcept { return _currentTurn.get(); }
    bool Hotseat() const override { return _hotseat; }
    void SetHotseat(bool value) noexcept { _hotseat = value; }
    // The tutorial's step this match plays; None outside the tutorial (the tutorial sets it once the
    // battle scene is up).
    Vexlings::Models::TutorialStep CurrentlyPlayedTutorialStep = Vexlings::Models::TutorialStep::None;
    const std::vector<std::shared_ptr<TurnDetails>>& PlayedTurns() const override { return _playedTurns; }
    bool FullyInitialized() const noexcept { return _fullyInitialized; }
    // The sides are set up and MatchInitialized was raised: from here the recorded turns replay.
    bool SidesInitialized() const noexcept { return _sidesInitialized; }
    bool IsResumed() const noexcept { return _isResumed; }
    bool IsGameEnded() const noexcept override { return _isGameEnded; }
    // A deep link may take the player out of the battle only once its game has ended.
    void CheckIfDeepLinkCanChangeScene(const Menu::DeepLink&, std::function<void(bool)> callback) override {
        callback(_isGameEnded);
    }
    vx::ObjectRef<Opponent> Winner() const;
    bool Disqualified() const noexcept { return _disqualified; }
    // How the other player left the match when it surrendered or was disqualified; none otherwise.
    std::optional<Vexlings::Models::MatchStatus> SurrenderType() const noexcept { return _surrenderType; }
    bool HasOpponentSurrendered() const noexcept { return _surrenderType.has_value(); }
    // The number of surviving animals of the local side at the end, as a coin boost.
    Vexlings::Models::CoinBoost AvailableCoinBoost = Vexlings::Models::CoinBoost::NotAvailable;
    bool NeedsToAskForFortressRatings = false;
    // What the server's end-of-match answer granted, kept for the end-of-match banner to show (the
    // player has them already); RewardsPause holds from the answer until the banner shows them.
    std::vector<Vexlings::Models::Reward> MatchRewards;
    bool RewardsPause = false;
    // The logged-in player's ranked standing before the answer replaced it; none outside ranked.
    std::shared_ptr<Vexlings::Models::RankedStatus> RankedStatusBefore;
    bool IgnoreSyncIssues = false;
    // The running sum of every damage assigned in the scene, healing negative: the sync checksum.
    double TotalDamage() const noexcept override { return _totalDamage; }
    float LastRandomNumber() const noexcept;
    float WindSpeed() const noexcept { return _windSpeed; }
    void SetWindSpeed(float value);
    std::int32_t SkippedTurns() const noexcept { return _skippedTurns; }
    // "Noone" without a side in turn, else the name of the player in turn.
    std::string CurrentPlayerName() const;
    bool AttackedPlayerIsReloading() const;
    Models::FortressCategory AllowedFortressCategories() const;
    // The side stored under LeftSide or RightSide; KeyNotFoundException before it is loaded.
    vx::ObjectRef<Opponent> LeftOpponent() const;
    vx::ObjectRef<Opponent> RightOpponent() const;
    // Camera shots may move the camera.
    bool IsCameraMovementActive() const noexcept { return _isCameraMovementActive; }
    bool HideCameraWhenResumingMatch = true;
    // The match record of the current match set-up; none without one.
    std::shared_ptr<Models::Match> MatchRecord() const;
    // The display covering the loading of the match (the re-sync display of a re-simulated match);
    // none when nothing covers it, or once it has closed.
    IMatchLoader* LoadingAnimation() const;
    // The current match set-up's id; InvalidOperationException without one.
    static std::int32_t MatchId();

    // --- Static values
    // 0 without a controller or current turn; the turn number, plus 1 once the match has ended.
    static std::int16_t CurrentTurnNumber();
    // The controller's settings, made on first access; without a controller a new unlinked record
    // each time.
    static MatchSettings& Settings();
    static float CurrentDamageModifier();
    static SubsequentMatchesOutcome& SubsequentMatches();
    static inline std::int32_t MatchesPlayedInThisSession = 0;
    static inline std::int32_t MatchesWonInThisSession = 0;
    static inline std::int32_t CurrentWinningStreak = 0;

    // --- Sides
    vx::ObjectRef<Opponent> GetOpponent(Models::ScreenSide side) const;
    // The side whose player has the given player's id (a record loaded again is the same player).
    vx::ObjectRef<Opponent> GetOpponent(const Models::Player* player) const;
    // The first side that is not the given one; InvalidOperationException when there is none.
    vx::ObjectRef<Opponent> GetOtherOpponent(const Opponent* selected) const override;
    vx::ObjectRef<Opponent> GetLoggedInOpponent() const;
    vx::ObjectRef<Opponent> GetNotLoggedInOpponent() const;
    // The first side not operated on this device, or operated here for the online bot.
    vx::ObjectRef<Opponent> GetRemoteOpponent() const;
    // A side is played by a person on this device.
    bool HasPersonPlayingHere() const;
    // Every side, left first.
    std::vector<vx::ObjectRef<Opponent>> Sides() const;
    // Makes the side the match's side of the screen, playing in this match.
    void RegisterOpponent(Models::ScreenSide side, vx::ObjectRef<Opponent> opponent);
    // Creates one side (fixed step only): its object and Opponent, linked to this match, with a
    // recorded operator.
    vx::ObjectRef<Opponent> LoadOpponent(std::shared_ptr<Models::Composition> opponentInfo,
                                         std::shared_ptr<Models::Player> playerInfo, Models::ScreenSide side);
    void AssignPerformedAttacksToRecordedOperators(bool matchAlreadyStarted);
    void EnableMainCamera(bool enabled);

    // --- Camera takes (looks only: nothing of them reaches the simulation)
    // Frames the take with the battle camera: the mode set, or none. While camera movement is off,
    // or without a battle camera, the stop callback runs at once and nothing is set.
    std::shared_ptr<ICameraMode> SetCameraTake(CameraTake cameraTake, float speedAdjustment, EnqueueingMode enqueueingMode,
                                               std::any parameter = {}, CameraStopAction onStoppedCallback = {},
                                               std::optional<Engine::Vector3> offset = std::nullopt);
    // The same from the battle's own flow: a failure is logged and its callback still runs.
    void FrameCameraTake(CameraTake cameraTake, float speedAdjustment, EnqueueingMode enqueueingMode, std::any parameter = {},
                         CameraStopAction onStoppedCallback = {});
    // Adds the point to the current camera mode when that mode accepts attention requests.
    void RequireAttention(const std::shared_ptr<IPointOfInterest>& poi);
    CameraTake CurrentCameraTake() const noexcept { return _currentCameraTake; }
    bool IsSlowMotion() const noexcept { return _isSlowMotion; }
    void SetIsSlowMotion(bool value);
    // Each frame: moves the engine's time scale towards the slow-motion one asked for.
    void UpdateSlowMotionScale();
    void Update() override;
    // Back from the background: what the other player did meanwhile is fetched at once.
    void OnApplicationPause(bool paused) override;

    // --- Turn loop
    void ActivateEffects();
    void HandleInputMessage(std::shared_ptr<Models::Proxy::BinaryMessages::IBinaryMessage> message,
                            std::shared_ptr<GUI::Callbacks<void>> callbacks = nullptr);
    void NotifyShoot(Engine::SceneObject* newProjectile, Shooter* shooter, float directionAngle, float power);
    void NotifySpecialMove(BaseSpecialMove* specialMove);
    void SkipTurn(std::shared_ptr<Models::Proxy::BinaryMessages::SkipTurnMessage> input);
    void RegisterPerformedAction(std::shared_ptr<Models::Proxy::BinaryMessages::IPlayerInput> input,
                                 bool turnConsumed) override;
    vx::ObjectRef<Opponent> CalculateNextPlayerAbleToOperate(const Opponent* lastPlayingOpponent,
                                                             const Models::Proxy::BinaryMessages::IPlayerInput* lastInput) const override;
    void HandleAnimalKilled(Animal* animal);
    void PhysicsStops();
    void NotifyBlockingError(std::exception_ptr e) override;

    // --- After-turn effects
    void RegisterAfterTurnEffect(AfterTurnEffectsFocus focus, const Utils::AfterTurnsEffectsEvent::Handler& action,
                                 Utils::AfterTurnEffectTypes type);
    void DeregisterAfterTurnEffect(AfterTurnEffectsFocus focus, const Utils::AfterTurnsEffectsEvent::Handler& action,
                                   Utils::AfterTurnEffectTypes type);

    // --- Waiting for the other player
    void HandleOpponentStatusChange(std::shared_ptr<Models::Player> player,
                                    std::shared_ptr<const Models::PlayerStatusUpdate> previousStatus);
    void HandleMatchFoundMessage();
    // --- Leaving
    // Leaves the battle once: ExitingToMainMenu, then the fade out and the scene the set-up returns
    // to (nothing when a new match was found), and the match log is closed.
    void GoBackToMainMenu();
    // The back key or the quit request: the prompt the status and the kind of match call for.
    void OpenQuitPrompt();
    // Leaving a match with an invited friend without resigning it.
    void OpenLeavePrompt();
    void OpenSurrenderPrompt();
    // Resigns the match on the server ("match/surrender"), then leaves, whatever the answer; a local
    // match or a replay is left at once.
    void ResignMatch(std::shared_ptr<GUI::ISuccessFailureHandler<void>> callbacks);
    // The scene change of the exit: the time scale back to 1 in the next scene, then Ranked after
    // a ranked match, else MainMenu; nothing to load after a rematch was found.
    static void GoBackToProperScene(bool isRematch);
    // Seconds of real time the exit's fade lasts, and how much longer the exit waits at most.
    static constexpr float EXIT_FADE_SECONDS = 1.0f;
    static constexpr float EXIT_FADE_FALLBACK_SECONDS = 2.0f;
    // Set by the end-of-match banner once it shows its last step: the back key then leaves.
    bool IsLastEndgameBannerStepShown = false;
    // The battle's music, a song queue the scene gives; played from the start of the match's effects
    // (not in replays), faded in at each turn start and out at the end. None: the battle is silent.
    vx::ObjectRef<Utils::SongQueue> BackgroundMusic;

    // --- End of match
    bool CheckIfMatchEnded();
    void PlayerLose(Opponent* loser);
    // The other player gave up (or was disqualified) in the given match: the logged-in side wins.
    void HandleOpponentSurrender(std::int32_t matchId, Vexlings::Models::MatchStatus endType);
    // Lobby handler of OpponentSurrended: the message carries the match id.
    void HandleSurrenderMessage(std::shared_ptr<Models::Proxy::BinaryMessages::IBinaryMessage> message,
                                std::shared_ptr<GUI::Callbacks<void>> callbacks = nullptr);
    void HandleDisqualifyOpponentPromptMessage(std::shared_ptr<Models::Proxy::BinaryMessages::IBinaryMessage> message,
                                               std::shared_ptr<GUI::Callbacks<void>> callbacks = nullptr);
    void HandleDisqualifiedMessage(std::shared_ptr<Models::Proxy::BinaryMessages::IBinaryMessage> message,
                                   std::shared_ptr<GUI::Callbacks<void>> callbacks = nullptr);
    // The handler of the server's answer to the end-of-match report.
    std::shared_ptr<GUI::Callbacks<std::shared_ptr<Vexlings::Models::EndgameOutcome>>> GetBackendReportingCallbacks();

    // --- Random numbers and synchronisation
    // The only random source that may feed the simulation; InvalidOperationException "Match
    // Singleton cannot be used outside Battlefield scene!" without a controller.
    static float GetRandomNumber(float max, vx::SourceLocation caller = vx::SourceLocation::current());
    void AssignDamage(Engine::Transform* transform, Opponent* damagedPlayer, Models::DamageTarget target, Core::Damage damage);
    void BasicSyncCheck(double physicsSyncCheck, int turnNumber) override;
    void ShowOutOfSyncPopup(bool detectedRemotely);
    void ResimulateAfterOutOfSync(bool notifyOtherPlayer);
    // The replay booth's jump to a turn of the finished match: to the current turn nothing (unless a
    // reload is forced), to an earlier one (or forced) the match restarts from its beginning (true),
    // to a later one the recorded turns up to it are played fast.
    bool ShowReplay(std::int16_t turnNumber, const std::vector<std::shared_ptr<TurnDetails>>& turns, bool forceReload);
    static std::vector<Models::Attack> GetAllPerformedAttacks(const std::vector<std::shared_ptr<TurnDetails>>& turns);
    void HandleLobbyReconnection(bool firstTimeConnection);
    void PingSlowOpponent(std::int32_t turnNumber, bool askForLastAttack);
    bool IsResimulatingAfterOutOfSync() const noexcept override { return _isResimulatingAfterOutOfSync; }

protected:
    void InitializeOnAwake() override;
    void HandleOnDestroy() override;
    // Once destroyed: lets go of destroyed sides and bodies and of the handlers of its events.
    void ReleaseReferences() override;

private:
    using Callbacks = std::shared_ptr<GUI::Callbacks<bool>>;
    using Sequence = Utils::Coroutines::StepSequence<bool>;

    // The status routines (fixed-step segment but the first); `self` keeps the controller's memory
    // valid while a routine waits, and each checks that the controller still lives.
    static Sequence LoadMatchSetup(vx::ObjectRef<Match> self, Callbacks callbacks);
    static Sequence LoadAssets(vx::ObjectRef<Match> self, Callbacks callbacks);
    static Utils::Coroutines::StepSequence<Utils::Coroutines::EmptyArgument> StartPhysics(vx::ObjectRef<Match> self);
    static Sequence ActivateScene(vx::ObjectRef<Match> self, Callbacks callbacks);
    static Sequence WaitForOtherPlayer(vx::ObjectRef<Match> self, Callbacks callbacks);
    static Sequence WaitForLoadingAnimation(vx::ObjectRef<Match> self, Callbacks callbacks);
    static Sequence StartTheGame(vx::ObjectRef<Match> self, Callbacks callbacks);
    static Sequence StartTurn(vx::ObjectRef<Match> self, Callbacks callbacks);
    static Sequence ApplyEffects(vx::ObjectRef<Match> self, Callbacks callbacks);
    static Sequence HandleGameEnded(vx::ObjectRef<Match> self, Callbacks callbacks);
    // The end-of-match summary for the analytics services, in the frame update; it only reads the
    // finished match.
    class DamageStats;
    static Utils::Coroutines::StepSequence<bool> SendAnalytics(vx::ObjectRef<Match> self);
    void RegisterStatusRoutines();
    std::shared_ptr<ICameraMode> BuildCameraTake(CameraTake cameraTake, float speedAdjustment, EnqueueingMode enqueueingMode,
                                                 std::any parameter, CameraStopAction onStoppedCallback,
                                                 std::optional<Engine::Vector3> offset);
    void HandleLoadingEnded();

    // The parts of the turn start, in order.
    void OpenTurn();
    void ReportAutomaticSkipIfNeeded();
    void SendToServer(const std::shared_ptr<Models::Proxy::BinaryMessages::IBinaryMessage>& message);

    void SpecificEffectsCameraInitialization();
    void SpecificEffectsReadyToProcess();
    void SpecificEffectsEnd();
    Utils::AfterTurnsEffectsEvent* EffectsOf(AfterTurnEffectsFocus focus);
    void EndTheAttack();

    void RunPendingResimulation();

    // The side of a player's attack in the given turn; InvalidOperationException for a player of
    // neither side.
    vx::ObjectRef<Opponent> SideOfAttack(std::int32_t playerId, std::int32_t turn) const;
    void StopFollowingOpponent();
    void ReportTheEnd();
    // A hotseat tutorial match reports its step instead: the player's hint status gains the step's
    // collection and the analytics hear of it.
    void ReportTutorialStep();
    void ShowQuitPrompt(MatchStatuses status);
    // Settles the local side's trackers and puts their progress in the report.
    void ReportMissionProgress(Opponent& local, Vexlings::Models::EndgameStatus& report);

    vx::ObjectRef<MatchStatus> _status;
    vx::ObjectRef<vx::Object> _loadingAnimationObject;
    IMatchLoader* _loadingAnimation = nullptr;
    // The pre-battle starring display, when it is the loading display of this match.
    vx::ObjectRef<vx::Object> _starringAnimation;
    bool _isCameraMovementActive = false;
    CameraTake _currentCameraTake = CameraTake::None;
    // The stop callback of the take being built went to the camera (or already ran).
    bool _cameraTakeHandedOver = false;
    float _slowMotionScale = 0.7f;
    float _slowMotionChangeTime = 0.75f;
    bool _isSlowMotion = false;
    float _desiredSlowMotionTimeScale = INGAME_TIMESCALE;
    std::unique_ptr<Utils::FloatSmoother> _slowMotionSmoother;
    std::array<std::unique_ptr<Utils::AfterTurnsEffectsEvent>, 3> _effects;
    std::vector<std::shared_ptr<TurnDetails>> _playedTurns;
    std::shared_ptr<TurnDetails> _currentTurn;
    bool _attackEndedInvoked = false;
    bool _endTurnInvoked = false;
    bool _automaticallySkippedLastTurn = false;
    bool _firstTurnAfterReloading = false;
    AfterTurnEffectsFocus _currentEffectsFocus = AfterTurnEffectsFocus::LeftFortress;
    AfterTurnEffectsCameraFocusStatus _effectsExecutionStatus = AfterTurnEffectsCameraFocusStatus::NotSet;
    std::map<Models::ScreenSide, vx::ObjectRef<Opponent>> _players;
    std::unique_ptr<Utils::SeededRandom> _randomClouds;
    bool _isFiring = false;
    std::unique_ptr<MatchRandom> _randomGenerator;
    std::optional<vx::DateTime> _gameStartTime;
    std::int32_t _skippedTurns = 0;
    std::vector<vx::ObjectRef<Engine::Rigidbody2D>> _emptySceneBodies;
    std::unique_ptr<MatchSettings> _settings;
    std::vector<std::unique_ptr<Scripts::Battlefield::Rule>> _ruleModifiers;
    bool _isResimulatingAfterOutOfSync = false;
    // A re-simulation asked for while the match could not run one: it runs at the next status that
    // can (the divergence was real, and forgetting it would leave the devices apart).
    std::optional<bool> _pendingResimulationNotify;
    float _windSpeed = 0.0f;
    vx::ObjectRef<Opponent> _playerInTurn;
    bool _hotseat = false;
    bool _fullyInitialized = false;
    bool _isResumed = false;
    bool _isGameEnded = false;
    vx::ObjectRef<Opponent> _winner;
    bool _disqualified = false;
    double _totalDamage = 0.0;
    // The awake step at which a special move first kept the turn from going on.
    std::optional<std::int32_t> _specialMoveWaitStart;
    // The shooter of the current shot, asked at each rest whether shots remain.
    vx::ObjectRef<Shooter> _currentShooter;
    bool _lobbyHandlersRegistered = false;
    std::optional<Vexlings::Models::MatchStatus> _surrenderType;
    // Real time of the last answer to a disqualification prompt.
    std::optional<double> _lastDisqualifyPrompt;
    static constexpr double _secondsBetweenTwoDisqualifyPrompts = 30.0;
    // The other player whose status changes this match follows while it waits for it.
    std::shared_ptr<Models::Player> _followedOpponent;
    bool _rematched = false;
    bool _leaving = false;
    bool _sidesInitialized = false;
};

} // namespace Vexlings::Game::Battlefield::Core
