#pragma once
// The help advisor, available in every scene: the talking mascot pops up with a speech balloon and
// shows one hint at a time (a scene's configured hints with their targets, pointer, step dots and
// chain, or a one-off message or error made on the spot). It blocks the rest of the interface while
// a hint asks for it, lifts the highlighted target above the blocking background, decides when the
// player may proceed, walks the chain and, once a collection's last hint is left, records the
// collection as viewed. At most one error of a category is on screen at a time.

#include "runtime/SingletonBehaviour.h"
#include "runtime/exceptions/ExceptionCategory.h"
#include "ui/toolkit/advisor/Hint.h"

#include "engine/ui/events/EventInterfaces.h"

#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class Canvas;
class Image;
class LayoutGroup;
class Sprite;
class UiMaterial;
class Animator;
} // namespace Engine

namespace Vexlings::Game::Battlefield::GUI {

template <class T>
class Callbacks;
class TalkingTavvo;
class VexlingsButton;

class Riruva : public Utils::SingletonBehaviour<Riruva>, public Engine::IPointerClickHandler {
public:
    static constexpr bool kDoNotDestroyOnLoad = true;
    static constexpr Utils::GuiPrefabAttribute kGuiPrefab{"Popup/Riruva", 27, Utils::GuiPrefabCanvasMode::OwnCanvas};
    using RiruvaPosition = GUI::RiruvaPosition;
    using FormatParameters = std::vector<std::string>;

    Riruva();
    ~Riruva() override;

    // The instance; the built-in interface template is put in place first when the interface
    // bundle holds none.
    static Riruva* Singleton();

    // A configured hint (and its chain). Ignored while the application shuts down; a missing hint is
    // an argument-null error "hintToShow".
    static void Show(Hint* hintToShow, const FormatParameters& messageFormatParameters = {});
    static void Show(Hint* hintToShow, std::shared_ptr<Callbacks<void>> callbacks,
                     const FormatParameters& messageFormatParameters = {});
    // A one-off message in the balloon; its "<small>" tags are dropped. With a lock name the message
    // is skipped (a warning logged, the callbacks started and failed with it) while a hint of that
    // name is on screen.
    static void Show(const std::string& message, const std::string& title, Hint::HintType type, bool blockBackground,
                     std::function<void()> onClickAction, const std::string& lockName,
                     std::shared_ptr<Callbacks<void>> callbacks = nullptr);
    // The error's user text (the exception's user message joined with `mainMessage`) as an error,
    // locked by the exception's category when it has one; the exception is then logged.
    static void ShowError(const std::exception_ptr& exception, const std::string& mainMessage);
    // An error text (the generic one when blank) under a lock name (empty: none).
    static void ShowError(const std::string& errorMessage, const std::string& lockName = {});
    // The hint or section of that name in the scene's hint collection; false (an error logged) when
    // the scene has no such section, or while the application shuts down.
    static bool ShowHint(const std::string& hintName);
    // Closes everything when no hint is shown, the name is empty, or the shown hint (or its group)
    // bears the name.
    static void Close(const std::string& hintNameToClose = {});
    // Only while an error is on screen: closes it (only one locked by that category, when given).
    static void HideLastError(std::optional<Exceptions::ExceptionCategory> category = std::nullopt);
    // Lifts an interface element as the shown hint's main target; nothing with no hint shown.
    static void HighlightTarget(Engine::RectTransform* target);
    // The device back button: proceeds (and answers true) when the shown hint allows balloon clicks.
    static bool HandleBackButtonClick();
    static vx::ObjectRef<Hint> HintCurrentlyShown();
    // The advisor exists, is active in the scene and has a hint associated.
    static bool IsHintBeingShown();
    // The mascot's current text while a hint is shown.
    static std::optional<std::string> CurrentHintMessage();
    static std::string RemovePopupTags(const std::string& message);
    // The action a hint waits for happened elsewhere: proceeds when a hint is shown.
    static void ProceedAfterExternalEvent();

    // Set on the template.
    vx::ObjectRef<Engine::Canvas> _canvas;
    vx::ObjectRef<TalkingTavvo> _tavvo;
    vx::ObjectRef<VexlingsButton> _proceedButton;
    vx::ObjectRef<Engine::Image> _background;
    vx::ObjectRef<Engine::Image> _baloon;
    vx::ObjectRef<Engine::RectTransform> _pointer;
    vx::ObjectRef<Engine::Sprite> _baloonBottom;
    vx::ObjectRef<Engine::Sprite> _baloonTop;
    vx::ObjectRef<Engine::Image> _progress;
    vx::ObjectRef<Engine::Image> _completedSteps;
    vx::ObjectRef<Engine::UiMaterial> _disabledPointerMaterial;
    vx::ObjectRef<Engine::SceneObject> _buttonsContainer;
    std::map<Hint::HintType, Engine::Color> _textColors;

