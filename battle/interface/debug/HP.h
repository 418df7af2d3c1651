#pragma once
// A debugging label: the hit points of a body printed over it, from green when whole to red, gone
// when the body has none left.

#include "base/types/ObjectRef.h"
#include "engine/core/Component.h"

#include <limits>

namespace Engine {
class RichText;
class SceneObject;
} // namespace Engine

namespace Vexlings::Game::Battlefield::Core {
class DamageableEntity;
}

namespace Vexlings::Game::Battlefield::GUI {

class HP : public Engine::ComponentBase<HP> {
public:
    // The resource template of the label.
    static constexpr const char* TEMPLATE_NAME = "HP";

    // Nothing of the template's: a label's state is made when it is added.
    template <class V>
    static void Fields(V&) {}

    // A label over the first body among the children of `object` (its own included); none when the
    // template is missing.
    static vx::ObjectRef<HP> AddLabel(Engine::SceneObject& object);

    void Start() override;
    void Update() override;
    void ReleaseReferences() override;

private:
    vx::ObjectRef<Core::DamageableEntity> _body;
    vx::ObjectRef<Engine::RichText> _text;
    float _shownHitPoints = std::numeric_limits<float>::quiet_NaN();
};

} // namespace Vexlings::Game::Battlefield::GUI
