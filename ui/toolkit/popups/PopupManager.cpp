/*
 * Shows message boxes, input prompts and hosted scene objects in one shared panel, and a lockable
 * loading screen over the same canvas. Message boxes and prompts pass through PrepareMessageBox
 * and then AddButton, while a hosted object goes through ShowCustomContent. A pop-up opened over
 * another pushes the earlier one onto popupStack, and HidePopup with resume set takes it off again
 * and rebuilds it from its stored content. A button click runs the content's callback in
 * ButtonPressed and then closes the pop-up, unless the callback asked through
 * AwaitCallbacksToClosePopup to keep it open until an operation ends. The panel closes in two
 * steps: ClosePanel starts the animation and Update switches the object off afterwards.
 */
#include "ui/toolkit/popups/PopupManager.h"

#include "assets/ResourceManager.h"
#include "utils/audio/AudioPlayer.h"
#include "runtime/ValueHelpers.h"
#include "runtime/callbacks/Callbacks.h"
#include "runtime/callbacks/CallbacksExtensions.h"
#include "runtime/events/SceneChangeEvents.h"
#include "ui/toolkit/FullscreenWaitingOverlay.h"
#include "ui/toolkit/extensions/GuiExtensions.h"
#include "ui/toolkit/popups/PopupManagerTemplate.h"
#include "ui/toolkit/buttons/VexlingsButton.h"
#include "runtime/exceptions/UserFriendlyException.h"
#include "utils/extensions/EventExtensions.h"

#include "base/errors/Exception.h"
#include "base/text/Format.h"
#include "base/text/Utf.h"
#include "engine/animation/Animator.h"
#include "engine/core/Debug.h"
#include "engine/core/math/Mathf.h"
#include "engine/core/FieldListCopy.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/layout/LayoutRebuilder.h"
#include "engine/ui/controls/InputField.h"
#include "engine/ui/layout/HorizontalOrVerticalLayoutGroup.h"

#include <cmath>
#include <cstdio>

