#pragma once
// The designer's handle on a placed block, joint, group or animal placeholder: its grid offset,
// whether it is deprecated (shown recoloured), the group that contains it and the overlap detectors
// the designer checks placements with.

#include "base/types/ObjectRef.h"
#include "engine/core/Component.h"
#include "engine/core/math/Vector2.h"
#include "engine/physics/colliders/Collider2DComponent.h"

#include <vector>

namespace Vexlings::Game::Designer {

class ManipulableGroup;

class ManipulableElement : public Engine::ComponentBase<ManipulableElement> {
public:
    Engine::Vector2 GridOffset;

    bool Deprecated() const noexcept { return _deprecated; }
    void SetDeprecated(bool value);

    // Marks each non-trigger collider of the element (groups and joints have none of their own) as
    // one the designer tests for overlaps.
    void CreateOverlappingDetectors();
    const std::vector<vx::ObjectRef<Engine::Collider2DComponent>>& OverlapDetectors() const noexcept { return _detectors; }

    const vx::ObjectRef<ManipulableGroup>& ContainingGroup() const noexcept { return _group; }
    // Records the group and moves the element under it (world placement kept); with no group the
    // element goes back under its fortress root.
    void SetContainingGroup(vx::ObjectRef<ManipulableGroup> group);

    void ReleaseReferences() override;

private:
    bool _deprecated = false;
    vx::ObjectRef<ManipulableGroup> _group;
    std::vector<vx::ObjectRef<Engine::Collider2DComponent>> _detectors;
};

} // namespace Vexlings::Game::Designer
