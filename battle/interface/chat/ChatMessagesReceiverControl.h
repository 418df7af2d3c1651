#pragma once
// The chat balloon of one player: it shows that player's canned messages one at a time, each as
// its sentence in the balloon, its emoticon and its sound, with the balloon's animation; messages
// that arrive meanwhile wait in arrival order and follow 0.15 s after each display ends. It exists
// only while the match has a chat.

#include "models/match/IngameChatMessages.h"

#include "base/types/Enum.h"
#include "base/types/ObjectRef.h"
#include "engine/animation/IAnimationEventReceiver.h"
#include "engine/core/Component.h"

#include <cstdint>
#include <deque>
#include <memory>

namespace Engine {
class Animation;
class Image;
class RichText;
} // namespace Engine

namespace Vexlings::Models {
class Player;
}

namespace Vexlings::Game::ApiProxy {
class ChatManager;
}

namespace Vexlings::Game::Battlefield::GUI::Controls {

VX_ENUM(ChatSender, std::uint8_t, (LeftPlayer, 0), (RightPlayer, 1), (LoggedInPlayer, 2), (RemoteOpponent, 3))

class ChatMessagesReceiverControl final : public Engine::ComponentBase<ChatMessagesReceiverControl>,
                                          public Engine::IAnimationEventReceiver {
public:
    static constexpr const char* kAnimationName = "ChatAnimation";
    // The clip's event that ends a display.
    static constexpr const char* kDisplayCompletedEvent = "DisplayCompleted";
    // Real seconds between the end of a display and the next message.
    static constexpr float kPauseBetweenMessages = 0.15f;

    vx::ObjectRef<Engine::RichText> _baloonText;
    vx::ObjectRef<Engine::Image> _emoticon;
    vx::ObjectRef<Engine::Animation> _animation;
    ChatSender Sender = ChatSender::LeftPlayer;

    const std::shared_ptr<Models::Player>& RelatedPlayer() const noexcept { return _relatedPlayer; }
    bool IsSenderRemote() const noexcept { return _isSenderRemote; }
    bool IsBeingShown() const noexcept { return _isBeingShown; }
    std::size_t PendingMessages() const noexcept { return _messagesToShow.size(); }

    // A message of the related player shows now, or waits while another one is on screen; any
    // other sender's is ignored.
    void ShowChatMessage(IngameChatMessages message, std::int32_t senderId);
    // The end of the balloon's animation: the next waiting message follows shortly.
    void DisplayCompleted();
    void ShowPendingMessages();

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;
    void ReleaseReferences() override;
    void OnAnimationEvent(const Engine::AnimationEvent& animationEvent) override;

private:
    void Display(IngameChatMessages message);
    void SetBalloonVisible(bool visible);

    std::shared_ptr<Models::Player> _relatedPlayer;
    bool _isSenderRemote = false;
    std::deque<IngameChatMessages> _messagesToShow;
    bool _isBeingShown = false;
    std::weak_ptr<ApiProxy::ChatManager*> _chat;
};

} // namespace Vexlings::Game::Battlefield::GUI::Controls