namespace Ostrel {

namespace GUI = Vexlings::Game::Battlefield::GUI;
using Vexlings::Game::Utils::CallbacksExtensions;
using Vexlings::Game::Utils::ExecutionFlow;

namespace {

// Replaces each occurrence in place, resuming the search after the inserted text, so a replacement
// that contains the searched text is not matched again. The searched text must not be empty: an
// empty one matches at every position and the loop would not end.
void ReplaceAll(std::string& text, std::string_view what, std::string_view with) {
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

// Waits while the manager shows a pop-up or the loading screen.
class PopupEnumerator final : public Vexlings::Game::Utils::Coroutines::IStepSequence {
public:
    // Looks at the manager as a whole and not at one pop-up: a wait begun for one message goes on
    // while a pop-up resumed from the stack, or the loading screen, is showing. It ends at once
    // when no manager exists, without creating one.
    bool MoveNext() override { return PopupManager::IsCurrentlyInstanced() && PopupManager::Singleton()->IsVisible(); }
    const Vexlings::Game::Utils::Coroutines::StepValue& Current() const override {
        static const Vexlings::Game::Utils::Coroutines::StepValue one = [] {
            Vexlings::Game::Utils::Coroutines::StepValue v;
            v.kind = Vexlings::Game::Utils::Coroutines::StepValue::Kind::Other;
            return v;
        }();
        return one;
    }
    // The error must not be null, as std::rethrow_exception requires.
    void ResumeWithError(std::exception_ptr error) override { std::rethrow_exception(error); }
};

// The sequence holds no state of its own, so it makes no difference which show call handed it out:
// all of them end at the same moment.
PopupManager::Enumerator Enumerate() { return std::make_shared<PopupEnumerator>(); }

void PlaySound(const vx::ObjectRef<Engine::AudioClip>& clip) {
    Vexlings::Game::Utils::AudioPlayer::Play(clip, std::nullopt, 1.0f, 2, 1.0f);
}

} // namespace

// Registers the template first when there is no instance, so that the base class lookup that
// follows can rely on it. Callers that must not bring a manager into being test
// IsCurrentlyInstanced beforehand, as ShouldBlockBackButton does.
PopupManager* PopupManager::Singleton() {
    if (!IsCurrentlyInstanced()) PopupManagerTemplate::EnsureRegistered();
    return SingletonBehaviour<PopupManager>::Singleton();
}

// Connects the input field, the close button and the scene event to this manager. The two widget
// handlers hold an object reference and test it on each call, because a bare pointer would dangle
// if the widget outlived the manager; without a manager, typed characters pass unchanged.
void PopupManager::InitializeOnAwake() {
    if (inputWidget.alive()) {
        vx::ObjectRef<PopupManager> self(this);
        inputWidget->onValidateInput = [self](const std::string& text, int index, char32_t c) -> char32_t {
            return self.alive() ? self->ValidateInput(text, index, c) : c;
        };
    }
    if (closeButton.alive()) {
        vx::ObjectRef<PopupManager> self(this);
        closeButton->onClick().AddListener([self] {
            if (self.alive()) self->CloseButtonClick();
        });
    }
    // The cast picks the overload without a lock, so a fully initialized scene takes the loading
    // screen down whoever put it up. The target, method and name given here have to stay the same
    // as those in HandleOnDestroy, which builds an equal delegate to remove this one.
    ExecutionFlow::SceneChangeEvents::FullyInitialized.Add(
        vx::Delegate<void()>::Bind(this, static_cast<void (PopupManager::*)()>(&PopupManager::HideLoadingScreen),
                                   "PopupManager.HideLoadingScreen"));
}

void PopupManager::HandleOnDestroy() {
    ExecutionFlow::SceneChangeEvents::FullyInitialized.Remove(
        vx::Delegate<void()>::Bind(this, static_cast<void (PopupManager::*)()>(&PopupManager::HideLoadingScreen),
                                   "PopupManager.HideLoadingScreen"));
}

void PopupManager::OnSceneChanged() { HideLoadingScreen(); }

// Gives null both when nothing is shown and when the current content is a hosted object, so
// callers have to test the result.
std::shared_ptr<StandardContent> PopupManager::Standard() const {
    return std::dynamic_pointer_cast<StandardContent>(currentContentBeingShown);
}

// The panel object stays active while its closing animation plays, so a pop-up still counts as
// visible until Update switches it off.
bool PopupManager::IsVisible() const {
    return (popupPanel.alive() && popupPanel->activeInHierarchy()) || IsLoadingScreenVisible();
}

bool PopupManager::IsLoadingScreenVisible() const {
    return LoadingOverlay.alive() && LoadingOverlay->gameObjectPtr() && LoadingOverlay->gameObjectPtr()->activeInHierarchy();
}

// Answers for the pop-up first and for the loading screen second, so either is enough to block.
// The content alone does not count: currentContentBeingShown may still be set after the panel has
// been switched off, hence the test on the panel.
bool PopupManager::ShouldBlockBackButton() {
    if (!IsCurrentlyInstanced()) return false;
    const PopupManager* manager = Singleton();
    if (manager->currentContentBeingShown && manager->popupPanel.alive() && manager->popupPanel->activeInHierarchy() &&
        manager->currentContentBeingShown->ShouldBlockBackButton())
        return true;
    return manager->IsLoadingScreenVisible() && manager->LoadingOverlay->ShouldBlockBackButton;
}

std::string PopupManager::LoadingScreenText() const { return LoadingOverlay.alive() ? LoadingOverlay->Text() : std::string(); }
bool PopupManager::LoadingScreenShowsErrors() const { return LoadingOverlay.alive() && LoadingOverlay->ShowErrorMessages; }
bool PopupManager::LoadingScreenBlocksBackButton() const {
    return LoadingOverlay.alive() && LoadingOverlay->ShouldBlockBackButton;
}

void PopupManager::UpdateCanvas() {
    // The canvas holds the panel and the loading screen: it draws while either shows.
    if (mainCanvas.alive()) mainCanvas->SetEnabled(IsVisible() || _closing);
}

// Shows or hides the button row along with the bottom padding that belongs to it, 32 with the row
// and 0 without. Both change the room left for the message, so the panel is fitted again
// afterwards.
void PopupManager::SetButtonRowVisible(bool visible) {
    if (popupButtonParent.alive()) popupButtonParent->gameObjectPtr()->SetActive(visible);
    if (content.alive()) {
        Engine::RectOffset padding = content->padding();
        padding.bottom = visible ? 32.0f : 0.0f;
        content->SetPadding(padding);
    }
    FitPanelToMessage();
}

// Grows the panel beyond its template height by just what the message lacks, up to the screen
// margins; a longer message scrolls. For example, with a template height of 400, a view of 200 and
// a message needing 260, the panel becomes 460 high. If the canvas allows only 440, it stops there
// and the message keeps its 260 inside the smaller view.
void PopupManager::FitPanelToMessage() {
    if (!popupPanel.alive() || !textWidget.alive() || !content.alive()) return;
    auto panel = popupPanel->GetComponent<Engine::RectTransform>();
    auto message = textWidget->gameObjectPtr()->GetComponent<Engine::RectTransform>();
    Engine::SceneObject* viewObject = textWidget->gameObjectPtr()->parentPtr();
    auto view = viewObject ? viewObject->GetComponent<Engine::RectTransform>() : vx::ObjectRef<Engine::RectTransform>();
    auto body = content->gameObjectPtr()->GetComponent<Engine::RectTransform>();
    if (!panel || !message || !view || !body) return;
    // Taken once, from the first fit, before the panel has been resized here. Later fits start
    // from this height again, so that the growth for one long message does not carry over to the
    // next pop-up.
    if (_templatePanelHeight <= 0.0f) _templatePanelHeight = panel->sizeDelta().y;

    // The room the message has in a panel of the template's height, and what it needs.
    panel->SetSizeDelta({panel->sizeDelta().x, _templatePanelHeight});
    // The layout has to be rebuilt at the template height before the view is measured, or the room
    // would be that of the previous size.
    Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*body);
    const float room = view->rect().height;
    // Half a line of room below the last one, so that its descenders are never clipped.
    const float needed = textWidget->GetPreferredValues(view->rect().width).y + 0.5f * textWidget->fontSize();
    float height = _templatePanelHeight + std::max(0.0f, needed - room);
    // The cap is not allowed to fall below the template height, so on a very low canvas the panel
    // keeps its designed size and does not shrink.
    if (auto canvasRect = gameObjectPtr()->GetComponent<Engine::RectTransform>(); canvasRect && canvasRect->rect().height > 0.0f)
        height = std::min(height, std::max(_templatePanelHeight, canvasRect->rect().height - 2.0f * kScreenMargin));
    panel->SetSizeDelta({panel->sizeDelta().x, height});
    // Rebuilt a second time because the view's height, read just below, has changed with the
    // panel.
    Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*body);
    // The message fills its view, or runs beyond it from its top, to scroll.
    message->SetSizeDelta({0.0f, std::max(view->rect().height, needed)});
    message->SetAnchoredPosition({0.0f, 0.0f});
}

