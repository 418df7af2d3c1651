/*
 * Runs the replay booth: it lists the played turns as thumbnails, replays the match up to the
 * chosen one and exports turns as a video. Choosing a turn sets _turnToLoad; as the match reaches
 * each turn, EnableNextTurnButton either simulates the next one or, on arrival, stops time and
 * shows the controls. A turn is first played in Audio mode, and saving goes back to it and plays
 * it again in Video mode. _currentEncodingStep leads an export through Intro, Loading and
 * Rendering, with Ending for the closure, moved on by EnableNextTurnButton and the recorder's
 * events.
 */
#include "battle/presentation/replay/ReplayManager.h"

#include "battle/core/Match.h"
#include "battle/core/Opponent.h"
#include "battle/core/BattleDisplays.h"
#include "battle/entities/taunts/TauntsManager.h"
#include "battle/core/TurnDetails.h"
#include "backend/AuthenticationManager.h"
#include "lobby/LobbyClient.h"
#include "lobby/MatchSetup.h"
#include "lobby/PlayerStatusTracker.h"
#include "models/player/PlayerFull.h"
#include "ui/toolkit/buttons/VexlingsButton.h"
#include "ui/toolkit/popups/PopupManager.h"
#include "utils/graphics/ColorExtensions.h"
#include "battle/core/operators/RecordedOperator.h"
#include "battle/presentation/replay/ReplayTurn.h"
#include "battle/presentation/replay/VideoRecorder.h"
#include "lobby/codec/IPlayerInput.h"
#include "lobby/messages/SkipTurnMessage.h"
#include "models/extensions/TextHelpers.h"
#include "models/player/Player.h"
#include "runtime/ExecutionFlow.h"
#include "runtime/ReplayMode.h"
#include "runtime/exceptions/UnallowedOperationException.h"
#include "ui/toolkit/advisor/Riruva.h"
#include "utils/audio/AudioPlayer.h"

#include "base/errors/Exception.h"
#include "base/text/Format.h"
#include "base/time/DateTime.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/Screen.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "engine/ui/layout/GridLayoutGroup.h"
#include "engine/core/Debug.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/platform/MediaGallery.h"

#include <cmath>
#include <system_error>
#include <thread>

