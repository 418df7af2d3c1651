#pragma once
// The hold-to-record button of vocal messages between friends: pressing it records from the
// microphone for at most 5 s while a radial timer runs down; releasing it sends the recording to
// the other player, unless the finger was lifted on the cancel area (the recording is dropped) or
// the press was too short (a hint asks for a longer one). The button shows the recording's
// progress and errors. It exists only against an accepted friend, and shows only while both
// players allow vocal messages.

#include "utils/audio/AudioRecorder.h"

#include "base/types/ObjectRef.h"
#include "engine/core/Component.h"

#include <memory>

namespace Engine {
class Animation;
class Animator;
class Image;
class Tween;
} // namespace Engine

namespace Vexlings::Game::ApiProxy {
class ChatManager;
}

namespace Vexlings::Game::Battlefield::GUI {
class VexlingsButton;
template <class T>
class Callbacks;
} // namespace Vexlings::Game::Battlefield::GUI

namespace Vexlings::Game::Battlefield::GUI::Controls {

class VocalMessagesSender final : public Engine::ComponentBase<VocalMessagesSender> {
public:
    using Recording = Utils::AudioRecorder::VocalMessageRecording;
    static constexpr float kMaximumRecordingSeconds = static_cast<float>(Utils::AudioRecorder::MAX_RECORDING_LENGTH);
    static constexpr double kMinimumRecordingSeconds = 0.5;
    // Real seconds a paused received message is given to fall silent before the microphone opens.
    static constexpr float kPauseBeforeRecording = 0.1f;

    vx::ObjectRef<Engine::Image> _recordTimer;
    vx::ObjectRef<Engine::Image> _vocalIcon;
    vx::ObjectRef<Engine::Image> _vocalIconBackground;
    vx::ObjectRef<Engine::Image> _cancelCross;
    vx::ObjectRef<Engine::Animation> _cancelButton;
    vx::ObjectRef<Engine::Animator> _longerPressWarning;
    vx::ObjectRef<Engine::Animator> _recordingCancelled;
    vx::ObjectRef<VexlingsButton> _mainButton;

    bool IsCancelHovered() const noexcept { return _isCancelHovered; }
    // The finger entered (true) or left the cancel area.
    void SetIsCancelHovered(bool value);
    bool IsRecording() const noexcept { return _currentRecording != nullptr; }

    // Bound to pressing the button: after the checks (vocal messages allowed, microphone
    // permission) the recording starts, after a short pause when a received message was playing.
    void StartRecordingVocalMessage();
    // Bound to releasing the button, and called when the 5 s have run out.
    void StopRecordingVocalMessage();
    // Shown exactly while vocal messages can be exchanged.
    void RefreshAvailability();
    void HideRecordTimer();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void ReleaseReferences() override;

private:
    void BeginRecording(bool pausedMessage);
    void CompleteRecording(const Recording& recording);

    std::shared_ptr<Callbacks<Recording>> _currentRecording;
    bool _isCancelHovered = false;
    vx::ObjectRef<Engine::Tween> _timerTween;
    std::weak_ptr<ApiProxy::ChatManager*> _chat;
};

} // namespace Vexlings::Game::Battlefield::GUI::Controls
