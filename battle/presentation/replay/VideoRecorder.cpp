/*
 * Builds one export from alternating passes that share an encoder, two clocks and two step
 * counters. An Audio pass fills a map of sound chunks keyed by nanosecond stamp from the audio
 * thread; a Video pass walks that map in FixedUpdate, handing over the sound due before each
 * picture. Sound and pictures go through one stamp filter, so the encoder receives strictly rising
 * stamps. StartRecording opens the encoder on the first Video pass, PauseRecording ends a pass and
 * leaves it open, and FinalizeRecording closes it and resets the clocks and counters. The sound
 * map and its iterator are used under _audioLock.
 */
#include "battle/presentation/replay/VideoRecorder.h"

#include "battle/presentation/replay/ReplayManager.h"
#include "utils/audio/AudioPlayer.h"
#include "utils/geometry/Layers.h"
#include "utils/io/PngSaverJob.h"
#include "ui/toolkit/advisor/Riruva.h"

#include "base/errors/Exception.h"
#include "base/text/Format.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/video/Mp4Encoder.h"
#include "runtime/ExecutionFlow.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <system_error>

namespace Vexlings::Game::Battlefield {

using Utils::ExecutionFlow;

namespace {

constexpr int kUiLayer = static_cast<int>(Utils::Layers::UI);
constexpr const char* kFilePrefix = "recording_";
constexpr const char* kFileExtension = ".mp4";

// Both the prefix and the extension must match, and the comparison is case sensitive, since
// ClearPendingReplays deletes what passes here.
bool IsOurFileName(const std::filesystem::path& file) {
    const std::string name = file.filename().string();
    return name.starts_with(kFilePrefix) && file.extension() == kFileExtension;
}

} // namespace

std::int64_t VideoRecorder::AudioClipOverlay::CurrentTimestamp(int outputSampleRate) const {
    if (!_audioClip.alive() || _audioClip->samples() == 0) return _startingTime;
    // Length over samples, times the clip's frequency, cancels out, so each clip frame lasts one
    // output frame. With 44100 samples in one second, an offset of 512 and an output rate of
    // 48000, the result is 512 / 48000 s, or 10666666 ns after the start.
    const double secondsPerFrame = static_cast<double>(_audioClip->length()) / _audioClip->samples();
    return _startingTime + static_cast<std::int64_t>(_currentOffset * secondsPerFrame * 1e9 * _audioClip->frequency() /
                                                     outputSampleRate);
}

VideoRecorder::VideoRecorder() = default;
VideoRecorder::~VideoRecorder() = default;

// --- Static queries

VideoRecorder::RecordingMode VideoRecorder::CurrentRecordingMode() {
    return IsCurrentlyInstanced() ? Singleton()->_currentRecordingMode : RecordingMode::None;
}

bool VideoRecorder::IsCurrentlyRecordingAVideo() { return IsCurrentlyInstanced() && Singleton()->_encoder != nullptr; }

// The step counters alone tell the state: sound steps without video steps mean a turn was watched
// but no picture of it was drawn yet.
bool VideoRecorder::IsReadyToStartANewRecording() {
    if (!IsCurrentlyInstanced()) return false;
    const VideoRecorder& r = *Singleton();
    return r._encoder == nullptr && r._recordedVideoFixedUpdates == 0 && r._recordedAudioFixedUpdates > 0;
}

std::filesystem::path VideoRecorder::RecordingsFolder() {
    return std::filesystem::path(Engine::Application::persistentDataPath()) / "Recordings";
}

std::pair<int, int> VideoRecorder::FitVideoSize(float width, float height) {
    if ((width > kMaxWidth || height > kMaxHeight) && width > 0.0f && height > 0.0f) {
        // The side that overshoots more sets the factor. 1920 x 1200 has a ratio of 1.6, below
        // 16:9, so the factor is 720 / 1200 = 0.6 and the result 1152 x 720. Smaller pictures are
        // never enlarged.
        const float factor = width / height > static_cast<float>(kMaxWidth) / kMaxHeight ? kMaxWidth / width : kMaxHeight / height;
        width *= factor;
        height *= factor;
    }
    // Video encoders take even sides only.
    return {static_cast<int>(std::ceil(width)) & ~1, static_cast<int>(std::ceil(height)) & ~1};
}

// --- Life

void VideoRecorder::InitializeOnAwake() {
    Register();
    // Size and sample rate are settled before any pass, because the encoder and the render texture
    // are created from them later.
    ComputeVideoSize();
    _outputSampleRate = Engine::AudioEngine::sampleRate();
}

void VideoRecorder::OnSceneChanged() {
    if (ExecutionFlow::ActiveScene() == Utils::Scene::Battlefield) return;
    // Jobs are joined before the recorder is destroyed, so a failed thumbnail still gets logged.
    WaitForThumbnails();
    // Leaving the battle: an export under way is dropped with its file, and the recorder goes.
    if (_encoder) CancelRecording();
    EnableSoundCapture(false);
    if (auto go = gameObject(); go.alive()) Engine::Destroy(go);
}

void VideoRecorder::HandleOnDestroy() {
    Unregister();
    WaitForThumbnails();
    // The output tap holds a pointer to this object, so it has to be taken off before the object
    // goes.
    EnableSoundCapture(false);
    if (_encoder) CancelRecording();
}

void VideoRecorder::ComputeVideoSize() {
    const auto cameras = SceneCameras();
    int width = Engine::Screen::width(), height = Engine::Screen::height();
    if (!cameras.empty()) {
        width = cameras.front()->pixelWidth();
        height = cameras.front()->pixelHeight();
    }
    // At least 2 per side, because clearing the lowest bit in FitVideoSize would turn a side of 1
    // into 0.
    std::tie(VideoWidth, VideoHeight) = FitVideoSize(static_cast<float>(std::max(width, 2)), static_cast<float>(std::max(height, 2)));
}

std::vector<vx::ObjectRef<Engine::Camera>> VideoRecorder::SceneCameras() const {
    auto cameras = Engine::Camera::allCameras();
    // Dead cameras are removed first, since the comparison below dereferences both the camera and
    // its scene object.
    std::erase_if(cameras, [](const vx::ObjectRef<Engine::Camera>& c) { return !c.alive() || !c->gameObject().alive(); });
    // Drawn in the order of their layers' names, as the booth's recording expects; cameras of one
    // layer in the order of their depth, so that the backdrop that clears the picture comes first.
    std::stable_sort(cameras.begin(), cameras.end(), [](const auto& a, const auto& b) {
        // Layers compare by the text of their names, not by number, so renaming a layer can change
        // what is drawn over what. Cameras equal in both name and depth keep the order the engine
        // listed them in.
        const std::string first = ToString(static_cast<Utils::Layers>(a->gameObject()->layer()));
        const std::string second = ToString(static_cast<Utils::Layers>(b->gameObject()->layer()));
        return first != second ? first < second : a->depth() < b->depth();
    });
    return cameras;
}

// --- Passes

void VideoRecorder::StartRecording(RecordingMode mode) {
    // A cancel request belongs to one export, so each new pass starts without it.
    _cancelCurrentRecording = false;
    switch (mode) {
    case RecordingMode::Audio: {
        {
            // The audio thread writes the same clock and map in ProcessIncomingAudio.
            std::lock_guard guard(_audioLock);
            // Sound continues from where the pictures of this export stopped. Before the first
            // picture it starts at 5.5 s, which leaves room ahead of it for the intro.
            _audioRecordingClock.timestamp =
                _videoRecordingClock.timestamp != 0 ? _videoRecordingClock.timestamp : AudioClock::IntroOffset;
            // Without a previous mixer time the first chunk keeps the starting stamp, and the time
            // that passed between two passes is not counted as sound.
            _audioRecordingClock._lastDspTime.reset();
            _audioSamples.clear();
            _audioEnumeratorValid = false;
        }
        // With no video step yet, the turn is being watched afresh and the count restarts. Later
        // in an export it keeps growing, so that its lead over the video count is the length of
        // the turn just heard.
        if (_recordedVideoFixedUpdates == 0) _recordedAudioFixedUpdates = 0;
        EnableSoundCapture(true);
        break;
    }
    case RecordingMode::Video: {
        const auto step = ReplayManager::CurrentEncodingStep();
        const bool clipPass = step == ReplayManager::EncodingStep::Intro || step == ReplayManager::EncodingStep::Ending;
        // Taken anew for each pass, as the scene's cameras may have changed since the last one.
        _camerasToRender = SceneCameras();
        // Only the first Video pass of an export gets here; later ones append to the open encoder
        // and keep the clock running.
        if (!_encoder) {
            const auto folder = RecordingsFolder();
            std::filesystem::create_directories(folder);
            const auto stamp = std::chrono::duration_cast<std::chrono::milliseconds>(
                                   std::chrono::system_clock::now().time_since_epoch())
                                   .count();
            const auto file = folder / vx::Format("{0}{1}{2}", kFilePrefix, stamp, kFileExtension);
            Engine::Mp4Encoder::Settings settings;
            settings.Width = VideoWidth;
            settings.Height = VideoHeight;
            settings.FrameRate = kFrameRate;
            settings.SampleRate = _outputSampleRate;
            settings.Channels = Engine::AudioEngine::kChannels;
            settings.VideoBitRate = kVideoBitRate;
            settings.KeyFrameIntervalSeconds = 3;
            _encoder = std::make_unique<Engine::Mp4Encoder>(file, settings);
            _createdFiles.insert(file);
            _videoRecordingClock.timestamp = 0;
            // Nanoseconds of video per fixed step. A step of 0.02 s at time scale 1.5 gives 0.02 *
            // 1e9 / 1.5, about 13333333 ns.
            _videoRecordingClock.DeltaTimeIncrement = Engine::Time::fixedDeltaTime() * 1e9 / kCaptureTimeScale;
            _recordedVideoFixedUpdates = 0;
            _hasTakenFirstFrame = false;
            // FixedUpdate draws nothing until two more rendered frames have gone by.
            _updateFrameRequiredToTakeNextFrame = Engine::Time::frameCount() + 2;
        }
        ExecutionFlow::SetTimeScale(kCaptureTimeScale);
        // Stretches the pictures of a turn over its sound. If the sound clock is 2 s ahead and 100
        // steps were counted, each picture advances the video clock by 20000000 ns. If the sound
        // clock is not ahead, the previous increment stays.
        if (_recordedVideoFixedUpdates < _recordedAudioFixedUpdates && !clipPass) {
            std::lock_guard guard(_audioLock);
            if (_audioRecordingClock.timestamp > _videoRecordingClock.timestamp)
                _videoRecordingClock.DeltaTimeIncrement =
                    static_cast<double>(_audioRecordingClock.timestamp - _videoRecordingClock.timestamp) /
                    (_recordedAudioFixedUpdates - _recordedVideoFixedUpdates);
            _audioEnumerator = _audioSamples.begin();
            _audioEnumeratorValid = _audioEnumerator != _audioSamples.end();
        }
        // Progress is measured from here, so the steps of earlier passes do not count towards this
        // one.
        _recordedVideoFixedUpdatedAtBatchStart = _recordedVideoFixedUpdates;
        // The overlay objects live as long as the recorder, so the jingle is rewound and anchored
        // to the current video time at each pass.
        if (AudioClipOverlay* overlay = CurrentOverlay()) {
            overlay->_currentOffset = 0;
            overlay->_isTerminated = false;
            overlay->_startingTime = _videoRecordingClock.timestamp;
        }
        if (!_renderTexture.alive()) _renderTexture = vx::MakeObject<Engine::RenderTexture>(VideoWidth, VideoHeight);
        break;
    }
    default:
        throw vx::NotSupportedException(vx::Format("Recording mode {0} is not supported", ToString(mode)));
    }
    Utils::AudioPlayer::ResumeMusic();
    // The mode is set after the state of the pass is ready. Chunks that reach the tap before this
    // line are dropped by ProcessIncomingAudio.
    _currentRecordingMode = mode;
    SetDrawingVideoFrames(mode == RecordingMode::Video);
}

VideoRecorder::AudioClipOverlay* VideoRecorder::CurrentOverlay() {
    if (!ReplayManager::IsActive()) return nullptr;
    auto* booth = ReplayManager::Singleton();
    switch (ReplayManager::CurrentEncodingStep()) {
    case ReplayManager::EncodingStep::Intro:
        // Clip and duration are looked up once and kept. The duration counts fixed steps: a jingle
        // of 4 s at a step of 0.02 s gives 1.5 * 4 / 0.02 = 300, which at 13333333 ns each fills
        // about 4 s of video.
        if (!_starringJingle._audioClip.alive()) {
            _starringJingle._audioClip = booth->StarringJingle();
            _starringJingle.Duration = static_cast<int>(std::lround(kCaptureTimeScale * ReplayManager::STARRING_JINGLE_SECONDS /
                                                                    Engine::Time::fixedDeltaTime()));
        }
        return &_starringJingle;
    case ReplayManager::EncodingStep::Ending:
        if (!_endingJingle._audioClip.alive()) {
            _endingJingle._audioClip = booth->ClosureJingle();
            _endingJingle.Duration = static_cast<int>(std::lround(kCaptureTimeScale * ReplayManager::CLOSURE_JINGLE_SECONDS /
                                                                  Engine::Time::fixedDeltaTime()));
        }
        return &_endingJingle;
    default:
        return nullptr;
    }
}

void VideoRecorder::FixedUpdate() {
    if (_currentRecordingMode == RecordingMode::Audio) {
        ++_recordedAudioFixedUpdates;
        return;
    }
    if (_currentRecordingMode != RecordingMode::Video || !_encoder) return;
    // Holds back the first picture of a new export until the frame chosen in StartRecording.
    if (Engine::Time::frameCount() < _updateFrameRequiredToTakeNextFrame) return;
    ++_recordedVideoFixedUpdates;
    AudioClipOverlay* overlay = CurrentOverlay();
    if (overlay) {
        // A jingle pass raises both counts, so their difference, the steps of a turn still to be
        // drawn, survives an intro played before that turn.
        ++_recordedAudioFixedUpdates;
        RecordOverlay(*overlay);
    } else {
        HandCapturedChunks();
    }
    // Sound comes before the picture, because the stamp filter would otherwise push chunks that
    // are due behind the picture.
    CommitFrame();
    const int batch = _recordedVideoFixedUpdates - _recordedVideoFixedUpdatedAtBatchStart;
    // With 100 sound steps ahead at the start of the batch, step 25 reports 0.25. A total of zero
    // counts as complete, which also avoids dividing by it.
    const int total = overlay ? overlay->Duration : _recordedAudioFixedUpdates - _recordedVideoFixedUpdatedAtBatchStart;
    const float progress = total > 0 ? static_cast<float>(batch) / static_cast<float>(total) : 1.0f;
    EncodingProgressChanged.Invoke(progress);
    // A turn pass may run past its step count until the last chunk has been handed over; a jingle
    // pass ends on its duration alone.
    if (progress >= 1.0f && (overlay || !_audioEnumeratorValid)) {
        PauseRecording();
    } else {
        // The fraction of a nanosecond is cut off at each step. On the last step of a pass the
        // clock stays at the stamp of the final picture.
        _videoRecordingClock.timestamp += static_cast<std::int64_t>(_videoRecordingClock.DeltaTimeIncrement);
    }
    if (!_hasTakenFirstFrame) {
        _hasTakenFirstFrame = true;
        // The mode is already None when the pass ended on its very first step, and then the time
        // scale is left alone.
        if (_currentRecordingMode != RecordingMode::None) ExecutionFlow::SetTimeScale(kCaptureTimeScale);
    }
}

void VideoRecorder::HandCapturedChunks() {
    std::lock_guard guard(_audioLock);
    // Hands over everything due by the current picture, in stamp order. With chunks at 5.50, 5.51
    // and 5.52 s and the clock at 5.513 s, the first two go now and the third waits.
    while (_audioEnumeratorValid && _audioEnumerator->first <= _videoRecordingClock.timestamp) {
        const auto& chunk = _audioEnumerator->second;
        const std::int64_t stamp = GetSafeTimestamp(_audioEnumerator->first, RecordingMode::Audio);
        // The encoder is given frames, not floats, hence the division by the channel count.
        _encoder->AddSamples(chunk.data(), static_cast<int>(chunk.size() / Engine::AudioEngine::kChannels), stamp);
        ++_audioEnumerator;
        _audioEnumeratorValid = _audioEnumerator != _audioSamples.end();
    }
}

void VideoRecorder::RecordOverlay(AudioClipOverlay& overlay) {
    // The buffer length sets the block size: 1024 floats make 512 frames if there are two
    // channels.
    const int frames = static_cast<int>(overlay._buffer.size()) / Engine::AudioEngine::kChannels;
    if (overlay._isTerminated) {
        // The jingle is over: the rest of the pass is silent, so nothing of its end is heard twice.
        std::fill(overlay._buffer.begin(), overlay._buffer.end(), 0.0f);
        // Stamped 1000 ns before the picture that follows, so the picture can keep its own stamp.
        _encoder->AddSamples(overlay._buffer.data(), frames,
                             GetSafeTimestamp(_videoRecordingClock.timestamp - 1000, RecordingMode::Video));
        return;
    }
    const auto& clip = overlay._audioClip;
    const int clipFrames = clip.alive() ? clip->samples() : 0;
    // Catches up with the pictures block by block. At 48000 Hz a block of 512 frames lasts about
    // 10.67 ms: at clock 0 the first block goes, at 13.33 ms the second, and the third waits for
    // 21.33 ms.
    while (_videoRecordingClock.timestamp >= overlay.CurrentTimestamp(_outputSampleRate)) {
        // Also catches a clip that is gone, whose frame count is 0, before it is dereferenced
        // below.
        if (overlay._currentOffset >= clipFrames) {
            overlay._isTerminated = true;
            break;
        }
        const auto& data = clip->rawData();
        const int channels = clip->channels();
        for (int f = 0; f < frames; ++f) {
            const int at = overlay._currentOffset + f;
            for (int c = 0; c < Engine::AudioEngine::kChannels; ++c) {
                float sample = 0.0f;
                // Past the end of the clip the block is filled with silence. A clip with fewer
                // channels than the mixer repeats its last one, so mono is heard on every output
                // channel.
                if (at < clipFrames) sample = data[static_cast<std::size_t>(at) * channels + std::min(c, channels - 1)];
                overlay._buffer[static_cast<std::size_t>(f) * Engine::AudioEngine::kChannels + c] = sample;
            }
        }
        _encoder->AddSamples(overlay._buffer.data(), frames,
                             GetSafeTimestamp(overlay.CurrentTimestamp(_outputSampleRate), RecordingMode::Audio));
        overlay._currentOffset += frames;
        // Checked again here so that the pass turns silent even if the loop condition would not
        // let another block in.
        if (overlay._currentOffset >= clipFrames) {
            overlay._isTerminated = true;
            break;
        }
    }
}

void VideoRecorder::CommitFrame() {
    Engine::RenderTexture& target = *_renderTexture;
    // Opaque black lies under whatever the cameras leave undrawn. The texture exists because
    // StartRecording creates it for a Video pass.
    target.Clear(Engine::Color32{0, 0, 0, 255});
    for (const auto& camera : _camerasToRender)
        if (camera.alive()) Engine::RenderCameraToTexture(*camera, target);
    const std::int64_t stamp = GetSafeTimestamp(_videoRecordingClock.timestamp, RecordingMode::Video);
    _encoder->AddFrame(reinterpret_cast<const std::uint8_t*>(target.data()), stamp, true);
}

std::int64_t VideoRecorder::GetSafeTimestamp(std::int64_t next, RecordingMode clock) {
    // Both clocks share one last stamp, and the clock argument serves only the log text. After
    // 1000, a next of 900 or 1000 is logged and becomes 1100, while 1001 passes unchanged. The
    // initial -1 lets a stamp of 0 through.
    if (next < _lastSubmittedTimestamp)
        Engine::Debug::LogWarning(vx::Format("Clock '{0}' is giving an OLDER timestamp (previous: {1}, next: {2})",
                                             ToString(clock), _lastSubmittedTimestamp, next));
    else if (next == _lastSubmittedTimestamp)
        Engine::Debug::LogWarning(vx::Format("Clock '{0}' is giving an THE SAME timestamp again (previous: {1}, next: {2})",
                                             ToString(clock), _lastSubmittedTimestamp, next));
    const std::int64_t used = next > _lastSubmittedTimestamp ? next : _lastSubmittedTimestamp + 100;
    _lastSubmittedTimestamp = used;
    return used;
}

void VideoRecorder::PauseRecording() {
    // A repeated call does nothing, so EncodingTerminated is raised once per pass.
    if (_currentRecordingMode == RecordingMode::None) return;
    const RecordingMode mode = _currentRecordingMode;
    _currentRecordingMode = RecordingMode::None;
    SetDrawingVideoFrames(false);
    if (mode == RecordingMode::Audio) EnableSoundCapture(false);
    if (mode == RecordingMode::Video) {
        // Sound is dropped only after the turn it belongs to was drawn. After a jingle pass it is
        // kept, since a watched turn may still be waiting for its own pictures.
        if (!CurrentOverlay()) {
            std::lock_guard guard(_audioLock);
            _audioSamples.clear();
            _audioEnumeratorValid = false;
        }
        // Raised after the lock's scope has closed: a listener that starts the next pass takes the
        // same non-recursive mutex.
        EncodingTerminated.Invoke(this);
    }
    Utils::AudioPlayer::PauseMusic();
}

void VideoRecorder::FinalizeRecording() {
    if (!_encoder) {
        Engine::Debug::LogWarning("Cannot finalize recording since there's no recording operation under way");
        return;
    }
    std::filesystem::path path;
    std::exception_ptr failure;
    // A failure is held back until the encoder is released, so that the state is reset whether or
    // not the file could be finished.
    try {
        path = _encoder->Finish();
    } catch (...) {
        failure = std::current_exception();
    }
    // Released before PauseRecording, so listeners of EncodingTerminated already find no recording
    // under way.
    _encoder.reset();
    const bool failed = failure != nullptr;
    if (failed) {
        Engine::Debug::LogException(failure);
        if (ReplayManager::IsActive()) ReplayManager::Singleton()->ShowTurnsThumbnails();
        GUI::Riruva::ShowError(failure, "Unable to properly save your replay");
    }
    PauseRecording();
    ResetForNewExport();
    // VideoSaved can follow only from a file that was finished without an error.
    if (!failed) OnRecordingCompleted(path);
}

void VideoRecorder::ResetForNewExport() {
    // A zero video stamp makes the next Audio pass start at the intro offset again.
    _videoRecordingClock = ReplayClock{};
    {
        std::lock_guard guard(_audioLock);
        _audioRecordingClock = AudioClock{};
    }
    _lastSubmittedTimestamp = -1;
    _recordedVideoFixedUpdates = 0;
    _recordedAudioFixedUpdates = 0;
}

void VideoRecorder::OnRecordingCompleted(const std::filesystem::path& path) {
    _renderTexture.reset();
    if (_cancelCurrentRecording) {
        // The error code overload keeps a failed deletion from throwing out of a cancel, which
        // also runs during destruction.
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
        _createdFiles.erase(path);
        _cancelCurrentRecording = false;
        Engine::Debug::Log("ReplayRecordingCancelled");
        return;
    }
    Engine::Debug::Log("ReplayRecordingCompleted");
    VideoSaved.Invoke(path.string());
}

void VideoRecorder::CancelRecording() {
    if (_encoder) {
        // The flag makes OnRecordingCompleted delete the finished file instead of announcing it.
        _cancelCurrentRecording = true;
        FinalizeRecording();
    }
    // Needed when no encoder was open: clearing the counts means a turn that was only watched no
    // longer counts as ready to record.
    _recordedVideoFixedUpdates = 0;
    _recordedAudioFixedUpdates = 0;
    _currentRecordingMode = RecordingMode::None;
    SetDrawingVideoFrames(false);
}

void VideoRecorder::ClearPendingReplays() {
    const auto folder = RecordingsFolder();
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) return;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        // Only regular files named as this app names its exports, in its own folder; never a link.
        if (!entry.is_regular_file(error) || entry.is_symlink(error) || !IsOurFileName(entry.path())) continue;
        // While an encoder is open, the files of this run are spared, the one being written among
        // them. With none open, finished exports of this run are deleted as well.
        if (_encoder && _createdFiles.contains(entry.path())) continue;
        std::filesystem::remove(entry.path(), error);
    }
}

