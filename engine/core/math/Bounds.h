#pragma once
// Axis-aligned box given by its centre and size: the area a camera sees, world areas to capture.

#include "engine/core/math/Vector3.h"

namespace Engine {

struct Bounds {
    Vector3 center;
    Vector3 size;

    constexpr Bounds() = default;
    constexpr Bounds(Vector3 center_, Vector3 size_) : center(center_), size(size_) {}

    // Half the size.
    constexpr Vector3 extents() const { return size * 0.5f; }
    void SetExtents(Vector3 value) { size = value * 2.0f; }
    constexpr Vector3 min() const { return center - extents(); }
    constexpr Vector3 max() const { return center + extents(); }
    void SetMin(Vector3 value) { SetMinMax(value, max()); }
    void SetMax(Vector3 value) { SetMinMax(min(), value); }

    void SetMinMax(Vector3 minimum, Vector3 maximum) {
        size = maximum - minimum;
        center = minimum + size * 0.5f;
    }

    // Grows the box just enough to hold the point.
    void Encapsulate(Vector3 point) { SetMinMax(Vector3::Min(min(), point), Vector3::Max(max(), point)); }
    void Encapsulate(const Bounds& other) {
        Encapsulate(other.min());
        Encapsulate(other.max());
    }

    // Inclusive of every face.
    constexpr bool Contains(Vector3 point) const {
        const Vector3 lo = min();
        const Vector3 hi = max();
        return point.x >= lo.x && point.x <= hi.x && point.y >= lo.y && point.y <= hi.y && point.z >= lo.z &&
               point.z <= hi.z;
    }

    // Approximate, as for the vectors.
    friend bool operator==(const Bounds& a, const Bounds& b) { return a.center == b.center && a.size == b.size; }
};

} // namespace Engine
