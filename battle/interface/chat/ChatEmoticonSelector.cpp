/*
 * Handles one emoticon of the radial menu, turning pointer enter and exit into changes of a
 * selection shared by the whole class, and telling the sender after each change. The sender reads
 * that shared value when the finger lifts.
 */
#include "battle/interface/chat/ChatEmoticonSelector.h"

#include "assets/ResourceManager.h"
#include "assets/looks/ChatResources.h"
#include "battle/interface/chat/ChatMessagesSendingControl.h"

#include "engine/core/ReferenceMap.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/ui/Image.h"

namespace Vexlings::Game::Battlefield::GUI::Controls {

void ChatEmoticonSelector::Initialize(IngameChatMessages message, ChatMessagesSendingControl* sender) {
    _message = message;
    _sender = vx::ObjectRef<ChatMessagesSendingControl>(sender);
    if (!_image.alive()) _image = gameObjectPtr()->GetComponent<Engine::Image>();
    // Message and sender are already stored, so an emoticon without an image can still be
    // selected.
    if (!_image.alive()) return;
    const auto& resources = AssetsDatabase::ResourceManager::Singleton()->ChatResources;
    if (!resources.alive()) return;
    if (const auto* sprite = ChatResources::Find(resources->Emoticons, message)) _image->SetSprite(*sprite);
}

vx::ObjectRef<Engine::Sprite> ChatEmoticonSelector::EmoticonImage() const {
    return _image.alive() ? _image->sprite() : vx::ObjectRef<Engine::Sprite>{};
}

void ChatEmoticonSelector::OnPointerEnter(Engine::PointerEventData& /*eventData*/) {
    SelectedEmoticon = _message;
    if (_sender.alive()) _sender->SelectedEmoticonChanged(this);
}

void ChatEmoticonSelector::OnPointerExit(Engine::PointerEventData& /*eventData*/) {
    // When the finger slides from A to B, B's enter may come before A's exit. The selection is
    // then B, and A's late exit must not clear it.
    if (SelectedEmoticon != _message) return;
    SelectedEmoticon = IngameChatMessages::None;
    if (_sender.alive()) _sender->SelectedEmoticonChanged(this);
}

void ChatEmoticonSelector::ReleaseReferences() {
    Engine::Component::ReleaseReferences();
    // The sender's object holds this one: the link back would keep both.
    _sender = {};
    _image = {};
}

} // namespace Vexlings::Game::Battlefield::GUI::Controls
