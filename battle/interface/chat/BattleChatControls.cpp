/*
 * Builds the battle's chat interface in code, as scene objects under a canvas. The factories
 * follow one pattern: place a root, switch it off, add its children and components, fill the
 * control's fields, then switch it on, so that the control wakes with its references in place.
 * Create runs them in order, since the vocal receiver hangs under a balloon that must already
 * exist. Small helpers supply the animation clips, buttons and hints. Several children are found
 * again by name or by place in the tree, so the hierarchy is part of the contract with the
 * controls.
 */
#include "battle/interface/chat/BattleChatControls.h"

#include "assets/PlaceholderArt.h"
#include "battle/interface/chat/ChatMessagesReceiverControl.h"
#include "battle/interface/chat/ChatMessagesSendingControl.h"
#include "battle/interface/chat/VocalMessagesReceiver.h"
#include "battle/interface/chat/VocalMessagesSender.h"
#include "lobby/MatchSetup.h"
#include "ui/toolkit/buttons/VexlingsButton.h"
#include "ui/toolkit/controls/AnimatedActivationControl.h"
#include "ui/toolkit/extensions/TemplateParts.h"

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/events/EventTrigger.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Vexlings::Game::Battlefield::GUI::Controls {

namespace {

namespace Art = AssetsDatabase::PlaceholderArt;
using Engine::AnimationCurve;
using Engine::Color32;
using Engine::SceneObject;
using Engine::Vector2;
using TemplateParts::Placed;

constexpr Color32 kButtonFill{250, 236, 200, 255};
constexpr Color32 kButtonOutline{90, 60, 30, 255};

// The event, when one is named, is stamped at the clip's full length, so it fires as the last
// frame is reached. A null name gives a clip that ends without telling anyone.
vx::ObjectRef<Engine::AnimationClip> Clip(const std::string& name, float length, const char* eventAtEnd = nullptr) {
    auto clip = vx::MakeObject<Engine::AnimationClip>(name);
    clip->SetLength(length);
    if (eventAtEnd) {
        Engine::AnimationEvent atEnd;
        atEnd.time = length;
        atEnd.functionName = eventAtEnd;
        clip->AddEvent(atEnd);
    }
    return clip;
}

// Drives x and y with one curve so that the element keeps its proportions. An empty path means the
// animated object itself; otherwise it is the name of a child, which has to match exactly.
void Scale(Engine::AnimationClip& clip, const std::string& path, const AnimationCurve& curve) {
    clip.SetCurve(path, "localScale.x", curve);
    clip.SetCurve(path, "localScale.y", curve);
}

// The show and hide clips of a popping element: it grows in, and shrinks away before going.
vx::ObjectRef<Menu::AnimatedActivationControl> Popping(Engine::RectTransform& rect) {
    // Neither clip plays by itself. Hide carries the DisableGameObject event at 0.1 s, the moment
    // its scale reaches 0, so the object isn't switched off while it can still be seen shrinking.
    // Show begins from 0, where Hide ended.
    auto animation = rect.gameObject()->AddComponent<Engine::Animation>();
    animation->SetPlayAutomatically(false);
    auto show = Clip("Show", 0.15f);
    Scale(*show, "", AnimationCurve::Linear(0.0f, 0.0f, 0.15f, 1.0f));
    auto hide = Clip("Hide", 0.1f, "DisableGameObject");
    Scale(*hide, "", AnimationCurve::Linear(0.0f, 1.0f, 0.1f, 0.0f));
    animation->AddClip(show);
    animation->AddClip(hide);
    auto control = rect.gameObject()->AddComponent<Menu::AnimatedActivationControl>();
    control->_animation = animation;
    return control;
}

vx::ObjectRef<Engine::RichText> Label(const std::string& name, SceneObject* parent, Vector2 size, Vector2 position, float fontSize,
                                      const std::string& text) {
    return TemplateParts::Label(name, parent, size, position, fontSize, text, Engine::Color::black());
}

// A round button of the battle with its caption.
vx::ObjectRef<VexlingsButton> RoundButton(Engine::RectTransform& rect, const std::string& caption) {
    // The image comes before the button because it becomes the button's target graphic. Callers
    // also fetch this same image from the object afterwards, as the vocal icon's background and as
    // the replay icon.
    auto image = rect.gameObject()->AddComponent<Engine::Image>();
    image->SetSprite(Art::RoundedPanel(kButtonFill, kButtonOutline, 30));
    image->SetType(Engine::Image::Type::Sliced);
    auto button = rect.gameObject()->AddComponent<VexlingsButton>();
    button->SetTargetGraphic(image);
    // The caption takes the size the rect has now, so the rect must be given its size before this
    // call.
    button->Label = Label("Label", rect.gameObjectPtr(), rect.sizeDelta(), {}, 34.0f, caption);
    return button;
}

// A hint that fades in, stays a moment and fades out on "Show", and goes at once on "Hide".
vx::ObjectRef<Engine::Animator> Hint(const std::string& name, SceneObject* parent, Vector2 position, const std::string& text) {
    auto label = Label(name, parent, {520.0f, 70.0f}, position, 32.0f, text);
    // Starts transparent, so the hint can't be seen before its animator has run for the first
    // time.
    label->gameObject()->AddComponent<Engine::CanvasGroup>()->SetAlpha(0.0f);
    auto controller = vx::MakeObject<Engine::AnimatorController>();
    auto hide = Clip("Hide", 0.1f);
    hide->SetCurve("", "CanvasGroup.alpha", AnimationCurve::Constant(0.0f, 0.1f, 0.0f));
    auto show = Clip("Show", 2.4f);
    // Alpha rises from 0 to 1 in 0.2 s, holds until 2.0 s and falls back by 2.4 s; at 2.2 s it is
    // 0.5.
    show->SetCurve("", "CanvasGroup.alpha", AnimationCurve::Polyline({{0.0f, 0.0f}, {0.2f, 1.0f}, {2.0f, 1.0f}, {2.4f, 0.0f}}));
    controller->AddState("Hide", hide);
    controller->AddState("Show", show);
    // Resting in Hide, which holds alpha at 0, keeps the hint unseen until something asks for
    // Show.
    controller->SetDefaultState("Hide");
    auto animator = label->gameObject()->AddComponent<Engine::Animator>();
    animator->SetController(controller);
    return animator;
}

// The trigger's entries, then their listeners: an interface event moved by the list growing would
// leave its listeners behind.
void OnPointer(Engine::EventTrigger& trigger,
               std::vector<std::pair<Engine::EventTrigger::EventTriggerType, std::function<void()>>> actions) {
    // Remembers where the new entries begin, so entries the trigger already had are left alone.
    // With one old entry and two actions, the listeners go to entries 1 and 2.
    const std::size_t first = trigger.triggers().size();
    for (const auto& [type, action] : actions) trigger.triggers().emplace_back().eventID = type;
    for (std::size_t i = 0; i < actions.size(); ++i)
        trigger.triggers()[first + i].callback.AddListener([action = std::move(actions[i].second)](Engine::BaseEventData&) { action(); });
}

} // namespace

// Both anchors sit in the bottom right corner, so the button keeps its size and its offset from
// that corner whatever the canvas measures. The menu is a child of the button and is hidden or
// moved along with it.
vx::ObjectRef<ChatMessagesSendingControl> BattleChatControls::CreateSendingControl(SceneObject* parent) {
    auto rect = Placed("ChatButton", parent, {130.0f, 130.0f}, {-230.0f, 150.0f});
    rect->SetAnchorMin({1.0f, 0.0f});
    rect->SetAnchorMax({1.0f, 0.0f});
    // Off while it is being put together: the control looks for the chat as it wakes and may
    // destroy this object or switch it off.
    rect->gameObject()->SetActive(false);
    auto button = RoundButton(*rect, "Chat");

    auto menu = Placed("Emoticons", rect->gameObjectPtr(), {760.0f, 760.0f}, {});
    auto disc = menu->gameObject()->AddComponent<Engine::Image>();
    // The ring is plain white so that a colour can tint it. The control's Start replaces the
    // colour by the opponent's but keeps the alpha of 0.45 set here.
    disc->SetSprite(Art::Ring(Color32(255, 255, 255, 255), 64, 32));
    disc->SetColor(Engine::Color(1.0f, 1.0f, 1.0f, 0.45f));
    // The disc is far larger than the button, 760 against 130, and would otherwise catch the
    // pointer over that whole area.
    disc->SetRaycastTarget(false);
    auto container = Popping(*menu);

    // The name matters: when the control clears the menu to fill it with emoticons, it spares the
    // child called kPreviewName. At 440 up, the preview lies beyond the outer arc's radius of 290,
    // clear of the emoticons.
    auto previewRect = Placed(ChatMessagesSendingControl::kPreviewName, menu->gameObjectPtr(), {170.0f, 170.0f}, {0.0f, 440.0f});
    auto previewImage = previewRect->gameObject()->AddComponent<Engine::Image>();
    previewImage->SetRaycastTarget(false);
    previewImage->SetPreserveAspect(true);
    auto preview = Popping(*previewRect);
    previewRect->gameObject()->SetActive(false);

    auto control = rect->gameObject()->AddComponent<ChatMessagesSendingControl>();
    control->_mainButton = button;
    control->_emoticonsContainer = container;
    control->_selectedPreview = preview;
    control->_selectedPreviewImage = previewImage;
    // Angles are in degrees counted from the right, so 90 centres both arcs straight above the
    // button. Five inner emoticons 30 apart span 30 to 150, and five outer ones 24 apart span 42
    // to 138.
    control->_angleCenter = 90.0f;
    // Inner arc first, since messages fill the arcs in this order. Together they hold ten;
    // messages beyond the tenth get no place.
    control->_tiers = {{kInnerDistance, kInnerCount, kInnerStep}, {kOuterDistance, kOuterCount, kOuterStep}};
    rect->gameObject()->SetActive(true);
    return control;
}

// The two sides mirror each other: the same top offset, with the horizontal offset pointing
// inwards from the player's own corner.
vx::ObjectRef<ChatMessagesReceiverControl> BattleChatControls::CreateBalloon(SceneObject* parent, bool rightSide) {
    auto rect = Placed(rightSide ? "ChatBalloon RightPlayer" : "ChatBalloon LeftPlayer", parent, {380.0f, 240.0f},
                       {rightSide ? -300.0f : 300.0f, -400.0f});
    const Vector2 corner{rightSide ? 1.0f : 0.0f, 1.0f};
    rect->SetAnchorMin(corner);
    rect->SetAnchorMax(corner);
    rect->gameObject()->SetActive(false);

    // This name and "Emoticon" below are the paths used by the clip's curves, spelling included.
    // Renaming a child without its curve would leave it without animation.
    auto balloon = Placed("Baloon", rect->gameObjectPtr(), {360.0f, 100.0f}, {0.0f, 60.0f});
    auto panel = balloon->gameObject()->AddComponent<Engine::Image>();
    panel->SetSprite(Art::RoundedPanel(Color32(255, 252, 240, 255), Color32(90, 70, 50, 255), 18));
    panel->SetType(Engine::Image::Type::Sliced);
    panel->SetRaycastTarget(false);
    // The text must be a direct child of the panel, because the receiver shows and hides the
    // balloon through the text's parent. The emoticon is the panel's sibling, so it can appear
    // without a sentence.
    auto text = Label("Text", balloon->gameObjectPtr(), {340.0f, 90.0f}, {}, 40.0f, "");
    auto emoticonRect = Placed("Emoticon", rect->gameObjectPtr(), {110.0f, 110.0f}, {0.0f, -60.0f});
    auto emoticon = emoticonRect->gameObject()->AddComponent<Engine::Image>();
    emoticon->SetRaycastTarget(false);
    emoticon->SetPreserveAspect(true);

    // Pops in, stays, pops out; its end lets the next message come.
    auto animation = rect->gameObject()->AddComponent<Engine::Animation>();
    animation->SetPlayAutomatically(false);
    const float end = kBalloonSeconds;
    auto clip = Clip(ChatMessagesReceiverControl::kAnimationName, end, ChatMessagesReceiverControl::kDisplayCompletedEvent);
    // With 2.8 s in all, the parts grow until 0.2 s, stand until 2.6 s and are gone at 2.8 s. The
    // receiver then waits 0.15 s, so queued messages begin about 2.95 s apart.
    const auto pop = AnimationCurve::Polyline({{0.0f, 0.0f}, {0.2f, 1.0f}, {end - 0.2f, 1.0f}, {end, 0.0f}});
    Scale(*clip, "Baloon", pop);
    Scale(*clip, "Emoticon", pop);
    // The receiver sets the emoticon's alpha to 0 whenever it is enabled; this curve is what
    // brings it back during a display.
    clip->SetCurve("Emoticon", "Image.color.a", pop);
    animation->AddClip(clip);

    auto receiver = rect->gameObject()->AddComponent<ChatMessagesReceiverControl>();
    receiver->_baloonText = text;
    receiver->_emoticon = emoticon;
    receiver->_animation = animation;
    // Has to be set before the object is switched on, because the receiver's Start picks its
    // player from it once.
    receiver->Sender = rightSide ? ChatSender::RightPlayer : ChatSender::LeftPlayer;
    rect->gameObject()->SetActive(true);
    return receiver;
}

// Sits 170 to the left of the chat button; as both are 130 wide, a gap of 40 remains between them.
vx::ObjectRef<VocalMessagesSender> BattleChatControls::CreateVocalSender(SceneObject* parent) {
    auto rect = Placed("VocalMessageButton", parent, {130.0f, 130.0f}, {-400.0f, 150.0f});
    rect->SetAnchorMin({1.0f, 0.0f});
    rect->SetAnchorMax({1.0f, 0.0f});
    rect->gameObject()->SetActive(false);
    auto button = RoundButton(*rect, "Voice");
    // This is the image RoundButton has just added to the same object.
    auto background = rect->gameObject()->GetComponent<Engine::Image>();

    // The timer's ring empties as the 5 s go.
    auto timer = Placed("RecordTimer", rect->gameObjectPtr(), {170.0f, 170.0f}, {});
    auto fillRect = Placed("Fill", timer->gameObjectPtr(), {170.0f, 170.0f}, {});
    auto fill = fillRect->gameObject()->AddComponent<Engine::Image>();
    fill->SetSprite(Art::Ring(Color32(220, 70, 60, 255), 64, 8));
    // A radial fill draws a share of the circle given by the fill amount, which lets the ring run
    // down without changing its sprite.
    fill->SetType(Engine::Image::Type::Filled);
    fill->SetFillMethod(Engine::Image::FillMethod::Radial360);
    fill->SetRaycastTarget(false);
    timer->gameObject()->SetActive(false);

    // Lifting the finger here drops the recording.
    auto cancelRect = Placed("Cancel", rect->gameObjectPtr(), {110.0f, 110.0f}, {0.0f, 190.0f});
    // Unlike the ring, the cross keeps receiving the pointer: the hover trigger added below
    // depends on it.
    auto cross = cancelRect->gameObject()->AddComponent<Engine::Image>();
    cross->SetSprite(Art::Ring(Color32(255, 255, 255, 255), 64, 10));
    cross->SetColor(Engine::Color(1.0f, 1.0f, 1.0f, 0.1f));
    auto zoom = cancelRect->gameObject()->AddComponent<Engine::Animation>();
    zoom->SetPlayAutomatically(false);
    auto zoomIn = Clip("ZoomIn", 0.1f);
    // Zooming in ends at 1.3, where zooming out begins, so one played after the other doesn't
    // jump.
    Scale(*zoomIn, "", AnimationCurve::Linear(0.0f, 1.0f, 0.1f, 1.3f));
    auto zoomOut = Clip("ZoomOut", 0.1f);
    Scale(*zoomOut, "", AnimationCurve::Linear(0.0f, 1.3f, 0.1f, 1.0f));
    zoom->AddClip(zoomIn);
    zoom->AddClip(zoomOut);

    auto sender = rect->gameObject()->AddComponent<VocalMessagesSender>();
    sender->_recordTimer = fill;
    sender->_vocalIconBackground = background;
    sender->_cancelCross = cross;
    sender->_cancelButton = zoom;
    // Both hints stand at the same spot, and each has its own animator, so showing one doesn't
    // hide the other.
    sender->_longerPressWarning = Hint("LongerPressWarning", rect->gameObjectPtr(), {-160.0f, 120.0f}, "Hold longer to record");
    sender->_recordingCancelled = Hint("RecordingCancelled", rect->gameObjectPtr(), {-160.0f, 120.0f}, "Recording cancelled");
    sender->_mainButton = button;

    // The listeners keep this reference and test it at each call, so a pointer event that comes
    // after the sender's destruction does nothing.
    const vx::ObjectRef<VocalMessagesSender> target = sender;
    auto press = rect->gameObject()->AddComponent<Engine::EventTrigger>();
    using Type = Engine::EventTrigger::EventTriggerType;
    OnPointer(*press, {{Type::PointerDown,
                        [target] {
                            if (target.alive()) target->StartRecordingVocalMessage();
                        }},
                       {Type::PointerUp, [target] {
                            if (target.alive()) target->StopRecordingVocalMessage();
                        }}});
    // The cross reports entering and leaving but neither starts nor stops a recording; those calls
    // come from the button's own trigger. The sender has to remember the hover state until the
    // release.
    auto hover = cancelRect->gameObject()->AddComponent<Engine::EventTrigger>();
    OnPointer(*hover, {{Type::PointerEnter,
                        [target] {
                            if (target.alive()) target->SetIsCancelHovered(true);
                        }},
                       {Type::PointerExit, [target] {
                            if (target.alive()) target->SetIsCancelHovered(false);
                        }}});
    rect->gameObject()->SetActive(true);
    return sender;
}

// Placed relative to its parent, the balloon's object. The offset points to the middle of the
// screen: leftwards for the right player, rightwards for the left one.
vx::ObjectRef<VocalMessagesReceiver> BattleChatControls::CreateVocalReceiver(SceneObject* parent, bool rightSide) {
    auto rect = Placed("VocalMessages", parent, {120.0f, 240.0f}, {rightSide ? -260.0f : 260.0f, 0.0f});
    rect->gameObject()->SetActive(false);
    auto wavesRect = Placed("Waves", rect->gameObjectPtr(), {90.0f, 90.0f}, {0.0f, 60.0f});
    auto waves = wavesRect->gameObject()->AddComponent<Engine::Image>();
    waves->SetSprite(Art::Ring(Color32(255, 255, 255, 255), 64, 6));
    waves->SetRaycastTarget(false);
    wavesRect->gameObject()->SetActive(false);
    auto replayRect = Placed("ReplayLast", rect->gameObjectPtr(), {100.0f, 100.0f}, {0.0f, -60.0f});
    auto replay = RoundButton(*replayRect, "Replay");
    // Added to the button's own rect, so its caption grows and shrinks with it. The button is then
    // switched off and doesn't show at first.
    auto toggle = Popping(*replayRect);
    replayRect->gameObject()->SetActive(false);

    auto receiver = rect->gameObject()->AddComponent<VocalMessagesReceiver>();
    receiver->_vocalWaves = waves;
    receiver->_replayIcon = replayRect->gameObject()->GetComponent<Engine::Image>();
    receiver->_replayLastButton = toggle;
    const vx::ObjectRef<VocalMessagesReceiver> target = receiver;
    replay->onClick().AddListener([target] {
        if (target.alive()) target->ReplayLastReceivedMessage();
    });
    rect->gameObject()->SetActive(true);
    return receiver;
}

void BattleChatControls::Create(SceneObject* canvas) {
    auto chat = Placed("Chat", canvas, {}, {});
    // Placed with no size and then stretched over the canvas, so that the children's corner
    // anchors are the corners of the canvas.
    TemplateParts::Stretch(*chat);
    const auto left = CreateBalloon(chat->gameObjectPtr(), false);
    const auto right = CreateBalloon(chat->gameObjectPtr(), true);
    CreateSendingControl(chat->gameObjectPtr());
    CreateVocalSender(chat->gameObjectPtr());
    // The other player's marks stand beside that player's balloon.
    const auto remote = ApiProxy::MatchSetup::RemoteOpponent();
    // Without a remote opponent this is false and the left balloon is chosen.
    const bool remoteOnRight = remote && remote == ApiProxy::MatchSetup::RightPlayer();
    const auto& balloon = remoteOnRight ? right : left;
    // The balloon may have destroyed itself while waking, when the match has no chat, and then
    // there is nothing to attach the vocal marks to.
    if (balloon.alive() && !balloon->IsDestroyed()) CreateVocalReceiver(balloon->gameObjectPtr(), remoteOnRight);
}

} // namespace Vexlings::Game::Battlefield::GUI::Controls
