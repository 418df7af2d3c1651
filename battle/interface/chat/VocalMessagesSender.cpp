/*
 * Carries one press of the record button through permission, an optional pause of the message
 * being played, recording, and sending or dropping. The callbacks object in _currentRecording
 * stands for that press: the delayed steps compare against it to learn whether their press is
 * still held. Stopping hands the cancel flag to the recorder, whose result comes back through the
 * success handler to CompleteRecording, where the clip is discarded, refused as too short or sent.
 * Separately, the chat's availability event shows and hides the whole object, from Start until
 * OnDestroy.
 */
#include "battle/interface/chat/VocalMessagesSender.h"

#include "backend/AuthenticationManager.h"
#include "lobby/ChatManager.h"
#include "lobby/MatchSetup.h"
#include "models/player/FriendshipStatus.h"
#include "models/player/PlayerFull.h"
#include "runtime/callbacks/Callbacks.h"
#include "runtime/callbacks/CallbacksExtensions.h"
#include "runtime/routines/Async.h"
#include "ui/toolkit/advisor/PermissionRequests.h"
#include "ui/toolkit/buttons/VexlingsButton.h"
#include "ui/toolkit/extensions/GuiExtensions.h"
#include "ui/toolkit/popups/PopupManager.h"
#include "utils/audio/AudioPlayer.h"
#include "utils/graphics/ColorExtensions.h"

#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/ValueTween.h"
#include "engine/ui/Image.h"

