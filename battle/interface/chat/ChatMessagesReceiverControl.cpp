/*
 * Plays one player's chat messages in turn. The chat manager's event leads to ShowChatMessage,
 * which displays the message or queues it while _isBeingShown is set. The clip's closing event
 * comes back through OnAnimationEvent and, after a pause, clears the flag and takes the next from
 * the queue. The subscription lasts from Start to OnDestroy, and the manager is held weakly
 * because it may go first.
 */
#include "battle/interface/chat/ChatMessagesReceiverControl.h"

#include "assets/ResourceManager.h"
#include "assets/looks/ChatResources.h"
#include "backend/AuthenticationManager.h"
#include "lobby/ChatManager.h"
#include "lobby/MatchSetup.h"
#include "models/player/PlayerFull.h"
#include "runtime/routines/Async.h"
#include "utils/audio/AudioPlayer.h"
#include "utils/extensions/PlayerExtensions.h"

#include "engine/animation/Animation.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"

namespace Vexlings::Game::Battlefield::GUI::Controls {

namespace {

// The handle expires with its owner, and the pointer inside may be null as well; both cases come
// out as null, so callers need a single test.
ApiProxy::ChatManager* Live(const std::weak_ptr<ApiProxy::ChatManager*>& handle) {
    const auto owner = handle.lock();
    return owner ? *owner : nullptr;
}

} // namespace

void ChatMessagesReceiverControl::Awake() {
    if (ApiProxy::ChatManager* chat = ApiProxy::MatchSetup::Chat()) {
        _chat = chat->Handle();
        return;
    }
    Engine::Destroy(gameObjectPtr());
}

void ChatMessagesReceiverControl::Start() {
    switch (Sender) {
    case ChatSender::LeftPlayer: _relatedPlayer = ApiProxy::MatchSetup::LeftPlayer(); break;
    case ChatSender::RightPlayer: _relatedPlayer = ApiProxy::MatchSetup::RightPlayer(); break;
    case ChatSender::LoggedInPlayer: _relatedPlayer = ApiProxy::AuthenticationManager::LoggedInPlayer(); break;
    case ChatSender::RemoteOpponent: _relatedPlayer = ApiProxy::MatchSetup::RemoteOpponent(); break;
    }
    _isSenderRemote = _relatedPlayer && !Utils::ExtensionMethods::IsLoggedInUser(_relatedPlayer.get());
    if (ApiProxy::ChatManager* chat = Live(_chat))
        chat->ChatMessageReceived += VX_BIND(this, &ChatMessagesReceiverControl::ShowChatMessage);
}

void ChatMessagesReceiverControl::OnEnable() {
    // A display cut short by disabling may never reach its closing event, so the flag is reset
    // here or the queue could stay blocked. Waiting messages are kept and resume below. On the
    // first enabling the player isn't known yet, and nothing is shown.
    _isBeingShown = false;
    if (_emoticon.alive()) {
        Engine::Color color = _emoticon->color();
        color.a = 0.0f;
        _emoticon->SetColor(color);
    }
    SetBalloonVisible(false);
    ShowPendingMessages();
}

void ChatMessagesReceiverControl::SetBalloonVisible(bool visible) {
    if (!_baloonText.alive()) return;
    // Switches the whole panel, not just the text, so no empty balloon is left standing.
    if (Engine::Transform* parent = _baloonText->gameObject()->transform().parent())
        parent->gameObject().SetActive(visible);
}

void ChatMessagesReceiverControl::ShowChatMessage(IngameChatMessages message, std::int32_t senderId) {
    if (IsDestroyed() || !gameObjectPtr() || !_relatedPlayer || senderId != _relatedPlayer->Id()) return;
    if (_isBeingShown) {
        _messagesToShow.push_back(message);
        return;
    }
    Display(message);
}

void ChatMessagesReceiverControl::Display(IngameChatMessages message) {
    _isBeingShown = true;
    const auto& resources = AssetsDatabase::ResourceManager::Singleton()->ChatResources;
    const std::string* sentence = resources.alive() ? ChatResources::Find(resources->Sentences, message) : nullptr;
    if (sentence && _baloonText.alive()) _baloonText->SetText(*sentence);
    // A message without a sentence hides the balloon but can still show its emoticon and play its
    // sound.
    SetBalloonVisible(sentence != nullptr);
    const auto* sprite = resources.alive() ? ChatResources::Find(resources->Emoticons, message) : nullptr;
    if (_emoticon.alive()) {
        _emoticon->SetEnabled(sprite != nullptr);
        if (sprite) _emoticon->SetSprite(*sprite);
    }
    if (const auto* clip = resources.alive() ? ChatResources::Find(resources->Sounds, message) : nullptr)
        Utils::AudioPlayer::Play(*clip, std::nullopt, 1.0f, 10, 1.0f, false, nullptr);
    if (_animation.alive()) {
        // Stopping first makes the clip start again from its beginning.
        _animation->Stop();
        _animation->Play(kAnimationName, Engine::PlayMode::StopSameLayer);
    }
}

void ChatMessagesReceiverControl::DisplayCompleted() {
    const vx::ObjectRef<ChatMessagesReceiverControl> self(this);
    using Utils::Coroutines::Async;
    // The flag stays set during the pause, so a message arriving within these 0.15 s joins the
    // queue instead of overtaking those that wait. The reference is tested because the control may
    // be destroyed meanwhile.
    Async::Call(kPauseBetweenMessages, Async::Action([self] {
                    if (!self.alive()) return;
                    self->_isBeingShown = false;
                    self->ShowPendingMessages();
                }),
                Async::AsyncTimeMode::UnscaledTime, Utils::ExecutionCycle::Update);
}

void ChatMessagesReceiverControl::ShowPendingMessages() {
    if (_messagesToShow.empty() || !_relatedPlayer) return;
    const IngameChatMessages message = _messagesToShow.front();
    // Removed before it is shown. Passing the player's own id gets it through the sender check,
    // and showing it sets the flag again, so the rest wait their turn.
    _messagesToShow.pop_front();
    ShowChatMessage(message, _relatedPlayer->Id());
}

void ChatMessagesReceiverControl::OnAnimationEvent(const Engine::AnimationEvent& animationEvent) {
    if (animationEvent.functionName == kDisplayCompletedEvent) DisplayCompleted();
}

void ChatMessagesReceiverControl::OnDestroy() {
    if (ApiProxy::ChatManager* chat = Live(_chat))
        chat->ChatMessageReceived -= VX_BIND(this, &ChatMessagesReceiverControl::ShowChatMessage);
    _chat.reset();
}

void ChatMessagesReceiverControl::ReleaseReferences() {
    Engine::Component::ReleaseReferences();
    _baloonText = {};
    _emoticon = {};
    _animation = {};
}

} // namespace Vexlings::Game::Battlefield::GUI::Controls
