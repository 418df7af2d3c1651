#include "engine/core/TransformStamp.h"

#include "engine/core/scene/SceneObject.h"

namespace Engine {

TransformStamp TransformStamp::Of(const Transform& transform) { return Of(transform, SceneObject::HierarchyVersion()); }

TransformStamp TransformStamp::Of(const Transform& transform, std::uint64_t hierarchyVersion) {
    // Change counts only grow, so along an unchanged chain of parents their sum grows with any change.
    TransformStamp stamp{hierarchyVersion, 0};
    for (const SceneObject* o = &transform.gameObject(); o; o = o->parentPtr()) stamp.changes += o->transform().changeCount();
    return stamp;
}

} // namespace Engine
