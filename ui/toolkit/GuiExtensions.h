#pragma once
// The interface toolkit's helper library, on which every screen and the battle interface are
// written: showing and hiding objects, walking and clearing the hierarchy, pointer queries, anchors,
// margins and screen-ratio adaptation, character-part images; the tweens that pop, pulse, fade,
// tint, fill, move and scroll interface elements on the clocks their kind calls for; and the error
// display every screen uses. Main thread only. A missing engine object (absent or destroyed) is
// nothing to do, unless the argument is required (an argument-null error naming it).

#include "menus/framework/AnimatedToggle.h"
#include "ui/toolkit/PopOutAction.h"

#include "base/Enum.h"
#include "base/Event.h"
#include "base/ObjectRef.h"
#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

#include <cmath>
#include <cstdint>
#include <exception>
#include <functional>
#include <initializer_list>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class Button;
class Camera;
class Canvas;
class CanvasGroup;
class Component;
class EventSystem;
class Image;
class ParticleSystem;
class PointerEventData;
class RectTransform;
class RichText;
class SceneObject;
class ScrollRect;
class Selectable;
class Sprite;
class Texture2D;
class UiMaterial;
} // namespace Engine

namespace Vexlings::Models {
class Skin;
} // namespace Vexlings::Models

namespace Vexlings::Game::Battlefield {
struct FingerInfo;
} // namespace Vexlings::Game::Battlefield

namespace Vexlings::Game::Battlefield::GUI {

class GuiExtensions {
public:
    using TweenRef = vx::ObjectRef<Engine::Tween>;

    VX_ENUM_IN_CLASS(GameObjectActiveMode, std::uint8_t, (InHierarchy, 0), (Self, 1));
    // The sides of a rich text's margin (left, top, right, bottom).
    VX_ENUM_IN_CLASS(TmpMargin, std::uint8_t, (Left, 0), (Up, 1), (Right, 2), (Bottom, 3));
    using ToggleDirection = Menu::AnimatedToggle::ToggleDirection;

    // What the error display did: whether something was shown, and the text shown (or the
    // exception's message when nothing was).
    struct DisplayedErrorMessage {
        bool Shown = false;
        std::string Text;
    };

    // Raised with the text and whether the help advisor's balloon shows it, at every error shown.
    static inline vx::Event<std::string, bool> ErrorMessageShown;

    GuiExtensions() = delete;

    // --- Activation and hierarchy ---

    // False and nothing done for a missing component or object; otherwise sets the object's active
    // flag and returns `active`.
    static bool ActivateGameObject(const Engine::Component* component, bool active);
    static bool ActivateGameObject(Engine::SceneObject* object, bool active);
    template <class T>
    static bool ActivateGameObject(const vx::ObjectRef<T>& element, bool active) {
        return ActivateGameObject(element.alive() ? element.get() : nullptr, active);
    }
    static bool IsGameObjectActive(const Engine::Component* component, GameObjectActiveMode mode = GameObjectActiveMode::InHierarchy);
    // Forces a layout pass on a rectangle that has no size yet.
    static void EnsureLayoutInitialization(Engine::RectTransform* rectTransform);
    // Destroys the children except those whose name contains one of `except`; they leave the
    // parent at once (the child count drops now), their objects go at the end of the frame.
    static void RemoveAllChildren(Engine::SceneObject* object, const std::vector<std::string>& except = {});
    static void RemoveAllChildren(const Engine::Component* component, const std::vector<std::string>& except = {});
    // The object itself or its nearest ancestor that carries a T; none when there is none.
    template <class T>
    static vx::ObjectRef<Engine::SceneObject> GetParentWithComponent(Engine::SceneObject* object);
    // The root canvas of the first canvas on the object or its ancestors; none when there is none.
    static vx::ObjectRef<Engine::Canvas> GetRootCanvas(const Engine::SceneObject* transform);
    // World position and rotation, then (both rectangles) anchors, anchored position and size delta.
    static void CopyValuesFrom(Engine::SceneObject* destinationTransform, const Engine::SceneObject* sourceTransform);
    // Hands a pointer event to the first T found below `object` in the raycast at the event's position.
    template <class T>
    static void PropagateEvent(Engine::PointerEventData& eventToPropagate, Engine::SceneObject* object,
                               const std::function<void(T&, Engine::PointerEventData&)>& function);
    // The pointer is over an interface element.
    static bool IsPointerOverGui(const Engine::EventSystem* eventSystem);
    // The object of the 2D body under a finger (at its final position, or where it went down).
    static vx::ObjectRef<Engine::SceneObject> GetGameObject(const FingerInfo* touchInfo,
                                                            const Engine::Camera* activeCamera = nullptr,
                                                            bool includeStatic = false, bool useStartingPosition = false);
    // Replaces only the normal colour of the control's colours.
    static void ChangeNormalColor(Engine::Selectable* selectable, Engine::Color newNormalColor);
    // The text goes to the first plain text below the button (inactive ones included), then the
    // interactable flag is set; a missing text child is a MissingComponentException.
    static void Enable(Engine::Button* button, std::optional<bool> enabled = std::nullopt,
                       std::optional<std::string> text = std::nullopt);