// Switches on the panel's own children and switches off the objects hosted for pop-ups that are
// current or waiting on the stack. Those objects stay parented to the panel while they wait, so
// they must be told apart by comparing them with the stored contents. Elements that a pop-up wants
// hidden have to be switched off after this call.
void PopupManager::RestoreStandardChildren() {
    if (!popupPanel.alive()) return;
    for (const auto& child : popupPanel->children()) {
        bool custom = false;
        for (const auto& stacked : popupStack)
            if (auto c = std::dynamic_pointer_cast<CustomContent>(stacked); c && c->Content.get() == child.get()) custom = true;
        if (auto c = std::dynamic_pointer_cast<CustomContent>(currentContentBeingShown); c && c->Content.get() == child.get())
            custom = true;
        child->SetActive(!custom);
    }
}

// Puts the pop-up on screen onto the stack to make way for another. With nothing visible or no
// current content it does nothing, which is what lets HidePopup rebuild a waiting pop-up without
// stacking the one it has just closed.
void PopupManager::PushAside() {
    if (!IsVisible() || !currentContentBeingShown) return;
    auto aside = currentContentBeingShown;
    popupStack.push_back(aside);
    // A hosted object waits inside the panel, switched off, while the message box shows.
    if (auto custom = std::dynamic_pointer_cast<CustomContent>(aside); custom && custom->Content.alive())
        custom->Content->SetActive(false);
    // The last argument marks the pop-up as waiting and not finished: its handler gets a
    // non-terminating completion step in place of success, and the stack is kept.
    HidePopup(false, std::nullopt, true);
}

// Fills and opens the panel for a message box and records in a StandardContent all that is needed
// to build it again later. It adds no buttons: callers do so afterwards through AddButton, which
// writes them into the content made current here.
std::shared_ptr<StandardContent> PopupManager::PrepareMessageBox(const MessageBox& box) {
    activeButtons.clear();
    LastButtonPressed.reset();
    PushAside();
    // Set once the pop-up below has been closed, which forgets the identifier on screen.
    openedPopupIdentifier = box.popupIdentifier;
    // Comes before the steps that hide the button row, the input field, the title and the icon,
    // since it switches the panel's children on and could undo them.
    RestoreStandardChildren();
    SetButtonRowVisible(false);
    if (inputWidget.alive()) inputWidget->gameObjectPtr()->SetActive(false);

    std::string text = box.text;
    ReplaceAll(text, "<em>", "<style=EM>");
    ReplaceAll(text, "</em>", "</style>");
    // Small print gets an empty line before it. The stored text already carries the style tag in
    // place of the small tag, so a pop-up rebuilt from the stack skips this branch and does not
    // gain a second line break.
    if (text.find("<small>") != std::string::npos) {
        ReplaceAll(text, "<small>", "<style=Popup_Small>");
        ReplaceAll(text, "</small>", "</style>");
        text = "\n" + text;
    }
    // The highlight tag is resolved only in the displayed copy. The stored text keeps it, so that
    // a rebuilt pop-up takes the highlight colour that is set at that time.
    std::string displayed = text;
    // With colour components from 0 to 1 the tag has exactly 15 characters, and the sixteenth
    // place holds the terminator. A colour of (1, 0.5, 0) gives <color=#FF8000>, as 127.5 rounds
    // to 128.
    char hex[16];
    std::snprintf(hex, sizeof hex, "<color=#%02X%02X%02X>", static_cast<int>(std::lround(textHighlightColor.r * 255.0f)),
                  static_cast<int>(std::lround(textHighlightColor.g * 255.0f)),
                  static_cast<int>(std::lround(textHighlightColor.b * 255.0f)));
    ReplaceAll(displayed, "<color=highlight>", hex);
    if (textWidget.alive()) {
        textWidget->SetAlignment(Engine::TextAnchor::MiddleCenter);
        textWidget->SetText(displayed);
        // Long texts are written smaller: the full size up to 60 characters, the smallest from 400.
        auto length = static_cast<float>(vx::Utf8ToUtf16(displayed).size());
        // A length of 230 lies halfway between 60 and 400, so t is 0.5 and the size is midway
        // between the two limits. The length is counted in UTF-16 units and includes the markup
        // tags.
        float t = Engine::Mathf::InverseLerp(maxFontSizeTextLenght, minFontSizeTextLenght, length);
        textWidget->SetFontSize(maxFontSize + (minFontSize - maxFontSize) * t);
    }

    auto shown = std::make_shared<StandardContent>();
    shown->Handler = box.callbacks;
    shown->Method = box.callbackMethod;
    shown->Text = text;
    shown->Title = box.title;
    shown->Icon = box.icon;
    shown->DefaultButtonAction = box.defaultButtonAction;
    shown->ShowCloseButton = box.showCloseButton;
    // Without an explicit choice, the back button is blocked exactly when there is no close button
    // to press.
    shown->BlockBackButton = box.shouldBlockBackButton.value_or(!box.showCloseButton);
    currentContentBeingShown = shown;

    if (titleContainer.alive()) titleContainer->SetActive(!box.title.empty());
    if (titleText.alive()) titleText->SetText(box.title);
    if (messageIcon.alive()) {
        // An icon without an entry in the map yields an empty sprite, and the image is then
        // hidden.
        auto icon = messageBoxIcons.find(box.icon);
        vx::ObjectRef<Engine::Sprite> sprite = icon == messageBoxIcons.end() ? vx::ObjectRef<Engine::Sprite>() : icon->second;
        messageIcon->SetSprite(sprite);
        messageIcon->gameObjectPtr()->SetActive(sprite.alive());
    }
    OpenPanel(box.showCloseButton);
    // Fitted only now, because the text, its font size and the visible title and icon all have to
    // be final before measuring.
    FitPanelToMessage();
    // A pop-up that returns from the stack passes through here too, so its handler is started
    // again after the intermediate step it got when it was pushed aside.
    CallbacksExtensions::Start(box.callbacks, true);
    Vexlings::Game::Utils::ExtensionMethods::SafeInvoke(PopupShown);
    // The message is outside text: it is logged as is, never used as a format.
    if (box.icon == MessageBoxIcon::Error) Engine::Debug::LogError("Error message shown through a popup: " + text);
    return shown;
}

