#pragma once
// A group of designer elements that moves as one; group numbers are handed out class-wide, above
// the highest one loaded so far.

#include "designer/ManipulableElement.h"

#include <cstdint>
#include <vector>

namespace Vexlings::Game::Designer {

class ManipulableGroup : public Engine::ComponentBase<ManipulableGroup, ManipulableElement> {
public:
    // Keeps the elements as the group's children, in order.
    void SetChildren(std::vector<vx::ObjectRef<ManipulableElement>> elements);
    const std::vector<vx::ObjectRef<ManipulableElement>>& Children() const noexcept { return _children; }
    // The pieces in the group through nested groups: a live child counts 1, a nested group counts
    // its own pieces and not itself.
    int AllChildCount() const;

    // Raises the next group number to at least groupId + 1.
    static void SetHighestId(std::int32_t groupId);
    static std::int32_t NextGroupId() noexcept { return _nextGroupId; }

    void ReleaseReferences() override;

private:
    std::vector<vx::ObjectRef<ManipulableElement>> _children;
    static inline std::int32_t _nextGroupId = 1;
};

} // namespace Vexlings::Game::Designer