namespace Vexlings::Game::Battlefield {

using Core::Match;
using Utils::ExecutionFlow;

namespace {

constexpr const char* kAlbum = "Vexlings";

// A turn without an action is not a skip, since casting a null pointer gives null.
bool IsSkip(const Core::TurnDetails& turn) {
    return std::dynamic_pointer_cast<Models::Proxy::BinaryMessages::SkipTurnMessage>(turn.ActionPerformed) != nullptr;
}

// A short stereo chord at the mixer's rate: the booth's own jingles and music.
vx::ObjectRef<Engine::AudioClip> MakeChord(const std::string& name, float seconds, std::initializer_list<float> notes, float amplitude) {
    // Taking the mixer's own rate makes frame f fall at f / rate seconds. At 48000, a clip of 8
    // seconds has 384000 frames and twice as many samples.
    const int rate = Engine::AudioEngine::sampleRate();
    const int frames = static_cast<int>(seconds * rate);
    auto clip = Engine::AudioClip::Create(name, frames, 2, rate);
    std::vector<float> data(static_cast<std::size_t>(frames) * 2);
    for (int f = 0; f < frames; ++f) {
        const double t = static_cast<double>(f) / rate;
        // The envelope rises over the first 0.05 s (t * 20) and falls over the last 0.25 s
        // ((seconds - t) * 4). Both ends are near silence, so a looped clip joins without a click.
        const double envelope = std::min(1.0, std::min(t * 20.0, (seconds - t) * 4.0));
        double value = 0.0;
        for (const float note : notes) value += std::sin(2.0 * 3.14159265358979 * note * t);
        // Dividing by the number of notes keeps the peak within `amplitude` however many sound
        // together; the list must therefore hold at least one note.
        const float sample = static_cast<float>(amplitude * envelope * value / static_cast<double>(notes.size()));
        // Samples are interleaved, left then right, and both sides get the same value.
        data[static_cast<std::size_t>(f) * 2] = sample;
        data[static_cast<std::size_t>(f) * 2 + 1] = sample;
    }
    clip->SetData(data);
    return clip;
}

// Gives null when there is no match, no side in turn, or a side that is not driven by a recording.
Core::Operators::RecordedOperator* RecordedOperatorInTurn() {
    if (!Match::IsCurrentlyInstanced()) return nullptr;
    const auto side = Match::Singleton()->PlayerInTurn();
    if (!side.alive()) return nullptr;
    return dynamic_cast<Core::Operators::RecordedOperator*>(side->Operator.get());
}

} // namespace

ReplayManager::ReplayManager() = default;
// HandleOnDestroy unregisters too; this covers a booth that is deleted without passing through it.
ReplayManager::~ReplayManager() { ReplayMode::Unregister(*this); }

// --- Static members

ReplayManager::EncodingStep ReplayManager::CurrentEncodingStep() {
    return IsActive() ? Singleton()->_currentEncodingStep : EncodingStep::None;
}

void ReplayManager::SetCurrentEncodingStep(EncodingStep step) {
    if (!IsActive()) return;
    ReplayManager* booth = Singleton();
    // Setting the same step again must not reach the refresh, which would put the progress bar
    // back to 0.
    if (booth->_currentEncodingStep == step) return;
    booth->_currentEncodingStep = step;
    booth->RefreshEncodingOverlay();
}

void ReplayManager::LoadTurn(std::int16_t turnNumber) { Singleton()->StartLoading(turnNumber); }

std::filesystem::path ReplayManager::TurnScreenshotsPath() {
    return std::filesystem::path(Engine::Application::persistentDataPath()) / "Replays";
}

std::filesystem::path ReplayManager::GetTurnImagePath(std::int16_t turnNumber) {
    // Turn 7 gives Turn_007.screenshot. The clean-up in HandleOnDestroy recognises files by this
    // prefix and extension, so a new name has to be changed there as well.
    return TurnScreenshotsPath() / vx::Format("Turn_{0:000}.screenshot", turnNumber);
}

// --- Life

void ReplayManager::InitializeOnAwake() {
    ReplayMode::Register(*this);
    // HandleOnDestroy removes this same binding; the two have to stay a pair, or the event would
    // keep a handler on a booth that is gone.
    ExecutionFlow::SceneChangeEvents::FullyInitialized.Add(VX_BIND(this, &ReplayManager::HandleSceneChange));
    if (VideoRecorder::CanBeInstancedNow()) VideoRecorder::Singleton()->ClearPendingReplays();
    _starringJingle = MakeChord("StarringJingle", STARRING_JINGLE_SECONDS, {523.25f, 659.25f, 783.99f}, 0.4f);
    _closureJingle = MakeChord("ClosureJingle", CLOSURE_JINGLE_SECONDS, {392.0f, 493.88f, 587.33f}, 0.4f);
    _replayMusicClip = MakeChord("ReplayMusic", 8.0f, {220.0f, 277.18f}, 0.15f);
    if (auto go = gameObject(); go.alive()) {
        _replayMusic = go->AddComponent<Engine::AudioSource>();
        _replayMusic->SetClip(_replayMusicClip);
        _replayMusic->SetLoop(true);
    }
    _looks = ReplayBoothTemplate::Build(*this);
    // Friends see the player watching a replay.
    if (ApiProxy::AuthenticationManager::LoggedInPlayer() && ApiProxy::LobbyClient::IsCurrentlyInstanced())
        if (auto* presence = ApiProxy::LobbyClient::Singleton()->PlayerStatus()) presence->SetCurrentStatus(Vexlings::PlayerStatus::WatchingReplay);
}

void ReplayManager::ReleaseReferences() {
    // The buttons' handlers hold the booth; the booth lets go of its interface with them.
    _looks = {};
    _thumbnails.clear();
    // Clearing the list invalidates the iterator. end() stands for "no turn is loading" throughout
    // this class, so it is set again after each change to the list.
    _currentTurnBeingLoaded = _thumbnails.end();
    _intro = nullptr;
    Utils::SingletonBehaviour<ReplayManager>::ReleaseReferences();
}

void ReplayManager::HandleOnDestroy() {
    CloseIntro();
    ExecutionFlow::SceneChangeEvents::FullyInitialized.Remove(VX_BIND(this, &ReplayManager::HandleSceneChange));
    ReplayMode::Unregister(*this);
    // Every thumbnail goes with the booth; the folder holds nothing else of ours.
    std::thread([folder = TurnScreenshotsPath()] {
        std::error_code error;
        if (!std::filesystem::is_directory(folder, error)) return;
        for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
            const std::string name = entry.path().filename().string();
            if (!name.starts_with("Turn_") || entry.path().extension() != ".screenshot") continue;
            std::error_code removal;
            std::filesystem::remove(entry.path(), removal);
            if (removal) Engine::Debug::LogWarning("Cannot delete " + entry.path().string() + ": " + removal.message());
        }
    }).detach();
    // The booth changes volumes and holds the time scale while it works, so both are given back
    // here; otherwise the next scene could start silent or frozen.
    if (Utils::AudioPlayer::IsCurrentlyInstanced()) Utils::AudioPlayer::Singleton()->ResetVolumesBasedOnPrefs();
    Engine::AudioListener::SetVolume(1.0f);
    ExecutionFlow::ResumeTimeScale(PAUSE_LOCK);
    DeleteLastTempReplay();
}

void ReplayManager::HandleSceneChange() {
    // The booth lives only as long as the battle scene: reaching another scene destroys its
    // object, and HandleOnDestroy then cleans up.
    if (ExecutionFlow::ActiveScene() != Utils::Scene::Battlefield) {
        if (auto go = gameObject(); go.alive()) Engine::Destroy(go);
        return;
    }
    if (Match::IsCurrentlyInstanced()) Match::Singleton()->GameEnded.Subscribe(VX_BIND(this, &ReplayManager::EnableNextTurnButton));
    // The end-of-match jingle of the match left behind does not play over the replay.
    for (const auto& source : Engine::FindObjectsOfType<Engine::AudioSource>()) {
        const auto clip = source->clip();
        if (source->isPlaying() && clip.alive() && clip->name().ends_with("Jingle")) {
            // Only the first playing source whose clip name ends in "Jingle" is stopped.
            source->Stop();
            break;
        }
    }
}