// Clears _closing first, so a panel reopened in the middle of its closing animation is not
// switched off by the next Update. The canvas and the panel are made active before the animator is
// told to open.
void PopupManager::OpenPanel(bool showCloseButton) {
    _closing = false;
    if (mainCanvas.alive()) mainCanvas->SetEnabled(true);
    if (popupPanel.alive()) {
        popupPanel->SetActive(true);
        if (auto animator = popupPanel->GetComponent<Engine::Animator>()) animator->SetBool(openParamID, true);
    }
    if (auto* resources = Vexlings::Game::AssetsDatabase::ResourceManager::Singleton())
        PlaySound(resources->DefaultPopupOpenSound);
    if (closeButton.alive()) closeButton->gameObjectPtr()->SetActive(showCloseButton);
}

// Starts closing the panel, or switches it off at once if no running animator can play the
// closing. A panel that is already off is left alone, so no second sound plays and
// openedPopupIdentifier is untouched.
void PopupManager::ClosePanel() {
    if (!popupPanel.alive() || !popupPanel->activeSelf()) return;
    openedPopupIdentifier.reset();
    if (auto animator = popupPanel->GetComponent<Engine::Animator>(); animator && animator->isActiveAndEnabled()) {
        animator->SetBool(openParamID, false);
        // Switched off once the animation reaches its closed state (Update).
        _closing = true;
    } else {
        popupPanel->SetActive(false);
        UpdateCanvas();
    }
    if (auto* resources = Vexlings::Game::AssetsDatabase::ResourceManager::Singleton())
        PlaySound(resources->DefaultPopupCloseSound);
}

// Completes what ClosePanel began, once the animator reports the state named Closed; renaming that
// state would leave the panel active.
void PopupManager::Update() {
    if (!_closing || !popupPanel.alive()) return;
    auto animator = popupPanel->GetComponent<Engine::Animator>();
    // Opened again meanwhile: nothing to switch off.
    if (!animator || animator->GetBool(openParamID)) {
        _closing = false;
        return;
    }
    if (animator->currentStateName() != "Closed") return;
    // Both the flag and the panel must be off before UpdateCanvas, which keeps the canvas drawing
    // while either is still on.
    _closing = false;
    popupPanel->SetActive(false);
    UpdateCanvas();
}