    // --- Layout, ratio and images ---

    static void SetAnchorsToCorners(Engine::RectTransform* transform, Engine::RectTransform* parent = nullptr);
    static void SetAnchorsToCenter(Engine::RectTransform* transform);
    static bool IsAnchoredOnCorners(const Engine::RectTransform& transform);
    static bool IsAnchoredToCenterPoint(const Engine::RectTransform& transform);
    static void SetMargin(Engine::RichText* text, float amount, TmpMargin side);
    static void FlipTextOrientation(Engine::RichText* text);
    static void EnsureNoFlip(Engine::RichText* text, std::initializer_list<Engine::RichText*> additionalTextsOnTheSameContainer = {});
    static float StretchAccordingToScreenRatio(float x, bool invert = false);
    static void AdaptToCurrentScreenRatio(Engine::ParticleSystem* particleSystem, bool horizontally = true,
                                          bool inverse = false, std::optional<float> customRatio = std::nullopt);
    // Stretches the emission shape by the screen shape; returns the default scale it used, which
    // callers pass again so that repeated adaptation does not compound.
    static std::optional<float> AdaptToCurrentScreenRatio(Engine::ParticleSystem* particleSystem,
                                                          std::optional<float> defaultScale, bool horizontally,
                                                          bool inverse, std::optional<float> customRatio);
    // The rectangle's local rectangle in screen pixels; the canvas scaler's ratio is kept per scene.
    static Engine::Rect GetScreenScaledRect(Engine::RectTransform* rectTransform, bool forceCanvasScalerInvalidation = false);
    static void FixCharacterPartSize(Engine::Image* image, const std::string& imageName, bool flip);
    static void FixCharacterPartSize(Engine::Image* image, const Models::Skin* skin, bool flip = false);
    static void SetTextureOnImage(const vx::ObjectRef<Engine::Texture2D>& texture, Engine::Image* image,
                                  const vx::ObjectRef<Engine::Sprite>& imageUnavailable);

    // --- Tweens (pop-ins, pop-outs, fills, image fades and image colours on unscaled time; moves,
    // group fades, text colours and pulses on game time). Every step checks its element is alive. ---

