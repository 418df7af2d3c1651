/*
 * Runs a modal overlay: an image that dims the background, with one content child that can fade
 * along with it. OnEnable makes the image transparent and leads into Show, which fades it in; Hide
 * asks the closing handlers, fades out, and deactivates or destroys the object after a delay.
 * _isOpen guards both directions, and the delayed step checks it again so that a Show in between
 * keeps the overlay. The image and the content are looked up when first needed, so no method
 * depends on Awake having found them.
 */
#include "ui/toolkit/modal/ModalOverlay.h"

#include "runtime/routines/Async.h"
#include "ui/toolkit/extensions/GuiExtensions.h"

#include "base/errors/Exception.h"
#include "engine/core/Debug.h"
#include "engine/core/FieldListCopy.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/events/PointerEventData.h"

#include <algorithm>

namespace Vexlings::Game::Battlefield::GUI {

using Utils::Coroutines::Async;

// Searches from the back, so of several equal handlers the one nearest the end is removed.
// std::next(found).base() is the forward iterator to the same element that the reverse iterator
// found.
void ModalOverlay::RemoveClosing(const ClosingHandler& handler) {
    auto found = std::find(_closing.rbegin(), _closing.rend(), handler);
    if (found != _closing.rend()) _closing.erase(std::next(found).base());
}

Engine::Image* ModalOverlay::OverlaidImage() {
    if (!_overlaidImage.alive()) {
        if (Engine::SceneObject* object = gameObjectPtr()) _overlaidImage = object->GetComponent<Engine::Image>();
    }
    return _overlaidImage.alive() ? _overlaidImage.get() : nullptr;
}

Engine::RectTransform* ModalOverlay::Content() {
    if (_contentGo.alive()) return _contentGo.get();
    Engine::SceneObject* object = gameObjectPtr();
    if (object == nullptr) return nullptr;
    std::vector<Engine::SceneObject*> children;
    for (const auto& child : object->children())
        if (!child->IsDestroyed()) children.push_back(child.get());
    // A wrong number of children is only logged: with several the first one is used, with none the
    // result is null.
    if (children.size() != 1)
        Engine::Debug::LogException(
            vx::InvalidOperationException("Modal overlay can properly handle its Content only if it has a single child"), this);
    if (!children.empty()) _contentGo = children.front()->GetComponent<Engine::RectTransform>();
    return _contentGo.alive() ? _contentGo.get() : nullptr;
}

void ModalOverlay::Awake() {
    OverlaidImage();
    if (AnimateContent()) {
        if (Engine::RectTransform* content = Content()) {
            Engine::SceneObject* contentObject = content->gameObjectPtr();
            _contentCanvasGroup = contentObject->GetComponent<Engine::CanvasGroup>();
            if (!_contentCanvasGroup.alive()) _contentCanvasGroup = contentObject->AddComponent<Engine::CanvasGroup>();
            // Starts the content invisible; the fade in Show brings it to 1.
            _contentCanvasGroup->SetAlpha(0.0f);
        }
    }
}

void ModalOverlay::EnsureDefaultAlpha() {
    // A negative value means the alpha has not been captured yet. A second capture would read the
    // 1 written below instead of the image's own alpha.
    if (_defaultAlpha >= 0.0f) return;
    Engine::Image* image = OverlaidImage();
    if (image == nullptr) return;
    image->SetRaycastTarget(false);
    Engine::Color color = image->color();
    _defaultAlpha = color.a;
    // An image set up with alpha 0.6 leaves 0.6 in _defaultAlpha and gets 1 in its own colour;
    // from then on FadeOverlay drives the dimming through the renderer colour.
    color.a = 1.0f;
    image->SetColor(color);
}

void ModalOverlay::FadeOverlay(float alpha) {
    Engine::Image* image = OverlaidImage();
    if (image == nullptr) return;
    vx::ObjectRef<Engine::Image> target(image);
    // Ends a fade under way, so that two tweens do not write the same alpha. The new one reads the
    // current alpha as its start, so hiding halfway through a fade-in continues from there without
    // a jump.
    Engine::Tweens::Kill(image);
    auto tween = Engine::Tweens::To<float>(
        [target] { return target.alive() ? target->rendererColor().a : 0.0f; },
        [target](float a) {
            if (!target.alive()) return;
            Engine::Color c = target->rendererColor();
            c.a = a;
            target->SetRendererColor(c);
        },
        alpha, FadeTime, target);
    tween->SetClock(Engine::TweenClock::Unscaled);
}

void ModalOverlay::Show(bool blockBackground) {
    if (_isOpen) return;
    EnsureDefaultAlpha();
    _closingEventCalled = false;
    _isOpen = true;
    _blockBackground = blockBackground;
    if (Engine::Image* image = OverlaidImage()) image->SetRaycastTarget(blockBackground);
    // A fade that cannot run leaves the overlay open without it.
    try {
        Engine::SceneObject* object = gameObjectPtr();
        // Activation can run OnEnable, which reads _blockBackground and calls Show again, so the
        // flags above must be set before this point.
        if (object && !(object->activeInHierarchy() && enabled())) object->SetActive(true);
        if (AnimateContent())
            if (Engine::RectTransform* content = Content()) content->gameObject()->SetActive(true);
        FadeOverlay(blockBackground ? std::max(_defaultAlpha, 0.0f) : 0.0f);
        if (AnimationUsed == AnimationType::Fade && _contentCanvasGroup.alive())
            GuiExtensions::ChangeAlphaOvertime(_contentCanvasGroup.get(), 1.0f, 0.95f * FadeTime);
    } catch (...) {
    }
}

void ModalOverlay::OnEnable() {
    EnsureDefaultAlpha();
    if (Engine::Image* image = OverlaidImage()) {
        Engine::Color c = image->rendererColor();
        c.a = 0.0f;
        image->SetRendererColor(c);
    }
    // A blocking overlay fades in; a non-blocking one counts as open at once and shows nothing.
    _isOpen = !_blockBackground;
    // When blocking, _isOpen is false here and Show runs in full; otherwise it is true and Show
    // returns at once.
    Show(_blockBackground);
}

void ModalOverlay::SetBlockBackground(bool value) {
    _blockBackground = value;
    if (!_isOpen) return;
    // Lets Show pass its guard and fade to the new target; the closing handlers are not asked.
    _isOpen = false;
    Show(value);
}

void ModalOverlay::Hide(bool forceClosing) {
    if ((!CloseWhenClickingOutside && !forceClosing) || !_isOpen) return;
    if (!_closing.empty() && !_closingEventCalled) {
        // Set while the handlers run, so a handler that calls Hide itself does not start them
        // again. The loop uses a copy of the list, so handlers may add or remove entries. A
        // refusal clears the flag, and the next attempt asks again.
        _closingEventCalled = true;
        bool allowed = true;
        // Like a multicast delegate with a result: every handler runs, the last one answers.
        for (const auto handlers = _closing; const auto& handler : handlers) allowed = handler();
        if (!allowed && !forceClosing) {
            _closingEventCalled = false;
            return;
        }
        // A handler may have closed (and destroyed) the overlay already.
        if (!_isOpen || IsDestroyed()) return;
    }
    _isOpen = false;
    FadeOverlay(0.0f);
    vx::ObjectRef<ModalOverlay> self(this);
    Async::Call(FadeTime + 0.01f, Async::Action([self] {
                    // The overlay may have been destroyed or shown again during the delay; in both
                    // cases it must not be deactivated.
                    if (!self.alive() || self->_isOpen) return;
                    Engine::SceneObject* object = self->gameObjectPtr();
                    if (object == nullptr) return;
                    object->SetActive(false);
                    if (self->AnimateContent())
                        if (Engine::RectTransform* content = self->Content()) content->gameObject()->SetActive(false);
                    if (self->DestroyOnClose) Engine::Destroy(vx::ObjectRef<Engine::SceneObject>(object));
                }),
                Async::AsyncTimeMode::UnscaledTime, Utils::ExecutionCycle::Update);
    // At 0.95 of FadeTime the content has faded out before the delayed step deactivates the object
    // at FadeTime + 0.01.
    if (AnimationUsed == AnimationType::Fade && _contentCanvasGroup.alive())
        GuiExtensions::ChangeAlphaOvertime(_contentCanvasGroup.get(), 0.0f, 0.95f * FadeTime);
}

void ModalOverlay::OnPointerClick(Engine::PointerEventData& eventData) {
    // Only the dim area itself closes, not the content lying on it.
    if (eventData.pointerEnter.get() == gameObjectPtr()) Hide(false);
}

void ModalOverlay::ReleaseReferences() {
    Engine::Component::ReleaseReferences();
    _closing.clear();
}

} // namespace Vexlings::Game::Battlefield::GUI

VX_COMPONENT_FIELDS(Vexlings::Game::Battlefield::GUI::ModalOverlay);
