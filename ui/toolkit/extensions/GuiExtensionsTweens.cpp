// The tween family of GuiExtensions: pop-ins and pop-outs, pulses, fades, tints, fills, moves,
// counters, scrolls, highlight rings and floating texts.

#include "ui/toolkit/extensions/GuiExtensions.h"

#include "assets/ResourceManager.h"
#include "ui/toolkit/visuals/AnimatedPendulum.h"
#include "utils/geometry/Geometry2dExtensions.h"
#include "utils/extensions/RandomExtensions.h"

#include "base/errors/Exception.h"
#include "base/text/Format.h"
#include "engine/animation/Animation.h"
#include "engine/core/Debug.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/controls/ScrollRect.h"

namespace Vexlings::Game::Battlefield::GUI {

namespace {

using Engine::Tweens::To;
using TweenRef = GuiExtensions::TweenRef;
using Engine::TweenClock;

// Animates scale, colour, alpha, fill, position and text, giving most callers a tween reference
// they can chain on or stop. The tweens are built through one guarded helper that ties them to
// their element, and the public methods add ease, clock, delay and loops. Component overloads find
// the object and forward to the object overloads. On a missing target the pops and pulses return
// an empty reference, while the fill, alpha, colour and move helpers throw. Compound effects such
// as the highlight ring and the floating text line up several tweens and delayed calls by their
// durations, so changing one time means adjusting the others.
bool Missing(const vx::Object* o) { return vx::IsNullOrFakeNull(o); }

// A tween of one value of `element` whose every step (read and write) first checks that the element
// is still there; it is bound to the element, so destroying the element ends it at once.
template <class V, class E, class Get, class Set>
vx::ObjectRef<Engine::ValueTween<V>> Guarded(E* element, V end, float duration, Get get, Set set) {
    // The lambdas keep a raw element pointer and may dereference it only after this reference says
    // the element is alive. With the element gone, the getter returns a default value and the
    // setter does nothing.
    vx::ObjectRef<vx::Object> alive(element);
    return To<V>([alive, element, get] { return alive.alive() ? get(*element) : V{}; },
                 [alive, element, set](V value) {
                     if (alive.alive()) set(*element, value);
                 },
                 end, duration, alive);
}

// Ping-pong n times: there and back n times (legs of `time`); -1 forever.
void PingPong(Engine::Tween& tween, int n) { tween.SetLoops(n < 0 ? -1 : 2 * n, Engine::LoopType::Yoyo); }

// Sets neither ease nor clock; each caller adds its own.
vx::ObjectRef<Engine::ValueTween<Engine::Vector3>> ScaleTween(Engine::SceneObject* object, Engine::Vector3 to, float time) {
    return Guarded<Engine::Vector3>(object, to, time, [](Engine::SceneObject& o) { return o.transform().localScale(); },
                                    [](Engine::SceneObject& o, Engine::Vector3 v) { o.transform().SetLocalScale(v); });
}

// Gives null both for a missing object and for one without an Image, so callers need one test. The
// raw pointer is borrowed: the scene object keeps the component.
Engine::Image* ImageOn(Engine::SceneObject* object) {
    if (Missing(object)) return nullptr;
    auto image = object->GetComponent<Engine::Image>();
    return image.get();
}

// Lets the component overloads forward without checks of their own: a missing component or object
// becomes null, which PopIn, PopOut and Pulse answer with an empty tween.
Engine::SceneObject* ObjectOf(const Engine::Component* component) {
    if (Missing(component)) return nullptr;
    Engine::SceneObject* o = component->gameObjectPtr();
    return Missing(o) ? nullptr : o;
}

} // namespace

// The object is shrunk to zero before the tween starts, so it stays invisible through the delay
// and then grows. The end is a scale of one whatever the scale was before, so an object that is
// mirrored or sized by its scale loses that here.
TweenRef GuiExtensions::PopIn(Engine::SceneObject* object, float time, float delay) {
    if (Missing(object)) return {};
    object->SetActive(true);
    object->transform().SetLocalScale(Engine::Vector3::zero());
    auto tween = ScaleTween(object, Engine::Vector3::one(), time);
    // OutBack overshoots full size slightly before settling. The unscaled clock lets the pop-in
    // run while the game's time is stopped.
    tween->SetEase(Engine::Ease::OutBack).SetClock(TweenClock::Unscaled);
    if (delay > 0.0f) tween->SetDelay(delay);
    return tween;
}

TweenRef GuiExtensions::PopIn(const Engine::Component* component, float time, float delay) {
    return PopIn(ObjectOf(component), time, delay);
}

// With time 0.3 and duration 2, the object grows from 0 to 0.3 seconds and shrinks from 2.0 to
// 2.3. The pop-in's delay does not push the pop-out back, so keep duration at least delay plus
// time, or both tweens write the scale at once. The returned tween is the pop-in alone; stopping
// it leaves the pop-out scheduled. A duration of zero or less means no pop-out.
TweenRef GuiExtensions::PopIn(Engine::SceneObject* object, PopOutAction action, float duration, float time, float delay) {
    TweenRef tween = PopIn(object, time, delay);
    // The pop-out's delay counts from this call, so the object shrinks `duration` seconds from now.
    if (duration > 0.0f) PopOut(object, action, time, duration);
    return tween;
}

// Shrinks from the current scale. With an action other than Deactivate or Destroy the object stays
// active at scale zero, and PopIn can bring it back.
TweenRef GuiExtensions::PopOut(Engine::SceneObject* object, PopOutAction action, float time, float delay) {
    if (Missing(object)) return {};
    auto tween = ScaleTween(object, Engine::Vector3::zero(), time);
    tween->SetEase(Engine::Ease::InBack).SetClock(TweenClock::Unscaled);
    if (delay > 0.0f) tween->SetDelay(delay);
    if (action == PopOutAction::Deactivate || action == PopOutAction::Destroy) {
        // The action follows the shrinking on the same, real clock (a paused game does not make it
        // fire at once), and stopping the tween does not cancel it.
        vx::ObjectRef<Engine::SceneObject> target(object);
        // Time plus delay is when the shrinking ends: 0.3 and 2 give 2.3 seconds. The call
        // captures a reference rather than the raw pointer, because the object may be destroyed
        // before then.
        Engine::Tweens::DelayedCall(time + delay, [target, action] {
            if (action == PopOutAction::Deactivate) ActivateGameObject(target, false);
            else if (target.alive()) Engine::Destroy(target);
        }, TweenClock::Unscaled);
    }
    return tween;
}

TweenRef GuiExtensions::PopOut(const Engine::Component* component, PopOutAction action, float time, float delay) {
    return PopOut(ObjectOf(component), action, time, delay);
}

// Grows to zoom times the current scale and comes back: from 1 with zoom 1.2 and time 0.25 it
// reaches 1.2 and is back at 1 after half a second. Since the current scale is the base, a pulse
// begun in the middle of another starts from the enlarged size and returns to that.
TweenRef GuiExtensions::Pulse(Engine::SceneObject* object, float time, float zoom, float delay) {
    if (Missing(object)) return {};
    object->SetActive(true);
    auto tween = ScaleTween(object, object->transform().localScale() * zoom, time);
    // No clock is set, so the pulse runs on the tween's default one, unlike the pops.
    tween->SetEase(Engine::Ease::InExpo);
    PingPong(*tween, 1);
    if (delay > 0.0f) tween->SetDelay(delay);
    return tween;
}

TweenRef GuiExtensions::Pulse(const Engine::Component* component, float time, float zoom, float delay, bool looping) {
    TweenRef tween = Pulse(ObjectOf(component), time, zoom, delay);
    // Replaces the single round trip set by the object overload with an endless one. The caller
    // then has to keep the tween in order to stop it.
    if (tween.has_value() && looping) PingPong(*tween, -1);
    return tween;
}

// The loop count is in round trips, so 3 with a time of 0.5 lasts 3 seconds, and a negative count
// runs until stopped. A finite pulse ends on startingColor, even if the image had another colour
// before the call.
TweenRef GuiExtensions::PulseColor(Engine::SceneObject* object, Engine::Color startingColor, Engine::Color destinationColor,
                                   float time, int loopCount) {
    Engine::Image* image = ImageOn(object);
    if (!image) return {};
    auto tween = Guarded<Engine::Color>(image, destinationColor, time, [](Engine::Image& i) { return i.color(); },
                                        [](Engine::Image& i, Engine::Color c) { i.SetColor(c); });
    tween->From(startingColor);
    tween->SetEase(Engine::Ease::InOutSine);
    PingPong(*tween, loopCount);
    return tween;
}

// Takes the image's present colour as the one to return to. Called during another pulse, it would
// take a half-tinted colour as its base, so stop the earlier one and restore the colour first.
TweenRef GuiExtensions::PulseColor(Engine::SceneObject* object, Engine::Color destinationColor, float time, int loopCount) {
    Engine::Image* image = ImageOn(object);
    if (!image) return {};
    return PulseColor(object, image->color(), destinationColor, time, loopCount);
}

// Moves from the present fill to the given one, on real time. A missing image is an error here,
// not an empty tween.
TweenRef GuiExtensions::ChangeFillOvertime(Engine::Image* image, float value, float time, Engine::Ease tweenType) {
    if (Missing(image)) throw vx::ArgumentNullException("image");
    auto tween = Guarded<float>(image, value, time, [](Engine::Image& i) { return i.fillAmount(); },
                                [](Engine::Image& i, float v) { i.SetFillAmount(v); });
    tween->SetEase(tweenType).SetClock(TweenClock::Unscaled);
    return tween;
}

TweenRef GuiExtensions::ChangeAlphaOvertime(Engine::Image* image, float value, float time) {
    if (Missing(image)) throw vx::ArgumentNullException("image");
    // Each step reads the colour again and replaces only its alpha, so a change made to red, green
    // or blue during the fade is kept.
    auto tween = Guarded<float>(image, value, time, [](Engine::Image& i) { return i.color().a; },
                                [](Engine::Image& i, float a) {
                                    Engine::Color c = i.color();
                                    c.a = a;
                                    i.SetColor(c);
                                });
    tween->SetEase(Engine::Ease::InOutSine).SetClock(TweenClock::Unscaled);
    return tween;
}

// Fades everything under the group together. Unlike the image overload it sets no clock, so the
// two can behave differently while the game's time is stopped.
TweenRef GuiExtensions::ChangeAlphaOvertime(Engine::CanvasGroup* canvasGroup, float value, float time) {
    if (Missing(canvasGroup)) throw vx::ArgumentNullException("canvasGroup");
    auto tween = Guarded<float>(canvasGroup, value, time, [](Engine::CanvasGroup& g) { return g.alpha(); },
                                [](Engine::CanvasGroup& g, float a) { g.SetAlpha(a); });
    tween->SetEase(Engine::Ease::InOutSine);
    return tween;
}

// The whole colour is tweened, alpha included, so a destination with another alpha also fades the
// image. Without a source colour it starts from the present one.
TweenRef GuiExtensions::ChangeColorOvertime(Engine::Image* image, float time, Engine::Color destinationColor,
                                            std::optional<Engine::Color> sourceColor) {
    if (Missing(image)) throw vx::ArgumentNullException("image");
    auto tween = Guarded<Engine::Color>(image, destinationColor, time, [](Engine::Image& i) { return i.color(); },
                                        [](Engine::Image& i, Engine::Color c) { i.SetColor(c); });
    tween->From(sourceColor.value_or(image->color()));
    tween->SetEase(Engine::Ease::Linear).SetClock(TweenClock::Unscaled);
    return tween;
}

// Works as for images, but leaves the clock at its default.
TweenRef GuiExtensions::ChangeColorOvertime(Engine::RichText* text, float time, Engine::Color destinationColor,
                                            std::optional<Engine::Color> sourceColor) {
    if (Missing(text)) throw vx::ArgumentNullException("text");
    auto tween = Guarded<Engine::Color>(text, destinationColor, time, [](Engine::RichText& t) { return t.color(); },
                                        [](Engine::RichText& t, Engine::Color c) { t.SetColor(c); });
    tween->From(sourceColor.value_or(text->color()));
    tween->SetEase(Engine::Ease::Linear);
    return tween;
}

namespace {

// The target function gets the anchored position once, at the call, and its result is the fixed
// end point. A missing object throws, while an object without a RectTransform gives an empty
// tween.
TweenRef Move(Engine::SceneObject* object, float time, const std::function<Engine::Vector2(Engine::Vector2)>& target) {
    if (Missing(object)) throw vx::ArgumentNullException("gameObject");
    auto rect = object->GetComponent<Engine::RectTransform>();
    if (!rect) return {};
    auto tween = Guarded<Engine::Vector2>(rect.get(), target(rect->anchoredPosition()), time,
                                          [](Engine::RectTransform& r) { return r.anchoredPosition(); },
                                          [](Engine::RectTransform& r, Engine::Vector2 v) { r.SetAnchoredPosition(v); });
    tween->SetEase(Engine::Ease::InOutSine);
    return tween;
}

} // namespace

// Ignores the current position, so both coordinates are set. Use this for a diagonal move rather
// than MoveUiX and MoveUiY together.
TweenRef GuiExtensions::MoveUi(Engine::SceneObject* object, Engine::Vector2 destination, float time) {
    return Move(object, time, [destination](Engine::Vector2) { return destination; });
}

// From (10, 50), a move to x 200 ends at (200, 50). The y is fixed at the call and written on
// every step, so a MoveUiY running at the same time would compete with it for both coordinates.
TweenRef GuiExtensions::MoveUiX(Engine::SceneObject* object, float x, float time) {
    return Move(object, time, [x](Engine::Vector2 current) { return Engine::Vector2(x, current.y); });
}

TweenRef GuiExtensions::MoveUiY(Engine::SceneObject* object, float y, float time) {
    return Move(object, time, [y](Engine::Vector2 current) { return Engine::Vector2(current.x, y); });
}

// Counts through the values between the two numbers and formats each into the text, so the format
// needs one placeholder, such as {0:#,##0}. No tween is returned, so the caller cannot stop the
// count through Stop.
void GuiExtensions::ChangeTextOvertime(Engine::RichText* text, float initialValue, float endValue, std::string format,
                                       float time) {
    if (Missing(text)) return;
    float start = initialValue;
    // The number cannot be read back from formatted text, so the getter returns the fixed start
    // value instead.
    auto tween = Guarded<float>(text, endValue, time, [start](Engine::RichText&) { return start; },
                                [format = std::move(format)](Engine::RichText& t, float value) {
                                    t.SetText(vx::Format(format, value));
                                });
    tween->From(initialValue);
    tween->SetEase(Engine::Ease::Linear);
}

// Scrolls by moving the container, not through the scroll rect's own position. The end value is
// not clamped here, so a target near either end of the list may ask for a position beyond the
// content.
void GuiExtensions::ScrollToTarget(Engine::ScrollRect* scrollRect, Engine::RectTransform* target, Engine::RectTransform* container) {
    if (Missing(target) || Missing(scrollRect) || Missing(container)) return;
    // Must come before the positions are read, since a target whose layout has not been set up yet
    // would give a wrong distance.
    EnsureLayoutInitialization(target);
    const Engine::Transform& view = scrollRect->transform();
    // Both points are taken into the view's local space, so their difference is in the same units
    // as the view's height, whatever the canvas scale.
    Engine::Vector3 c = view.InverseTransformPoint(container->transform().position());
    Engine::Vector3 t = view.InverseTransformPoint(target->transform().position());
    float y = c.y - t.y;
    auto viewRect = scrollRect->GetComponent<Engine::RectTransform>();
    float height = viewRect ? viewRect->rect().height : 0.0f;
    // Half the view height is taken off to aim for the middle of the view instead of its edge.
    // With the container at 100, the target at -300 and a view 300 high, y is 400 and the
    // container goes to 250. The x is read again at each step and kept.
    auto tween = Guarded<float>(container, y - 0.5f * height, 0.3f,
                                [](Engine::RectTransform& r) { return r.anchoredPosition().y; },
                                [](Engine::RectTransform& r, float v) {
                                    r.SetAnchoredPosition({r.anchoredPosition().x, v});
                                });
    tween->SetEase(Engine::Ease::InOutSine);
}

// The distance is the element's full size plus half the default canvas plus a margin of 4. For an
// element of 200 by 100 on a canvas of 1000 by 600 that is 704 across and 404 up, so Top ends at y
// 404. The result is an absolute coordinate, not an offset from where the element is.
void GuiExtensions::ScrollOutsideScreen(Engine::RectTransform* transform, float duration, ToggleDirection direction) {
    if (Missing(transform)) return;
    Engine::Vector2 d = transform->rect().size() + Utils::Geometry2dExtensions::DefaultCanvasSize() * 0.5f + Engine::Vector2(4.0f, 4.0f);
    Engine::SceneObject* object = transform->gameObjectPtr();
    bool vertical = direction == ToggleDirection::Top || direction == ToggleDirection::Bottom;
    float to = direction == ToggleDirection::Top ? d.y
               : direction == ToggleDirection::Bottom ? -d.y
               : direction == ToggleDirection::Right ? d.x
                                                     : -d.x;
    // Only the chosen axis is replaced in a freshly read position, so movement along the other
    // axis is kept.
    auto tween = Guarded<float>(object, to, duration,
                                [vertical](Engine::SceneObject& o) {
                                    Engine::Vector3 p = o.transform().position();
                                    return vertical ? p.y : p.x;
                                },
                                [vertical](Engine::SceneObject& o, float v) {
                                    Engine::Vector3 p = o.transform().position();
                                    (vertical ? p.y : p.x) = v;
                                    o.transform().SetPosition(p);
                                });
    tween->SetEase(Engine::Ease::Linear);
}

// Returns the ring so that the caller can remove it, or an empty reference when the object or the
// circle asset is missing. With a duration of zero or less nothing here removes it, and it stays
// until the caller or its parent's destruction does.
vx::ObjectRef<Engine::SceneObject> GuiExtensions::HighlightWithCircle(Engine::SceneObject* object, float duration,
                                                                      std::optional<Engine::Color> highlightColor) {
    if (Missing(object)) return {};
    auto circle = AssetsDatabase::ResourceManager::HighlightCircle();
    if (!circle.has_value()) return {};
    auto copy = Engine::Instantiate(*circle, object, false);
    copy->SetAsFirstSibling();
    if (auto sprite = copy->GetComponentInChildren<Engine::SpriteRenderer>(true))
        sprite->SetColor(highlightColor.value_or(AssetsDatabase::ResourceManager::HighlightColor()));
    vx::ObjectRef<Engine::SceneObject> ring = copy;
    // The ring's own animation waits until the pop-in has completed. The callback checks the
    // reference, as the ring may be gone by then.
    if (TweenRef pop = PopIn(copy.get(), 0.3f, 0.0f); pop.has_value())
        pop->OnComplete([ring] {
            if (!ring.alive()) return;
            if (auto animation = ring->GetComponent<Engine::Animation>()) animation->Play();
        });
    // The extra 0.3 is the pop-in time, so the duration counts from the ring reaching full size.
    // With a duration of 2 it pops in until 0.3, stays until 2.3 and is gone at 2.6. A change to
    // the pop-in time must be made here too.
    if (duration > 0.0f)
        Engine::Tweens::DelayedCall(duration + 0.3f, [ring] {
            if (!ring.alive()) return;
            if (auto animation = ring->GetComponent<Engine::Animation>()) animation->Stop();
            PopOut(ring.get(), PopOutAction::Destroy, 0.3f, 0.0f);
        }, TweenClock::Unscaled);
    return copy;
}

// Floats a copy of the text upwards while the source is hidden. Until 0.5 seconds the copy grows,
// from 0.5 to 3.0 it rises and grows further, and from 2.25 it fades, to be destroyed at 3.0. The
// source fades back in from 3.5 to 4.25. The returned reference is therefore short-lived and must
// be checked before later use.
vx::ObjectRef<Engine::RichText> GuiExtensions::CreateFloatingTextEffect(Engine::RichText* sourceText,
                                                                        vx::ObjectRef<Engine::UiMaterial> textMaterial,
                                                                        int canvasSortingOrderIncrease,
                                                                        Engine::SceneObject* parent) {
    if (Missing(sourceText)) {
        Engine::Debug::LogWarning("Cannot CreateFloatingTextEffect: sourceText is null");
        return {};
    }
    Engine::SceneObject* source = sourceText->gameObjectPtr();
    // Without a parent given, the copy becomes a sibling of the source.
    if (!parent) parent = source->parentPtr();
    auto copyObject = Engine::Instantiate(*source, parent, false);
    copyObject->SetName("Floating text");
    CopyValuesFrom(copyObject.get(), source);
    copyObject->SetActive(true);
    auto copy = copyObject->GetComponent<Engine::RichText>();
    if (canvasSortingOrderIncrease != 0) {
        Engine::Canvas* above = nullptr;
        // Walks up from the parent to the nearest enabled canvas, so the increase is relative to
        // what surrounds the copy: 10 there and an increase of 5 give 15. Without such a canvas
        // the base is 0.
        for (Engine::SceneObject* o = parent; o && !above; o = o->parentPtr()) above = Engine::Canvas::EnabledOn(*o);
        auto own = copyObject->AddComponent<Engine::Canvas>();
        // A nested canvas follows its parent's sorting unless this is set, and the order below
        // would have no effect.
        own->SetOverrideSorting(true);
        own->SetSortingOrder((above ? above->sortingOrder() : 0) + canvasSortingOrderIncrease);
    }
    if (textMaterial.alive() && copy) copy->SetFontMaterial(textMaterial);

    // The source hides (its object's alpha) while the copy floats, and comes back after.
    auto sourceGroup = source->GetComponent<Engine::CanvasGroup>();
    // A group added here stays on the source afterwards. The source is hidden only after the copy
    // was made.
    if (!sourceGroup) sourceGroup = source->AddComponent<Engine::CanvasGroup>();
    sourceGroup->SetAlpha(0.0f);
    auto copyGroup = copyObject->GetComponent<Engine::CanvasGroup>();
    if (!copyGroup) copyGroup = copyObject->AddComponent<Engine::CanvasGroup>();
    // The copy may carry over a group from the source, possibly at alpha 0 from an earlier float,
    // so it is made visible explicitly.
    copyGroup->SetAlpha(1.0f);

    // Keeps a mirrored text mirrored: a negative x scale gives -1 and so end scales of -1.8 and
    // -2.3 in x. The size of the original scale is not kept.
    float sx = copyObject->transform().localScale().x < 0.0f ? -1.0f : 1.0f;
    Engine::Vector3 unit{sx, 1.0f, 1.0f};
    ScaleTween(copyObject.get(), unit * 1.8f, 0.5f)->SetEase(Engine::Ease::InOutBack);
    if (auto rect = copyObject->GetComponent<Engine::RectTransform>()) {
        float height = rect->rect().height;
        // The end is an anchored y of 0.8 times the height, not a rise by that amount: a copy 50
        // high goes to y 40. The half-second delay lets the first growth finish.
        Guarded<float>(rect.get(), 0.8f * height, 2.5f, [](Engine::RectTransform& r) { return r.anchoredPosition().y; },
                       [](Engine::RectTransform& r, float v) { r.SetAnchoredPosition({r.anchoredPosition().x, v}); })
            ->SetDelay(0.5f)
            .SetEase(Engine::Ease::OutSine);
    }
    // Takes over when the first scale tween ends at 0.5 seconds; a shorter delay would have both
    // writing the scale.
    ScaleTween(copyObject.get(), unit * 2.3f, 2.5f)->SetDelay(0.5f).SetEase(Engine::Ease::InQuart);
    vx::ObjectRef<Engine::SceneObject> floating = copyObject;
    vx::ObjectRef<Engine::RichText> sourceRef(sourceText);
    // The delay of 2.25 plus 0.75 of fading ends at 3.0, together with the rise and the second
    // growth, so destroying the copy on completion cuts none of them short.
    Guarded<float>(copyGroup.get(), 0.0f, 0.75f, [](Engine::CanvasGroup& g) { return g.alpha(); },
                   [](Engine::CanvasGroup& g, float a) { g.SetAlpha(a); })
        ->SetDelay(2.25f)
        .SetEase(Engine::Ease::OutQuint)
        .OnComplete([floating, sourceRef] {
            if (floating.alive()) Engine::Destroy(floating);
            if (sourceRef.alive()) sourceRef->SetEnabled(true);
        });
    // Bound to the source's group, so it goes on after the copy is destroyed. It ends at full
    // alpha, whatever alpha the group had before the effect.
    Guarded<float>(sourceGroup.get(), 1.0f, 0.75f, [](Engine::CanvasGroup& g) { return g.alpha(); },
                   [](Engine::CanvasGroup& g, float a) { g.SetAlpha(a); })
        ->SetDelay(3.5f);
    return copy;
}

// Accepts an empty reference and hands back the one it was given, so the result of any method here
// can be passed in unchecked. Delayed calls are separate from the tween and still run.
TweenRef GuiExtensions::Stop(TweenRef animation, bool callOnComplete) {
    if (animation.has_value()) animation->Kill(callOnComplete);
    return animation;
}

// Switching off disables the pendulum instead of removing it, so switching on again resumes the
// same component. Switching off an object that has none does nothing and adds none.
void GuiExtensions::SetPendulumAnimation(Engine::SceneObject* gameObject, bool animate, float minAngle, float maxAngle,
                                         float period, bool randomizeOffset) {
    if (Missing(gameObject)) throw vx::ArgumentNullException("gameObject");
    auto pendulum = gameObject->GetComponent<AnimatedPendulum>();
    if (!animate) {
        if (pendulum) pendulum->SetEnabled(false);
        return;
    }
    if (pendulum) {
        // An existing swing keeps its angles and period.
        pendulum->SetEnabled(true);
        return;
    }
    // The settings apply only to a newly added pendulum; to change an existing one, set its fields
    // directly. The random offset is a fraction of the period in steps of 1/1048576, so index
    // 524288 with a period of 2 gives an offset of 1. It keeps pendulums started together from
    // swinging in step.
    pendulum = gameObject->AddComponent<AnimatedPendulum>();
    pendulum->MinAngle = minAngle;
    pendulum->MaxAngle = maxAngle;
    pendulum->Period = period;
    // A look on this device only: the local generator.
    pendulum->TimeOffset =
        randomizeOffset
            ? period * static_cast<float>(Utils::ExtensionMethods::random_extensions_detail::LocalRandomIndex(1 << 20)) /
                  static_cast<float>(1 << 20)
            : 0.0f;
}

} // namespace Vexlings::Game::Battlefield::GUI
