#pragma once
// The one service that shows message boxes everywhere in the game: a panel with an optional icon,
// an optional title, a rich text and one to three buttons whose answer goes to a callback; the same
// panel with a text field; a panel hosting an interface object of the caller's; and the full-screen
// loading screen, held by a lock id and handed out as the completion handler of an operation. A
// pop-up shown while another is visible pushes that one aside; when the newer one is answered the
// one below comes back with its buttons, and its handler completes only when it is answered.
// Made on first access from its interface template on a canvas of its own; kept across scenes.

#include "runtime/SingletonBehaviour.h"
#include "runtime/callbacks/ISuccessFailureHandler.h"
#include "runtime/routines/StepSequence.h"
#include "ui/toolkit/popups/MessageBoxAction.h"
#include "ui/toolkit/popups/MessageBoxIcon.h"
#include "ui/toolkit/popups/PopupContent.h"

#include "base/types/Enum.h"
#include "base/types/Event.h"
#include "engine/core/math/Color.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Engine {
class Canvas;
class Image;
class InputField;
class RectTransform;
class RichText;
class Sprite;
class VerticalLayoutGroup;
} // namespace Engine

namespace Vexlings::Game::Battlefield::GUI {
template <class T>
class Callbacks;
class FullscreenWaitingOverlay;
class VexlingsButton;
} // namespace Vexlings::Game::Battlefield::GUI

namespace Ostrel {

class PopupManager : public Vexlings::Game::Utils::SingletonBehaviour<PopupManager> {
public:
    static constexpr bool kDoNotDestroyOnLoad = true;
    static constexpr Vexlings::Game::Utils::GuiPrefabAttribute kGuiPrefab{
        "PopupManager", 30, Vexlings::Game::Utils::GuiPrefabCanvasMode::OwnCanvas};

    VX_ENUM_IN_CLASS(InputValidationType, std::uint8_t, (AlphanumericOnly, 0), (SpacesAndBasicPunctuation, 1),
                     (NoSpaces, 2));

    using Handler = std::shared_ptr<Vexlings::Game::Battlefield::GUI::Callbacks<void>>;
    using AnswerCallback = std::function<void(MessageBoxAction)>;
    using TextCallback = std::function<void(std::string)>;
    // What every show operation gives: yielded by a routine, it waits while a pop-up or the loading
    // screen is on screen (the manager as an enumerator; it cannot be reset).
    using Enumerator = std::shared_ptr<Vexlings::Game::Utils::Coroutines::IStepSequence>;

    // The interface template's name and the asset path it is kept under.
    static constexpr const char* TEMPLATE_NAME = "PopupManager";

    // The instance; the built-in interface template is put in place first when the interface
    // bundle does not hold one.
    static PopupManager* Singleton();

    // One "OK" button (Proceed), no answer callback.
    Enumerator ShowPopup(const std::string& text, const std::string& title, MessageBoxIcon icon = MessageBoxIcon::None,
                         std::optional<std::string> popupIdentifier = std::nullopt, Handler callbacks = nullptr);
    // One "OK" button with an answer callback.
    Enumerator ShowPopup(const std::string& text, const std::string& title, AnswerCallback callbackMethod,
                         MessageBoxIcon icon = MessageBoxIcon::None,
                         std::optional<std::string> popupIdentifier = std::nullopt, Handler callbacks = nullptr);
    // One Proceed button with the given label.
    Enumerator ShowPopupWithButton(const std::string& text, const std::string& title, const std::string& buttonText,
                                   AnswerCallback callbackMethod, MessageBoxIcon icon = MessageBoxIcon::None,
                                   std::optional<std::string> popupIdentifier = std::nullopt,
                                   Handler callbacks = nullptr, std::optional<bool> shouldBlockBackButton = std::nullopt);
    // Proceed then Cancel.
    Enumerator ShowPopupWithButtons(const std::string& text, const std::string& title, const std::string& proceedText,
                                    const std::string& cancelText, AnswerCallback callbackMethod,
                                    MessageBoxIcon icon = MessageBoxIcon::None,
                                    std::optional<std::string> popupIdentifier = std::nullopt,
                                    Handler callbacks = nullptr,
                                    MessageBoxAction defaultButtonAction = MessageBoxAction::Proceed,
                                    std::optional<bool> shouldBlockBackButton = std::nullopt);
    // Proceed, ThirdOption, Cancel.
    Enumerator ShowPopupWithButtons(const std::string& text, const std::string& title, const std::string& proceedText,
                                    const std::string& cancelText, const std::string& thirdOptionText,
                                    AnswerCallback callbackMethod, MessageBoxIcon icon = MessageBoxIcon::None,
                                    std::optional<std::string> popupIdentifier = std::nullopt,
                                    Handler callbacks = nullptr,
                                    MessageBoxAction defaultButtonAction = MessageBoxAction::Proceed,
                                    std::optional<bool> shouldBlockBackButton = std::nullopt);
    // A text field under the message; the callback gets the typed text.
    Enumerator ShowInputPopup(const std::string& mainText, const std::string& title, const std::string& placeholderPrompt,
                              const std::string& defaultInputText, const std::string& buttonText,
                              TextCallback callbackMethod, std::optional<std::string> popupIdentifier = std::nullopt,
                              Handler callbacks = nullptr, int characterLimit = 20, bool showCloseButton = false,
                              InputValidationType characterValidationMode = InputValidationType::AlphanumericOnly,
                              std::optional<bool> shouldBlockBackButton = std::nullopt);
    // An interface object of the caller's in the panel.
    Enumerator ShowPopup(vx::ObjectRef<Engine::SceneObject> content, const std::string& title,
                         Handler callbacks = nullptr, bool shouldBlockBackButton = true);

