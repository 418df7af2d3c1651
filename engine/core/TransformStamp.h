#pragma once
// What a transform's world values are made of at one moment: the objects' parent links and the local
// values along its chain to the root. Two equal stamps of one transform mean equal world values, so
// whoever follows a transform at every step can skip the work while its stamp stays the same.

#include <cstdint>

namespace Engine {

class Transform;

struct TransformStamp {
    std::uint64_t hierarchy = ~std::uint64_t{0};
    std::uint64_t changes = 0;

    // The stamp of the transform as it stands (a walk to the root).
    static TransformStamp Of(const Transform& transform);
    // The same with SceneObject::HierarchyVersion() read already.
    static TransformStamp Of(const Transform& transform, std::uint64_t hierarchyVersion);
    friend bool operator==(const TransformStamp&, const TransformStamp&) = default;
};

} // namespace Engine
