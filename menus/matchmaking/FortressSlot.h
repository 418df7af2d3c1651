#pragma once
// The fortress card: a fortress's name and its preview picture (from the blob store through the
// local cache), as lists, selection scenes and composition views show a fortress.

#include "models/fortress/Fortress.h"
#include "ui/toolkit/controls/EntityMappedControl.h"

#include "base/types/ObjectRef.h"

namespace Engine {
class Image;
class RichText;
} // namespace Engine

namespace Vexlings::Game::Menu {

class FortressSlot : public Engine::ComponentBase<FortressSlot, Battlefield::GUI::EntityMappedControl<Models::Fortress>> {
public:
    // Template values.
    vx::ObjectRef<Engine::RichText> _fortressName;
    vx::ObjectRef<Engine::Image> _fortressImage;

    template <class V>
    static void Fields(V& v) {
        Battlefield::GUI::EntityMappedControl<Models::Fortress>::Fields(v);
        v.Link("FortressName", &FortressSlot::_fortressName);
        v.Link("FortressImage", &FortressSlot::_fortressImage);
    }

    FortressSlot();
    ~FortressSlot() override;

protected:
    // The name at once; the picture when it arrives, the resource manager's stand-in until then.
    void PerformAdditionalMappings() override;
};

} // namespace Vexlings::Game::Menu
