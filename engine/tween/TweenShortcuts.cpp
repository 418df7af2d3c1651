#include "engine/tween/TweenShortcuts.h"

#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Engine::Tweens {
namespace {

vx::ObjectRef<vx::Object> Bind(vx::Object& target) { return vx::ObjectRef<vx::Object>(&target); }

template <class C>
vx::ObjectRef<ValueTween<float>> FadeColor(C& component, float alpha, float duration) {
    C* c = &component;
    return To<float>([c] { return c->color().a; },
                     [c](float a) {
                         Color color = c->color();
                         color.a = a;
                         c->SetColor(color);
                     },
                     alpha, duration, Bind(component));
}

template <class C>
vx::ObjectRef<ValueTween<Color>> TintColor(C& component, Color color, float duration) {
    C* c = &component;
    return To<Color>([c] { return c->color(); }, [c](Color v) { c->SetColor(v); }, color, duration, Bind(component));
}

} // namespace

vx::ObjectRef<ValueTween<Vector3>> MoveTo(SceneObject& object, Vector3 position, float duration) {
    SceneObject* o = &object;
    return To<Vector3>([o] { return o->transform().position(); }, [o](Vector3 v) { o->transform().SetPosition(v); },
                       position, duration, Bind(object));
}

vx::ObjectRef<ValueTween<Vector3>> LocalMoveTo(SceneObject& object, Vector3 localPosition, float duration) {
    SceneObject* o = &object;
    return To<Vector3>([o] { return o->transform().localPosition(); },
                       [o](Vector3 v) { o->transform().SetLocalPosition(v); }, localPosition, duration, Bind(object));
}

vx::ObjectRef<ValueTween<Vector2>> AnchoredMoveTo(RectTransform& rect, Vector2 anchoredPosition, float duration) {
    RectTransform* r = &rect;
    return To<Vector2>([r] { return r->anchoredPosition(); }, [r](Vector2 v) { r->SetAnchoredPosition(v); },
                       anchoredPosition, duration, Bind(rect));
}

vx::ObjectRef<ValueTween<Vector3>> ScaleTo(SceneObject& object, Vector3 localScale, float duration) {
    SceneObject* o = &object;
    return To<Vector3>([o] { return o->transform().localScale(); }, [o](Vector3 v) { o->transform().SetLocalScale(v); },
                       localScale, duration, Bind(object));
}

vx::ObjectRef<ValueTween<float>> RotateZTo(SceneObject& object, float degrees, float duration) {
    SceneObject* o = &object;
    return To<float>([o] { return o->transform().localEulerAngles().z; },
                     [o](float z) {
                         Vector3 e = o->transform().localEulerAngles();
                         o->transform().SetLocalEulerAngles({e.x, e.y, z});
                     },
                     degrees, duration, Bind(object));
}

vx::ObjectRef<ValueTween<float>> FadeTo(SpriteRenderer& renderer, float alpha, float duration) {
    return FadeColor(renderer, alpha, duration);
}
vx::ObjectRef<ValueTween<float>> FadeTo(Image& image, float alpha, float duration) {
    return FadeColor(image, alpha, duration);
}
vx::ObjectRef<ValueTween<float>> FadeTo(Text& text, float alpha, float duration) {
    return FadeColor(text, alpha, duration);
}
vx::ObjectRef<ValueTween<float>> FadeTo(CanvasGroup& group, float alpha, float duration) {
    CanvasGroup* g = &group;
    return To<float>([g] { return g->alpha(); }, [g](float a) { g->SetAlpha(a); }, alpha, duration, Bind(group));
}

vx::ObjectRef<ValueTween<Color>> ColorTo(SpriteRenderer& renderer, Color color, float duration) {
    return TintColor(renderer, color, duration);
}
vx::ObjectRef<ValueTween<Color>> ColorTo(Image& image, Color color, float duration) {
    return TintColor(image, color, duration);
}
vx::ObjectRef<ValueTween<Color>> ColorTo(Text& text, Color color, float duration) {
    return TintColor(text, color, duration);
}

vx::ObjectRef<ValueTween<float>> FillTo(Image& image, float fillAmount, float duration) {
    Image* i = &image;
    return To<float>([i] { return i->fillAmount(); }, [i](float v) { i->SetFillAmount(v); }, fillAmount, duration,
                     Bind(image));
}

} // namespace Engine::Tweens