void ReplayManager::SubscribeToMatch() {
    if (!Match::IsCurrentlyInstanced()) return;
    Match* match = Match::Singleton();
    // Each handler is removed before it is added, because HandleSceneChange may already have
    // subscribed to GameEnded. A double subscription would run EnableNextTurnButton twice for one
    // event and so simulate two turns.
    match->StartingTurnCameraFocused.Unsubscribe(VX_BIND(this, &ReplayManager::EnableNextTurnButton));
    match->StartingTurnCameraFocused.Subscribe(VX_BIND(this, &ReplayManager::EnableNextTurnButton));
    match->GameEnded.Unsubscribe(VX_BIND(this, &ReplayManager::EnableNextTurnButton));
    match->GameEnded.Subscribe(VX_BIND(this, &ReplayManager::EnableNextTurnButton));
}

// --- IMatchLoader

void ReplayManager::Initialize() {
    // The match is replayed in silence while it catches up with the chosen turn.
    Engine::AudioListener::SetVolume(0.0f);
    SubscribeToMatch();
}

void ReplayManager::StartAnimation(const Models::Match*) {}

// The booth has no play button to wait for, so loading counts as ended as soon as the match asks
// for one.
void ReplayManager::ActivatePlayButton() { LoadingEnded.Invoke(); }

// Moves the loading mark along the thumbnails as the match catches up; the second parameter, the
// target, is not used. With thumbnails 1, 3 and 5 and the mark on 1, reaching turn 4 reports 1 as
// loaded, fills 3 and moves the mark to 5.
void ReplayManager::SetLoadingPercent(std::int16_t currentTurn, std::int16_t) {
    if (_currentTurnBeingLoaded == _thumbnails.end() || _thumbnails.empty()) return;
    // The marked turn counts as loaded only once the match is past it: while turn 3 is the current
    // one, a mark on 3 stays where it is.
    if (!(*_currentTurnBeingLoaded).alive() || (*_currentTurnBeingLoaded)->TurnNumber() >= currentTurn) return;
    (*_currentTurnBeingLoaded)->NotifyTurnLoaded();
    for (auto it = std::next(_currentTurnBeingLoaded); it != _thumbnails.end(); ++it) {
        if (!it->alive()) continue;
        if ((*it)->TurnNumber() <= currentTurn) {
            (*it)->SetLoadingRatio(1.0f);
            continue;
        }
        // The first turn still ahead takes the mark and fills gradually until a later call reports
        // it as loaded.
        _currentTurnBeingLoaded = it;
        (*it)->LoadOvertime();
        return;
    }
    // No thumbnail is left ahead, so further calls return at the first check.
    _currentTurnBeingLoaded = _thumbnails.end();
}

// --- The thumbnails

void ReplayManager::ShowTurnsThumbnails() {
    if (VideoRecorder::IsCurrentlyRecordingAVideo()) {
        // The recording is dropped only once the player confirms.
        CancelRecording();
        return;
    }
    ProceedShowingTurnsThumbnails();
}

void ReplayManager::TintWithPlayerColor() {
    const auto player = ApiProxy::AuthenticationManager::LoggedInPlayer();
    // With nobody logged in the colour starts from 0; the brightness range of 0.4 to 1.0 is asked
    // for so that the icon and the button can be made out.
    const Engine::Color color = Utils::ExtensionMethods::EnsureBrightnessRange(
        Utils::ExtensionMethods::ToColor(player ? player->SecondaryColor : 0, 255), 0.4f, 1.0f);
    if (_looks.ReplayIcon.alive()) _looks.ReplayIcon->SetColor(color);
    if (_looks.BackToRecapButton.alive()) _looks.BackToRecapButton->SetColor(color);
}