    // Closes the pop-up on screen (with an identifier, only the one shown under it); with resume the
    // one pushed aside last comes back.
    void HidePopup(bool resumePreviousPopups = true, std::optional<std::string> popupIdentifier = std::nullopt,
                   bool hasBeenEnqueued = false);
    // The click of a pop-up button.
    void ButtonPressed(MessageBoxAction buttonAction);
    void CloseButtonClick() { ButtonPressed(MessageBoxAction::CloseInput); }
    // Called from an answer callback: the pop-up stays open, that button waiting, until the
    // operation that is handed the returned handler ends. None when the pop-up has no such button.
    Handler AwaitCallbacksToClosePopup(MessageBoxAction buttonAction, bool showErrorMessages = true,
                                       bool closeOnFailureAsWell = false);

    // The loading screen under `lockId`, as the handler of the operation it covers; none (and a
    // warning) while it is on screen held by another lock (one shown without a lock is not held).
    std::shared_ptr<Vexlings::Game::Battlefield::GUI::ISuccessFailureHandler<>> ShowLoadingScreen(
        const std::string& loadingText = {}, bool showErrorMessages = true, bool showImmediately = true,
        bool shouldBlockBackButton = true, const std::string& lockId = {});
    // Hides it when no lock or the same lock holds it; otherwise warns and leaves it.
    void HideLoadingScreen(const std::string& lockId);
    void HideLoadingScreen();

    bool IsVisible() const;
    bool IsLoadingScreenVisible() const;
    bool IsLoadingScreenShown() const { return IsLoadingScreenVisible(); }
    // The pop-up on screen, or the visible loading screen, blocks the device's back button.
    static bool ShouldBlockBackButton();

    vx::Event<> PopupShown;
    std::optional<MessageBoxAction> LastButtonPressed;

    const std::string& LoadingScreenLock() const noexcept { return currentLoadingScreenLock; }
    std::string LoadingScreenText() const;
    bool LoadingScreenShowsErrors() const;
    bool LoadingScreenBlocksBackButton() const;
    const std::optional<std::string>& OpenedPopupIdentifier() const noexcept { return openedPopupIdentifier; }
    const std::shared_ptr<IPopupContent>& CurrentContent() const noexcept { return currentContentBeingShown; }
    std::size_t StackedPopups() const noexcept { return popupStack.size(); }
    const std::map<MessageBoxAction, vx::ObjectRef<Vexlings::Game::Battlefield::GUI::VexlingsButton>>& ActiveButtons() const {
        return activeButtons;
    }

    // Each typed character of an input box, by the box's validation: the character, or 0 to drop it.
    char32_t ValidateInput(const std::string& text, int charIndex, char32_t addedChar) const;

    void Update() override;
    // The copy of a template takes its parts and settings; the boxes shown, the stack and the
    // buttons of the box on screen start afresh.
    template <class V>
    static void Fields(V& v) {
        v.Link("MainCanvas", &PopupManager::mainCanvas);
        v.Link("PopupPanel", &PopupManager::popupPanel);
        v.Link("PopupButtonParent", &PopupManager::popupButtonParent);
        // The buttons' templates, copied for each box: not remapped into the copy.
        v.Asset("PopupButtonPrefab", &PopupManager::popupButtonPrefab);
        v.Asset("MainPopupButtonPrefab", &PopupManager::mainPopupButtonPrefab);
        v.Link("TextWidget", &PopupManager::textWidget);
        v.Link("InputWidget", &PopupManager::inputWidget);
        v.Value("TextHighlightColor", &PopupManager::textHighlightColor);
        v.Link("Content", &PopupManager::content);
        v.Link("CloseButton", &PopupManager::closeButton);
        v.Link("MessageIcon", &PopupManager::messageIcon);
        v.Asset("MessageBoxIcons", &PopupManager::messageBoxIcons);
        v.Value("OpenParamID", &PopupManager::openParamID);
        v.Link("LoadingOverlay", &PopupManager::LoadingOverlay);
        v.Link("TitleContainer", &PopupManager::titleContainer);
        v.Link("TitleText", &PopupManager::titleText);
        v.Value("MaxFontSize", &PopupManager::maxFontSize);
        v.Value("MinFontSize", &PopupManager::minFontSize);
        v.Value("MaxFontSizeTextLenght", &PopupManager::maxFontSizeTextLenght);
        v.Value("MinFontSizeTextLenght", &PopupManager::minFontSizeTextLenght);
    }

protected:
    void InitializeOnAwake() override;
    void HandleOnDestroy() override;
    void OnSceneChanged() override;

private:
    friend class PopupManagerTemplate;

