#pragma once
// A component that moves the vertices of the graphics of its object before they are drawn: every
// enabled one on an image's object sees the image's mesh, in component order. A rich text takes
// part only through its own textMeshModifier.

namespace Engine {

struct UiMesh;

class IMeshModifier {
public:
    virtual ~IMeshModifier() = default;
    virtual void ModifyMesh(UiMesh& mesh) = 0;
};

} // namespace Engine
