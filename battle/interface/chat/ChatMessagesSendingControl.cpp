/*
 * Runs the chat button: pressing opens the radial menu, sliding over emoticons changes the shared
 * selection and its preview, and lifting closes the menu and sends what was selected. Start fills
 * the menu from the chat resources, with positions worked out by ArrangeOnTiers. The button's
 * visibility follows the chat's availability, and failures to send are reported through the main
 * button's handler.
 */
#include "battle/interface/chat/ChatMessagesSendingControl.h"

#include "assets/ResourceManager.h"
#include "assets/looks/ChatResources.h"
#include "battle/interface/chat/ChatEmoticonSelector.h"
#include "lobby/ChatManager.h"
#include "lobby/MatchSetup.h"
#include "models/player/Player.h"
#include "runtime/callbacks/Callbacks.h"
#include "runtime/callbacks/CallbacksExtensions.h"
#include "ui/toolkit/buttons/VexlingsButton.h"
#include "ui/toolkit/controls/AnimatedActivationControl.h"
#include "utils/graphics/ColorExtensions.h"

#include "base/errors/Exception.h"
#include "base/text/Format.h"
#include "engine/core/ReferenceMap.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace Vexlings::Game::Battlefield::GUI::Controls {

namespace {

using AssetsDatabase::ResourceManager;

// Null when the manager is gone or its handle has been emptied, so callers check one pointer.
ApiProxy::ChatManager* Live(const std::weak_ptr<ApiProxy::ChatManager*>& handle) {
    const auto owner = handle.lock();
    return owner ? *owner : nullptr;
}

} // namespace

// Fills the tiers in order, each taking the next messages up to its count, and stops when the
// messages run out. Messages left after the last tier get no placement.
std::vector<ChatMessagesSendingControl::Placement> ChatMessagesSendingControl::ArrangeOnTiers(
    const std::vector<IngameChatMessages>& messages, const std::vector<TierParameters>& tiers, float angleCenter) {
    std::vector<Placement> placements;
    std::size_t next = 0;
    for (const TierParameters& tier : tiers) {
        if (next >= messages.size()) break;
        // A negative count is raised to 0 before the cast, which would otherwise turn it into a
        // huge unsigned number.
        const std::size_t count = std::min(messages.size() - next, static_cast<std::size_t>(std::max(tier.EmoticonsCount, 0)));
        // Centres the emoticons actually present, not the tier's full count. Around 90 with a step
        // of 30, five start at 30, while three start at 60 and end at 120.
        const float first = angleCenter - static_cast<float>(count - 1) / 2.0f * tier.AngleBetweenElements;
        for (std::size_t i = 0; i < count; ++i) {
            const float angle = first + static_cast<float>(i) * tier.AngleBetweenElements;
            const float radians = angle * 3.14159265358979f / 180.0f;
            // The angle runs counter-clockwise from the right, so a tier's first message is its
            // rightmost when centred on 90. At distance 170, an angle of 30 gives about (147, 85)
            // and 90 gives (0, 170).
            placements.push_back({messages[next + i], angle,
                                  {tier.DistanceFromCenter * std::cos(radians), tier.DistanceFromCenter * std::sin(radians)}});
        }
        next += count;
    }
    return placements;
}

void ChatMessagesSendingControl::Awake() {
    ApiProxy::ChatManager* chat = ApiProxy::MatchSetup::Chat();
    if (chat == nullptr) {
        Engine::Destroy(gameObjectPtr());
        return;
    }
    _chat = chat->Handle();
    // Bound from waking until destruction rather than while enabled: the control switches its own
    // object off when chat is unavailable and must still hear that it has returned.
    chat->ChatAvailabilityChanged += VX_BIND(this, &ChatMessagesSendingControl::RefreshVisibility);
    RefreshVisibility();
}

void ChatMessagesSendingControl::RefreshVisibility() {
    ApiProxy::ChatManager* chat = Live(_chat);
    if (IsDestroyed() || !gameObjectPtr()) return;
    // Switching off also runs OnDisable, which closes an open menu and drops the selection.
    gameObjectPtr()->SetActive(chat != nullptr && chat->IsChatAvailable());
}

void ChatMessagesSendingControl::Start() {
    InitializeSelectors();
    if (!_emoticonsContainer.alive()) return;
    if (const auto opponent = ApiProxy::MatchSetup::RemoteOpponent())
        if (auto image = _emoticonsContainer->gameObjectPtr()->GetComponent<Engine::Image>(); image.alive()) {
            Engine::Color tint = Utils::ExtensionMethods::ToColor(opponent->MainColor);
            // Takes the opponent's colour but keeps the template's transparency.
            tint.a = image->color().a;
            image->SetColor(tint);
        }
    // Scaled to nothing and switched off, so the menu isn't seen before the first press.
    _emoticonsContainer->gameObjectPtr()->transform().SetLocalScale({0.0f, 0.0f, 0.0f});
    _emoticonsContainer->Hide();
    _emoticonsContainer->gameObjectPtr()->SetActive(false);
}