void ReplayManager::ProceedShowingTurnsThumbnails() {
    // The turns are taken from the match once and kept, since the match is later replayed from
    // this list. Later visits only refresh the thumbnails.
    if (!_turnsBuilt && Match::IsCurrentlyInstanced()) {
        _turnsBuilt = true;
        for (const auto& turn : Match::Singleton()->PlayedTurns())
            if (turn && turn->ActionPerformed) _turns.push_back(turn);
        _thumbnails.clear();
        float width = VideoRecorder::kThumbnailWidth;
        // Keeps the shape of the screen: a width of 320 on a 1920 by 1080 screen gives a height of
        // 180. The lower bound of 1 keeps the division defined for a screen width of 0.
        float height = std::floor(width * static_cast<float>(Engine::Screen::height()) / std::max(1, Engine::Screen::width()));
        // The recorder's own size wins over the estimate when it has one, so that the frames match
        // its pictures.
        if (auto* recorder = VideoRecorder::Instance(); recorder && recorder->ThumbnailWidth() > 0) {
            width = static_cast<float>(recorder->ThumbnailWidth());
            height = static_cast<float>(recorder->ThumbnailHeight());
        }
        if (_looks.ReplayTurnsContainer.alive()) {
            Engine::SceneObject* container = _looks.ReplayTurnsContainer->gameObjectPtr();
            // Walks a copy of the list, so that destroying a child cannot disturb the loop.
            for (const auto& child : std::vector(container->children())) Engine::Destroy(child);
            _looks.ReplayTurnsContainer->SetCellSize({width + 16.0f, height + 87.0f});
            for (const auto& turn : _turns) {
                // Skipped turns get no thumbnail but stay in _turns, because the match needs the
                // complete list to be replayed.
                if (IsSkip(*turn)) continue;
                auto thumbnail = ReplayBoothTemplate::MakeThumbnail(*container, width, height);
                thumbnail->gameObjectPtr()->SetName(vx::Format("Turn {0}", turn->TurnNumber));
                thumbnail->Initialize(turn);
                _thumbnails.push_back(thumbnail);
            }
        }
        _currentTurnBeingLoaded = _thumbnails.end();
        TintWithPlayerColor();
    } else {
        for (const auto& thumbnail : _thumbnails)
            if (thumbnail.alive()) thumbnail->Refresh();
    }
    _matchRecapShown = true;
    if (auto go = gameObject(); go.alive()) go->SetActive(true);
    if (_looks.MatchRecap.alive()) _looks.MatchRecap->SetActive(true);
    // This call ends by showing the versus line, so hiding that line has to come after it.
    HidePlaybackControls();
    // The thumbnails cover the battle: the versus line waits for a turn to play.
    if (_looks.VsImage.alive()) _looks.VsImage->SetActive(false);
    // Drops a turn that was recorded but not saved. It also clears _turnToLoad and pauses time,
    // which leaves the booth ready for another choice.
    if (VideoRecorder::IsReadyToStartANewRecording()) ProceedCancelingCurrentRecording();
}

// --- Choosing a turn

void ReplayManager::StartLoading(std::int16_t turnNumber) {
    // One choice at a time: further ones are ignored until EnableNextTurnButton reaches the turn
    // or a cancellation clears the target.
    if (_turnToLoad.has_value()) return;
    _turnToLoad = turnNumber;
    // Makes the handler of a cancel question that is still open ignore its answer, which would
    // otherwise stop the new loading.
    _cancelPromptShown = false;
    // The match already stands at this turn, so nothing has to be replayed. _turnToLoad is set by
    // now, which makes EnableNextTurnButton treat this as an arrival and close the recap.
    if (turnNumber == Match::CurrentTurnNumber() && _alreadyLoadedOnce) {
        EnableNextTurnButton();
        return;
    }
    // The last argument is true until a first load has been made, and again after
    // _alreadyLoadedOnce is cleared. The result tells whether the match starts over, in which case
    // the thumbnails' progress starts over too.
    const bool reload = Match::Singleton()->ShowReplay(turnNumber, _turns, !_alreadyLoadedOnce);
    _alreadyLoadedOnce = true;
    for (const auto& thumbnail : _thumbnails) {
        if (!thumbnail.alive()) continue;
        thumbnail->SetLoadingStatus(thumbnail->TurnNumber() == turnNumber ? ReplayTurn::ReplayTurnStatus::SelectedForLoading
                                                                          : ReplayTurn::ReplayTurnStatus::NotSelected);
        if (reload) thumbnail->SetLoadingRatio(0.0f);
    }
    if (!reload) {
        Utils::AudioPlayer::PauseMusic();
        return;
    }
    _currentTurnBeingLoaded = _thumbnails.begin();
    if (_currentTurnBeingLoaded != _thumbnails.end() && _currentTurnBeingLoaded->alive()) (*_currentTurnBeingLoaded)->LoadOvertime();
}

void ReplayManager::ShowReplayNow() {
    // Goes back two turns but never before the first: from turn 9 to 7, from turn 2 to 1. The
    // maximum is taken as int, the type the subtraction yields.
    StartLoading(static_cast<std::int16_t>(std::max<int>(1, Match::CurrentTurnNumber() - 2)));
}

// --- Reaching a turn

void ReplayManager::EnableNextTurnButton() {
    if (IsDestroyed() || !Match::IsCurrentlyInstanced()) return;
    const std::int16_t current = Match::CurrentTurnNumber();
    if (_turnToLoad.has_value()) {
        // Still short of the target: the next turn is played without recording. A match that ends
        // early counts as an arrival, otherwise the target would stay set and block later choices.
        if (current < *_turnToLoad && !Match::Singleton()->IsGameEnded()) {
            SimulateNextTurn(static_cast<std::uint8_t>(VideoRecorder::RecordingMode::None));
            SetLoadingPercent(current, *_turnToLoad);
            return;
        }
        _turnToLoad.reset();
        _matchRecapShown = false;
        if (_looks.MatchRecap.alive()) _looks.MatchRecap->SetActive(false);
    }
    // The turn that was being recorded is over, so the recording stops here before the booth
    // decides what comes next.
    if (VideoRecorder::CurrentRecordingMode() != VideoRecorder::RecordingMode::None) VideoRecorder::Singleton()->PauseRecording();
    // An export came back to this turn to film it, so it is played again at once, now in Video
    // mode.
    if (_currentEncodingStep == EncodingStep::Loading) {
        SetCurrentEncodingStep(EncodingStep::Rendering);
        SimulateNextTurn(static_cast<std::uint8_t>(VideoRecorder::RecordingMode::Video));
        return;
    }
    // True after "Add next turn": with turn 5 already in the video and turn 6 just played, the
    // current turn is 7, GetPreviousTurn gives 6, and 5 < 6 starts the export of turn 6. Once
    // HandleEncodingTerminated has stored 6, the test fails and the booth rests.
    if (VideoRecorder::IsCurrentlyRecordingAVideo() && _lastRecordedTurn < GetPreviousTurn(current)) {
        SaveReplay();
        return;
    }
    Utils::AudioPlayer::SetReplayVolumes();
    if (_looks.NextTurnButton.alive()) _looks.NextTurnButton->SetInteractable(true);
    ShowPlaybackControls();
    _resting = true;
    ExecutionFlow::PauseTimeScale(PAUSE_LOCK);
}

