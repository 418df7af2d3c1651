/*
 * Builds value tweens for common properties by wrapping a getter and a setter in lambdas and
 * passing them to To, which registers the tween at once. Most go through PropertyTo with a pair of
 * member functions; rotation and colour fades write one part of a larger value and have their own
 * lambdas. The lambdas hold plain pointers, while the target passed alongside is what Advance
 * checks and what Kill by target compares.
 */
#include "engine/tween/TweenShortcuts.h"

#include "engine/core/scene/SceneObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Engine::Tweens {
namespace {

// A tween of one property of `owner` through its getter and setter, bound to `target` (the owner
// itself, or the scene object a Transform belongs to).
template <class T, class O>
vx::ObjectRef<ValueTween<T>> PropertyTo(O& owner, T (O::*get)() const, void (O::*set)(T), T endValue, float duration,
                                        vx::Object& target) {
    // The lambdas outlive this call, so the address and both member pointers are captured by
    // value. T and O are deduced from several arguments that must agree: a new property needs a
    // getter returning T by value and a setter taking T by value, both declared in the owner's own
    // class and not inherited.
    O* o = &owner;
    return To<T>([o, get] { return (o->*get)(); }, [o, set](T v) { (o->*set)(v); }, endValue, duration,
                 vx::ObjectRef<vx::Object>(&target));
}

} // namespace

vx::ObjectRef<ValueTween<Vector3>> MoveTo(SceneObject& object, Vector3 position, float duration) {
    // The Transform is written but the scene object is the target, so Tweens::Kill finds this
    // tween by the object's address and not by the Transform's.
    return PropertyTo(object.transform(), &Transform::position, &Transform::SetPosition, position, duration, object);
}

vx::ObjectRef<ValueTween<Vector3>> LocalMoveTo(SceneObject& object, Vector3 localPosition, float duration) {
    return PropertyTo(object.transform(), &Transform::localPosition, &Transform::SetLocalPosition, localPosition,
                      duration, object);
}

vx::ObjectRef<ValueTween<Vector2>> AnchoredMoveTo(RectTransform& rect, Vector2 anchoredPosition, float duration) {
    // Here the RectTransform is both owner and target, so killing by its scene object does not
    // match this tween.
    return PropertyTo(rect, &RectTransform::anchoredPosition, &RectTransform::SetAnchoredPosition, anchoredPosition,
                      duration, rect);
}

vx::ObjectRef<ValueTween<Vector3>> ScaleTo(SceneObject& object, Vector3 localScale, float duration) {
    return PropertyTo(object.transform(), &Transform::localScale, &Transform::SetLocalScale, localScale, duration,
                      object);
}

vx::ObjectRef<ValueTween<float>> RotateZTo(SceneObject& object, float degrees, float duration) {
    SceneObject* o = &object;
    // The angle is handled as a plain number and nothing here picks the shorter way round: from
    // 350 to 10 is a change of -340, not +20.
    return To<float>([o] { return o->transform().localEulerAngles().z; },
                     [o](float z) {
                         // x and y are read afresh at each step, so changes made to them by other
                         // code during the tween are kept.
                         Vector3 e = o->transform().localEulerAngles();
                         o->transform().SetLocalEulerAngles({e.x, e.y, z});
                     },
                     degrees, duration, vx::ObjectRef<vx::Object>(&object));
}

template <TintedComponent C>
vx::ObjectRef<ValueTween<float>> FadeTo(C& component, float alpha, float duration) {
    C* c = &component;
    return To<float>([c] { return c->color().a; },
                     [c](float a) {
                         // Reading the current colour each time lets the colour channels change
                         // during a fade. ColorTo writes alpha as well, so when both run on one
                         // component, the one stepped later decides the alpha.
                         Color color = c->color();
                         color.a = a;
                         c->SetColor(color);
                     },
                     alpha, duration, vx::ObjectRef<vx::Object>(&component));
}

vx::ObjectRef<ValueTween<float>> FadeTo(CanvasGroup& group, float alpha, float duration) {
    // CanvasGroup has an alpha property of its own and does not satisfy TintedComponent, so it
    // gets a plain overload.
    return PropertyTo(group, &CanvasGroup::alpha, &CanvasGroup::SetAlpha, alpha, duration, group);
}

template <TintedComponent C>
vx::ObjectRef<ValueTween<Color>> ColorTo(C& component, Color color, float duration) {
    return PropertyTo(component, &C::color, &C::SetColor, color, duration, component);
}

vx::ObjectRef<ValueTween<float>> FillTo(Image& image, float fillAmount, float duration) {
    return PropertyTo(image, &Image::fillAmount, &Image::SetFillAmount, fillAmount, duration, image);
}

// The template bodies exist only in this source file, so callers link against these
// instantiations. A type added to TintedComponent needs its own FadeTo and ColorTo lines here, or
// its callers fail to link.
template vx::ObjectRef<ValueTween<float>> FadeTo(SpriteRenderer&, float, float);
template vx::ObjectRef<ValueTween<float>> FadeTo(Image&, float, float);
template vx::ObjectRef<ValueTween<float>> FadeTo(Text&, float, float);
template vx::ObjectRef<ValueTween<Color>> ColorTo(SpriteRenderer&, Color, float);
template vx::ObjectRef<ValueTween<Color>> ColorTo(Image&, Color, float);
template vx::ObjectRef<ValueTween<Color>> ColorTo(Text&, Color, float);

} // namespace Engine::Tweens
