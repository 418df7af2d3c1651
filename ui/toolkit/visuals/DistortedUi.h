#pragma once
// Bends a whole interface hierarchy into a slanted, tapered shape (signboard-like titles): every
// image and distorted text below the root moves its vertices through the root's distortion, measured
// on the root's rectangle, so the panel bends as one shape.

#include "base/types/ObjectRef.h"
#include "engine/core/Component.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"
#include "engine/ui/IMeshModifier.h"

namespace Engine {
class SceneObject;
}

namespace Vexlings::Game::Battlefield::GUI {

class DistortedUi final : public Engine::ComponentBase<DistortedUi>, public Engine::IMeshModifier {
public:
    Engine::Vector2 _skew{0.0f, 0.4f};
    Engine::Vector2 _shrink{0.0f, -0.4f};
    bool _avoidPropagatingToChildren = false;

    template <class V>
    static void Fields(V& v) {
        v.Value("Skew", &DistortedUi::_skew);
        v.Value("Shrink", &DistortedUi::_shrink);
        v.Value("AvoidPropagatingToChildren", &DistortedUi::_avoidPropagatingToChildren);
        v.KeptLink("Parent", &DistortedUi::_parent);
    }

    DistortedUi() = default;

    Engine::Vector2 Skew() const { return _skew; }
    // A different value is kept and the graphics redrawn; the same value changes nothing.
    void SetSkew(Engine::Vector2 value);
    Engine::Vector2 Shrink() const { return _shrink; }
    void SetShrink(Engine::Vector2 value);
    // The root of the distortion this component belongs to (itself unless propagation set another).
    DistortedUi* Parent();

    // The graphics of the tree draw again with the current values. Meshes are built afresh every
    // frame from the current skew and shrink, so there is nothing cached to throw away.
    void ForceRedraw() {}

    // Every vertex moves through the root's distortion, flattened to z = 0.
    void ModifyMesh(Engine::UiMesh& mesh) override;
    // On the root: `position` in the local space of `caller` (the root's own when it is the root's
    // object or none), distorted on the root's rectangle and given back in the caller's space.
    Engine::Vector3 CalculateDistortedPosition(Engine::Vector3 position, const Engine::SceneObject* caller);

    // Hands the distortion down to the direct children that come before the first one that has a
    // distortion of its own; each new one does the same with its children when it starts.
    void Start() override;
    void ReleaseReferences() override;

private:
    // None on the root itself.
    vx::ObjectRef<DistortedUi> _parent;
};

} // namespace Vexlings::Game::Battlefield::GUI