    template <class V>
    static void Fields(V& v) {
        v.Link("_canvas", &Riruva::_canvas);
        v.Link("_tavvo", &Riruva::_tavvo);
        v.Link("_proceedButton", &Riruva::_proceedButton);
        v.Link("_background", &Riruva::_background);
        v.Link("_baloon", &Riruva::_baloon);
        v.Link("_pointer", &Riruva::_pointer);
        v.Asset("_baloonBottom", &Riruva::_baloonBottom);
        v.Asset("_baloonTop", &Riruva::_baloonTop);
        v.Link("_progress", &Riruva::_progress);
        v.Link("_completedSteps", &Riruva::_completedSteps);
        v.Asset("_disabledPointerMaterial", &Riruva::_disabledPointerMaterial);
        v.Link("_buttonsContainer", &Riruva::_buttonsContainer);
        v.Kept("_textColors", &Riruva::_textColors);
    }

    // Shows `hint` replacing whatever is shown, the chain reporting to `callbacks`. The text is
    // formatted once: the player's name (when the hint asks for it) and the parameters are its
    // arguments, never part of the format.
    void ShowHint(Hint* hint, std::shared_ptr<Callbacks<void>> callbacks, const FormatParameters& messageFormatParameters);
    void Proceed();
    void ProceedAfterBaloonClick();
    void ProceedAfterButtonClick(VexlingsButton* buttonClicked, bool success);
    void DisableOtherButtons(VexlingsButton* clickedButton);
    void AutoProceed(Hint* callingHint);
    void OnPointerClick(Engine::PointerEventData& eventData) override { HandleBackgroundClick(eventData); }
    void HandleBackgroundClick(Engine::PointerEventData& eventData);
    float CurrentBaloonHeight() const;
    RiruvaPosition PositionOnScreen() const { return _riruvaPosition; }
    void SetPositionOnScreen(RiruvaPosition value);
    const vx::ObjectRef<Hint>& AssociatedHint() const { return _associatedHint; }
    // Leaving the shown hint runs its closing steps first.
    void SetAssociatedHint(Hint* hint);
    bool IsCanvasRenderModeChanged() const;
    void CloseAll();
    Hint::NextHintToShow CloseCurrent();
    void DisplayHint();
    void HighlightMainTarget(Engine::RectTransform* target);
    void EnsureSameCanvasMode(Engine::RectTransform* target);
    void ApplyPlayerColors();
    // The step dots shown now: the whole section's fill and the passed steps' fill.
    float ProgressFill() const;
    float CompletedStepsFill() const;
    bool IsBackgroundBlocking() const;

    void OnEnable() override;
    void ReleaseReferences() override;

protected:
    void InitializeOnAwake() override;
    // A configured hint goes with its scene: once that scene has gone, so does what the advisor
    // showed for it.
    void OnSceneChanged() override;

private:
    void RunBeforeProceed(Hint& hint, Hint::NextHintToShow& next);
    void RestoreSituation(Hint& hint);
    void ShowOneShot(const std::string& message, const std::string& title, Hint::HintType type, bool blockBackground,
                     std::function<void()> onClickAction, const std::string& lockName,
                     std::shared_ptr<Callbacks<void>> callbacks);

    vx::ObjectRef<Engine::Image> _interactionBlocker;
    // Set while the player's proceed leaves the shown hint: a one-off message's click action runs
    // then only, not when code replaces or closes the message.
    bool _proceeding = false;
    vx::ObjectRef<Hint> _associatedHint;
    int _appliedProgressColor = 0;
    double _minTimeToProceed = 0.0;
    int _originalCanvasRenderMode = 0;
    vx::ObjectRef<Engine::RectTransform> _currentlyMainHighlightedElement;
    vx::ObjectRef<Engine::SceneObject> _targetPreviousParent;
    int _targetSiblingIdex = 0;
    float _targetDepth = 0.0f;
    RiruvaPosition _riruvaPosition = RiruvaPosition::Bottom;
    vx::ObjectRef<Engine::Image> _pointerImage;
    vx::ObjectRef<Engine::Animator> _pointerAnimator;
    vx::ObjectRef<VexlingsButton> _targetButtonToRestoreAnimationTo;
    float _defaultBackgroundAlpha = 0.6f;
    std::shared_ptr<Callbacks<void>> _callbacks;
    vx::ObjectRef<Engine::LayoutGroup> _targetParentLayoutGroup;
    vx::Delegate<void()> _onNewHintDisplaying;
    vx::Delegate<void(VexlingsButton*, bool)> _onProceedButtonPerformed;
};

} // namespace Vexlings::Game::Battlefield::GUI