// Creates one button and records its label and action in the current content, so that HidePopup
// can add the same buttons again. The content must have been made current by PrepareMessageBox.
// Without a row or a prefab, nothing is created or recorded.
void PopupManager::AddButton(MessageBoxAction buttonAction, const std::string& buttonText,
                             MessageBoxAction defaultButtonAction) {
    if (!popupButtonParent.alive()) return;
    // The first button brings up the row that PrepareMessageBox hid, and with it a new fit of the
    // panel.
    if (!popupButtonParent->gameObjectPtr()->activeSelf()) SetButtonRowVisible(true);
    const vx::ObjectRef<Engine::SceneObject>& prefab =
        buttonAction == defaultButtonAction ? mainPopupButtonPrefab : popupButtonPrefab;
    if (!prefab.has_value()) return;
    auto copy = Engine::Instantiate(*prefab, popupButtonParent->gameObjectPtr(), false);
    copy->SetName(ToString(buttonAction) + "Button");
    // Every new button goes first: the row shows them in the reverse of the order they are added.
    copy->SetAsFirstSibling();
    if (auto label = copy->GetComponentInChildren<Engine::RichText>(true)) label->SetText(buttonText);
    auto button = copy->GetComponent<GUI::VexlingsButton>();
    if (button) {
        vx::ObjectRef<PopupManager> self(this);
        button->onClick().AddListener([self, buttonAction] {
            if (self.alive()) self->ButtonPressed(buttonAction);
        });
        activeButtons[buttonAction] = button;
    }
    if (auto shown = Standard()) {
        shown->ButtonLabels.push_back(buttonText);
        shown->ButtonActions.push_back(buttonAction);
    }
}

PopupManager::Enumerator PopupManager::ShowPopup(const std::string& text, const std::string& title, MessageBoxIcon icon,
                                                 std::optional<std::string> popupIdentifier, Handler callbacks) {
    return ShowPopupWithButton(text, title, "OK", nullptr, icon, std::move(popupIdentifier), std::move(callbacks));
}

PopupManager::Enumerator PopupManager::ShowPopup(const std::string& text, const std::string& title,
                                                 AnswerCallback callbackMethod, MessageBoxIcon icon,
                                                 std::optional<std::string> popupIdentifier, Handler callbacks) {
    return ShowPopupWithButton(text, title, "OK", std::move(callbackMethod), icon, std::move(popupIdentifier),
                               std::move(callbacks));
}

PopupManager::MessageBox PopupManager::ButtonBox(const std::string& text, const std::string& title,
                                                AnswerCallback callbackMethod, MessageBoxIcon icon,
                                                std::optional<std::string> popupIdentifier, Handler callbacks,
                                                MessageBoxAction defaultButtonAction,
                                                std::optional<bool> shouldBlockBackButton) {
    MessageBox box;
    box.text = text;
    box.title = title;
    // An empty callback leaves the member at its default and does not store an empty function in
    // it.
    if (callbackMethod) box.callbackMethod = std::move(callbackMethod);
    box.icon = icon;
    box.popupIdentifier = std::move(popupIdentifier);
    box.callbacks = std::move(callbacks);
    box.defaultButtonAction = defaultButtonAction;
    box.shouldBlockBackButton = shouldBlockBackButton;
    return box;
}

PopupManager::Enumerator PopupManager::ShowButtonBox(
    const MessageBox& box, std::initializer_list<std::pair<MessageBoxAction, std::string>> buttons) {
    PrepareMessageBox(box);
    // The box's default action decides which button gets the main prefab; if no button in the list
    // has that action, all use the ordinary one.
    for (const auto& [action, label] : buttons) AddButton(action, label, box.defaultButtonAction);
    return Enumerate();
}

PopupManager::Enumerator PopupManager::ShowPopupWithButton(const std::string& text, const std::string& title,
                                                           const std::string& buttonText, AnswerCallback callbackMethod,
                                                           MessageBoxIcon icon, std::optional<std::string> popupIdentifier,
                                                           Handler callbacks, std::optional<bool> shouldBlockBackButton) {
    return ShowButtonBox(ButtonBox(text, title, std::move(callbackMethod), icon, std::move(popupIdentifier),
                                   std::move(callbacks), MessageBoxAction::Proceed, shouldBlockBackButton),
                         {{MessageBoxAction::Proceed, buttonText}});
}

PopupManager::Enumerator PopupManager::ShowPopupWithButtons(const std::string& text, const std::string& title,
                                                            const std::string& proceedText, const std::string& cancelText,
                                                            AnswerCallback callbackMethod, MessageBoxIcon icon,
                                                            std::optional<std::string> popupIdentifier, Handler callbacks,
                                                            MessageBoxAction defaultButtonAction,
                                                            std::optional<bool> shouldBlockBackButton) {
    return ShowButtonBox(ButtonBox(text, title, std::move(callbackMethod), icon, std::move(popupIdentifier),
                                   std::move(callbacks), defaultButtonAction, shouldBlockBackButton),
                         {{MessageBoxAction::Proceed, proceedText}, {MessageBoxAction::Cancel, cancelText}});
}

PopupManager::Enumerator PopupManager::ShowPopupWithButtons(const std::string& text, const std::string& title,
                                                            const std::string& proceedText, const std::string& cancelText,
                                                            const std::string& thirdOptionText,
                                                            AnswerCallback callbackMethod, MessageBoxIcon icon,
                                                            std::optional<std::string> popupIdentifier, Handler callbacks,
                                                            MessageBoxAction defaultButtonAction,
                                                            std::optional<bool> shouldBlockBackButton) {
    return ShowButtonBox(ButtonBox(text, title, std::move(callbackMethod), icon, std::move(popupIdentifier),
                                   std::move(callbacks), defaultButtonAction, shouldBlockBackButton),
                         {{MessageBoxAction::Proceed, proceedText},
                          {MessageBoxAction::ThirdOption, thirdOptionText},
                          {MessageBoxAction::Cancel, cancelText}});
}