namespace Vexlings::Game::Battlefield::GUI::Controls {

namespace {

using Utils::Coroutines::Async;

// Null once the chat's handle has expired or holds no manager.
ApiProxy::ChatManager* Live(const std::weak_ptr<ApiProxy::ChatManager*>& handle) {
    const auto owner = handle.lock();
    return owner ? *owner : nullptr;
}

void PlayState(const vx::ObjectRef<Engine::Animator>& animator, const char* state) {
    if (animator.alive()) animator->Play(state);
}

} // namespace

void VocalMessagesSender::Awake() {
    // Vocal messages exist only between friends.
    ApiProxy::ChatManager* chat = ApiProxy::MatchSetup::Chat();
    const auto opponent = ApiProxy::MatchSetup::RemoteOpponent();
    if (chat == nullptr || !opponent || opponent->Friendship() != Models::FriendshipStatus::Accepted) {
        Engine::Destroy(gameObjectPtr());
        return;
    }
    // Only a weak handle is kept, so this control never prolongs the chat's life and must look it
    // up at each use.
    _chat = chat->Handle();
}

void VocalMessagesSender::Start() {
    if (_vocalIcon.alive())
        if (const auto player = ApiProxy::AuthenticationManager::LoggedInPlayer())
            GuiExtensions::SetColorShader(_vocalIcon.get(), ColorShader::Tint,
                                          Utils::ExtensionMethods::EnsureEnoughContrast(
                                              Utils::ExtensionMethods::ToColor(player->MainColor), Engine::Color::black(), 0.3f));
    // Sets the state as it is now; the event subscribed to below covers later changes.
    RefreshAvailability();
    if (ApiProxy::ChatManager* chat = Live(_chat))
        chat->VocalMessagesAvailabilityChanged += VX_BIND(this, &VocalMessagesSender::RefreshAvailability);
}

// Deactivating the object leaves the subscription in place, since only OnDestroy removes it. That
// is what lets a later change show the button again.
void VocalMessagesSender::RefreshAvailability() {
    if (IsDestroyed() || !gameObjectPtr()) return;
    ApiProxy::ChatManager* chat = Live(_chat);
    gameObjectPtr()->SetActive(chat != nullptr && chat->AreVocalMessagesEnabled());
}

void VocalMessagesSender::SetIsCancelHovered(bool value) {
    // Without this check a repeated value would start the zoom animation again.
    if (value == _isCancelHovered) return;
    _isCancelHovered = value;
    if (_cancelButton.alive()) _cancelButton->Play(value ? "ZoomIn" : "ZoomOut");
    if (_vocalIconBackground.alive()) _vocalIconBackground->SetColor(value ? Engine::Color::red() : Engine::Color::white());
    if (_cancelCross.alive()) _cancelCross->SetColor(value ? Engine::Color::white() : Engine::Color(1.0f, 1.0f, 1.0f, 0.1f));
}

void VocalMessagesSender::StartRecordingVocalMessage() {
    const auto player = ApiProxy::AuthenticationManager::LoggedInPlayer();
    if (!player || !player->AreVocalMessagesEnabled()) {
        Ostrel::PopupManager::Singleton()->ShowPopup("Open game options and raise Vocal Messages volume in order to use them!",
                                             "Vocal messages muted", Ostrel::MessageBoxIcon::None);
        return;
    }
    const vx::ObjectRef<VocalMessagesSender> self(this);
    // The answer can arrive after this control is gone, hence the checked reference. Recording
    // begins only if the permission was held already.
    Utils::ExtensionMethods::EnsurePermissionGranted(
        Utils::UserPermission::RECORD_AUDIO,
        "Whoops! You still need to enable microphone in Vexlings, otherwise we cannot record your vocal message. Let's do it now!",
        "Sorry, until you grant recording permission there's no way we can send your vocal messages",
        [self](Utils::UserPermissionOutcome outcome) {
            // After a permission just granted the player presses again.
            if (!self.alive() || outcome != Utils::UserPermissionOutcome::AlreadyGranted) return;
            const bool paused = Utils::AudioPlayer::Singleton()->PauseVocalMessage();
            self->BeginRecording(paused);
        });
}

void VocalMessagesSender::BeginRecording(bool pausedMessage) {
    PlayState(_longerPressWarning, "Hide");
    PlayState(_recordingCancelled, "Hide");
    const vx::ObjectRef<VocalMessagesSender> self(this);
    // With a main button the callbacks also feed its own handler, so it can follow the recording;
    // without one, plain callbacks serve.
    auto recording = _mainButton.alive() ? Utils::CallbacksExtensions::WrapNew<Recording>(_mainButton->AsHandler())
                                         : std::make_shared<Callbacks<Recording>>();
    recording->AddSuccessWithResultHandler([self](Recording result) {
        if (self.alive()) self->CompleteRecording(result);
    });
    recording->AddFailureHandler([self](std::string, std::exception_ptr) {
        if (self.alive()) self->HideRecordTimer();
    });
    // Set before the delayed start, so IsRecording is true from the press on and a release during
    // the pause has something to clear.
    _currentRecording = recording;
    // The delayed steps hold the recording weakly, so that they neither keep a finished one alive
    // nor mistake a later press for theirs.
    const std::weak_ptr<Callbacks<Recording>> started = recording;
    Async::Call(pausedMessage ? kPauseBeforeRecording : 0.0f, Async::Action([self, started, pausedMessage] {
                    if (!self.alive()) return;
                    const auto current = started.lock();
                    // For example, a press released after 0.05 s has already cleared
                    // _currentRecording when this runs at 0.1 s, so the microphone stays closed
                    // and the paused message goes on.
                    if (!current || self->_currentRecording != current) {
                        // Released before the microphone opened.
                        if (pausedMessage) Utils::AudioPlayer::Singleton()->ResumeVocalMessage();
                        return;
                    }
                    Utils::AudioRecorder::Singleton()->StartRecording(current);
                    if (self->_recordTimer.alive()) {
                        Engine::SceneObject* timer = self->_recordTimer->gameObject()->parentPtr();
                        if (timer != nullptr) timer->SetActive(true);
                        const vx::ObjectRef<Engine::Image> fill = self->_recordTimer;
                        fill->SetFillAmount(0.0f);
                        auto tween = Engine::Tweens::To<float>([fill] { return fill.alive() ? fill->fillAmount() : 0.0f; },
                                                               [fill](float value) {
                                                                   if (fill.alive()) fill->SetFillAmount(value);
                                                               },
                                                               0.0f, kMaximumRecordingSeconds, fill);
                        // The fill runs from 1 down to the tween's end value 0 at an even pace in
                        // real time: after 2 s of 5 s it stands at 0.6.
                        tween->From(1.0f);
                        tween->SetEase(Engine::Ease::Linear).SetClock(Engine::TweenClock::Unscaled);
                        self->_timerTween = tween;
                    }
                    // Enforces the maximum length for this press only. If it is released at 1 s
                    // and a second press starts recording at 2 s, the limit falling due at 5 s
                    // finds a different recording and leaves it alone.
                    Async::Call(kMaximumRecordingSeconds, Async::Action([self, started] {
                                    const auto same = started.lock();
                                    if (self.alive() && same && self->_currentRecording == same) self->StopRecordingVocalMessage();
                                }),
                                Async::AsyncTimeMode::UnscaledTime, Utils::ExecutionCycle::Update);
                }),
                Async::AsyncTimeMode::UnscaledTime, Utils::ExecutionCycle::Update);
}

void VocalMessagesSender::StopRecordingVocalMessage() {
    // Makes a second stop harmless: when the time limit has already ended the recording, the
    // finger's release finds nothing to do.
    if (!_currentRecording) return;
    // The recorder completes the recording's handler with the clip, its length and the discard flag.
    if (Utils::AudioRecorder::IsCurrentlyInstanced()) Utils::AudioRecorder::Singleton()->StopRecording(_isCancelHovered);
    if (_isCancelHovered) {
        PlayState(_recordingCancelled, "Show");
        HideRecordTimer();
    }
    _currentRecording = nullptr;
    // Reset last, because the recorder and the cancelled hint above both depend on the flag. The
    // next press then starts with the cancel area at rest.
    SetIsCancelHovered(false);
}

// Reached on completion, failure, cancelling and destruction, so it must bear being called twice.
// It kills the tween before hiding the fill's parent, which holds the whole timer.
void VocalMessagesSender::HideRecordTimer() {
    Engine::Tweens::Kill(_timerTween);
    _timerTween = {};
    if (!_recordTimer.alive()) return;
    if (Engine::SceneObject* timer = _recordTimer->gameObject()->parentPtr()) timer->SetActive(false);
}

void VocalMessagesSender::CompleteRecording(const Recording& recording) {
    HideRecordTimer();
    // Tested before the length, so a short press that was cancelled does not also ask for a longer
    // one.
    if (recording.ShouldBeDiscarded) return;
    // The bound itself passes: 0.3 s shows the hint, 0.5 s is sent.
    if (recording.RecordingLength < kMinimumRecordingSeconds) {
        PlayState(_longerPressWarning, "Show");
        return;
    }
    // Named by a new GUID, encoded for the length recorded, uploaded and then announced.
    ApiProxy::ChatManager::SendRecording(recording, nullptr);
}

void VocalMessagesSender::OnDestroy() {
    // A recording held while the battle closes is dropped, not sent.
    if (_currentRecording) {
        // Must be set before stopping, which passes the flag on to the recorder as the order to
        // discard.
        _isCancelHovered = true;
        StopRecordingVocalMessage();
    }
    HideRecordTimer();
    if (ApiProxy::ChatManager* chat = Live(_chat))
        chat->VocalMessagesAvailabilityChanged -= VX_BIND(this, &VocalMessagesSender::RefreshAvailability);
    _chat.reset();
}

void VocalMessagesSender::ReleaseReferences() {
    Engine::Component::ReleaseReferences();
    _recordTimer = {};
    _vocalIcon = {};
    _vocalIconBackground = {};
    _cancelCross = {};
    _cancelButton = {};
    _longerPressWarning = {};
    _recordingCancelled = {};
    _mainButton = {};
    // Any delayed step still waiting then no longer matches a current recording.
    _currentRecording = nullptr;
}

} // namespace Vexlings::Game::Battlefield::GUI::Controls
