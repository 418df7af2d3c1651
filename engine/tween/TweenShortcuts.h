#pragma once
// Ready-made tweens of the properties the interface and the effects animate: positions, scale, rotation,
// colours, fades and fill amounts. Transform tweens are bound to the scene object, the others to the
// component; a destroyed target ends its tween without another write.

#include "engine/tween/ValueTween.h"

#include <concepts>

namespace Engine {

class CanvasGroup;
class Image;
class RectTransform;
class SceneObject;
class SpriteRenderer;
class Text;

namespace Tweens {

// The components with a tint colour (color() / SetColor).
template <class C>
concept TintedComponent = std::same_as<C, SpriteRenderer> || std::same_as<C, Image> || std::same_as<C, Text>;

// World position, local position, and a RectTransform's anchored position.
vx::ObjectRef<ValueTween<Vector3>> MoveTo(SceneObject& object, Vector3 position, float duration);
vx::ObjectRef<ValueTween<Vector3>> LocalMoveTo(SceneObject& object, Vector3 localPosition, float duration);
vx::ObjectRef<ValueTween<Vector2>> AnchoredMoveTo(RectTransform& rect, Vector2 anchoredPosition, float duration);
vx::ObjectRef<ValueTween<Vector3>> ScaleTo(SceneObject& object, Vector3 localScale, float duration);
// The local rotation about the depth axis, in degrees (from the current local Euler z).
vx::ObjectRef<ValueTween<float>> RotateZTo(SceneObject& object, float degrees, float duration);

// Alpha only; the colour channels stay.
template <TintedComponent C>
vx::ObjectRef<ValueTween<float>> FadeTo(C& component, float alpha, float duration);
vx::ObjectRef<ValueTween<float>> FadeTo(CanvasGroup& group, float alpha, float duration);

template <TintedComponent C>
vx::ObjectRef<ValueTween<Color>> ColorTo(C& component, Color color, float duration);

vx::ObjectRef<ValueTween<float>> FillTo(Image& image, float fillAmount, float duration);

} // namespace Tweens
} // namespace Engine