PopupManager::Enumerator PopupManager::ShowInputPopup(const std::string& mainText, const std::string& title,
                                                      const std::string& placeholderPrompt,
                                                      const std::string& defaultInputText, const std::string& buttonText,
                                                      TextCallback callbackMethod,
                                                      std::optional<std::string> popupIdentifier, Handler callbacks,
                                                      int characterLimit, bool showCloseButton,
                                                      InputValidationType characterValidationMode,
                                                      std::optional<bool> shouldBlockBackButton) {
    // Refused before anything on screen is touched, so an unsupported mode leaves the present
    // pop-up as it was. A new mode needs this bound raised and a case in ValidateInput.
    if (static_cast<int>(characterValidationMode) > 2)
        throw Vexlings::Models::Extensions::ExtensionMethods::ThrowNotSupportedException(characterValidationMode);
    MessageBox box;
    box.text = mainText;
    box.title = title;
    if (callbackMethod) box.callbackMethod = std::move(callbackMethod);
    box.popupIdentifier = std::move(popupIdentifier);
    box.callbacks = std::move(callbacks);
    box.showCloseButton = showCloseButton;
    box.shouldBlockBackButton = shouldBlockBackButton;
    PrepareMessageBox(box);
    AddButton(MessageBoxAction::Proceed, buttonText, MessageBoxAction::Proceed);
    if (inputWidget.alive()) {
        inputWidget->gameObjectPtr()->SetActive(true);
        // Fitted once more because PrepareMessageBox and AddButton measured the panel while the
        // input field was hidden.
        FitPanelToMessage();
        inputWidget->SetCharacterLimit(characterLimit);
        inputWidget->SetText(defaultInputText);
        if (inputWidget->placeholder().alive()) inputWidget->placeholder()->SetText(placeholderPrompt);
        currentInputValidation = characterValidationMode;
        inputWidget->SetCharacterValidation(characterValidationMode == InputValidationType::AlphanumericOnly
                                                ? Engine::InputField::CharacterValidation::Alphanumeric
                                                : Engine::InputField::CharacterValidation::None);
    }
    return Enumerate();
}

// Decides on each typed character by the mode that ShowInputPopup stored: the result is the
// character itself when accepted and 0 when refused.
char32_t PopupManager::ValidateInput(const std::string& /*text*/, int /*charIndex*/, char32_t addedChar) const {
    auto letterOrDigit = [](char32_t c) {
        // Besides ASCII, accepts code points from 0xC0 upwards except the multiplication and
        // division signs, 0xD7 and 0xF7. So é (0xE9) passes, while © (0xA9) does not.
        return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || (c >= U'0' && c <= U'9') ||
               (c >= 0xC0 && c != 0xD7 && c != 0xF7);
    };
    switch (currentInputValidation) {
        // Nothing is filtered here in this mode, the one for which ShowInputPopup sets the
        // widget's own alphanumeric validation.
        case InputValidationType::AlphanumericOnly: return addedChar;
        case InputValidationType::SpacesAndBasicPunctuation:
            // The symbols allowed in names: space, apostrophe, hyphen, underscore and full stop.
            if (letterOrDigit(addedChar) || std::u32string_view(U" '-_.").find(addedChar) != std::u32string_view::npos)
                return addedChar;
            return 0;
        case InputValidationType::NoSpaces: return addedChar == U' ' ? 0 : addedChar;
    }
    throw Vexlings::Models::Extensions::ExtensionMethods::ThrowNotSupportedException(currentInputValidation);
}

// The manager takes charge of the given object: closing the pop-up with resume set destroys it. An
// earlier pop-up is pushed aside first, because ShowCustomContent replaces the current content
// without saving it.
PopupManager::Enumerator PopupManager::ShowPopup(vx::ObjectRef<Engine::SceneObject> contentObject, const std::string& title,
                                                 Handler callbacks, bool shouldBlockBackButton) {
    auto custom = std::make_shared<CustomContent>(std::move(contentObject), std::move(callbacks), title, shouldBlockBackButton);
    PushAside();
    ShowCustomContent(custom);
    return Enumerate();
}

void PopupManager::ShowCustomContent(const std::shared_ptr<CustomContent>& custom) {
    // All children go off before the hosted object is switched on. An object returning from the
    // stack is already one of them, so the reverse order would hide it.
    if (popupPanel.alive())
        for (const auto& child : popupPanel->children()) child->SetActive(false);
    if (titleContainer.alive()) titleContainer->SetActive(!custom->Title.empty());
    if (titleText.alive()) titleText->SetText(custom->Title);
    if (custom->Content.alive() && popupPanel.alive()) {
        // Keeps its own local layout inside the panel.
        custom->Content->SetParent(popupPanel.get(), false);
        custom->Content->SetActive(true);
    }
    currentContentBeingShown = custom;
    if (mainCanvas.alive()) mainCanvas->SetEnabled(true);
    OpenPanel(false);
}