void ReplayManager::ShowPlaybackControls() {
    const bool recording = VideoRecorder::IsCurrentlyRecordingAVideo();
    // There is more to watch while the last known turn is not behind the current one: with 8 as
    // the last turn, current 8 still offers one and current 9 offers none.
    bool more = false;
    if (!_turns.empty() && Match::IsCurrentlyInstanced())
        more = !Match::Singleton()->IsGameEnded() && _turns.back()->TurnNumber >= Match::CurrentTurnNumber();
    _nextTurnVisible = !recording && more;
    _startRecordingVisible = !recording && VideoRecorder::IsReadyToStartANewRecording();
    _addTurnVisible = recording && more;
    _finalizeVisible = recording;
    _playbackControlsShown = true;
    const auto show = [](const auto& control, bool visible) {
        if (control.alive()) control->gameObjectPtr()->SetActive(visible);
    };
    show(_looks.NextTurnButton, _nextTurnVisible);
    show(_looks.StartRecordingButton, _startRecordingVisible);
    show(_looks.AddTurnButton, _addTurnVisible);
    show(_looks.FinalizeRecordingButton, _finalizeVisible);
    show(_looks.BackToRecapButton, true);
    if (_looks.VsImage.alive()) _looks.VsImage->SetActive(false);
    if (_looks.PlaybackControls.alive()) _looks.PlaybackControls->SetActive(true);
}

void ReplayManager::HidePlaybackControls() {
    _playbackControlsShown = false;
    if (_looks.PlaybackControls.alive()) _looks.PlaybackControls->SetActive(false);
    if (_looks.BackToRecapButton.alive()) _looks.BackToRecapButton->gameObjectPtr()->SetActive(false);
    if (!_looks.VsImage.alive()) return;
    // Who plays whom, over the turn that plays (the thumbnails cover it while they are open).
    if (_looks.VsText.alive() && Match::IsCurrentlyInstanced()) {
        const auto name = [](const vx::ObjectRef<Core::Opponent>& side) {
            // A side without player information, or without a name, is shown as an empty string.
            return side.alive() && side->PlayerInfo ? side->PlayerInfo->Name().value_or(std::string()) : std::string();
        };
        _looks.VsText->SetText(vx::Format("{0}  VS  {1}", name(Match::Singleton()->LeftOpponent()), name(Match::Singleton()->RightOpponent())));
    }
    _looks.VsImage->SetActive(true);
}

// --- Playing a turn

void ReplayManager::PlayNextTurn() {
    // Noted before the turn plays: Update measures the way back to this turn against this frame
    // count.
    _recordStartingFrame = static_cast<float>(ExecutionFlow::FixedUpdateFramesSinceSceneStart());
    SimulateNextTurn(static_cast<std::uint8_t>(VideoRecorder::RecordingMode::Audio));
}

// Shared by all three uses of a turn: None to catch up, Audio for watching, Video for export.
void ReplayManager::SimulateNextTurn(std::uint8_t mode) {
    if (_looks.NextTurnButton.alive()) _looks.NextTurnButton->SetInteractable(false);
    HidePlaybackControls();
    _resting = false;
    const auto recordingMode = static_cast<VideoRecorder::RecordingMode>(mode);
    // Recording starts before time runs and before the action is performed, so that the turn's
    // beginning is in it.
    if (recordingMode != VideoRecorder::RecordingMode::None) VideoRecorder::Singleton()->StartRecording(recordingMode);
    ExecutionFlow::ResumeTimeScale(PAUSE_LOCK);
    if (auto* recorded = RecordedOperatorInTurn()) recorded->PerformNextAction();
}

// The latest turn before `turnNumber` that was not skipped, or 0 if there is none. With turns 1, 2
// (skipped) and 3, it gives 1 for turn 3 and 0 for turn 1.
std::int16_t ReplayManager::GetPreviousTurn(std::int16_t turnNumber) const {
    std::int16_t previous = 0;
    for (const auto& turn : _turns)
        if (turn->TurnNumber < turnNumber && !IsSkip(*turn)) previous = std::max(previous, turn->TurnNumber);
    return previous;
}

bool ReplayManager::RequiresNormalTimeScale(std::int16_t turnNumber) const noexcept {
    // Only the turns before the target may run at another speed: with turn 6 chosen, turn 4 gives
    // false and turn 6 gives true.
    return !_turnToLoad.has_value() || turnNumber >= *_turnToLoad;
}

// --- Export

void ReplayManager::SaveReplay() {
    // Storage is the app's own: no permission stands between the booth and its recordings folder.
    SaveReplayAuthorized();
}

