#pragma once
// Turns the turns watched in the replay booth into one MP4 video. A turn is played twice: once in an
// Audio pass while the player watches it (the mixed sound is captured with time stamps and its fixed
// steps are counted), and again after the booth has re-simulated the match up to it, in a Video pass
// that draws one picture per fixed step and spreads the pictures over the captured sound. The intro
// and the closure are Video passes whose sound comes from a jingle. It also writes the turn
// thumbnails. Files are written only into the app's own recordings folder.

#include "runtime/SingletonBehaviour.h"
#include "utils/graphics/RecordingOutput.h"

#include "base/types/Enum.h"
#include "base/types/Event.h"
#include "base/types/ObjectRef.h"

#include <cstdint>
#include <filesystem>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Engine {
class AudioClip;
class Camera;
class Mp4Encoder;
class RenderTexture;
} // namespace Engine

namespace Vexlings::Game::Battlefield {

class VideoRecorder final : public Utils::SingletonBehaviour<VideoRecorder>, public Utils::RecordingOutput {
public:
    static constexpr bool kDoNotDestroyOnLoad = true;
    static constexpr Utils::AllowedScenesAttribute kAllowedScenes{Utils::Scene::Battlefield};

    VX_ENUM_IN_CLASS(RecordingMode, std::uint8_t, (None, 0), (Video, 1), (Audio, 2));

    static constexpr int kMaxWidth = 1280;
    static constexpr int kMaxHeight = 720;
    static constexpr int kFrameRate = 30;
    static constexpr std::int64_t kVideoBitRate = 5909760;
    static constexpr int kThumbnailWidth = 450;
    static constexpr float kCaptureTimeScale = 1.5f;

    // Stamps of the pictures: a captured step lasts in the video what it lasts on screen.
    struct ReplayClock {
        std::int64_t timestamp = 0;
        double DeltaTimeIncrement = 0.0;
    };
    // Stamps of the captured sound, moved by the mixer's own clock.
    struct AudioClock {
        static constexpr std::int64_t IntroOffset = 5500000000;
        std::int64_t timestamp = IntroOffset;
        std::optional<double> _lastDspTime;
    };
    // A jingle handed to the encoder alongside the pictures of the intro or the closure.
    struct AudioClipOverlay {
        vx::ObjectRef<Engine::AudioClip> _audioClip;
        std::vector<float> _buffer = std::vector<float>(1024, 0.0f);
        int _currentOffset = 0;
        bool _isTerminated = false;
        std::int64_t _startingTime = 0;
        int Duration = 0;
        std::int64_t CurrentTimestamp(int outputSampleRate) const;
    };

    // --- Static queries
    // The recorder when one exists (never creates one).
    static VideoRecorder* Instance() noexcept { return IsCurrentlyInstanced() ? Singleton() : nullptr; }
    static RecordingMode CurrentRecordingMode();
    static bool IsCurrentlyRecordingAVideo();
    // A watched turn waits to be turned into video: no encoder open, no video step, some audio steps.
    static bool IsReadyToStartANewRecording();
    // The app's own folder of exported videos ("Recordings" under the persistent data folder).
    static std::filesystem::path RecordingsFolder();

    // --- Passes
    void StartRecording(RecordingMode mode);
    void PauseRecording();
    void FinalizeRecording();
    void CancelRecording();
    // Deletes the exports this app wrote and never cleaned: "recording_*.mp4" in its own folder only.
    void ClearPendingReplays();
    // Writes the turn's thumbnail (a PNG of what the scene cameras draw, without the UI layer) on a
    // worker.
    void TakeStartTurnScreenshot(std::int16_t turnNumber);

    int ThumbnailWidth() const { return _thumbnailWidth; }
    int ThumbnailHeight() const { return _thumbnailHeight; }
    int RecordedVideoFixedUpdates() const { return _recordedVideoFixedUpdates; }
    int RecordedAudioFixedUpdates() const { return _recordedAudioFixedUpdates; }
    bool IsRecordingCancelled() const { return _cancelCurrentRecording; }
    // A camera of `width` x `height` pixels fitted into 1280 x 720 keeping its ratio, each side then
    // rounded up and made even.
    static std::pair<int, int> FitVideoSize(float width, float height);

    // Waits until every thumbnail handed over is written (or has failed, which is logged).
    void WaitForThumbnails();

    // The mixer's output while an Audio pass runs (audio thread).
    void ProcessIncomingAudio(const float* samples, int frames, int channels);
    // The stamp actually used for `next`: strictly after the last one handed over.
    std::int64_t GetSafeTimestamp(std::int64_t next, RecordingMode clock);

    vx::Event<float> EncodingProgressChanged;
    vx::Event<VideoRecorder*> EncodingTerminated;
    vx::Event<std::string> VideoSaved;

    void FixedUpdate() override;
    void Update() override;

    VideoRecorder();
    ~VideoRecorder() override;

protected:
    void InitializeOnAwake() override;
    void HandleOnDestroy() override;
    // Leaving the battle scene drops an export under way with its file, and the recorder.
    void OnSceneChanged() override;

private:
    void ComputeVideoSize();
    std::vector<vx::ObjectRef<Engine::Camera>> SceneCameras() const;
    void CommitFrame();
    void HandCapturedChunks();
    void RecordOverlay(AudioClipOverlay& overlay);
    AudioClipOverlay* CurrentOverlay();
    void EnableSoundCapture(bool enabled);
    void OnRecordingCompleted(const std::filesystem::path& path);
    void ResetForNewExport();
    void CollectThumbnails(bool wait);

    std::unique_ptr<Engine::Mp4Encoder> _encoder;
    ReplayClock _videoRecordingClock;
    AudioClock _audioRecordingClock;
    int _thumbnailWidth = 0;
    int _thumbnailHeight = 0;
    int _recordedVideoFixedUpdates = 0;
    int _recordedAudioFixedUpdates = 0;
    int _recordedVideoFixedUpdatedAtBatchStart = 0;
    bool _hasTakenFirstFrame = false;
    // The sound of the last Audio pass by stamp, and the next chunk to hand over in a Video pass.
    std::mutex _audioLock;
    std::map<std::int64_t, std::vector<float>> _audioSamples;
    std::map<std::int64_t, std::vector<float>>::iterator _audioEnumerator;
    bool _audioEnumeratorValid = false;
    std::int64_t _lastSubmittedTimestamp = -1;
    std::vector<vx::ObjectRef<Engine::Camera>> _camerasToRender;
    vx::ObjectRef<Engine::RenderTexture> _renderTexture;
    vx::ObjectRef<Engine::RenderTexture> _thumbnailTexture;
    int _updateFrameRequiredToTakeNextFrame = 0;
    AudioClipOverlay _starringJingle;
    AudioClipOverlay _endingJingle;
    bool _cancelCurrentRecording = false;
    RecordingMode _currentRecordingMode = RecordingMode::None;
    bool _capturingSound = false;
    int _outputSampleRate = 48000;
    std::vector<float> _headlessMix;
    // The exports this run wrote; only these, and leftovers named as ours in our folder, are deleted.
    std::set<std::filesystem::path> _createdFiles;
    std::vector<std::future<void>> _thumbnailJobs;
};

} // namespace Vexlings::Game::Battlefield
