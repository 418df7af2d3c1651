/*
 * Drives the advisor through the life of a hint. The static calls lead to ShowHint, which makes
 * the hint the current one and gives its text to the mascot; the mascot's NewHintDisplaying event
 * then runs DisplayHint, which sets up dots, target, colours, pointer and buttons. Clicks and
 * timers lead to Proceed, which leaves the hint through CloseCurrent and shows the next or closes.
 * SetAssociatedHint undoes what the hint changed on the screen. The hint's CurrentStatus ties
 * these steps together and keeps its before-proceed listeners from running twice.
 */
#include "ui/toolkit/advisor/Riruva.h"

#include "assets/ResourceManager.h"
#include "backend/AuthenticationManager.h"
#include "backend/Extensions.h"
#include "models/player/PlayerFull.h"
#include "runtime/ExecutionFlow.h"
#include "runtime/ValueHelpers.h"
#include "runtime/callbacks/Callbacks.h"
#include "runtime/callbacks/CallbacksExtensions.h"
#include "runtime/events/SafeInvoke.h"
#include "runtime/exceptions/ICategorizedException.h"
#include "runtime/exceptions/UnallowedOperationException.h"
#include "runtime/exceptions/UserFriendlyException.h"
#include "runtime/routines/Async.h"
#include "ui/toolkit/advisor/HintCollection.h"
#include "ui/toolkit/advisor/RiruvaTemplate.h"
#include "ui/toolkit/advisor/TalkingTavvo.h"
#include "ui/toolkit/buttons/VexlingsButton.h"
#include "ui/toolkit/extensions/GuiExtensions.h"
#include "utils/graphics/ColorExtensions.h"

#include "base/errors/Exception.h"
#include "base/text/Format.h"
#include "base/text/InvariantText.h"
#include "engine/animation/Animator.h"
#include "engine/core/Debug.h"
#include "engine/core/FieldListCopy.h"
#include "engine/core/Time.h"
#include "engine/core/math/Quaternion.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "engine/ui/layout/LayoutGroup.h"

VX_COMPONENT_FIELDS(Vexlings::Game::Battlefield::GUI::Riruva);

