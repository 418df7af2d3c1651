#pragma once
// The ranked division bar laid out in code with placeholder art: the track and its three fills, the
// current and next division icons at its ends, the points label, and the promotion and
// retrogression dots with the dots each edge-fight zone uses (one per fight the zone allows).

#include "base/types/ObjectRef.h"
#include "engine/core/math/Vector2.h"

namespace Engine {
class SceneObject;
}

namespace Vexlings::Game::Battlefield::GUI::Controls::EntityMapped {

class RankedDivisionBar;

class RankedDivisionBarTemplate {
public:
    RankedDivisionBarTemplate() = delete;

    // A new bar under `parent` at `position` (anchored in the parent's centre).
    static vx::ObjectRef<RankedDivisionBar> Build(Engine::SceneObject* parent, Engine::Vector2 position);
};

} // namespace Vexlings::Game::Battlefield::GUI::Controls::EntityMapped
