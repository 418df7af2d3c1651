#pragma once
// The chat button of a match: pressing it opens a radial menu of the canned messages' emoticons,
// arranged on arcs around the button; sliding onto an emoticon previews it enlarged, and lifting
// the finger sends that message (anywhere else, nothing). The button shows the send's progress
// and errors. It exists only while the match has a chat, and shows only while there is someone to
// talk to.

#include "battle/interface/chat/ChatEmoticonSelector.h"
#include "models/match/IngameChatMessages.h"

#include "base/types/ObjectRef.h"
#include "engine/core/Component.h"
#include "engine/core/math/Vector2.h"
#include "engine/ui/events/EventInterfaces.h"

#include <memory>
#include <vector>

namespace Engine {
class Image;
}

namespace Vexlings::Game::ApiProxy {
class ChatManager;
}

namespace Vexlings::Game::Menu {
class AnimatedActivationControl;
}

namespace Vexlings::Game::Battlefield::GUI {
class VexlingsButton;
}

namespace Vexlings::Game::Battlefield::GUI::Controls {

class ChatMessagesSendingControl final : public Engine::ComponentBase<ChatMessagesSendingControl>,
                                         public Engine::IPointerDownHandler,
                                         public Engine::IPointerUpHandler {
public:
    // One arc of the menu, innermost first: its distance from the button's centre (interface
    // units), how many emoticons it holds at most and the angle between two of them (degrees).
    struct TierParameters {
        float DistanceFromCenter = 0.0f;
        int EmoticonsCount = 0;
        float AngleBetweenElements = 0.0f;
    };
    // Where one emoticon of the menu stands.
    struct Placement {
        IngameChatMessages Message = IngameChatMessages::None;
        // Degrees, counter-clockwise from the right; and the anchored position it gives.
        float Angle = 0.0f;
        Engine::Vector2 Position;
    };
    // The name of the container's child that the menu keeps when it is built again.
    static constexpr const char* kPreviewName = "SelectedEmoticonPreview";

    vx::ObjectRef<VexlingsButton> _mainButton;
    vx::ObjectRef<Menu::AnimatedActivationControl> _emoticonsContainer;
    vx::ObjectRef<Menu::AnimatedActivationControl> _selectedPreview;
    vx::ObjectRef<Engine::Image> _selectedPreviewImage;
    // The direction of the middle of every arc (90: straight up).
    float _angleCenter = 90.0f;
    std::vector<TierParameters> _tiers;

    // Each arc, in order, takes the next messages up to its count and centres them on `angleCenter`,
    // one step counter-clockwise from the first; messages beyond the last arc are left out.
    static std::vector<Placement> ArrangeOnTiers(const std::vector<IngameChatMessages>& messages,
                                                 const std::vector<TierParameters>& tiers, float angleCenter);

    void ShowEmoticons();
    void HideEmoticons();
    // Through the match's chat, with the main button following the send.
    void SendChatMessage(IngameChatMessages message);
    // The selection changed on that emoticon: the preview shows the emoticon selected, or hides.
    void SelectedEmoticonChanged(ChatEmoticonSelector* selector);
    // The emoticons of the menu, in the order built.
    const std::vector<vx::ObjectRef<ChatEmoticonSelector>>& Selectors() const noexcept { return _selectors; }

    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;
    void ReleaseReferences() override;
    void OnPointerDown(Engine::PointerEventData& eventData) override;
    void OnPointerUp(Engine::PointerEventData& eventData) override;

private:
    void InitializeSelectors();
    // Shown exactly while the chat has someone to talk to.
    void RefreshVisibility();

    std::vector<vx::ObjectRef<ChatEmoticonSelector>> _selectors;
    std::weak_ptr<ApiProxy::ChatManager*> _chat;
};

} // namespace Vexlings::Game::Battlefield::GUI::Controls
