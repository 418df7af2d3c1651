/*
 * Runs the one popup window from opening to destruction. The static entry points refuse a new
 * content while a window is open, fetch or create the instance, and pass to Show, which sizes the
 * window around the content, sets the decorations, opens the overlay and starts the grow
 * animation. Closing has two ways in, Close and a click on the overlay; both meet in the closing
 * handler added in InitializeOnAwake, where _isClosing tells them apart. Close ends by destroying
 * the window, and OnDisable then reports success to the callbacks that Show stored.
 */
#include "ui/toolkit/modal/ModalPopup.h"

#include "assets/ResourceManager.h"
#include "ui/toolkit/advisor/HelpButton.h"
#include "ui/toolkit/advisor/HintCollection.h"
#include "utils/audio/AudioPlayer.h"
#include "runtime/callbacks/Callbacks.h"
#include "runtime/callbacks/CallbacksExtensions.h"
#include "ui/toolkit/extensions/GuiExtensions.h"
#include "ui/toolkit/modal/ModalOverlay.h"
#include "ui/toolkit/modal/ModalPopupTemplate.h"

#include "base/errors/Exception.h"
#include "base/text/Format.h"
#include "engine/core/Debug.h"
#include "engine/core/FieldListCopy.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/layout/LayoutElement.h"
#include "engine/ui/layout/LayoutRebuilder.h"

#include <algorithm>

