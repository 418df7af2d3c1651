#pragma once
// The microphone recorder of vocal messages: one recording at a time into a 5 s clip at 8000 Hz,
// with the game's effects and music muted while it runs. The handler of a recording hears when it
// starts and gets the recording when it is stopped.

#include "runtime/SingletonBehaviour.h"

#include "base/types/ObjectRef.h"

#include <memory>
#include <optional>

namespace Engine {
class AudioClip;
}

namespace Vexlings::Game::Battlefield::GUI {
template <class T>
class Callbacks;
}

namespace Vexlings::Game::Utils {

class AudioRecorder final : public SingletonBehaviour<AudioRecorder> {
public:
    static constexpr bool kDoNotDestroyOnLoad = true;
    static constexpr int MAX_RECORDING_LENGTH = 5;
    static constexpr int kRecordingFrequency = 8000;

    struct VocalMessageRecording {
        // Missing when the recording never started; such a result carries no audio.
        vx::ObjectRef<Engine::AudioClip> Recording;
        bool ShouldBeDiscarded = false;
        // Seconds from start to stop.
        double RecordingLength = 0.0;
    };
    using RecordingCallbacks = Battlefield::GUI::Callbacks<VocalMessageRecording>;

    // A recording clip exists.
    bool IsRecording() const;
    // A missing handler is ArgumentNullException "recordingCallbacks". The handler is stored and
    // started; then the default microphone records into a new 5 s clip (it stops by itself at the
    // end) and the audio player is muted. No microphone ("Cannot find any microphone") or a
    // recording under way fails the handler with "Cannot start recording"; the recording under way
    // keeps its own handler.
    void StartRecording(std::shared_ptr<RecordingCallbacks> recordingCallbacks);
    // Stops the microphone and completes the stored handler with the recording (clip, whether it
    // is to be discarded, its length); unmutes the player and resumes a vocal message paused for
    // it. Nothing when neither a clip nor a handler is stored.
    void StopRecording(bool discardRecording);

protected:
    void HandleOnDestroy() override;

private:
    vx::ObjectRef<Engine::AudioClip> _currentRecording;
    std::optional<int> frequency;
    std::shared_ptr<RecordingCallbacks> _currentRecordingCallbacks;
    double _registrationStartTime = 0.0;
};

} // namespace Vexlings::Game::Utils