void ReplayManager::SaveReplayAuthorized() {
    VideoRecorder* recorder = VideoRecorder::Singleton();
    // The recorder's events are linked once per booth, since a second link would handle each event
    // twice.
    if (!_videoRecorderEventsLinked) {
        _videoRecorderEventsLinked = true;
        recorder->EncodingProgressChanged.Add(vx::Delegate<void(float)>::FromCallable(
            "ReplayManager.EncodingProgress", [booth = vx::ObjectRef<ReplayManager>(this)](float value) {
                if (booth.alive()) booth->_encodingProgress = value;
            }));
        recorder->EncodingTerminated.Add(VX_BIND(this, &ReplayManager::HandleEncodingTerminated));
        recorder->VideoSaved.Add(VX_BIND(this, &ReplayManager::HandleVideoSaved));
    }
    // A video is already open, so this turn is added to it without an intro. The current turn is
    // the one after the turn just watched, hence the step back before loading.
    if (VideoRecorder::IsCurrentlyRecordingAVideo()) {
        SetCurrentEncodingStep(EncodingStep::Loading);
        LoadTurn(GetPreviousTurn(Match::CurrentTurnNumber()));
        return;
    }
    // A new video begins with the intro; HandleEncodingTerminated takes over when that part is
    // done and loads the turn itself.
    SetCurrentEncodingStep(EncodingStep::Intro);
    if (_looks.NextTurnButton.alive()) _looks.NextTurnButton->SetInteractable(false);
    HidePlaybackControls();
    _resting = false;
    StartIntro();
    recorder->StartRecording(VideoRecorder::RecordingMode::Video);
    ExecutionFlow::ResumeTimeScale(PAUSE_LOCK);
}

void ReplayManager::StartIntro() {
    // The starring screen presents both sides again while the intro is recorded, its animations
    // advancing with the physics steps the recording counts.
    CloseIntro();
    _intro = Core::BattleDisplays::StarringLoader();
    auto* loader = dynamic_cast<Core::IMatchLoader*>(_intro.get());
    auto* component = dynamic_cast<Engine::Component*>(_intro.get());
    // The starring screen must be both a loader and a component. If it is not, or no match exists,
    // _intro stays empty and the caller goes on recording without it.
    if (!loader || !component || !Match::IsCurrentlyInstanced()) {
        _intro = nullptr;
        return;
    }
    for (const auto& animator : component->gameObjectPtr()->GetComponentsInChildren<Engine::Animator>(true))
        animator->SetUpdateMode(Engine::AnimatorUpdateMode::Normal);
    loader->Initialize();
    loader->StartAnimation(Match::Singleton()->MatchRecord().get());
    if (Core::TauntsManager::IsCurrentlyInstanced()) Core::TauntsManager::Singleton()->CancelAll();
}

void ReplayManager::CloseIntro() {
    // The reference is emptied before the screen is closed, so a repeated call finds nothing to
    // close.
    const auto intro = std::exchange(_intro, nullptr);
    if (intro.alive()) Core::BattleDisplays::CloseStarringLoader(*intro);
}

void ReplayManager::HandleEncodingTerminated(VideoRecorder* recorder) {
    // A cancelled recording is ignored, because ProceedCancelingCurrentRecording resets the step
    // itself and moving on from here would restart the export.
    if (!recorder || recorder->IsRecordingCancelled()) return;
    if (_currentEncodingStep == EncodingStep::Ending) {
        recorder->FinalizeRecording();
        SetCurrentEncodingStep(EncodingStep::None);
        return;
    }
    // The intro is done: its screen goes away and the match returns to the turn just watched,
    // which EnableNextTurnButton then renders.
    if (_currentEncodingStep == EncodingStep::Intro) {
        CloseIntro();
        SetCurrentEncodingStep(EncodingStep::Loading);
        LoadTurn(GetPreviousTurn(Match::CurrentTurnNumber()));
        return;
    }
    SetCurrentEncodingStep(EncodingStep::None);
    // What ended was the turn itself. Storing its number tells EnableNextTurnButton that this turn
    // is already in the video.
    _lastRecordedTurn = GetPreviousTurn(Match::CurrentTurnNumber());
}

void ReplayManager::Finalize() {
    // Setting this step also creates and shows the closure overlay, which has to be up before the
    // recording starts.
    SetCurrentEncodingStep(EncodingStep::Ending);
    ExecutionFlow::ResumeTimeScale(PAUSE_LOCK);
    VideoRecorder::Singleton()->StartRecording(VideoRecorder::RecordingMode::Video);
    HidePlaybackControls();
    _resting = false;
    PlayMusic(false);
}