namespace Vexlings::Game::Battlefield::GUI {

namespace {

using AssetsDatabase::ResourceManager;

// Yields "null" for a missing content or object, so the log messages can name any content without
// a check of their own.
std::string NameOf(const Engine::RectTransform* content) {
    const Engine::SceneObject* object = content ? content->gameObjectPtr() : nullptr;
    return object ? object->name() : std::string("null");
}

// A dead clip plays nothing, but Show and Close replace a dead clip with their default before
// calling this. NoSound is therefore the way for a caller to ask for silence.
void PlaySound(const vx::ObjectRef<Engine::AudioClip>& clip) {
    if (!clip.alive()) return;
    const auto& none = ResourceManager::Singleton()->NoSound;
    if (none.alive() && none.get() == clip.get()) return;
    Utils::AudioPlayer::Play(clip, std::nullopt, 1.0f, 2);
}

} // namespace

// The template has to be registered before the base class is asked, since that call may create the
// instance from it. With an instance in place the registration is skipped.
ModalPopup* ModalPopup::Singleton() {
    if (!IsCurrentlyInstanced()) ModalPopupTemplate::EnsureRegistered();
    return SingletonBehaviour<ModalPopup>::Singleton();
}

// Tests for an instance first and then uses the base Singleton, so asking never creates a window.
bool ModalPopup::IsVisible() {
    if (!IsCurrentlyInstanced()) return false;
    const ModalPopup* window = SingletonBehaviour<ModalPopup>::Singleton();
    return window->ModalOverlay.alive() && window->ModalOverlay->IsOpen();
}

bool ModalPopup::CheckIfAlreadyOpened(const std::string& newContent) {
    if (!IsVisible()) return false;
    Engine::Debug::LogError(vx::Format("A new modal popup wanted to show up ({0}), but another one was in place ({1})",
                                       newContent, NameOf(SingletonBehaviour<ModalPopup>::Singleton()->CurrentContent())));
    return true;
}

// The check runs before Singleton(), so a refused call leaves the open window and its options
// untouched.
void ModalPopup::ShowPopup(Engine::RectTransform* content, const Options& options) {
    if (CheckIfAlreadyOpened(NameOf(content))) return;
    Singleton()->Show(content, options);
}

vx::ObjectRef<Engine::SceneObject> ModalPopup::ShowPopup(std::string_view templateName, const Options& options) {
    // Refusing before the template is instantiated keeps a refused call from leaving a copy that
    // no window hosts.
    if (CheckIfAlreadyOpened(std::string(templateName))) return {};
    ModalPopup* window = Singleton();
    auto instance = ResourceManager::GetGuiElement(templateName, nullptr, false);
    window->Show(instance->GetComponent<Engine::RectTransform>().get(), options);
    return instance;
}

void ModalPopup::HidePopup() { Singleton()->Close(); }

Engine::RectTransform* ModalPopup::CurrentContent() const {
    return currentContent.alive() ? currentContent.get() : nullptr;
}

void ModalPopup::InitializeOnAwake() {
    // The overlay's handler holds this reference while the window links to the overlay, so the
    // listeners test alive() before they use it: the reference can outlast the window object.
    vx::ObjectRef<ModalPopup> self(this);
    if (CloseButton.alive())
        if (auto button = CloseButton->GetComponent<Engine::Button>(); button.alive())
            button->onClick().AddListener([self] {
                if (self.alive()) self->Close();
            });
    if (!ModalOverlay.alive()) return;
    // Every close asks the overlay-click handler; a refusal or PreventClosing keeps the window, and
    // otherwise the window closes itself.
    ModalOverlay->AddClosing(GUI::ModalOverlay::ClosingHandler([self] {
        if (!self.alive()) return true;
        // Asked ahead of the _isClosing test, so the handler also hears of a close that it cannot
        // stop: during Close its false is returned here, but Hide(true) goes on regardless.
        if (self->OverlayClickHandlerFunction && !self->OverlayClickHandlerFunction()) return false;
        // A Close in progress asked: it closes the window itself, once.
        if (self->_isClosing) return true;
        // Holds back only closes that start at the overlay. The close button and HidePopup go
        // through Close, which sets _isClosing first and so returns above.
        if (self->PreventClosing) return false;
        // Close calls Hide on the overlay that is still waiting for this answer. Should that ask
        // again, _isClosing is already set and no second close starts.
        self->Close();
        return true;
    }));
}

// Every opening starts closable, with the handler of its own options. Both early returns leave
// before the overlay opens, the sound plays and the callbacks are stored.
void ModalPopup::Show(Engine::RectTransform* content, const Options& options) {
    PreventClosing = false;
    OverlayClickHandlerFunction = options.HandleOverlayClick;
    if (content && PopupWindowContentPlaceholder.alive()) {
        GuiExtensions::RemoveAllChildren(PopupWindowContentPlaceholder->gameObjectPtr());
        currentContent = vx::ObjectRef<Engine::RectTransform>(content);
        content->gameObject()->SetActive(true);
        // The size read next is valid only after a layout pass, and the content is activated
        // before it for that reason.
        Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*content);
        Engine::Vector2 size = content->rect().size();
        // Only a content with both sides zero takes the fallback; one of 0 by 300 is used as it
        // is.
        if (size.x == 0.0f && size.y == 0.0f) {
            auto layout = content->gameObject()->GetComponent<Engine::LayoutElement>();
            if (!layout.alive()) {
                Engine::Debug::LogException(
                    vx::InvalidOperationException(vx::Format(
                        "Unable to properly display a Popup using provided content ({0}), since its size is zero and it "
                        "doesn't have any LayoutElements associated with.",
                        NameOf(content))),
                    this);
                return;
            }
            Engine::Debug::LogWarning(vx::Format(
                "Beware: this Popup content ({0}) has its size set to zero; using LayoutElement values instead.",
                NameOf(content)));
            // The larger value wins on each axis: a minimum width of 300 with a preferred width of
            // 200 gives 300.
            size = {std::max(layout->minWidth(), layout->preferredWidth()),
                    std::max(layout->minHeight(), layout->preferredHeight())};
            content->SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Horizontal, size.x);
            content->SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Vertical, size.y);
            GuiExtensions::SetAnchorsToCorners(content);
        }
        // The window is the content plus the insets of the placeholder and of its parent.
        Engine::Vector2 windowSize = size - PopupWindowContentPlaceholder->sizeDelta();
        // A stretched rect has a negative sizeDelta, so subtracting it enlarges the window. With a
        // content 800 wide, a placeholder at -48 and a parent at -16, the width is 800 + 48 + 16 =
        // 864. Only the direct parent is counted, not further levels.
        if (Engine::SceneObject* parent = PopupWindowContentPlaceholder->gameObjectPtr()->parentPtr())
            if (auto parentRect = parent->GetComponent<Engine::RectTransform>(); parentRect.alive())
                windowSize = windowSize - parentRect->sizeDelta();
        if (PopupWindow.alive()) PopupWindow->SetSizeDelta(windowSize);
        content->gameObjectPtr()->SetParent(PopupWindowContentPlaceholder->gameObjectPtr(), false);
        content->SetAnchoredPosition(Engine::Vector2::zero());
        // The anchored position covers x and y only; this also clears a z offset that the content
        // brought along.
        content->transform().SetLocalPosition(Engine::Vector3::zero());
    } else if (!currentContent.alive()) {
        // Reached when there is nothing to show. A null content while an earlier one is still
        // alive skips both branches, and the window opens around the one it has.
        Engine::Debug::LogWarning("A modal popup has been enabled but there's no content associated with", this);
        if (ModalOverlay.alive()) ModalOverlay->gameObject()->SetActive(false);
        return;
    }

    if (PanelBackground.alive()) {
        PanelBackground->SetEnabled(options.ShowBackground);
        // The mask clips the content to the background's shape, so it is switched together with
        // that image.
        if (auto mask = PanelBackground->gameObject()->GetComponent<Engine::Mask>(); mask.alive())
            mask->SetEnabled(options.ShowBackground);
    }
    if (PanelFrame.alive()) {
        PanelFrame->gameObject()->SetActive(options.ShowBackground);
        if (options.ShowBackground && !frameSprites.empty()) {
            const auto index = static_cast<std::size_t>(options.FrameAspect);
            // The frame aspect is the index into the sprites; Frame2 (1) with a single sprite in
            // the list falls back to the first.
            PanelFrame->SetSprite(index < frameSprites.size() ? frameSprites[index] : frameSprites.front());
        }
    }
    SetTitle(options.Title);
    if (CloseButton.alive()) CloseButton->SetActive(options.FrameButtonShown == FrameButton::Close);
    if (HelpButton.alive()) {
        const bool help = options.FrameButtonShown == FrameButton::Help;
        HelpButton->gameObject()->SetActive(help);
        // Searched after the content was placed in the window, so a hint collection inside the
        // content can be found too.
        if (help && PopupWindow.alive())
            HelpButton->Hints = PopupWindow->gameObject()->GetComponentInChildren<HintCollection>(true);
    }
    if (ModalOverlay.alive()) {
        ModalOverlay->CloseWhenClickingOutside = options.CloseWhenClickingOutside;
        ModalOverlay->SetBlockBackground(options.BlockBackground);
        ModalOverlay->Show(options.BlockBackground);
    }

    if (PopupWindow.alive()) {
        PopupWindow->SetAnchoredPosition(Engine::Vector2::zero());
        if (Engine::RectTransform* shown = CurrentContent()) {
            // The first pass measured the content before it was placed; this one lays it out under
            // its new parent.
            Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*shown);
            // A help hint is as wide as the hint it holds.
            if (shown->gameObjectPtr()->name() == "HelpHint")
                for (const auto& child : shown->gameObjectPtr()->children())
                    if (auto childRect = child->GetComponent<Engine::RectTransform>(); childRect.alive()) {
                        // Only the first child that has a rect sets the width.
                        shown->SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Horizontal, childRect->rect().width);
                        break;
                    }
            GuiExtensions::SetAnchorsToCorners(shown);
        }
        GuiExtensions::SetAnchorsToCorners(PopupWindow.get());
        // The window grows from nothing at the given offset.
        PopupWindow->SetAnchoredPosition(options.Offset);
        PopupWindow->transform().SetLocalScale(Engine::Vector3::zero());
        vx::ObjectRef<Engine::RectTransform> window = PopupWindow;
        // The window may be closed and destroyed before the animation ends. Both accessors
        // therefore check it: a dead window reads as full scale, the end value, and writes to it
        // are dropped.
        Engine::Tweens::To<Engine::Vector3>(
            [window] { return window.alive() ? window->transform().localScale() : Engine::Vector3::one(); },
            [window](Engine::Vector3 v) {
                if (window.alive()) window->transform().SetLocalScale(v);
            },
            Engine::Vector3::one(), 0.15f, window);
    }
    PlaySound(options.PopupSound.alive() ? options.PopupSound : ResourceManager::Singleton()->DefaultPopupOpenSound);
    callbacks = options.WindowCallbacks;
    Utils::CallbacksExtensions::Start(callbacks, true);
}

