/*
 * Records one voice clip at a time and reports its outcome through the handler passed to
 * StartRecording. A live _currentRecording is what marks a recording as running, and the start,
 * stop and destroy paths all test it. A successful start mutes the audio player's effects and
 * music; StopRecording lifts the mute, resumes a vocal message and hands over the clip with its
 * length.
 */
#include "utils/audio/AudioRecorder.h"

#include "runtime/callbacks/Callbacks.h"
#include "runtime/callbacks/CallbacksExtensions.h"
#include "utils/audio/AudioPlayer.h"

#include "base/errors/Exception.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/Microphone.h"
#include "engine/core/Time.h"

namespace Vexlings::Game::Utils {

namespace {

// The default microphone.
const std::string kDefaultDevice;

void SetPlayerMuted(bool muted) {
    if (AudioPlayer* player = AudioPlayer::Singleton()) player->SetMuted(muted);
}

} // namespace

bool AudioRecorder::IsRecording() const { return _currentRecording.alive(); }

void AudioRecorder::StartRecording(std::shared_ptr<RecordingCallbacks> recordingCallbacks) {
    // A null handler throws to the caller before any state changes; the failures below go to the
    // handler instead.
    if (!recordingCallbacks) throw vx::ArgumentNullException("recordingCallbacks");
    // A start while a recording runs fails only its own handler: the running recording keeps its
    // handler, which its stop completes.
    if (_currentRecording.alive()) {
        CallbacksExtensions::Start(recordingCallbacks);
        CallbacksExtensions::Fail(recordingCallbacks, "Cannot start recording",
                                  std::make_exception_ptr(vx::InvalidOperationException(
                                      "Another recording is being performed: _currentRecording is not null")));
        return;
    }
    _currentRecordingCallbacks = recordingCallbacks;
    // Start is reported before the microphone is tried, so a failed attempt reaches the handler as
    // Start followed by Fail.
    CallbacksExtensions::Start(recordingCallbacks);
    try {
        if (!frequency) {
            if (Engine::Microphone::devices().empty()) throw vx::InvalidOperationException("Cannot find any microphone");
            frequency = kRecordingFrequency;
        }
        if (Engine::Microphone::IsRecording(kDefaultDevice))
            throw vx::InvalidOperationException("Another recording is being performed: Microphone.IsRecording is true");
        _registrationStartTime = Engine::Time::unscaledTimeAsDouble();
        _currentRecording = Engine::Microphone::Start(kDefaultDevice, false, MAX_RECORDING_LENGTH, *frequency);
        // Muting comes last, so a start that throws above leaves effects and music audible.
        SetPlayerMuted(true);
    } catch (...) {
        CallbacksExtensions::Fail(recordingCallbacks, "Cannot start recording", std::current_exception());
    }
}

void AudioRecorder::StopRecording(bool discardRecording) {
    try {
        // The clip stays readable: the microphone only stops writing into it.
        Engine::Microphone::End(kDefaultDevice);
        // With neither a clip nor a handler held, a repeated stop ends here and reports nothing.
        if (!_currentRecording.alive() && !_currentRecordingCallbacks) return;
        VocalMessageRecording recording;
        recording.Recording = _currentRecording;
        recording.ShouldBeDiscarded = discardRecording;
        // Measured on the unscaled clock, so the game's time scale does not distort it: started at
        // 12.0 and stopped at 15.5 gives 3.5 seconds.
        recording.RecordingLength = Engine::Time::unscaledTimeAsDouble() - _registrationStartTime;
        _currentRecording = {};
        SetPlayerMuted(false);
        if (AudioPlayer* player = AudioPlayer::Singleton()) player->ResumeVocalMessage();
        // Clip and handler are both cleared before the result is delivered, so a handler that
        // starts a new recording is not refused and its new state is not overwritten.
        auto callbacks = std::move(_currentRecordingCallbacks);
        _currentRecordingCallbacks.reset();
        if (callbacks) CallbacksExtensions::SucceedWithResult(callbacks, recording);
    } catch (...) {
        if (_currentRecordingCallbacks)
            CallbacksExtensions::Fail(_currentRecordingCallbacks, "Cannot complete current recording", std::current_exception());
    }
}

void AudioRecorder::HandleOnDestroy() {
    // A recording cut short by the recorder's end leaves the microphone free and the player audible.
    if (_currentRecording.alive()) {
        Engine::Microphone::End(kDefaultDevice);
        if (AudioPlayer::IsCurrentlyInstanced()) AudioPlayer::Singleton()->SetMuted(false);
    }
}

} // namespace Vexlings::Game::Utils
