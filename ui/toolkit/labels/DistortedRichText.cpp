/*
 * Hands the rich text the DistortedUi of its own object as its mesh modifier.
 */
#include "ui/toolkit/labels/DistortedRichText.h"

#include "ui/toolkit/visuals/DistortedUi.h"

#include "engine/core/scene/SceneObject.h"

namespace Vexlings::Game::Battlefield::GUI {

Engine::Component* DistortedRichText::textMeshModifier() {
    // A destroyed distortion is looked up again, and the result is null while the object has none.
    if (!_distortedUi.alive() || _distortedUi->IsDestroyed()) _distortedUi = GetComponent<DistortedUi>();
    return _distortedUi.get();
}

void DistortedRichText::ReleaseReferences() {
    Engine::ComponentBase<DistortedRichText, Engine::RichText>::ReleaseReferences();
    _distortedUi.reset();
}

} // namespace Vexlings::Game::Battlefield::GUI