// Runs the callback of the current content and then closes the pop-up. An exception from the
// callback goes to the content's handler and is rethrown only after the closing step, so a failing
// callback does not leave the panel open by itself.
void PopupManager::ButtonPressed(MessageBoxAction buttonAction) {
    LastButtonPressed = buttonAction;
    std::exception_ptr failure;
    // A local owner keeps the content alive during the call, since the callback may replace the
    // current one while the method reference still points into it.
    auto shown = currentContentBeingShown;
    if (shown) {
        try {
            const PopupCallbackMethod& method = shown->CallbackMethod();
            if (const auto* onText = std::get_if<TextCallback>(&method)) {
                // Closing an input prompt without confirming is not reported to a text callback,
                // whereas an answer callback hears of every action.
                if (buttonAction != MessageBoxAction::CloseInput && *onText)
                    (*onText)(inputWidget.alive() ? inputWidget->text() : std::string());
            } else if (const auto* onAnswer = std::get_if<AnswerCallback>(&method); onAnswer && *onAnswer) {
                (*onAnswer)(buttonAction);
            }
        } catch (...) {
            failure = std::current_exception();
            CallbacksExtensions::Fail(shown->Callbacks(), "", failure);
        }
    }
    // A button that now waits for its operation keeps the pop-up open.
    if (!buttonAwaitingForCallbacksToCloseCurrentPopup.alive()) HidePopup(true);
    if (failure) std::rethrow_exception(failure);
}

// Closes the pop-up on screen. With an identifier it acts only if that one is open, and waiting
// pop-ups are not searched; without one it closes whatever shows. With resume set, the most
// recently stacked pop-up returns. Without it the stack is emptied, except when PushAside is the
// caller.
void PopupManager::HidePopup(bool resumePreviousPopups, std::optional<std::string> popupIdentifier, bool hasBeenEnqueued) {
    if (popupIdentifier && popupIdentifier != openedPopupIdentifier) return;
    if (popupButtonParent.alive()) {
        // Works on a local list because detaching a button changes the row's children. Detaching
        // also takes the old buttons out of the row at once, before a resumed pop-up adds its own.
        auto buttons = popupButtonParent->gameObjectPtr()->children();
        for (const auto& button : buttons) {
            button->SetParent(nullptr, false);
            Engine::Destroy(button);
        }
    }
    activeButtons.clear();
    buttonAwaitingForCallbacksToCloseCurrentPopup.reset();
    ClosePanel();
    if (!currentContentBeingShown) return;
    auto closing = currentContentBeingShown;
    // A real closing completes the handler with success, while a pop-up that is only being pushed
    // aside must remain able to finish later.
    if (!hasBeenEnqueued) CallbacksExtensions::Succeed(closing->Callbacks());
    else if (auto handler = closing->Callbacks()) handler->CallNonTerminatingCompletionStep();
    if (resumePreviousPopups) {
        if (auto custom = std::dynamic_pointer_cast<CustomContent>(closing); custom && custom->Content.alive()) {
            // Detached before it is destroyed, so that RestoreStandardChildren below does not find
            // it among the panel's children and switch it on.
            custom->Content->SetParent(nullptr, false);
            Engine::Destroy(custom->Content);
        }
        // Must be cleared before the next pop-up is prepared: PushAside would otherwise put the
        // closed one back on the stack.
        currentContentBeingShown.reset();
        RestoreStandardChildren();
        if (!popupStack.empty()) {
            auto previous = popupStack.back();
            popupStack.pop_back();
            if (auto custom = std::dynamic_pointer_cast<CustomContent>(previous)) {
                // A hosted object that returns from the stack blocks the back button from here on,
                // whatever it was first shown with.
                custom->BlockBackButton = true;
                ShowCustomContent(custom);
            } else if (auto standard = std::dynamic_pointer_cast<StandardContent>(previous)) {
                MessageBox box;
                box.text = standard->Text;
                box.title = standard->Title;
                box.callbackMethod = standard->Method;
                box.icon = standard->Icon;
                box.popupIdentifier = popupIdentifier;
                box.callbacks = standard->Handler;
                box.defaultButtonAction = standard->DefaultButtonAction;
                box.showCloseButton = standard->ShowCloseButton;
                box.shouldBlockBackButton = standard->BlockBackButton;
                PrepareMessageBox(box);
                for (std::size_t i = 0; i < standard->ButtonActions.size(); ++i)
                    AddButton(standard->ButtonActions[i], standard->ButtonLabels[i], standard->DefaultButtonAction);
            }
        }
    } else if (!hasBeenEnqueued) {
        popupStack.clear();
    }
}

