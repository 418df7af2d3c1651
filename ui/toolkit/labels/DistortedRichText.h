#pragma once
// A rich text that bends with the distortion of its object (DistortedUi), glyphs and inline sprites
// alike; without one it draws as generated.

#include "ui/toolkit/visuals/DistortedUi.h"

#include "base/types/ObjectRef.h"
#include "engine/ui/RichText.h"

namespace Vexlings::Game::Battlefield::GUI {

class DistortedRichText : public Engine::ComponentBase<DistortedRichText, Engine::RichText> {
public:
    DistortedRichText() = default;
    // A copy looks its own object's distortion up again.
    DistortedRichText(const DistortedRichText& other) : Engine::ComponentBase<DistortedRichText, Engine::RichText>(other) {}

    // The distortion of its own object, looked up until one is found and then kept.
    Engine::Component* textMeshModifier() override;

    void ReleaseReferences() override;

private:
    vx::ObjectRef<DistortedUi> _distortedUi;
};

} // namespace Vexlings::Game::Battlefield::GUI
