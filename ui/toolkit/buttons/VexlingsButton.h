#pragma once
// The push button of every screen, and at the same time the completion handler of the operation it
// starts: while the operation runs it is disabled and shows a spinner or a progress fill; when it
// ends it comes back, and on failure pulses red and shows the error through the help advisor. It
// also paints its label by state (greying chosen images while disabled), swaps a highlight sprite,
// drops clicks that come too fast, plays a click sound, can run its click handlers in a chosen loop
// phase, and can breathe while it is usable.

#include "runtime/ExecutionCycle.h"
#include "runtime/callbacks/IErrorMessageHandler.h"
#include "runtime/callbacks/ISuccessFailureHandler.h"

#include "base/types/Enum.h"
#include "base/types/Event.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "engine/ui/UiMaterial.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/events/PointerEventData.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Vexlings::Game::Battlefield::GUI {

class VexlingsButton : public Engine::ComponentBase<VexlingsButton, Engine::Button>,
                       public virtual ISuccessFailureHandler<>,
                       public IErrorMessageHandler {
public:
    VX_ENUM_IN_CLASS(CallbackType, std::uint8_t, (NotInitializedYet, 0), (None, 1), (WaitingAnimation, 2),
                     (ProgressBar, 3));
    using SelectionState = Engine::Selectable::SelectionState;

    static constexpr float SECONDS_BETWEEN_CLICKS = 0.2f;

    // Set on the template.
    bool AnimateWhenEnabled = false;
    // The caption; the first rich text below the button when none is set.
    vx::ObjectRef<Engine::RichText> Label;
    // The fill that shows an operation's progress.
    vx::ObjectRef<Engine::Image> ProgressBar;
    float InitialProgressAmount = 0.932f;
    float FinalProgressAmount = 0.068f;
    bool AllowMultipleClicks = false;
    vx::ObjectRef<Engine::AudioClip> ClickSound;
    // The spinner shown while waiting.
    vx::ObjectRef<Engine::SceneObject> Waiting;
    // Show failures through the help advisor.
    bool ShowErrorMessages = true;
    std::vector<vx::ObjectRef<Engine::Image>> ElementsToRecolorWhenNotInteractable;
    // The loop phase in which click handlers run; Unknown runs them at once.
    Utils::ExecutionCycle ForceExecutionCycle = Utils::ExecutionCycle::Unknown;
    // Raised when a click or an operation ends, with whether it succeeded.
    vx::Event<VexlingsButton*, bool> Performed;

    template <class V>
    static void Fields(V& v) {
        Engine::Button::Fields(v);
        v.Value("AnimateWhenEnabled", &VexlingsButton::AnimateWhenEnabled);
        v.Link("Label", &VexlingsButton::Label);
        v.Link("ProgressBar", &VexlingsButton::ProgressBar);
        v.Value("InitialProgressAmount", &VexlingsButton::InitialProgressAmount);
        v.Value("FinalProgressAmount", &VexlingsButton::FinalProgressAmount);
        v.Value("AllowMultipleClicks", &VexlingsButton::AllowMultipleClicks);
        v.Asset("ClickSound", &VexlingsButton::ClickSound);
        v.Link("Waiting", &VexlingsButton::Waiting);
        v.Value("ShowErrorMessages", &VexlingsButton::ShowErrorMessages);
        v.Link("ElementsToRecolorWhenNotInteractable", &VexlingsButton::ElementsToRecolorWhenNotInteractable);
        v.Value("ForceExecutionCycle", &VexlingsButton::ForceExecutionCycle);
        v.Kept("AnimationEmphasysRatio", &VexlingsButton::_animationEmphasysRatio);
    }

    VexlingsButton() = default;

    // This button as a completion handler (it keeps the button's memory while held).
    std::shared_ptr<VexlingsButton> AsHandler();

    float AnimationEmphasysRatio() const noexcept { return _animationEmphasysRatio; }
    void SetAnimationEmphasysRatio(float value) noexcept { _animationEmphasysRatio = value; }
    bool IsWaitingForCallback() const noexcept { return _isWaitingForCallback; }
    CallbackType WaitingDisplay() const noexcept { return _callbackType; }

    virtual void SetText(const std::string& text);
    // The normal label colour and (when given) material; repaints.
    void SetColor(Engine::Color textColor, vx::ObjectRef<Engine::UiMaterial> fontMaterial = {});
    // While an operation runs the value is kept and applied when it ends.
    void SetInteractable(bool isInteractable);
    bool Highlighted() const noexcept { return _highlighted; }
    // The highlight as a property: acts on a change only, and repaints when not waiting.
    void Highlight(bool value);
    // Stores the highlight while waiting; otherwise shows it (the highlighted sprite or the default).
    void SetHighlighted(bool isHighlighted);

    void SwitchToWaiting();
    void EndWaiting();
    void SetProgress(float progress);
    void RefreshColors(std::optional<SelectionState> state = std::nullopt, bool forceRefresh = false);
    void EnsureInitialized();
    // The object that breathes: the target image's object, else the button's own.
    Engine::SceneObject* AnimationTarget() const;
    virtual Engine::Color DisabledTextColor() const { return {0.8f, 0.8f, 0.8f, 0.7f}; }

    void OnStart() override;
    void OnSuccess() override;
    void OnFailure(const std::string& message, std::exception_ptr exception) override;
    void OnProgressChanged(float progress) override;
    bool HasHandler(CallbacksHookType callbackType) const override;
    void SetErrorMessageHandlingEnabled(bool displayErrorMessages) override { ShowErrorMessages = displayErrorMessages; }

    void OnPointerClick(Engine::PointerEventData& eventData) override;

    void Awake() override;
    void Update() override;

protected:
    void DoStateTransition(SelectionState state, bool instant) override;
    // The sprite put back when the button is not highlighted.
    void SetDefaultSprite(vx::ObjectRef<Engine::Sprite> sprite) { _defaultSprite = std::move(sprite); }
    // The slow looping scale while the button is usable.
    void Breathe();

private:
    void RunClickHandlers(Engine::PointerEventData eventData);
    void RestoreAfterCallback();

    float _animationEmphasysRatio = 1.0f;
    bool _wasAnimatingLastFrame = false;
    vx::ObjectRef<Engine::Tween> _animation;
    double _lastClickTime = -std::numeric_limits<double>::infinity();
    Engine::Color _buttonTextColor = Engine::Color::white();
    vx::ObjectRef<Engine::UiMaterial> _fontMaterial;
    bool _isWaitingForCallback = false;
    // Operations this button has waited for; a click that started one reports through its end.
    std::uint64_t _operationsStarted = 0;
    bool _interactableAfterCallback = false;
    bool _highlightedAfterCallback = false;
    bool _highlighted = false;
    vx::ObjectRef<Engine::Sprite> _defaultSprite;
    CallbackType _callbackType = CallbackType::NotInitializedYet;
    std::optional<SelectionState> _previousState;
};

} // namespace Vexlings::Game::Battlefield::GUI
