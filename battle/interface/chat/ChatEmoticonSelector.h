#pragma once
// One emoticon of the chat button's radial menu: the finger entering it makes its message the one
// selected (one selection shared by every emoticon), leaving it while selected clears the selection;
// either way the chat button is told so that its enlarged preview follows.

#include "models/match/IngameChatMessages.h"

#include "base/types/ObjectRef.h"
#include "engine/core/Component.h"
#include "engine/ui/events/EventInterfaces.h"

namespace Engine {
class Image;
class Sprite;
} // namespace Engine

namespace Vexlings::Game::Battlefield::GUI::Controls {

class ChatMessagesSendingControl;

class ChatEmoticonSelector final : public Engine::ComponentBase<ChatEmoticonSelector>,
                                   public Engine::IPointerEnterHandler,
                                   public Engine::IPointerExitHandler {
public:
    vx::ObjectRef<Engine::Image> _image;

    // The emoticon under the finger; None when the finger is on none.
    static inline IngameChatMessages SelectedEmoticon = IngameChatMessages::None;
    static void ClearSelection() { SelectedEmoticon = IngameChatMessages::None; }

    // Shows the message's emoticon and reports to `sender`. The image is the object's own when
    // none was set.
    void Initialize(IngameChatMessages message, ChatMessagesSendingControl* sender);
    IngameChatMessages Message() const noexcept { return _message; }
    vx::ObjectRef<Engine::Sprite> EmoticonImage() const;

    void OnPointerEnter(Engine::PointerEventData& eventData) override;
    void OnPointerExit(Engine::PointerEventData& eventData) override;
    void ReleaseReferences() override;

private:
    IngameChatMessages _message = IngameChatMessages::None;
    vx::ObjectRef<ChatMessagesSendingControl> _sender;
};

} // namespace Vexlings::Game::Battlefield::GUI::Controls