// Lets a button's callback keep its pop-up open during an operation and returns the handler to
// give to that operation. It has to be called before the callback returns, since ButtonPressed
// then looks at the waiting button to decide whether to close. Success closes the pop-up; failure
// leaves it open for another try unless closeOnFailureAsWell is set.
PopupManager::Handler PopupManager::AwaitCallbacksToClosePopup(MessageBoxAction buttonAction, bool showErrorMessages,
                                                                bool closeOnFailureAsWell) {
    auto found = activeButtons.find(buttonAction);
    if (found == activeButtons.end() || !found->second.alive()) {
        Engine::Debug::LogError(vx::Format("Unable to find a button relative to {0} action in the currently opened popup",
                                           ToString(buttonAction)));
        // With no button waiting, ButtonPressed closes the pop-up in the usual way. Callers have
        // to expect the null result.
        buttonAwaitingForCallbacksToCloseCurrentPopup.reset();
        return nullptr;
    }
    vx::ObjectRef<GUI::VexlingsButton> button = found->second;
    buttonAwaitingForCallbacksToCloseCurrentPopup = button;
    // The failure handler below decides whether an error is shown, following showErrorMessages.
    button->SetErrorMessageHandlingEnabled(false);
    auto handler = CallbacksExtensions::WrapNew(button->AsHandler());
    vx::ObjectRef<PopupManager> self(this);
    handler->AddSuccessHandler([self] {
        if (self.alive()) self->HidePopup(true);
    });
    handler->AddFailureHandler([self, button, buttonAction, showErrorMessages, closeOnFailureAsWell](std::string message,
                                                                                                  std::exception_ptr e) {
        std::string caption = button.alive() && button->Label.alive() ? button->Label->text() : std::string();
        Engine::Debug::LogWarning(vx::Format("Popup button failed (action: {0}, button: {1}). {2}. Exception: {3}",
                                             ToString(buttonAction), caption, message, vx::DescribeException(e)));
        // Closes before the error is displayed, so that HidePopup acts on this pop-up and not on
        // anything the error display opens.
        if (closeOnFailureAsWell && self.alive()) self->HidePopup(true);
        if (showErrorMessages)
            GUI::GuiExtensions::DisplayErrorMessage(e, Vexlings::Exceptions::UserFriendlyException::GENERIC_ERROR_MESSAGE(),
                                                    true);
    });
    handler->AddFinallyHandler([self] {
        if (!self.alive()) return;
        self->buttonAwaitingForCallbacksToCloseCurrentPopup.reset();
        for (const auto& [action, other] : self->activeButtons)
            if (other.alive()) other->SetInteractable(true);
    });
    // The other buttons are locked so that no second action can start during the operation; the
    // finally handler unlocks them.
    for (const auto& [action, other] : activeButtons)
        if (other.alive() && action != buttonAction) other->SetInteractable(false);
    return handler;
}

// Sets up the loading screen and returns its handler, or null if it is refused or has no overlay.
// While a screen is visible under a non-empty lock, only the same lock may change it: with "A" in
// place, a request with "B" is logged and refused. Once that screen is hidden, "B" succeeds,
// because the lock counts here only while the screen shows.
std::shared_ptr<GUI::ISuccessFailureHandler<>> PopupManager::ShowLoadingScreen(const std::string& loadingText,
                                                                               bool showErrorMessages, bool showImmediately,
                                                                               bool shouldBlockBackButton,
                                                                               const std::string& lockId) {
    if (IsLoadingScreenVisible() && !currentLoadingScreenLock.empty() && currentLoadingScreenLock != lockId) {
        Engine::Debug::LogWarning("Unable to show loading screen \"" + loadingText +
                                  "\": another one is in place, with a different lock (provided: " + lockId +
                                  ", in place: " + currentLoadingScreenLock + ")");
        return nullptr;
    }
    currentLoadingScreenLock = lockId;
    if (!LoadingOverlay.alive()) return nullptr;
    LoadingOverlay->SetText(loadingText.empty() ? "Please wait" : loadingText);
    LoadingOverlay->ShowErrorMessages = showErrorMessages;
    LoadingOverlay->ShouldBlockBackButton = shouldBlockBackButton;
    // The canvas is enabled even when the overlay is not shown yet, since an overlay that appears
    // later needs it to be drawn.
    if (mainCanvas.alive()) mainCanvas->SetEnabled(true);
    // Otherwise it shows when the operation it is handed to starts.
    if (showImmediately) LoadingOverlay->gameObjectPtr()->SetActive(true);
    return LoadingOverlay->AsHandler();
}

// Hides the screen only for the holder of its lock, or for anyone if the lock is empty. Another
// lock leaves it up and logs a warning, so one operation cannot take down the screen of another.
void PopupManager::HideLoadingScreen(const std::string& lockId) {
    if (currentLoadingScreenLock.empty() || currentLoadingScreenLock == lockId) {
        HideLoadingScreen();
        return;
    }
    Engine::Debug::LogWarning("Unable to hide loading screen: different lock (provided: " + lockId +
                              ", in place: " + currentLoadingScreenLock + ")");
}

// Hides the screen whatever its lock, as scene changes need. The lock's text stays stored until
// the next ShowLoadingScreen overwrites it. The destroyed test comes first so that a late event
// does not reach the overlay through a destroyed manager.
void PopupManager::HideLoadingScreen() {
    if (IsDestroyed() || !IsLoadingScreenVisible()) return;
    LoadingOverlay->gameObjectPtr()->SetActive(false);
    // The canvas stays on if a pop-up is still showing or closing beneath the loading screen.
    UpdateCanvas();
}

} // namespace Ostrel

VX_COMPONENT_FIELDS(Ostrel::PopupManager);