void ReplayManager::HandleVideoSaved(std::string filePath) {
    // Removes the previous export before its path is overwritten, as that path is the only record
    // of the file.
    DeleteLastTempReplay();
    _lastReplayPath = filePath;
    std::string opponentName;
    if (Match::IsCurrentlyInstanced())
        if (const auto opponent = Match::Singleton()->GetNotLoggedInOpponent(); opponent.alive()) opponentName = (opponent->PlayerInfo ? opponent->PlayerInfo->Name().value_or(std::string()) : std::string());
    const std::string fileName = Models::Extensions::ExtensionMethods::ToValidFilename(
        vx::Format("Match replay against {0} ({1:yyyy-MM-dd HH:mm:ss}).mp4", opponentName, vx::DateTime::Now()));
    std::string playerName;
    if (Match::IsCurrentlyInstanced())
        if (const auto self = Match::Singleton()->GetLoggedInOpponent(); self.alive()) playerName = (self->PlayerInfo ? self->PlayerInfo->Name().value_or(std::string()) : std::string());
    auto gallery = Engine::MediaGallery::Instance();
    // The answer may come after this method has returned, so the callback holds copies and does
    // not touch the booth. An error is shown to the player and nothing is shared.
    gallery->SaveVideoToGallery(filePath, kAlbum, fileName, [gallery, filePath, opponentName, playerName](const std::string& error) {
        if (!error.empty()) {
            GUI::Riruva::ShowError(std::make_exception_ptr(Exceptions::UnallowedOperationException(
                                       "Unable to move replay to gallery: " + error,
                                       "Whoops! I'm not able to save this replay into your device's gallery")),
                                   "Whoops! I'm not able to save this replay into your device's gallery");
            return;
        }
        // Sharing reads the temporary file itself, so the file is kept until the next export or
        // the end of the booth.
        gallery->Share({filePath, vx::Format("{0} VS {1}", playerName, opponentName),
                        vx::Format("Check out this awesome replay of me battling against {0}! And don't forget to join us in Vexlings",
                                   opponentName),
                        "Share this replay"});
    });
    // Makes the next choice start the match over, even if it is the turn the match stands at.
    _alreadyLoadedOnce = false;
    ProceedShowingTurnsThumbnails();
    // The closure overlay lies above the recap, so the thumbnails are seen only once it is gone.
    if (_looks.VideoEndingOverlay.alive()) _looks.VideoEndingOverlay->SetActive(false);
}

void ReplayManager::DeleteLastTempReplay() {
    if (_lastReplayPath.empty()) return;
    std::error_code error;
    // Only a file of the app's own recordings folder is ever deleted.
    const auto path = std::filesystem::path(_lastReplayPath);
    if (path.parent_path() == VideoRecorder::RecordingsFolder() && std::filesystem::remove(path, error))
        Engine::Debug::Log("Delete temp file " + _lastReplayPath);
    else
        Engine::Debug::LogWarning("Cannot delete temp file " + _lastReplayPath + ": it's probably being shared");
    // The path is forgotten even if the file could not be removed, so no second attempt follows.
    _lastReplayPath.clear();
}

// --- Cancelling and leaving

void ReplayManager::CancelRecording() {
    _cancelPromptShown = true;
    // The question is answered over the battle, not under the export's overlay.
    if (_looks.EncodingOverlay.alive()) _looks.EncodingOverlay->SetActive(false);
    Ostrel::PopupManager::Singleton()->ShowPopupWithButtons(
        "Are you sure you want to cancel current recording?", "Cancel recording", "Yes, abort it", "Whoops, no",
        [booth = vx::ObjectRef<ReplayManager>(this)](Ostrel::MessageBoxAction action) {
            // The answer counts only while the question is still open; StartLoading closes it by
            // clearing the flag.
            if (booth.alive() && booth->_cancelPromptShown) booth->CancelRecording(action == Ostrel::MessageBoxAction::Proceed);
        },
        Ostrel::MessageBoxIcon::None, std::nullopt, nullptr, Ostrel::MessageBoxAction::Cancel);
}

void ReplayManager::CancelRecording(bool proceed) {
    _cancelPromptShown = false;
    if (!proceed) {
        // The overlay was hidden for the question and returns only if an export step is still
        // running.
        if (_looks.EncodingOverlay.alive()) _looks.EncodingOverlay->SetActive(_currentEncodingStep != EncodingStep::None);
        return;
    }
    ProceedCancelingCurrentRecording();
    ProceedShowingTurnsThumbnails();
}

void ReplayManager::ProceedCancelingCurrentRecording() {
    if (VideoRecorder::IsCurrentlyInstanced()) VideoRecorder::Singleton()->CancelRecording();
    CloseIntro();
    // Running time means that a turn was broken off halfway, so the match cannot be used as it
    // stands and the next choice has to load it anew. This must be read before time is paused
    // below.
    if (ExecutionFlow::CurrentTimeScale() > 0.0f) _alreadyLoadedOnce = false;
    _turnToLoad.reset();
    // Leaving the step at None also hides the export's overlay and resets its step count.
    SetCurrentEncodingStep(EncodingStep::None);
    ExecutionFlow::PauseTimeScale(PAUSE_LOCK);
}

void ReplayManager::HandleBackButton() {
    // A box on screen takes the back key itself.
    if (Ostrel::PopupManager::ShouldBlockBackButton()) return;
    // During playback the back key leads to the thumbnails, and by way of ShowTurnsThumbnails to
    // the cancel question if a video is being recorded. Leaving the replay is offered only from
    // the thumbnails.
    if (!_matchRecapShown) {
        ShowTurnsThumbnails();
        return;
    }
    Ostrel::PopupManager::Singleton()->ShowPopupWithButtons(
        "Do you want to go back to Vexlings Island?", "Leave replay", "Yep!", "Err, no",
        [](Ostrel::MessageBoxAction action) {
            if (action != Ostrel::MessageBoxAction::Proceed) return;
            // The booth holds the pause while it rests, so it is released before the scene
            // changes.
            ExecutionFlow::ResumeTimeScale(PAUSE_LOCK);
            Match::GoBackToProperScene(false);
        },
        Ostrel::MessageBoxIcon::None, std::nullopt, nullptr, Ostrel::MessageBoxAction::Proceed);
}

