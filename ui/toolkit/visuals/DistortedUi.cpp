/*
 * Skews and shrinks mesh vertices relative to one root rectangle, so that a hierarchy is distorted
 * as a single surface. Start spreads the component to child objects, and ModifyMesh sends each
 * vertex to the root, which computes the new position in its own space and returns it in the
 * caller's. The setters request a redraw only when a value really changes.
 */
#include "ui/toolkit/visuals/DistortedUi.h"

#include "utils/geometry/Geometry2dExtensions.h"

#include "engine/core/FieldListCopy.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiMesh.h"

namespace Vexlings::Game::Battlefield::GUI {

namespace Geo = Utils::Geometry2dExtensions;

void DistortedUi::SetSkew(Engine::Vector2 value) {
    if (value == _skew) return;
    _skew = value;
    ForceRedraw();
}

void DistortedUi::SetShrink(Engine::Vector2 value) {
    if (value == _shrink) return;
    _shrink = value;
    ForceRedraw();
}

DistortedUi* DistortedUi::Parent() {
    // The root is not kept as a reference to itself, which would never let the component go.
    return _parent.alive() && !_parent->IsDestroyed() ? _parent.get() : this;
}

void DistortedUi::Start() {
    if (_avoidPropagatingToChildren) return;
    Engine::SceneObject* object = gameObjectPtr();
    if (!object) return;
    // Added components point at the top root, not at their direct parent: if A adds one to B and B
    // adds one to C, C refers to A.
    DistortedUi* root = _parent.alive() ? _parent.get() : this;
    // A copy of the list: adding components never changes the children, but stays safe if it did.
    const auto children = object->children();
    for (const auto& child : children) {
        if (child->IsDestroyed()) continue;
        if (child->GetComponent<DistortedUi>()) break;
        auto added = child->AddComponent<DistortedUi>();
        // While the root lives, its own values are used; these copies count once it is gone, when
        // Parent() returns the component itself.
        added->_skew = _skew;
        added->_shrink = _shrink;
        added->_parent = vx::ObjectRef<DistortedUi>(root);
    }
}

void DistortedUi::ModifyMesh(Engine::UiMesh& mesh) {
    DistortedUi* root = Parent();
    const Engine::SceneObject* caller = gameObjectPtr();
    for (auto& part : mesh.parts)
        for (auto& vertex : part.vertices) {
            Engine::Vector3 p = root->CalculateDistortedPosition(vertex.position, caller);
            // The mesh stays flat in the caller's plane, whatever depth the conversion between the
            // two spaces produced.
            p.z = 0.0f;
            vertex.position = p;
        }
}

Engine::Vector3 DistortedUi::CalculateDistortedPosition(Engine::Vector3 position, const Engine::SceneObject* caller) {
    DistortedUi* root = Parent();
    // This forwards at most once for a root without a parent, because there Parent() returns the
    // component itself.
    if (root != this) return root->CalculateDistortedPosition(position, caller);
    Engine::SceneObject* own = gameObjectPtr();
    if (!own) return position;
    auto rect = own->GetComponent<Engine::RectTransform>();
    if (!rect) return position;
    // A null caller means the position is already in the root's space, so both conversions are
    // skipped, as they are for the root's own mesh.
    const bool other = caller && caller != own;
    const Engine::Vector3 local = other ? Geo::ConvertLocalCoordinates(position, &caller->transform(), &own->transform()) : position;
    const Engine::Vector3 distorted = Geo::CalculateDistortedPosition(local, rect->rect().size(), _skew, _shrink);
    return other ? Geo::ConvertLocalCoordinates(distorted, &own->transform(), &caller->transform()) : distorted;
}

void DistortedUi::ReleaseReferences() {
    Engine::ComponentBase<DistortedUi>::ReleaseReferences();
    _parent.reset();
}

} // namespace Vexlings::Game::Battlefield::GUI

VX_COMPONENT_FIELDS(Vexlings::Game::Battlefield::GUI::DistortedUi);
