#pragma once
// The replay booth: after a match it shows one thumbnail per played turn, re-simulates the match up to
// the chosen turn and lets the player play it on turn by turn, and exports the turns watched as an MP4
// video with an intro and a closure. While it exists the battle scene shows a replay
// (runtime/ReplayMode.h tells the floors below). It stands in for the battle's loading display, so a
// replayed match reports its progress here and waits for the booth at each turn.

#include "battle/core/IMatchLoader.h"
#include "battle/presentation/replay/ReplayBoothTemplate.h"
#include "runtime/SingletonBehaviour.h"

#include "base/types/Enum.h"
#include "base/types/ObjectRef.h"

#include <cstdint>
#include <filesystem>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class AudioClip;
class AudioSource;
} // namespace Engine

namespace Vexlings::Game::Battlefield::Core {
class TurnDetails;
}

namespace Vexlings::Game::Battlefield {

class ReplayTurn;
class VideoRecorder;

class ReplayManager final : public Utils::SingletonBehaviour<ReplayManager>, public Core::IMatchLoader {
public:
    static constexpr bool kDoNotDestroyOnLoad = true;

    VX_ENUM_IN_CLASS(EncodingStep, std::uint8_t, (None, 0), (Intro, 1), (Loading, 2), (Rendering, 3), (Ending, 4));

    static constexpr const char* PAUSE_LOCK = "REPLAY";
    static constexpr float STARRING_JINGLE_SECONDS = 5.5f;
    static constexpr float CLOSURE_JINGLE_SECONDS = 5.3f;

    // --- Static members
    // A booth exists (never creates one).
    static bool IsActive() noexcept { return IsCurrentlyInstanced(); }
    static EncodingStep CurrentEncodingStep();
    static void SetCurrentEncodingStep(EncodingStep step);
    static void LoadTurn(std::int16_t turnNumber);
    // "Replays" under the app's persistent data folder, and the thumbnail file of a turn in it.
    static std::filesystem::path TurnScreenshotsPath();
    static std::filesystem::path GetTurnImagePath(std::int16_t turnNumber);

    // --- The booth's operations (its buttons)
    void ShowTurnsThumbnails();
    void PlayNextTurn();
    void SaveReplay();
    void Finalize();
    void ShowReplayNow();
    void HandleBackButton();
    // Asks with a message box whether to drop the video being recorded.
    void CancelRecording();
    // The answer to that question: `proceed` drops the recording and reopens the thumbnails.
    void CancelRecording(bool proceed);

    bool IsLoadingReplay() const noexcept { return _turnToLoad.has_value(); }
    bool RequiresNormalTimeScale(std::int16_t turnNumber) const noexcept;
    const vx::ObjectRef<Engine::AudioClip>& StarringJingle() const { return _starringJingle; }
    const vx::ObjectRef<Engine::AudioClip>& ClosureJingle() const { return _closureJingle; }
    void PlayMusic(bool reset);
    void PauseMusic();
    std::int16_t GetPreviousTurn(std::int16_t turnNumber) const;

    // --- What the booth shows
    bool ThumbnailsShown() const noexcept { return _matchRecapShown; }
    // Reopening the thumbnails while a video is recorded asks whether to drop it.
    bool CancelPromptShown() const noexcept { return _cancelPromptShown; }
    bool PlaybackControlsShown() const noexcept { return _playbackControlsShown; }
    const std::list<vx::ObjectRef<ReplayTurn>>& Thumbnails() const { return _thumbnails; }
    const std::string& LastReplayPath() const { return _lastReplayPath; }
    bool NextTurnButtonVisible() const noexcept { return _nextTurnVisible; }
    bool StartRecordingButtonVisible() const noexcept { return _startRecordingVisible; }
    bool AddTurnButtonVisible() const noexcept { return _addTurnVisible; }
    bool FinalizeButtonVisible() const noexcept { return _finalizeVisible; }
    // The booth rests on a turn: time is paused and the playback controls wait for the player.
    bool IsRestingOnTurn() const noexcept { return _resting; }
    float EncodingProgress() const noexcept { return _encodingProgress; }
    const std::string& EncodingStepsText() const { return _encodingStepsText; }
    const std::string& EncodingDescription() const { return _encodingDescription; }
    // What the booth draws: its canvas, buttons, thumbnails and overlays.
    const ReplayBoothTemplate::Looks& Interface() const noexcept { return _looks; }

    // --- IMatchLoader (the battle controller of a replayed match)
    void Initialize() override;
    void StartAnimation(const Models::Match* record) override;
    void SetLoadingPercent(std::int16_t currentTurn, std::int16_t totalTurnsToLoad) override;
    void ActivatePlayButton() override;
    bool CanProceedToNextTurn() const override { return false; }

    void Update() override;

    ReplayManager();
    ~ReplayManager() override;

protected:
    void InitializeOnAwake() override;
    void HandleOnDestroy() override;
    void ReleaseReferences() override;

private:
    void ProceedShowingTurnsThumbnails();
    void StartLoading(std::int16_t turnNumber);
    void EnableNextTurnButton();
    void ShowPlaybackControls();
    void HidePlaybackControls();
    void SimulateNextTurn(std::uint8_t mode);
    void SaveReplayAuthorized();
    void ProceedCancelingCurrentRecording();
    void HandleEncodingTerminated(VideoRecorder* recorder);
    void HandleVideoSaved(std::string filePath);
    void HandleSceneChange();
    void RefreshEncodingOverlay();
    void DeleteLastTempReplay();
    void SubscribeToMatch();
    void StartIntro();
    void CloseIntro();
    void TintWithPlayerColor();

    std::int16_t _lastRecordedTurn = 0;
    float _recordStartingFrame = 0.0f;
    EncodingStep _currentEncodingStep = EncodingStep::None;
    int _additionalEncodingStepsActive = 0;
    std::optional<std::int16_t> _turnToLoad;
    std::list<vx::ObjectRef<ReplayTurn>> _thumbnails;
    std::list<vx::ObjectRef<ReplayTurn>>::iterator _currentTurnBeingLoaded;
    std::vector<std::shared_ptr<Core::TurnDetails>> _turns;
    bool _turnsBuilt = false;
    bool _videoRecorderEventsLinked = false;
    bool _alreadyLoadedOnce = false;
    std::string _lastReplayPath;
    vx::ObjectRef<Engine::AudioClip> _starringJingle;
    vx::ObjectRef<Engine::AudioClip> _closureJingle;
    vx::ObjectRef<Engine::AudioClip> _replayMusicClip;
    vx::ObjectRef<Engine::AudioSource> _replayMusic;
    int _musicTime = 0;
    ReplayBoothTemplate::Looks _looks;
    // The starring screen recorded as the video's intro, while it is.
    vx::ObjectRef<vx::Object> _intro;
    bool _matchRecapShown = false;
    bool _playbackControlsShown = false;
    bool _nextTurnVisible = false;
    bool _startRecordingVisible = false;
    bool _addTurnVisible = false;
    bool _finalizeVisible = false;
    bool _resting = false;
    bool _cancelPromptShown = false;
    float _encodingProgress = 0.0f;
    Engine::Color _barColor = Engine::Color::white();
    std::string _encodingStepsText;
    std::string _encodingDescription;
};

} // namespace Vexlings::Game::Battlefield
