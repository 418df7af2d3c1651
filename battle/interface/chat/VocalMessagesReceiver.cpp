/*
 * Follows the audio player's playback event to switch between a sound-wave mark and a replay
 * button, and tints both marks once the surrounding view has a player. Awake keeps a weak handle
 * to the match's chat, or destroys the object when there is no accepted friend to hear. The clip
 * itself stays with the chat manager, so showing and replaying ask for it afresh. A new id per
 * showing tells the newest forget timer from older ones, and two flags record which subscriptions
 * OnDestroy must take back.
 */
#include "battle/interface/chat/VocalMessagesReceiver.h"

#include "lobby/ChatManager.h"
#include "lobby/MatchSetup.h"
#include "models/player/FriendshipStatus.h"
#include "models/player/Player.h"
#include "runtime/ExecutionFlow.h"
#include "runtime/routines/Async.h"
#include "ui/toolkit/controls/AnimatedActivationControl.h"
#include "ui/toolkit/controls/EntityMappedControl.h"
#include "ui/toolkit/extensions/GuiExtensions.h"
#include "utils/audio/AudioPlayer.h"
#include "utils/extensions/PlayerExtensions.h"
#include "utils/graphics/ColorExtensions.h"

#include "engine/core/scene/SceneObject.h"
#include "engine/ui/Image.h"

namespace Vexlings::Game::Battlefield::GUI::Controls {

namespace {

using Utils::Coroutines::Async;

// The handle shares a pointer to the manager, not the manager itself. An expired handle and an
// empty pointer both come out as null, so callers need a single check.
ApiProxy::ChatManager* Live(const std::weak_ptr<ApiProxy::ChatManager*>& handle) {
    const auto owner = handle.lock();
    return owner ? *owner : nullptr;
}

} // namespace

void VocalMessagesReceiver::Awake() {
    ApiProxy::ChatManager* chat = ApiProxy::MatchSetup::Chat();
    const auto opponent = ApiProxy::MatchSetup::RemoteOpponent();
    if (chat == nullptr || !opponent || opponent->Friendship() != Models::FriendshipStatus::Accepted) {
        Engine::Destroy(gameObjectPtr());
        return;
    }
    _chat = chat->Handle();
}

void VocalMessagesReceiver::Start() {
    Utils::AudioPlayer::Singleton()->VocalMessagePlaybackChanged += VX_BIND(this, &VocalMessagesReceiver::HandlePlaybackChanged);
    _subscribedToPlayback = true;
    // A clip that arrived before this component subscribed would get no event here, so it is
    // offered at once.
    if (ApiProxy::ChatManager* chat = Live(_chat); chat && chat->LastReceivedVocalMessage().alive()) ShowReplayButton();
    _relatedPlayerControl = gameObjectPtr()->GetComponentInParent<EntityMappedControl<Models::Player>>(true);
    if (!_relatedPlayerControl.alive()) return;
    if (_relatedPlayerControl->RelatedEntity()) {
        SetPlayerColor();
        return;
    }
    // The view has no player yet, so the colouring waits for its next refresh.
    _relatedPlayerControl->Refreshed() += VX_BIND(this, &VocalMessagesReceiver::SetPlayerColor);
    _subscribedToView = true;
}

// Called directly from Start or once through the view's refresh: it unsubscribes first, then
// tints, and finally removes the object if the view still has no player or shows the logged-in
// one.
void VocalMessagesReceiver::SetPlayerColor() {
    if (_subscribedToView && _relatedPlayerControl.alive())
        _relatedPlayerControl->Refreshed() -= VX_BIND(this, &VocalMessagesReceiver::SetPlayerColor);
    _subscribedToView = false;
    const auto player = _relatedPlayerControl.alive() ? _relatedPlayerControl->RelatedEntity() : nullptr;
    if (player) {
        const Engine::Color color = Utils::ExtensionMethods::EnsureEnoughContrast(Utils::ExtensionMethods::ToColor(player->MainColor),
                                                                                  Engine::Color::black(), 0.3f);
        for (const auto& image : {_replayIcon, _vocalWaves})
            if (image.alive()) GuiExtensions::SetColorShader(image.get(), ColorShader::Tint, color);
    }
    // It belongs on the other player's view only.
    if (!player || Utils::ExtensionMethods::IsLoggedInUser(player.get())) Engine::Destroy(gameObjectPtr());
}

void VocalMessagesReceiver::HandlePlaybackChanged(bool playing) {
    if (IsDestroyed()) return;
    if (_vocalWaves.alive()) _vocalWaves->gameObject()->SetActive(playing);
    if (playing) HideReplayButton();
    else ShowReplayButton();
}

void VocalMessagesReceiver::HideReplayButton() {
    if (_replayLastButton.alive()) _replayLastButton->Hide();
}

void VocalMessagesReceiver::ShowReplayButton() {
    ApiProxy::ChatManager* chat = Live(_chat);
    if (chat == nullptr || !chat->LastReceivedVocalMessage().alive()) {
        HideReplayButton();
        return;
    }
    if (_replayLastButton.alive()) _replayLastButton->Show();
    // Each showing starts its own timer, and only the newest id counts. Shown at 0 s and again at
    // 6 s, the timer ending at 10 s finds another id and does nothing; the one ending at 16 s
    // forgets the clip and hides the button.
    const vx::Guid playback = vx::Guid::NewGuid();
    _lastPlaybackId = playback;
    // The timer can outlast the component, so it holds a reference it can check instead of a bare
    // pointer.
    const vx::ObjectRef<VocalMessagesReceiver> self(this);
    Async::Call(kReplaySeconds, Async::Action([self, playback] {
                    if (!self.alive() || !self->gameObjectPtr()->activeInHierarchy() || self->_lastPlaybackId != playback) return;
                    if (ApiProxy::ChatManager* current = Live(self->_chat)) current->ForgetLastReceivedVocalMessage();
                    self->HideReplayButton();
                }),
                Async::AsyncTimeMode::UnscaledTime, Utils::ExecutionCycle::Update);
}

void VocalMessagesReceiver::ReplayLastReceivedMessage() {
    ApiProxy::ChatManager* chat = Live(_chat);
    if (chat != nullptr && chat->LastReceivedVocalMessage().alive())
        Utils::AudioPlayer::Singleton()->PlayVocalMessage(chat->LastReceivedVocalMessage());
    HideReplayButton();
}

void VocalMessagesReceiver::OnDestroy() {
    // The audio player is asked for only while it exists and the application is still running, so
    // teardown does not depend on it.
    if (_subscribedToPlayback && !Utils::ExecutionFlow::IsApplicationShuttingDown() && Utils::AudioPlayer::IsCurrentlyInstanced())
        Utils::AudioPlayer::Singleton()->VocalMessagePlaybackChanged -= VX_BIND(this, &VocalMessagesReceiver::HandlePlaybackChanged);
    _subscribedToPlayback = false;
    if (_subscribedToView && _relatedPlayerControl.alive())
        _relatedPlayerControl->Refreshed() -= VX_BIND(this, &VocalMessagesReceiver::SetPlayerColor);
    _subscribedToView = false;
}

void VocalMessagesReceiver::ReleaseReferences() {
    Engine::Component::ReleaseReferences();
    _vocalWaves = {};
    _replayIcon = {};
    _replayLastButton = {};
    _relatedPlayerControl = {};
}

} // namespace Vexlings::Game::Battlefield::GUI::Controls
