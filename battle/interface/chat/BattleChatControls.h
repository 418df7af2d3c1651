#pragma once
// Where the chat stands on the battle canvas: the chat button with its radial menu of emoticons
// and the vocal-message button at the bottom right, and a chat balloon for each screen side at the
// top, the other player's vocal marks beside its balloon. Each control removes or hides itself when
// the match has no chat, or nobody to talk to.

#include "base/types/ObjectRef.h"

namespace Engine {
class SceneObject;
}

namespace Vexlings::Game::Battlefield::GUI::Controls {

class ChatMessagesReceiverControl;
class ChatMessagesSendingControl;
class VocalMessagesReceiver;
class VocalMessagesSender;

class BattleChatControls {
public:
    // The arcs of the battle's menu, innermost first.
    static constexpr float kInnerDistance = 170.0f, kOuterDistance = 290.0f;
    static constexpr int kInnerCount = 5, kOuterCount = 5;
    static constexpr float kInnerStep = 30.0f, kOuterStep = 24.0f;
    // How long one message stays in its balloon (real seconds, with the pop in and out).
    static constexpr float kBalloonSeconds = 2.8f;

    // Builds the controls under the canvas object; they wake (and may go) at once.
    static void Create(Engine::SceneObject* canvas);

    // The chat button's object under a canvas, the balloon of a side, the vocal controls.
    static vx::ObjectRef<ChatMessagesSendingControl> CreateSendingControl(Engine::SceneObject* parent);
    static vx::ObjectRef<ChatMessagesReceiverControl> CreateBalloon(Engine::SceneObject* parent, bool rightSide);
    static vx::ObjectRef<VocalMessagesSender> CreateVocalSender(Engine::SceneObject* parent);
    static vx::ObjectRef<VocalMessagesReceiver> CreateVocalReceiver(Engine::SceneObject* parent, bool rightSide);
};

} // namespace Vexlings::Game::Battlefield::GUI::Controls
