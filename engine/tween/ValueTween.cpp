/*
 * Interpolates a value between a start and an end. Startup reads the start, Apply writes the eased
 * result, and Release drops both callbacks, after which Apply writes nothing.
 */
#include "engine/tween/ValueTween.h"

#include "base/errors/Exception.h"

namespace Engine {

template <class T>
ValueTween<T>::ValueTween(Getter getter, Setter setter, T endValue, float duration)
    : Tween(duration), _getter(std::move(getter)), _setter(std::move(setter)), _end(endValue) {
    if (!_setter) throw vx::ArgumentNullException("setter");
}

template <class T>
ValueTween<T>& ValueTween<T>::From(T value) {
    _start = value;
    _hasFrom = true;
    return *this;
}

template <class T>
void ValueTween<T>::Startup() {
    if (_hasFrom || targetGone()) return;
    if (_getter) _start = _getter();
}

template <class T>
void ValueTween<T>::Apply(float progress, int increments) {
    // The element may have gone while the tween still runs inside a sequence: skip the write.
    if (targetGone() || !_setter) return;
    float e = EvaluateEase(ease(), progress);
    T change = _end - _start;
    // Increments shift the result by whole spans: from 2 to 5 with e 0.5 and increments 1 it
    // writes 2 + 1.5 + 3 = 6.5.
    _setter(_start + change * e + change * static_cast<float>(increments));
}

template <class T>
void ValueTween<T>::Release() {
    _getter = nullptr;
    _setter = nullptr;
}

template class ValueTween<float>;
template class ValueTween<Vector2>;
template class ValueTween<Vector3>;
template class ValueTween<Color>;

} // namespace Engine