// --- Sound capture

void VideoRecorder::EnableSoundCapture(bool enabled) {
    // Repeated calls with the same value change nothing, so callers may switch capture off without
    // knowing its state.
    if (enabled == _capturingSound) return;
    _capturingSound = enabled;
    if (enabled) {
        Engine::AudioEngine::SetOutputTap(
            [this](const float* samples, int frames, int channels) { ProcessIncomingAudio(samples, frames, channels); });
        if (ReplayManager::IsActive()) ReplayManager::Singleton()->PlayMusic(!IsCurrentlyRecordingAVideo());
    } else {
        Engine::AudioEngine::SetOutputTap({});
        // The booth's music is left untouched while the application shuts down.
        if (!ExecutionFlow::IsApplicationShuttingDown() && ReplayManager::IsActive()) ReplayManager::Singleton()->PauseMusic();
    }
}

void VideoRecorder::CollectThumbnails(bool wait) {
    // A thumbnail that could not be written is logged once its job is over.
    std::erase_if(_thumbnailJobs, [wait](std::future<void>& job) {
        // A zero timeout only polls, so the per-frame call from Update never blocks on a job still
        // being written.
        if (!wait && job.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
        try {
            // Rethrows whatever the job threw; either way the job then leaves the list.
            job.get();
        } catch (...) {
            Engine::Debug::LogException(std::current_exception());
        }
        return true;
    });
}

void VideoRecorder::WaitForThumbnails() { CollectThumbnails(true); }

void VideoRecorder::Update() {
    CollectThumbnails(false);
    // Without an output device nothing pulls the mixer: while sound is captured the recorder pulls it
    // at the pace of real time, so the capture hears what a device would have played.
    if (!_capturingSound || Engine::AudioEngine::isOpen()) return;
    // Uses unscaled time, so the capture time scale does not change how much sound is mixed. A
    // frame of 0.016 s at 48000 Hz asks for 768 frames.
    const int frames = static_cast<int>(std::lround(Engine::Time::unscaledDeltaTime() * _outputSampleRate));
    if (frames <= 0) return;
    _headlessMix.resize(static_cast<std::size_t>(frames) * Engine::AudioEngine::kChannels);
    Engine::AudioEngine::Mix(_headlessMix.data(), frames);
}

void VideoRecorder::ProcessIncomingAudio(const float* samples, int frames, int channels) {
    // Chunks are later divided by the fixed channel count, so a buffer of any other layout is
    // refused.
    if (_currentRecordingMode != RecordingMode::Audio || channels != Engine::AudioEngine::kChannels) return;
    const double now = Engine::AudioEngine::dspTime();
    std::lock_guard guard(_audioLock);
    // The stamp advances by mixer time, not by buffer length. If the mixer clock goes from 10.00
    // to 10.01 s, a chunk after one at 5.50 s lands at 5.51 s.
    if (_audioRecordingClock._lastDspTime.has_value())
        _audioRecordingClock.timestamp += static_cast<std::int64_t>((now - *_audioRecordingClock._lastDspTime) * 1e9);
    _audioRecordingClock._lastDspTime = now;
    // The samples are copied, and a second buffer with the same stamp replaces the first.
    _audioSamples[_audioRecordingClock.timestamp].assign(samples, samples + static_cast<std::size_t>(frames) * channels);
}

// --- Thumbnails

void VideoRecorder::TakeStartTurnScreenshot(std::int16_t turnNumber) {
    const auto folder = ReplayManager::TurnScreenshotsPath();
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // The size is fixed by the first screenshot. A 1920 x 1080 screen gives 450 * 1080 / 1920 =
    // 253.125, cut to 253.
    if (_thumbnailWidth == 0) {
        _thumbnailWidth = kThumbnailWidth;
        _thumbnailHeight = static_cast<int>(static_cast<double>(Engine::Screen::height()) / Engine::Screen::width() * kThumbnailWidth);
    }
    // One picture reused for every turn of the recorder's life.
    if (!_thumbnailTexture.alive())
        _thumbnailTexture = vx::MakeObject<Engine::RenderTexture>(_thumbnailWidth, std::max(1, _thumbnailHeight));
    Engine::RenderTexture* texture = _thumbnailTexture.get();
    texture->Clear(Engine::Color32{0, 0, 0, 0});
    for (const auto& camera : SceneCameras()) {
        // The live scene camera is borrowed, so its mask is put back right after drawing;
        // otherwise the UI would vanish from the game.
        const int mask = camera->cullingMask();
        camera->SetCullingMask(mask & ~(1 << kUiLayer));
        Engine::RenderCameraToTexture(*camera, *texture);
        camera->SetCullingMask(mask);
    }
    Utils::PngSaverJob job;
    job.TextureWidth = texture->width();
    job.TextureHeight = texture->height();
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(texture->data());
    // Four bytes per pixel are copied out, so the job does not depend on a texture that the next
    // turn draws over.
    job.ImageBytes.assign(bytes, bytes + static_cast<std::size_t>(job.TextureWidth) * job.TextureHeight * 4);
    job.SavePath = ReplayManager::GetTurnImagePath(turnNumber).string();
    // One capture at a time: the previous turn's picture is written before the next one is handed over.
    WaitForThumbnails();
    try {
        // A job that cannot be scheduled costs only the thumbnail: the error is logged and does
        // not reach the caller.
        _thumbnailJobs.push_back(job.Schedule());
    } catch (...) {
        Engine::Debug::LogException(std::current_exception());
    }
}

} // namespace Vexlings::Game::Battlefield