namespace Vexlings::Game::Battlefield::GUI {

namespace {

using Status = Hint::HintDisplayStatus;

// Each step dot is a twentieth of a full turn.
constexpr float kDotFill = 0.05f;
constexpr float kOneShotLifetime = 1.0f;
constexpr float kHiddenBackgroundAlpha = 0.01f;
constexpr float kDisabledPointerScale = 0.6f;

bool IsBlank(const std::string& text) { return vx::TrimWhiteSpace(text).empty(); }

std::string PlayerName() {
    const auto player = ApiProxy::AuthenticationManager::LoggedInPlayer();
    return player ? player->Name().value_or("") : std::string();
}

// The hint's text in one formatting pass: the player's name (when the hint asks for it) is {0} and
// the parameters follow. Names and parameters are arguments only, so braces in them are shown as they
// are; a message that is not a valid format is shown as written, and the fault logged.
std::string FormattedMessage(const Hint& hint, const Riruva::FormatParameters& parameters) {
    std::vector<std::string> values;
    if (hint.FormatMessageWithName) values.push_back(PlayerName());
    values.insert(values.end(), parameters.begin(), parameters.end());
    // Without values the message skips formatting, so braces in it need no escaping. With the
    // parameter "5", a hint that asks for the name has the name as {0} and "5" as {1}; otherwise
    // "5" is {0}.
    if (values.empty()) return hint.Message;
    std::vector<vx::FormatArg> arguments(values.begin(), values.end());
    try {
        return vx::FormatArgs(hint.Message, arguments.data(), arguments.size());
    } catch (...) {
        Engine::Debug::LogException(std::current_exception(), &hint);
        return hint.Message;
    }
}

// The colour of the first of a text, a rich text or an image on the object, with that component.
vx::ObjectRef<Engine::Component> ColoredComponent(Engine::SceneObject& object) {
    // ColorOf and SetColorOf know these same three types. A type added here has to be added there
    // too, since DisplayHint reads the colour of the returned component without checking that
    // there is one.
    if (auto text = object.GetComponent<Engine::Text>(); text.alive()) return text;
    if (auto rich = object.GetComponent<Engine::RichText>(); rich.alive()) return rich;
    if (auto image = object.GetComponent<Engine::Image>(); image.alive()) return image;
    return {};
}

std::optional<Engine::Color> ColorOf(Engine::Component* component) {
    if (auto* text = dynamic_cast<Engine::Text*>(component)) return text->color();
    if (auto* rich = dynamic_cast<Engine::RichText*>(component)) return rich->color();
    if (auto* image = dynamic_cast<Engine::Image*>(component)) return image->color();
    return std::nullopt;
}

bool SetColorOf(Engine::Component* component, Engine::Color color) {
    if (auto* text = dynamic_cast<Engine::Text*>(component)) text->SetColor(color);
    else if (auto* rich = dynamic_cast<Engine::RichText*>(component)) rich->SetColor(color);
    else if (auto* image = dynamic_cast<Engine::Image*>(component)) image->SetColor(color);
    else return false;
    return true;
}

} // namespace

Riruva::Riruva() = default;
Riruva::~Riruva() = default;

// --- Static entry points ---

Riruva* Riruva::Singleton() {
    // The template has to be registered before the base class is asked for an instance that does
    // not exist yet.
    if (!IsCurrentlyInstanced()) RiruvaTemplate::EnsureRegistered();
    return SingletonBehaviour<Riruva>::Singleton();
}

// Asks for the instance only when there is one, so the question does not bring an advisor into
// being.
bool Riruva::IsHintBeingShown() {
    if (!IsCurrentlyInstanced()) return false;
    const Riruva* advisor = SingletonBehaviour<Riruva>::Singleton();
    const Engine::SceneObject* object = advisor->gameObjectPtr();
    return object && object->activeInHierarchy() && advisor->_associatedHint.alive();
}

vx::ObjectRef<Hint> Riruva::HintCurrentlyShown() {
    return IsHintBeingShown() ? SingletonBehaviour<Riruva>::Singleton()->_associatedHint : vx::ObjectRef<Hint>();
}

std::optional<std::string> Riruva::CurrentHintMessage() {
    if (!IsHintBeingShown()) return std::nullopt;
    const auto& tavvo = SingletonBehaviour<Riruva>::Singleton()->_tavvo;
    // Taken from the mascot, because the hint's own Message is the text before its parameters are
    // filled in.
    return tavvo.alive() ? std::optional<std::string>(tavvo->CurrentMessageShown()) : std::nullopt;
}

std::string Riruva::RemovePopupTags(const std::string& message) {
    if (IsBlank(message)) return message;
    std::string text = message;
    // After a removal the search goes on at the same position, so tags that follow each other
    // directly are all found: "<small>Hi</small>" becomes "Hi".
    for (const char* tag : {"<small>", "</small>"})
        for (std::size_t at = text.find(tag); at != std::string::npos; at = text.find(tag, at))
            text.erase(at, std::char_traits<char>::length(tag));
    return text;
}

void Riruva::Show(Hint* hintToShow, const FormatParameters& messageFormatParameters) {
    Show(hintToShow, nullptr, messageFormatParameters);
}

void Riruva::Show(Hint* hintToShow, std::shared_ptr<Callbacks<void>> callbacks, const FormatParameters& messageFormatParameters) {
    // Tested before anything else, so that a late call during shutdown does not reach the
    // singleton, and even a null hint passes quietly.
    if (Utils::ExecutionFlow::IsApplicationShuttingDown()) return;
    if (!hintToShow) throw vx::ArgumentNullException("hintToShow");
    Singleton()->ShowHint(hintToShow, std::move(callbacks), messageFormatParameters);
}

void Riruva::Show(const std::string& message, const std::string& title, Hint::HintType type, bool blockBackground,
                  std::function<void()> onClickAction, const std::string& lockName,
                  std::shared_ptr<Callbacks<void>> callbacks) {
    if (Utils::ExecutionFlow::IsApplicationShuttingDown()) return;
    Singleton()->ShowOneShot(message, title, type, blockBackground, std::move(onClickAction), lockName, std::move(callbacks));
}

// The exception is rethrown to learn its category, whose name becomes the lock. ShowOneShot gives
// that name to the hint's object, so a second error of the same category is skipped while the
// first is on screen, and HideLastError can find it by the same name. Exceptions without a
// category have no lock.
void Riruva::ShowError(const std::exception_ptr& exception, const std::string& mainMessage) {
    const std::string text = ApiProxy::Extensions::GetUserMessage(exception, mainMessage);
    std::string lock;
    if (exception) {
        try {
            std::rethrow_exception(exception);
        } catch (const Exceptions::ICategorizedException& categorized) {
            lock = ToString(categorized.Category());
        } catch (...) {
        }
    }
    Show(text, "", Hint::HintType::Error, false, nullptr, lock);
    // Logged here even when the message itself was skipped because of its lock.
    if (exception) Engine::Debug::LogException(exception);
}

void Riruva::ShowError(const std::string& errorMessage, const std::string& lockName) {
    const std::string text = IsBlank(errorMessage) ? Exceptions::UserFriendlyException::GENERIC_ERROR_MESSAGE() : errorMessage;
    Show(text, "", Hint::HintType::Error, false, nullptr, lockName);
}

bool Riruva::ShowHint(const std::string& hintName) {
    if (Utils::ExecutionFlow::IsApplicationShuttingDown()) return false;
    const auto hints = HintCollection::SceneHints();
    if (!hints.alive() || !hints->HasSection(hintName)) {
        // An unknown section is logged rather than thrown, and the caller learns of it from the
        // result.
        Engine::Debug::LogException(
            Exceptions::UnallowedOperationException(vx::Format("Unable to show a hint named '{0}'", hintName)));
        return false;
    }
    hints->Show(hintName);
    return true;
}

void Riruva::Close(const std::string& hintNameToClose) {
    if (!IsCurrentlyInstanced()) return;
    Riruva* advisor = SingletonBehaviour<Riruva>::Singleton();
    const auto shown = HintCurrentlyShown();
    // An empty name closes whatever is shown. With no hint the closing still runs, which hides the
    // mascot and ends a callbacks handler that is still held.
    bool matches = !shown.alive() || hintNameToClose.empty();
    if (!matches) {
        const Engine::SceneObject* object = shown->gameObjectPtr();
        const auto group = object->parent();
        // The name may be that of the hint's object or of its parent, which for a hint in a
        // section's group is the section. For a hint "Step 2" under "Intro", either name closes
        // the advisor.
        matches = object->name() == hintNameToClose || (group.alive() && group->name() == hintNameToClose);
    }
    if (matches) advisor->CloseAll();
}

void Riruva::HideLastError(std::optional<Exceptions::ExceptionCategory> category) {
    const auto shown = HintCurrentlyShown();
    if (!shown.alive() || shown->Type != Hint::HintType::Error) return;
    if (!category) Close();
    else Close(ToString(*category));
}

void Riruva::HighlightTarget(Engine::RectTransform* target) {
    if (!IsHintBeingShown() || !target) return;
    SingletonBehaviour<Riruva>::Singleton()->HighlightMainTarget(target);
}

bool Riruva::HandleBackButtonClick() {
    const auto shown = HintCurrentlyShown();
    // False leaves the button press to the caller. True means it was used up, even when Proceed
    // then held back because the minimum wait was not over.
    if (!shown.alive() || !shown->ProceedOnBaloonClick) return false;
    SingletonBehaviour<Riruva>::Singleton()->Proceed();
    return true;
}

void Riruva::ProceedAfterExternalEvent() {
    // Unlike the back button, this does not ask for ProceedOnBaloonClick: the event counts as the
    // player's step even where a click would not.
    if (IsHintBeingShown()) SingletonBehaviour<Riruva>::Singleton()->Proceed();
}

// --- Waking ---

void Riruva::InitializeOnAwake() {
    // The listeners hold this reference instead of the bare pointer, because the mascot and the
    // buttons may call them after the advisor has gone.
    const vx::ObjectRef<Riruva> self(this);
    if (_tavvo.alive()) {
        // This is the link from ShowHint to DisplayHint: the screen is arranged for a hint when
        // the mascot starts on it, not when it is requested.
        _onNewHintDisplaying = vx::Delegate<void()>::FromCallable("Riruva.DisplayHint", [self] {
            if (self.alive()) self->DisplayHint();
        });
        _tavvo->NewHintDisplaying.Add(_onNewHintDisplaying);
        // The mascot's click and the proceed button are how the player moves on.
        _tavvo->_onClick.Add(vx::Delegate<void()>::FromCallable("Riruva.ProceedAfterBaloonClick", [self] {
            if (self.alive()) self->ProceedAfterBaloonClick();
        }));
    }
    if (_proceedButton.alive())
        _proceedButton->onClick().AddListener([self] {
            if (self.alive()) self->Proceed();
        });
    // Made once and kept, because RestoreSituation has to remove from the additional buttons the
    // very delegate that DisplayHint added.
    _onProceedButtonPerformed = vx::Delegate<void(VexlingsButton*, bool)>::FromCallable(
        "Riruva.ProceedAfterButtonClick", [self](VexlingsButton* button, bool success) {
            if (self.alive()) self->ProceedAfterButtonClick(button, success);
        });
    if (_pointer.alive()) {
        _pointerImage = _pointer->gameObject()->GetComponentInChildren<Engine::Image>(true);
        _pointerAnimator = _pointer->gameObject()->GetComponentInChildren<Engine::Animator>(true);
    }
    if (!_canvas.alive()) _canvas = gameObject()->GetComponent<Engine::Canvas>();
    // Render mode and background alpha are noted before a hint can change them; later comparisons
    // and resets refer to these values.
    if (_canvas.alive()) _originalCanvasRenderMode = static_cast<int>(_canvas->renderMode());
    if (_background.alive()) _defaultBackgroundAlpha = _background->color().a;
    // Nothing of the advisor shows, nor blocks the screen, until a hint does.
    if (!_associatedHint.alive()) gameObject()->SetActive(false);
}

void Riruva::OnSceneChanged() {
    // A hint that outlived the change, such as a one-shot message under the advisor itself, stays
    // on screen as it is.
    if (_associatedHint.alive()) return;
    // A target lifted from the scene that has gone has no place to go back to.
    if (_currentlyMainHighlightedElement.alive() && !_targetPreviousParent.alive())
        Engine::Destroy(_currentlyMainHighlightedElement->gameObject());
    _currentlyMainHighlightedElement.reset();
    _targetPreviousParent.reset();
    _targetParentLayoutGroup.reset();
    _targetButtonToRestoreAnimationTo.reset();
    _associatedHint.reset();
    // SetAssociatedHint normally hides the blocker, but it does so only for a previous hint that
    // is still alive.
    if (_interactionBlocker.alive()) _interactionBlocker->gameObject()->SetActive(false);
    // With no current hint CloseCurrent returns at once, so this ends the callbacks handler and
    // sends the mascot away.
    if (gameObject()->activeSelf()) CloseAll();
}

void Riruva::OnEnable() {
    if (_pointer.alive()) _pointer->gameObject()->SetActive(false);
    ApplyPlayerColors();
}

void Riruva::ApplyPlayerColors() {
    const auto player = ApiProxy::AuthenticationManager::LoggedInPlayer();
    if (!player || !_completedSteps.alive() || player->SecondaryColor == _appliedProgressColor) return;
    try {
        GuiExtensions::SetColorShader(_completedSteps.get(), ColorShader::Hsv,
                                      Utils::ExtensionMethods::ToColor(player->SecondaryColor));
        // Noted only after the shader took the colour, so a failed attempt is made again the next
        // time the advisor is enabled.
        _appliedProgressColor = player->SecondaryColor;
    } catch (...) {
        Engine::Debug::LogException(std::current_exception(), this);
    }
}

void Riruva::ReleaseReferences() {
    SingletonBehaviour<Riruva>::ReleaseReferences();
    _callbacks.reset();
    _onNewHintDisplaying = {};
    _onProceedButtonPerformed = {};
}

// --- Showing ---

void Riruva::ShowHint(Hint* hint, std::shared_ptr<Callbacks<void>> callbacks, const FormatParameters& messageFormatParameters) {
    if (!hint) throw vx::ArgumentNullException("hintToShow");
    // The hint already current is not started over, unless parameters come with it that give its
    // text new values.
    if (_associatedHint.get() == hint && messageFormatParameters.empty()) return;
    // Done before anything of the new hint shows: the previous hint's listeners run here, and its
    // target and colours go back to their places.
    SetAssociatedHint(hint);
    // A chain goes on with the handler it started: it is told of the start once, and of the end when
    // the chain closes.
    if (callbacks != _callbacks) {
        _callbacks = std::move(callbacks);
        Utils::CallbacksExtensions::Start(_callbacks);
    }
    if (!gameObject()->activeSelf()) {
        gameObject()->SetActive(true);
        // An advisor just switched on is placed at once; one already on screen stays where it is
        // until DisplayHint moves it.
        SetPositionOnScreen(hint->RiruvaPosition);
    }
    // Runs before the text is formatted, so a listener can still change the message, the title or
    // the sprite.
    Utils::ExtensionMethods::SafeInvoke(hint->OnBeforeShow, hint);
    const std::string text = FormattedMessage(*hint, messageFormatParameters);
    if (!_tavvo.alive()) return;
    const auto color = _textColors.find(hint->Type);
    // The advisor's own table comes first, then the resource manager's default, and black when
    // there is no resource manager.
    const Engine::Color textColor = color != _textColors.end()                              ? color->second
                                    : AssetsDatabase::ResourceManager::IsCurrentlyInstanced() ? AssetsDatabase::ResourceManager::Singleton()->DefaultTavvoTalkColor
                                                                                            : Engine::Color::black();
    _tavvo->ShowHint(text, hint->Title, true, textColor, hint->SpriteAsset);
}

// Turns a plain message into a Hint on a new child of the advisor, so that it takes the same path
// as a configured one. The child bears the lock's name, which is how a later message with the same
// lock recognises it.
void Riruva::ShowOneShot(const std::string& rawMessage, const std::string& title, Hint::HintType type, bool blockBackground,
                         std::function<void()> onClickAction, const std::string& lockName,
                         std::shared_ptr<Callbacks<void>> callbacks) {
    const std::string message = RemovePopupTags(rawMessage);
    // The message is outside text: it is logged as is, never used as a format.
    if (type == Hint::HintType::Error) Engine::Debug::LogWarning("Riruva displayed error message: " + message);
    if (const auto shown = HintCurrentlyShown(); shown.alive() && !IsBlank(lockName) && shown->gameObject()->name() == lockName) {
        const std::string skipped = "Skipping hint to display since there's another one of the same category (" + lockName +
                                    ") already being shown. Skipped message: " + message;
        Engine::Debug::LogWarning(skipped);
        // The handler is started before it is failed, so the caller of a skipped message gets the
        // same start and end as any other.
        Utils::CallbacksExtensions::Start(callbacks);
        Utils::CallbacksExtensions::Fail(callbacks, skipped, nullptr);
        return;
    }
    auto object = Engine::SceneObject::Create(IsBlank(lockName) ? "One-shot hint" : lockName, gameObjectPtr());
    auto hint = object->AddComponent<Hint>();
    hint->Title = title;
    hint->Message = message;
    hint->Type = type;
    hint->BlockBackground = blockBackground;
    // Held through a shared pointer so that copies of the listener empty one and the same action.
    auto action = std::make_shared<std::function<void()>>(std::move(onClickAction));
    const vx::ObjectRef<Riruva> self(this);
    hint->OnBeforeProceed.Add(Hint::BeforeProceedEvent::Handler::FromCallable("Riruva.OneShotProceeded",
        [action, self](Hint::NextHintToShow& next) {
            // When an earlier listener refused, the hint stays, so neither its object nor its
            // action may be used up yet.
            if (!next.CanProceed) return;
            // Destroyed with a delay, because SetAssociatedHint still reads the hint and restores
            // its changes after this listener returns.
            if (next.Current.alive()) Engine::Destroy(next.Current->gameObject(), kOneShotLifetime);
            // Only the player's proceed runs the action: a message that another one replaces, or that
            // code closes, leaves the flow waiting on it where it is.
            if (!self.alive() || !self->_proceeding) return;
            // Taken out first: a hint shown by the action replaces this one without running it again.
            auto run = std::exchange(*action, nullptr);
            if (!run) return;
            try {
                run();
            } catch (...) {
                Engine::Debug::LogException(std::current_exception());
                throw;
            }
        }));
    ShowHint(hint.get(), std::move(callbacks), {});
}

// Arranges everything around the text for the current hint. The minimum wait is gathered along the
// way: it starts from the hint's value and drops to zero as soon as there are buttons to proceed
// with.
void Riruva::DisplayHint() {
    const auto hint = _associatedHint;
    if (!hint.alive()) return;
    SetPositionOnScreen(hint->RiruvaPosition);
    float waitBeforeProceeding = hint->MinWaitBeforeProceeding;
    if (_proceedButton.alive()) _proceedButton->gameObject()->SetActive(hint->ShowProceedButton);

    const int dots = hint->GroupHints;
    if (_progress.alive()) {
        // A dot covers 0.05 of the circle, or 18 degrees, and the arc is turned by 9 degrees per
        // dot, half its growth, which keeps it centred. Three hints give a fill of 0.15 and an
        // angle of 72 degrees; with index 2 the completed part fills 0.10. A group of one or none
        // hides the arc.
        _progress->SetFillAmount(static_cast<float>(dots) * kDotFill);
        _progress->gameObject()->transform().SetLocalRotation(
            Engine::Quaternion::Euler(Engine::Vector3(0.0f, 0.0f, 9.0f * static_cast<float>(dots) + 45.0f)));
        _progress->gameObject()->SetActive(dots > 1);
    }
    if (_completedSteps.alive()) _completedSteps->SetFillAmount(static_cast<float>(hint->Index) * kDotFill);

    if (hint->AutoProceedDelay > 0.0f) {
        const vx::ObjectRef<Riruva> self(this);
        // The timer is not cancelled when the hint is left early. AutoProceed therefore compares
        // the hint it was set for with the current one.
        Utils::Coroutines::Async::Call(hint->AutoProceedDelay, Utils::Coroutines::Async::Action([self, hint] {
                                           if (self.alive() && hint.alive()) self->AutoProceed(hint.get());
                                       }));
    }
    for (const auto& button : hint->AdditionalProceedButtons) {
        if (!button.alive()) continue;
        button->Performed.Add(_onProceedButtonPerformed);
        // Proceed ignores calls during the wait, so a click on one of these buttons would be lost
        // if the wait were kept.
        waitBeforeProceeding = 0.0f;
    }

    // Targets() returns copies, so what a listener changes holds for this display and leaves the
    // hint's own fields alone.
    Hint::HintTargets targets = hint->Targets();
    hint->OnCustomizeHighlightedTarget.Invoke(targets);
    if (targets.MainTarget.alive() && hint->HighlightTarget) {
        HighlightMainTarget(targets.MainTarget.get());
        if (!hint->AllowTargetInteraction) {
            if (auto button = targets.MainTarget->gameObject()->GetComponent<VexlingsButton>();
                button.alive() && button->interactable() && button->AnimateWhenEnabled) {
                // Switched off and remembered only when it was on, so RestoreSituation can simply
                // set it to true.
                button->AnimateWhenEnabled = false;
                _targetButtonToRestoreAnimationTo = button;
            }
        }
    }
    if (_background.alive()) {
        _background->SetEnabled(hint->BlockBackground);
        Engine::Color color = _background->color();
        // HideBackground changes only how the background looks; whether it is enabled at all
        // depends on BlockBackground.
        color.a = hint->HideBackground ? kHiddenBackgroundAlpha : _defaultBackgroundAlpha;
        _background->SetColor(color);
    }

    hint->OriginalColors.clear();
    hint->OriginalColors.reserve(targets.AdditionalHighlightedElements.size());
    for (const auto& [element, color] : targets.AdditionalHighlightedElements) {
        // Each element has its own try block, so one that is missing is logged and the others are
        // still recoloured.
        try {
            if (!element.alive())
                throw vx::InvalidOperationException(
                    vx::Format("Cannot add highlight ({0} hint): GameObject is null", hint->gameObject()->name()));
            const auto component = ColoredComponent(*element);
            if (!component.alive()) {
                Engine::Debug::LogWarning(vx::Format("Cannot add highlight to {0} ({1} hint): it doesn't contain any Image or Text",
                                                     element->name(), hint->gameObject()->name()));
                continue;
            }
            // The original colour is saved before the new one is set, for RestoreSituation to put
            // back.
            hint->OriginalColors.emplace_back(component, *ColorOf(component.get()));
            SetColorOf(component.get(), color);
        } catch (...) {
            Engine::Debug::LogException(std::current_exception(), this);
        }
    }

    if (_pointer.alive()) {
        hint->Pointer.SetPointer(_pointer.get(), hint.get());
        if (_pointer->gameObject()->activeSelf() && !hint->AllowTargetInteraction) {
            if (_pointerImage.alive() && _disabledPointerMaterial.alive()) _pointerImage->SetMaterial(_disabledPointerMaterial);
            _pointer->gameObject()->transform().SetLocalScale(_pointer->gameObject()->transform().localScale() * kDisabledPointerScale);
            if (_pointerAnimator.alive()) _pointerAnimator->SetEnabled(false);
        } else if (_pointer->gameObject()->activeSelf()) {
            // The pointer is shared between hints, so the look and the stopped animation left by
            // an untouchable target are undone here.
            if (_pointerImage.alive()) _pointerImage->SetMaterial({});
            if (_pointerAnimator.alive()) _pointerAnimator->SetEnabled(true);
        }
    }

    if (_buttonsContainer.alive()) {
        // The loop runs over a copy of the list, since destroying a child at once changes the
        // container's own list.
        for (const auto& child : std::vector<vx::ObjectRef<Engine::SceneObject>>(_buttonsContainer->children())) Engine::DestroyImmediate(child);
        const vx::ObjectRef<Riruva> self(this);
        for (std::size_t i = 0; i < hint->HintButtons.size(); ++i) {
            const auto created = AssetsDatabase::ResourceManager::GetGuiElement("HintButton", _buttonsContainer.get(), false);
            if (!created.alive()) continue;
            const auto button = created->GetComponentInChildren<VexlingsButton>(true);
            if (auto label = created->GetComponentInChildren<Engine::RichText>(true); label.alive())
                label->SetText(hint->HintButtons[i].first);
            if (button.alive()) {
                // The click looks its action up by index and checks the range again, because the
                // hint's list may have changed since the button was made.
                button->onClick().AddListener([self, hint, button, i] {
                    if (!self.alive() || !hint.alive()) return;
                    self->DisableOtherButtons(button.get());
                    // An answer without an action simply proceeds. One with an action does not:
                    // leaving the hint is then up to that action.
                    if (i >= hint->HintButtons.size() || hint->HintButtons[i].second.IsEmpty()) self->Proceed();
                    else hint->HintButtons[i].second.Invoke();
                });
            }
            waitBeforeProceeding = 0.0f;
        }
        _buttonsContainer->SetActive(!hint->HintButtons.empty());
    }

    hint->OnShow.Invoke(hint.get());
    // The wait counts from the display and in unscaled time, so a paused game does not stretch it.
    // A hint shown at 10.0 with a wait of 1.5 ignores Proceed until 11.5.
    _minTimeToProceed = Engine::Time::unscaledTimeAsDouble() + waitBeforeProceeding;
    hint->CurrentStatus = Status::CurrentlyDisplayed;
}

// --- Proceeding and closing ---

void Riruva::Proceed() {
    // While a long message still has parts left, the call only turns to the next part and the hint
    // stays.
    if (_tavvo.alive() && _tavvo->ShowRemainingMessageParts()) return;
    const auto hint = _associatedHint;
    if (!hint.alive()) {
        Close();
        return;
    }
    // A listener that calls Proceed from within the closing ends here instead of starting a second
    // one.
    if (hint->CurrentStatus == Status::TryingToClose) return;
    if (Engine::Time::unscaledTimeAsDouble() < _minTimeToProceed) return;
    Hint::NextHintToShow next(hint);
    {
        // One-shot messages run their action only while this is set, which tells a proceed from a
        // replacement or a close by code. The guard object clears it also when a listener throws.
        _proceeding = true;
        struct Reset {
            bool& flag;
            ~Reset() { flag = false; }
        } reset{_proceeding};
        next = CloseCurrent();
    }
    if (!next.CanProceed) return;
    if (next.Next.alive()) {
        // The same handler is passed on, so ShowHint sees no change and does not start it again
        // for each hint of the chain.
        ShowHint(next.Next.get(), _callbacks, {});
    } else if (_associatedHint == hint) {
        // A hint whose listeners refused once and now let it go, with nothing after it.
        SetAssociatedHint(nullptr);
        CloseAll();
    }
}

void Riruva::ProceedAfterBaloonClick() {
    const auto hint = _associatedHint;
    // Clicks made while the balloon is still opening are ignored, so the player cannot skip a text
    // that is not yet visible.
    if (_tavvo.alive() && _tavvo->IsBaloonFullyVisible && hint.alive() && hint->ProceedOnBaloonClick) Proceed();
}

void Riruva::ProceedAfterButtonClick(VexlingsButton* buttonClicked, bool success) {
    const auto hint = _associatedHint;
    if (!hint.alive() || !buttonClicked) return;
    bool listed = false;
    for (const auto& button : hint->AdditionalProceedButtons) listed = listed || button.get() == buttonClicked;
    // A button that is not on the current hint's list is ignored; a failed click counts only if
    // the hint allows it.
    if (listed && (success || hint->ProceedOnClickFailureAsWell)) Proceed();
}

void Riruva::DisableOtherButtons(VexlingsButton* clickedButton) {
    // The hint passes its completion reports to this button, so it has to be recorded before the
    // answer's action runs.
    if (_associatedHint.alive()) _associatedHint->SuccessFailureHandler = vx::ObjectRef<VexlingsButton>(clickedButton);
    if (!_buttonsContainer.alive()) return;
    for (const auto& button : _buttonsContainer->GetComponentsInChildren<VexlingsButton>(true))
        if (button.get() != clickedButton) button->SetInteractable(false);
}

void Riruva::AutoProceed(Hint* callingHint) {
    if (callingHint && _associatedHint.get() == callingHint) Proceed();
}

void Riruva::HandleBackgroundClick(Engine::PointerEventData& eventData) {
    // The click is used up even when nothing follows from it.
    eventData.Use();
    const auto hint = _associatedHint;
    if (!_tavvo.alive() || !_tavvo->IsBaloonFullyVisible || !hint.alive() || !hint->ProceedOnBaloonClick) return;
    // The object on which the press began decides, so a press on the target or the balloon does
    // not count as one on the background.
    const Engine::SceneObject* pressed = eventData.pointerPress.get();
    const bool onBackground = pressed && ((_background.alive() && pressed == _background->gameObjectPtr()) ||
                                          (_interactionBlocker.alive() && pressed == _interactionBlocker->gameObjectPtr()));
    if (onBackground) Proceed();
}

void Riruva::RunBeforeProceed(Hint& hint, Hint::NextHintToShow& next) {
    // Both CloseCurrent and SetAssociatedHint come through here. Whichever is first runs the
    // listeners and moves the status to OnBeforeProceedCalled, and the other then finds them done.
    if (hint.CurrentStatus > Status::TryingToClose) return;
    hint.OnBeforeProceed.Invoke(next);
    hint.CurrentStatus = Status::OnBeforeProceedCalled;
}

Hint::NextHintToShow Riruva::CloseCurrent() {
    const auto hint = _associatedHint;
    // After a refusal the status is OnBeforeProceedCalled, which is above CurrentlyDisplayed. A
    // second Proceed thus gets a new record, with CanProceed true, and the listeners are not asked
    // again.
    if (!hint.alive() || hint->CurrentStatus > Status::CurrentlyDisplayed) return Hint::NextHintToShow(hint);
    Hint::NextHintToShow next(hint);
    hint->CurrentStatus = Status::TryingToClose;
    try {
        RunBeforeProceed(*hint, next);
        if (next.CanProceed) {
            // Cleared before CloseAll, which calls CloseCurrent again: with no current hint that
            // inner call returns at once instead of looping.
            SetAssociatedHint(nullptr);
            if (!next.Next.alive()) CloseAll();
        }
    } catch (...) {
        // A listener threw before the hint was let go, so it counts as displayed again and can be
        // proceeded from once more. The tests leave a hint alone that has been replaced or has
        // moved on in the meantime.
        if (hint.alive() && _associatedHint == hint && hint->CurrentStatus == Status::TryingToClose)
            hint->CurrentStatus = Status::CurrentlyDisplayed;
        throw;
    }
    return next;
}

void Riruva::CloseAll() {
    CloseCurrent();
    // Taken out of the field first, so the handler hears of the end once although CloseAll may run
    // inside itself by way of CloseCurrent, and so that a handler set during the call is not
    // overwritten.
    Utils::CallbacksExtensions::Succeed(std::exchange(_callbacks, nullptr));
    const vx::ObjectRef<Riruva> self(this);
    if (!_tavvo.alive()) {
        gameObject()->SetActive(false);
        return;
    }
    _tavvo->HideTavvo([self] {
        if (!self.alive()) return true;
        // A hint shown while the mascot was leaving keeps the advisor on screen.
        if (self->_associatedHint.alive()) return false;
        self->gameObject()->SetActive(false);
        return true;
    });
}

void Riruva::SetAssociatedHint(Hint* hint) {
    if (_associatedHint.get() == hint) return;
    const auto previous = _associatedHint;
    if (previous.alive()) {
        // What the listeners write into this record is dropped: a hint that is being replaced can
        // neither refuse nor choose its successor.
        Hint::NextHintToShow record(previous);
        RunBeforeProceed(*previous, record);
        if (previous->CurrentStatus <= Status::OnBeforeProceedCalled) RestoreSituation(*previous);
        // The collection counts as viewed when a hint with the last step number is left, for
        // example index 3 of 3, whether the player proceeded or another hint took over. One-shot
        // messages belong to no collection and are passed over.
        if (previous->Index >= previous->GroupHints && previous->ConsiderCompletedAfterThisOne && previous->Collection.alive() &&
            previous->Collection->Identifier != Models::HintCollections::None)
            previous->Collection->SetAsViewed();
        if (_interactionBlocker.alive()) _interactionBlocker->gameObject()->SetActive(false);
        // Back to the first status, so that the next display of this hint runs its before-proceed
        // listeners again.
        previous->CurrentStatus = Status::NotDisplayed;
    }
    // Changed last, so the listeners above still find the hint being left as the current one.
    _associatedHint = vx::ObjectRef<Hint>(hint);
}

void Riruva::RestoreSituation(Hint& hint) {
    for (const auto& button : hint.AdditionalProceedButtons)
        if (button.alive()) button->Performed.Remove(_onProceedButtonPerformed);
    if (_targetButtonToRestoreAnimationTo.alive()) _targetButtonToRestoreAnimationTo->AnimateWhenEnabled = true;
    _targetButtonToRestoreAnimationTo.reset();
    if (_currentlyMainHighlightedElement.alive()) {
        Engine::SceneObject* target = _currentlyMainHighlightedElement->gameObjectPtr();
        target->SetParent(_targetPreviousParent.get(), true);
        // The index is relative to the parent, so it can be set only once the target is back under
        // its old one.
        target->SetSiblingIndex(_targetSiblingIdex);
        if (IsCanvasRenderModeChanged()) {
            Engine::Vector3 position = target->transform().localPosition();
            position.z = _targetDepth;
            target->transform().SetLocalPosition(position);
        }
        // Enabled last, when the target is in its old slot again, so the group arranges its full
        // set of children.
        if (_targetParentLayoutGroup.alive()) _targetParentLayoutGroup->SetEnabled(true);
    }
    _currentlyMainHighlightedElement.reset();
    _targetPreviousParent.reset();
    _targetParentLayoutGroup.reset();
    for (const auto& [component, color] : hint.OriginalColors) {
        // The component may have been destroyed while the hint was up; the remaining colours still
        // have to be restored.
        if (!component.alive()) {
            Engine::Debug::LogError(vx::Format("Cannot remove highlight ({0} hint): component is null", hint.gameObject()->name()));
            continue;
        }
        if (!SetColorOf(component.get(), color))
            Engine::Debug::LogError(vx::Format("Cannot remove highlight from {0} ({1} hint): it doesn't contain any Image or Text",
                                               component->gameObject()->name(), hint.gameObject()->name()));
    }
    hint.OriginalColors.clear();
    hint.CurrentStatus = Status::RevertedToPreviousStatus;
}

// --- Targets and placement ---

void Riruva::HighlightMainTarget(Engine::RectTransform* target) {
    if (!target) return;
    Engine::SceneObject* object = target->gameObjectPtr();
    _currentlyMainHighlightedElement = vx::ObjectRef<Engine::RectTransform>(target);
    _targetPreviousParent = object->parent();
    _targetSiblingIdex = object->GetSiblingIndex();
    _targetParentLayoutGroup.reset();
    if (_targetPreviousParent.alive())
        if (auto group = _targetPreviousParent->GetComponent<Engine::LayoutGroup>(); group.alive() && group->enabled()) {
            // Switched off before the target leaves, or the group would close the gap and shift
            // the other children.
            group->SetEnabled(false);
            _targetParentLayoutGroup = group;
        }
    _targetDepth = object->transform().localPosition().z;
    // Has to come before the move: it finds the target's root canvas through its parents, and
    // afterwards that would be the advisor's.
    EnsureSameCanvasMode(target);
    object->SetParent(gameObjectPtr(), true);
    object->SetAsFirstSibling();
    if (IsCanvasRenderModeChanged()) {
        Engine::Vector3 position = object->transform().localPosition();
        position.z = _targetDepth;
        object->transform().SetLocalPosition(position);
    }
    const auto hint = _associatedHint;
    const bool untouchable = hint.alive() && !hint->AllowTargetInteraction;
    if (untouchable && !_interactionBlocker.alive()) {
        auto blocker = Engine::SceneObject::Create("Interaction blocker", gameObjectPtr());
        // The target is at index 0, so the blocker lies directly over it and below the advisor's
        // other children. Later targets are inserted at 0 too and push it back to 1.
        blocker->SetSiblingIndex(1);
        auto rect = blocker->AddComponent<Engine::RectTransform>();
        rect->SetAnchorMin({0.0f, 0.0f});
        rect->SetAnchorMax({1.0f, 1.0f});
        rect->SetOffsetMin({0.0f, 0.0f});
        rect->SetOffsetMax({0.0f, 0.0f});
        _interactionBlocker = blocker->AddComponent<Engine::Image>();
        // Fully transparent: it is there to take the clicks meant for the target, and
        // HandleBackgroundClick treats them like clicks on the background.
        _interactionBlocker->SetColor(Engine::Color(0.0f, 0.0f, 0.0f, 0.0f));
    }
    // The blocker is kept for later hints and switched off for a target the player may touch.
    if (_interactionBlocker.alive()) _interactionBlocker->gameObject()->SetActive(untouchable);
}

void Riruva::EnsureSameCanvasMode(Engine::RectTransform* target) {
    const auto root = GuiExtensions::GetRootCanvas(target->gameObjectPtr());
    if (!root.alive()) {
        Engine::Debug::LogError("Cannot properly EnsureSameCanvasMode, because target object doesn't belong to any Canvas");
        return;
    }
    if (!_canvas.alive() || _canvas->renderMode() == root->renderMode()) return;
    _canvas->SetRenderMode(root->renderMode());
    switch (root->renderMode()) {
    case Engine::RenderMode::ScreenSpaceCamera:
        _canvas->SetWorldCamera(root->worldCamera());
        // Brings the advisor in front of the target's canvas when it lies farther away: with 150
        // against 100 it moves to 99, while at 50 it stays.
        if (_canvas->planeDistance() > root->planeDistance()) _canvas->SetPlaneDistance(root->planeDistance() - 1.0f);
        break;
    case Engine::RenderMode::ScreenSpaceOverlay:
        // Only a lower order is raised: 5 against 10 becomes 11, while an equal or higher one is
        // kept.
        if (_canvas->sortingOrder() < root->sortingOrder()) _canvas->SetSortingOrder(root->sortingOrder() + 1);
        break;
    default: throw Models::Extensions::ExtensionMethods::ThrowNotSupportedException(root->renderMode());
    }
}

bool Riruva::IsCanvasRenderModeChanged() const {
    // When this holds, the target's depth is written again after each change of parent, both on
    // lifting it and on putting it back.
    return _canvas.alive() && static_cast<int>(_canvas->renderMode()) != _originalCanvasRenderMode;
}

void Riruva::SetPositionOnScreen(RiruvaPosition value) {
    if (value == _riruvaPosition) return;
    // Checked before the value is stored, so an unsupported one leaves the present position on
    // record.
    if (value != RiruvaPosition::Bottom && value != RiruvaPosition::Top)
        throw Models::Extensions::ExtensionMethods::ThrowNotSupportedException(value);
    _riruvaPosition = value;
    const bool top = value == RiruvaPosition::Top;
    if (_tavvo.alive())
        if (auto rect = _tavvo->gameObject()->GetComponent<Engine::RectTransform>(); rect.alive()) {
            rect->SetAnchorMin({0.0f, top ? 1.0f : 0.0f});
            rect->SetAnchorMax({1.0f, top ? 1.0f : 0.0f});
            rect->SetPivot({0.5f, top ? 1.0f : 0.0f});
            // Anchors and pivot lie on the same screen edge, so a height of 0 puts the mascot's
            // row flush against it, at the top as at the bottom.
            rect->SetAnchoredPosition({rect->anchoredPosition().x, 0.0f});
            if (auto row = _tavvo->gameObject()->GetComponent<Engine::LayoutGroup>(); row.alive())
                row->SetChildAlignment(top ? Engine::TextAnchor::UpperLeft : Engine::TextAnchor::LowerLeft);
        }
    if (_baloon.alive()) {
        // The balloon has a sprite for each position, and the pivot heights 0.76 and 0.24 mirror
        // each other about the middle.
        _baloon->SetSprite(top ? _baloonTop : _baloonBottom);
        if (auto rect = _baloon->gameObject()->GetComponent<Engine::RectTransform>(); rect.alive())
            rect->SetPivot({rect->pivot().x, top ? 0.76f : 0.24f});
    }
}

float Riruva::CurrentBaloonHeight() const {
    return _associatedHint.alive() && _tavvo.alive() ? _tavvo->CurrentBaloonHeight() : 0.0f;
}

float Riruva::ProgressFill() const { return _progress.alive() ? _progress->fillAmount() : 0.0f; }
float Riruva::CompletedStepsFill() const { return _completedSteps.alive() ? _completedSteps->fillAmount() : 0.0f; }
// The image keeps the enabled state of the last hint while the advisor is hidden, so the object
// has to be active as well.
bool Riruva::IsBackgroundBlocking() const { return _background.alive() && _background->enabled() && gameObject()->activeInHierarchy(); }

} // namespace Vexlings::Game::Battlefield::GUI