// --- Sound

void ReplayManager::PlayMusic(bool reset) {
    if (!_replayMusic.alive()) return;
    const int rate = _replayMusicClip.alive() ? _replayMusicClip->frequency() : 48000;
    // _musicTime counts samples while the source takes seconds: 96000 samples at a rate of 48000
    // resume at 2 s.
    _replayMusic->SetTime(reset ? 0.0f : static_cast<float>(_musicTime) / static_cast<float>(rate));
    _replayMusic->Play();
    Engine::AudioListener::SetVolume(1.0f);
}

void ReplayManager::PauseMusic() {
    if (!_replayMusic.alive()) return;
    _musicTime = _replayMusic->timeSamples();
    _replayMusic->Pause();
    // The listener's volume covers all sound, not just the music, and PlayMusic raises it again.
    Engine::AudioListener::SetVolume(0.0f);
}

// --- The encoding overlay

void ReplayManager::RefreshEncodingOverlay() {
    switch (_currentEncodingStep) {
    case EncodingStep::None:
        // Back to 0, so that an added turn, which has no intro, counts its steps from Loading.
        _additionalEncodingStepsActive = 0;
        _encodingStepsText.clear();
        _encodingDescription.clear();
        if (_looks.EncodingOverlay.alive()) _looks.EncodingOverlay->SetActive(false);
        return;
    case EncodingStep::Intro:
        _barColor = _looks.IntroBarColor;
        // The intro adds one step to the count. It holds through Loading and Rendering, because
        // the step does not pass through None between them.
        _additionalEncodingStepsActive = 1;
        _encodingStepsText = "Step 1/3";
        _encodingDescription = "Rendering intro animation..";
        break;
    case EncodingStep::Loading:
        _barColor = _looks.AudioSyncBarColor;
        // After an intro this reads "Step 2/3"; for an added turn it reads "Step 1/2".
        _encodingStepsText = vx::Format("Step {0}/{1}", _additionalEncodingStepsActive + 1, _additionalEncodingStepsActive + 2);
        _encodingDescription = "Synchronizing audio/video..";
        break;
    case EncodingStep::Rendering:
        _barColor = _looks.RenderingBarColor;
        // Rendering is the last step, so one number serves twice: "Step 3/3" after an intro, "Step
        // 2/2" without one.
        _encodingStepsText = vx::Format("Step {0}/{0}", _additionalEncodingStepsActive + 2);
        _encodingDescription = "Encoding video file..";
        break;
    case EncodingStep::Ending:
        _barColor = _looks.RenderingBarColor;
        _encodingStepsText = "Step 1/1";
        _encodingDescription = "Rendering video closure..";
        // Created on first use and kept for later closures; HandleVideoSaved only hides it.
        if (!_looks.VideoEndingOverlay.alive() && _looks.Canvas.alive() && _looks.EncodingOverlay.alive())
            _looks.VideoEndingOverlay = ReplayBoothTemplate::MakeVideoEnding(*_looks.Canvas, *_looks.EncodingOverlay);
        if (_looks.VideoEndingOverlay.alive()) _looks.VideoEndingOverlay->SetActive(true);
        break;
    default:
        throw vx::NotSupportedException("Unknown encoding step");
    }
    // Each step starts its own bar from empty, so the value of the previous step must not carry
    // over.
    _encodingProgress = 0.0f;
    if (_looks.EncodingSteps.alive()) _looks.EncodingSteps->SetText(_encodingStepsText);
    if (_looks.EncodingDescription.alive()) _looks.EncodingDescription->SetText(_encodingDescription);
    if (_looks.EncodingProgress.alive()) {
        _looks.EncodingProgress->SetColor(_barColor);
        _looks.EncodingProgress->SetFillAmount(0.0f);
    }
    if (_looks.EncodingOverlay.alive()) _looks.EncodingOverlay->SetActive(true);
}

void ReplayManager::Update() {
    // While loading, progress is estimated from physics frames: if the turn began at frame 3000,
    // frame 1500 of the replayed match gives 0.5. The check above 0 avoids dividing by a start
    // that was never noted.
    if (_currentEncodingStep == EncodingStep::Loading && _recordStartingFrame > 0.0f) {
        const float ratio = static_cast<float>(ExecutionFlow::FixedUpdateFramesSinceSceneStart()) / _recordStartingFrame;
        // Until the scene has started over, the count is still past the noted frame. Such ratios
        // above 1 are dropped, so the bar does not jump to full at the beginning.
        if (ratio <= 1.0f) _encodingProgress = ratio;
    }
    if (_currentEncodingStep != EncodingStep::None && _looks.EncodingProgress.alive())
        _looks.EncodingProgress->SetFillAmount(std::clamp(_encodingProgress, 0.0f, 1.0f));
}

} // namespace Vexlings::Game::Battlefield
