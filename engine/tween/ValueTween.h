#pragma once
// A tween of one value (float, Vector2, Vector3 or Color) read and written through a getter/setter
// pair: from the value at the start (or a given one) to an end value.

#include "engine/core/math/Color.h"
#include "engine/core/math/Vector3.h"
#include "engine/tween/Tween.h"

#include <functional>

namespace Engine {

template <class T>
class ValueTween final : public Tween {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(T)>;

    ValueTween(Getter getter, Setter setter, T endValue, float duration);

    // Starts from `value` instead of the value read when the delay is over.
    ValueTween& From(T value);
    T startValue() const { return _start; }
    T endValue() const { return _end; }

protected:
    void Startup() override;
    void Apply(float progress, int increments) override;
    void Release() override;

private:
    Getter _getter;
    Setter _setter;
    T _start{};
    T _end{};
    bool _hasFrom = false;
};

extern template class ValueTween<float>;
extern template class ValueTween<Vector2>;
extern template class ValueTween<Vector3>;
extern template class ValueTween<Color>;

} // namespace Engine