    struct MessageBox {
        std::string text;
        std::string title;
        PopupCallbackMethod callbackMethod;
        MessageBoxIcon icon = MessageBoxIcon::None;
        std::optional<std::string> popupIdentifier;
        Handler callbacks;
        MessageBoxAction defaultButtonAction = MessageBoxAction::Proceed;
        bool showCloseButton = false;
        std::optional<bool> shouldBlockBackButton;
    };

    static MessageBox ButtonBox(const std::string& text, const std::string& title, AnswerCallback callbackMethod,
                                MessageBoxIcon icon, std::optional<std::string> popupIdentifier, Handler callbacks,
                                MessageBoxAction defaultButtonAction, std::optional<bool> shouldBlockBackButton);
    // Prepares the box, adds its buttons in order and shows it.
    Enumerator ShowButtonBox(const MessageBox& box,
                             std::initializer_list<std::pair<MessageBoxAction, std::string>> buttons);
    std::shared_ptr<StandardContent> PrepareMessageBox(const MessageBox& box);
    void AddButton(MessageBoxAction buttonAction, const std::string& buttonText, MessageBoxAction defaultButtonAction);
    void ShowCustomContent(const std::shared_ptr<CustomContent>& content);
    void PushAside();
    void OpenPanel(bool showCloseButton);
    void ClosePanel();
    void SetButtonRowVisible(bool visible);
    // The panel's height follows the message: the template's height when the message fits it,
    // taller for a longer one, at most the screen's height less a margin; beyond that the message
    // scrolls in its view.
    void FitPanelToMessage();
    void RestoreStandardChildren();
    void UpdateCanvas();
    std::shared_ptr<StandardContent> Standard() const;

    vx::ObjectRef<Engine::Canvas> mainCanvas;
    vx::ObjectRef<Engine::SceneObject> popupPanel;
    vx::ObjectRef<Engine::RectTransform> popupButtonParent;
    vx::ObjectRef<Engine::SceneObject> popupButtonPrefab;
    vx::ObjectRef<Engine::SceneObject> mainPopupButtonPrefab;
    vx::ObjectRef<Engine::RichText> textWidget;
    vx::ObjectRef<Engine::InputField> inputWidget;
    Engine::Color textHighlightColor{237.0f / 255.0f, 196.0f / 255.0f, 137.0f / 255.0f, 1.0f};
    vx::ObjectRef<Engine::VerticalLayoutGroup> content;
    vx::ObjectRef<Vexlings::Game::Battlefield::GUI::VexlingsButton> closeButton;
    vx::ObjectRef<Engine::Image> messageIcon;
    std::map<MessageBoxIcon, vx::ObjectRef<Engine::Sprite>> messageBoxIcons;
    std::string openParamID = "open";
    std::shared_ptr<IPopupContent> currentContentBeingShown;
    std::optional<std::string> openedPopupIdentifier;
    vx::ObjectRef<Vexlings::Game::Battlefield::GUI::FullscreenWaitingOverlay> LoadingOverlay;
    vx::ObjectRef<Engine::SceneObject> titleContainer;
    vx::ObjectRef<Engine::RichText> titleText;
    float maxFontSize = 60.0f;
    float minFontSize = 48.0f;
    float maxFontSizeTextLenght = 60.0f;
    float minFontSizeTextLenght = 400.0f;
    std::vector<std::shared_ptr<IPopupContent>> popupStack;
    InputValidationType currentInputValidation = InputValidationType::AlphanumericOnly;
    std::string currentLoadingScreenLock;
    std::map<MessageBoxAction, vx::ObjectRef<Vexlings::Game::Battlefield::GUI::VexlingsButton>> activeButtons;
    vx::ObjectRef<Vexlings::Game::Battlefield::GUI::VexlingsButton> buttonAwaitingForCallbacksToCloseCurrentPopup;
    // The panel animates to its closed state; it is switched off once there.
    bool _closing = false;
    // The panel's height on its template, read at the first fitting.
    float _templatePanelHeight = 0.0f;
    // Room kept between a grown panel and the screen's edges, in canvas units.
    static constexpr float kScreenMargin = 40.0f;
};

} // namespace Ostrel
