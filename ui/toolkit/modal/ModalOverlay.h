#pragma once
// A full-screen dimming layer with exactly one content object as its child: it fades in, blocks
// clicks on what lies behind it when asked to, closes when the user clicks the dim area (unless a
// veto handler refuses), fades out and deactivates (or destroys) itself. The modal window, the top
// banner's panels and the purchase dialog stand on it; the menus' back button hides it.

#include "base/types/Delegate.h"
#include "base/types/Enum.h"
#include "base/types/ObjectRef.h"
#include "engine/core/Component.h"
#include "engine/ui/events/EventInterfaces.h"

#include <cstdint>
#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Vexlings::Game::Battlefield::GUI {

class ModalOverlay : public Engine::ComponentBase<ModalOverlay>, public Engine::IPointerClickHandler {
public:
    VX_ENUM_IN_CLASS(AnimationType, std::uint8_t, (None, 0), (Fade, 1));
    // Asked once per opening before the overlay closes; false refuses an unforced close.
    using ClosingHandler = vx::Delegate<bool()>;

    // A click on the dim area closes.
    bool CloseWhenClickingOutside = false;
    // The object is destroyed once closed.
    bool DestroyOnClose = false;
    float FadeTime = 0.25f;
    AnimationType AnimationUsed = AnimationType::None;

    template <class V>
    static void Fields(V& v) {
        v.Value("CloseWhenClickingOutside", &ModalOverlay::CloseWhenClickingOutside);
        v.Value("DestroyOnClose", &ModalOverlay::DestroyOnClose);
        v.Value("FadeTime", &ModalOverlay::FadeTime);
        v.Value("AnimationUsed", &ModalOverlay::AnimationUsed);
        // A copy of an overlay in use takes it as it stands, its closing handlers too.
        v.Kept("Closing", &ModalOverlay::_closing);
        v.Kept("ClosingEventCalled", &ModalOverlay::_closingEventCalled);
        v.Link("OverlaidImage", &ModalOverlay::_overlaidImage);
        v.Link("Content", &ModalOverlay::_contentGo);
        v.Link("ContentCanvasGroup", &ModalOverlay::_contentCanvasGroup);
        v.Kept("BlockBackground", &ModalOverlay::_blockBackground);
        v.Kept("DefaultAlpha", &ModalOverlay::_defaultAlpha);
        v.Kept("IsOpen", &ModalOverlay::_isOpen);
    }

    void AddClosing(ClosingHandler handler) { _closing.push_back(std::move(handler)); }
    void RemoveClosing(const ClosingHandler& handler);

    // Opens (nothing when open): the dim image fades to its template alpha when blocking, else to
    // nothing, and catches clicks only when blocking.
    void Show(bool blockBackground);
    // Closes (nothing when closed, or when neither closing on outside clicks nor forced), after
    // asking the veto once per opening; a refused unforced close stays open.
    void Hide(bool forceClosing);
    bool IsOpen() const noexcept { return _isOpen; }
    bool BlockBackground() const noexcept { return _blockBackground; }
    void SetBlockBackground(bool value);

    // The dim image: the one set on the template, else the overlay's own.
    Engine::Image* OverlaidImage();
    void SetOverlaidImage(vx::ObjectRef<Engine::Image> image) { _overlaidImage = std::move(image); }
    // The single child (the first one, with a logged error, when there is not exactly one).
    Engine::RectTransform* Content();
    bool AnimateContent() const noexcept { return AnimationUsed != AnimationType::None; }
    Engine::CanvasGroup* ContentCanvasGroup() const { return _contentCanvasGroup.get(); }

    void Awake() override;
    void OnEnable() override;
    void OnPointerClick(Engine::PointerEventData& eventData) override;
    // Once destroyed: lets go of the veto handlers (the window's holds the window).
    void ReleaseReferences() override;

private:
    // The dim image's alpha, read from the template at first use; its rendered alpha then drives
    // what shows.
    void EnsureDefaultAlpha();
    void FadeOverlay(float alpha);

    std::vector<ClosingHandler> _closing;
    bool _closingEventCalled = false;
    vx::ObjectRef<Engine::Image> _overlaidImage;
    vx::ObjectRef<Engine::RectTransform> _contentGo;
    vx::ObjectRef<Engine::CanvasGroup> _contentCanvasGroup;
    bool _blockBackground = true;
    float _defaultAlpha = -1.0f;
    bool _isOpen = false;
};

} // namespace Vexlings::Game::Battlefield::GUI