    static TweenRef PopIn(Engine::SceneObject* object, float time = 0.3f, float delay = 0.0f);
    static TweenRef PopIn(const Engine::Component* component, float time = 0.3f, float delay = 0.0f);
    // Pops in; with `duration` > 0 pops out again `duration` seconds after the call, then `action`.
    static TweenRef PopIn(Engine::SceneObject* object, PopOutAction action, float duration, float time = 0.3f,
                          float delay = 0.0f);
    // The action follows `time + delay` real seconds after the call, even when the tween is stopped.
    static TweenRef PopOut(Engine::SceneObject* object, PopOutAction action = PopOutAction::None, float time = 0.3f,
                           float delay = 0.0f);
    static TweenRef PopOut(const Engine::Component* component, PopOutAction action = PopOutAction::None,
                           float time = 0.3f, float delay = 0.0f);
    static TweenRef Pulse(Engine::SceneObject* object, float time = 0.2f, float zoom = 1.2f, float delay = 0.0f);
    static TweenRef Pulse(const Engine::Component* component, float time = 0.2f, float zoom = 1.2f,
                          float delay = 0.0f, bool looping = false);
    static TweenRef PulseColor(Engine::SceneObject* object, Engine::Color startingColor, Engine::Color destinationColor,
                               float time, int loopCount);
    static TweenRef PulseColor(Engine::SceneObject* object, Engine::Color destinationColor, float time, int loopCount);
    static TweenRef ChangeFillOvertime(Engine::Image* image, float value, float time,
                                       Engine::Ease tweenType = Engine::Ease::InOutSine);
    static TweenRef ChangeAlphaOvertime(Engine::Image* image, float value, float time);
    static TweenRef ChangeAlphaOvertime(Engine::CanvasGroup* canvasGroup, float value, float time);
    static TweenRef ChangeColorOvertime(Engine::Image* image, float time, Engine::Color destinationColor,
                                        std::optional<Engine::Color> sourceColor = std::nullopt);
    static TweenRef ChangeColorOvertime(Engine::RichText* text, float time, Engine::Color destinationColor,
                                        std::optional<Engine::Color> sourceColor);
    static TweenRef MoveUi(Engine::SceneObject* object, Engine::Vector2 destination, float time);
    static TweenRef MoveUiX(Engine::SceneObject* object, float x, float time);
    static TweenRef MoveUiY(Engine::SceneObject* object, float y, float time);
    // Counts a number from one value to another in the text, written with `format` ("{0:#,##0}").
    static void ChangeTextOvertime(Engine::RichText* text, float initialValue, float endValue, std::string format,
                                   float time);
    static void ScrollToTarget(Engine::ScrollRect* scrollRect, Engine::RectTransform* target,
                               Engine::RectTransform* container);
    static void ScrollOutsideScreen(Engine::RectTransform* transform, float duration, ToggleDirection direction);
    static vx::ObjectRef<Engine::SceneObject> HighlightWithCircle(Engine::SceneObject* object, float duration = 0.0f,
                                                                  std::optional<Engine::Color> highlightColor = std::nullopt);
    static vx::ObjectRef<Engine::RichText> CreateFloatingTextEffect(Engine::RichText* sourceText,
                                                                    vx::ObjectRef<Engine::UiMaterial> textMaterial = {},
                                                                    int canvasSortingOrderIncrease = 1,
                                                                    Engine::SceneObject* parent = nullptr);
    // Cancels the tween (its completion runs with `callOnComplete`); returns it.
    static TweenRef Stop(TweenRef animation, bool callOnComplete);
    static void SetPendulumAnimation(Engine::SceneObject* gameObject, bool animate, float minAngle = -1.0f,
                                     float maxAngle = 1.0f, float period = 0.15f, bool randomizeOffset = true);

    // --- Error display ---

    // False for a missing exception and for the exact types never shown to the user; true otherwise.
    static bool ShouldBeLogged(const std::exception_ptr& e);
    // Shows the user message of a user-friendly exception (or one it wraps), else `defaultErrorMessage`
    // for an exception that may be shown, in the help advisor with `useRiruva`, else in a message box
    // titled "An error has occurred"; shows nothing for no exception or one never shown. Logs the
    // exception either way.
    static DisplayedErrorMessage DisplayErrorMessage(const std::exception_ptr& exception,
                                                     const std::string& defaultErrorMessage, bool useRiruva);

    // Gives the runtime the interface's default error display (in the help advisor, with the generic
    // text, unless an error hint is already on screen), the test of errors never shown and the
    // loading screen. Part of the start-up sequence.
    static void RegisterWithRuntime();

private:
    static std::vector<vx::ObjectRef<Engine::SceneObject>> RaycastObjects(const Engine::PointerEventData& data);
    template <class T>
    static T* FirstComponent(Engine::SceneObject& object);

    // Reference-to-screen ratio of GetScreenScaledRect and the scene it was computed in.
    static inline float _lastCanvasScalerRatio = std::numeric_limits<float>::quiet_NaN();
    static inline int _lastCanvasScalerRetrievedScene = 0;
};

} // namespace Vexlings::Game::Battlefield::GUI

#include "engine/core/SceneObject.h"

namespace Vexlings::Game::Battlefield::GUI {

template <class T>
T* GuiExtensions::FirstComponent(Engine::SceneObject& object) {
    for (const auto& c : object.components())
        if (!c->IsDestroyed())
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T>
vx::ObjectRef<Engine::SceneObject> GuiExtensions::GetParentWithComponent(Engine::SceneObject* object) {
    for (Engine::SceneObject* o = object; o && !o->IsDestroyed(); o = o->parentPtr())
        if (FirstComponent<T>(*o)) return vx::ObjectRef<Engine::SceneObject>(o);
    return {};
}

template <class T>
void GuiExtensions::PropagateEvent(Engine::PointerEventData& eventToPropagate, Engine::SceneObject* object,
                                   const std::function<void(T&, Engine::PointerEventData&)>& function) {
    if (!object || object->IsDestroyed() || !function) return;
    bool passed = false;
    for (const auto& hit : RaycastObjects(eventToPropagate)) {
        if (!passed) {
            passed = hit.get() == object;
            continue;
        }
        auto owner = GetParentWithComponent<T>(hit.get());
        if (!owner) continue;
        function(*FirstComponent<T>(*owner), eventToPropagate);
        return;
    }
}

} // namespace Vexlings::Game::Battlefield::GUI