void ChatMessagesSendingControl::InitializeSelectors() {
    if (!_emoticonsContainer.alive()) return;
    Engine::SceneObject* container = _emoticonsContainer->gameObjectPtr();
    // Walks a copy of the child list, since destroying children may change the original. The
    // preview is spared because it is part of the menu's frame, not one of its emoticons.
    for (const auto& child : std::vector<vx::ObjectRef<Engine::SceneObject>>(container->children()))
        if (child.alive() && child->name() != kPreviewName) Engine::Destroy(child);
    _selectors.clear();
    const auto& resources = ResourceManager::Singleton()->ChatResources;
    if (!resources.alive() || !resources->ChatMessageSelectorPrefab.alive()) return;
    std::vector<IngameChatMessages> messages;
    // The order of the resource's entries decides which message gets which place.
    for (const auto& [message, sprite] : resources->Emoticons) messages.push_back(message);
    for (const Placement& placement : ArrangeOnTiers(messages, _tiers, _angleCenter)) {
        auto instance = Engine::Instantiate(*resources->ChatMessageSelectorPrefab, container);
        instance->SetName(vx::Format("Emoticon {0}", ToString(placement.Message)));
        if (auto rect = instance->GetComponent<Engine::RectTransform>(); rect.alive()) rect->SetAnchoredPosition(placement.Position);
        // The content's template carries the look; the behaviour comes with the menu.
        auto selector = instance->GetComponent<ChatEmoticonSelector>();
        if (!selector.alive()) selector = instance->AddComponent<ChatEmoticonSelector>();
        selector->Initialize(placement.Message, this);
        _selectors.push_back(selector);
    }
}

void ChatMessagesSendingControl::ShowEmoticons() {
    if (_emoticonsContainer.alive()) _emoticonsContainer->Show();
}

void ChatMessagesSendingControl::HideEmoticons() {
    if (_emoticonsContainer.alive()) _emoticonsContainer->Hide();
}

void ChatMessagesSendingControl::SendChatMessage(IngameChatMessages message) {
    auto handler = Utils::CallbacksExtensions::WrapNew(_mainButton.alive() ? _mainButton->AsHandler() : nullptr);
    ApiProxy::ChatManager* chat = Live(_chat);
    try {
        // Thrown inside the try so that a vanished chat takes the same path as a failed send.
        if (chat == nullptr) throw vx::InvalidOperationException("The match has no chat any more");
        chat->SendChatMessage(message, handler);
    } catch (...) {
        // The failure may come before the handler was started, so it is started here first and
        // then failed.
        Utils::CallbacksExtensions::Start(handler);
        Utils::CallbacksExtensions::Fail(handler, "Unable to send the chat message", std::current_exception());
    }
}

void ChatMessagesSendingControl::SelectedEmoticonChanged(ChatEmoticonSelector* selector) {
    // The selector isn't touched in this branch, which lets OnPointerUp pass null once it has
    // cleared the selection.
    if (ChatEmoticonSelector::SelectedEmoticon == IngameChatMessages::None) {
        if (_selectedPreview.alive()) _selectedPreview->Hide();
        if (_selectedPreviewImage.alive()) _selectedPreviewImage->SetSprite(ResourceManager::Singleton()->TransparentSprite);
        return;
    }
    if (_selectedPreviewImage.alive() && selector != nullptr) _selectedPreviewImage->SetSprite(selector->EmoticonImage());
    if (_selectedPreview.alive()) _selectedPreview->Show();
}

void ChatMessagesSendingControl::OnPointerDown(Engine::PointerEventData& /*eventData*/) {
    if (_mainButton.alive() && _mainButton->interactable()) ShowEmoticons();
}

void ChatMessagesSendingControl::OnPointerUp(Engine::PointerEventData& /*eventData*/) {
    HideEmoticons();
    // Copied before the shared selection is cleared, or there would be nothing left to send.
    // Lifting the finger off all emoticons leaves None and sends nothing.
    const IngameChatMessages selected = ChatEmoticonSelector::SelectedEmoticon;
    // The emoticons go with the menu; the next press starts with nothing chosen.
    ChatEmoticonSelector::ClearSelection();
    SelectedEmoticonChanged(nullptr);
    if (selected != IngameChatMessages::None) SendChatMessage(selected);
}

void ChatMessagesSendingControl::OnDisable() {
    HideEmoticons();
    if (_selectedPreview.alive()) _selectedPreview->Hide();
    // The selection is static and outlives this object's disabling; without the reset, an old
    // choice could be sent by a later press.
    ChatEmoticonSelector::ClearSelection();
}

void ChatMessagesSendingControl::OnDestroy() {
    if (ApiProxy::ChatManager* chat = Live(_chat))
        chat->ChatAvailabilityChanged -= VX_BIND(this, &ChatMessagesSendingControl::RefreshVisibility);
    _chat.reset();
}

void ChatMessagesSendingControl::ReleaseReferences() {
    Engine::Component::ReleaseReferences();
    _mainButton = {};
    _emoticonsContainer = {};
    _selectedPreview = {};
    _selectedPreviewImage = {};
    // Selectors refer back to this control, so dropping them here helps to undo the circle from
    // this side too.
    _selectors.clear();
}

} // namespace Vexlings::Game::Battlefield::GUI::Controls