// An absent title and an empty one are treated alike: the bar is hidden and the old text stays in
// it.
void ModalPopup::SetTitle(const std::optional<std::string>& title) {
    const bool shown = title.has_value() && !title->empty();
    if (titleContainer.alive()) titleContainer->SetActive(shown);
    if (shown && titleText.alive()) titleText->SetText(*title);
}

void ModalPopup::Close() { Close(vx::ObjectRef<Engine::AudioClip>()); }

// The flag is set before Hide because Hide asks the closing handler, which would otherwise call
// Close again. It is not reset, since the window is destroyed at the end.
void ModalPopup::Close(vx::ObjectRef<Engine::AudioClip> closeSound) {
    if (_isClosing) return;
    _isClosing = true;
    if (ModalOverlay.alive()) ModalOverlay->Hide(true);
    PlaySound(closeSound.alive() ? closeSound : ResourceManager::Singleton()->DefaultPopupCloseSound);
    // A window that is not the current instance destroys just its own object and leaves the
    // instance alone.
    if (IsCurrentlyInstanced() && SingletonBehaviour<ModalPopup>::Singleton() == this) SingletonBehaviour<ModalPopup>::Destroy();
    else if (auto go = gameObject(); go.alive()) Engine::Destroy(go);
}

// The callbacks are moved out before they are told, so a success handler that disables or closes
// the window again cannot make them succeed twice.
void ModalPopup::OnDisable() {
    // A caller waiting on the window learns that it closed.
    auto waiting = std::move(callbacks);
    callbacks.reset();
    Utils::CallbacksExtensions::Succeed(waiting);
}

// The handler may capture objects that refer back to the window, so it is dropped here. Callbacks
// still held at this point are let go without being told anything.
void ModalPopup::ReleaseReferences() {
    Utils::SingletonBehaviour<ModalPopup>::ReleaseReferences();
    OverlayClickHandlerFunction = nullptr;
    callbacks.reset();
}

} // namespace Vexlings::Game::Battlefield::GUI

VX_COMPONENT_FIELDS(Vexlings::Game::Battlefield::GUI::ModalPopup);
