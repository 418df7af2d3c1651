#pragma once
// Reports two clicks on its object within half a second of real time as a double click; a third
// quick click opens a new window.

#include "base/types/Event.h"
#include "base/types/ObjectRef.h"
#include "engine/core/Component.h"
#include "engine/ui/events/EventInterfaces.h"

namespace Engine {
class SceneObject;
}

namespace Vexlings::Game::Battlefield::GUI {

class DoubleClickHandler : public Engine::ComponentBase<DoubleClickHandler>, public Engine::IPointerClickHandler {
public:
    static constexpr float DOUBLE_CLICK_TIMEOUT = 0.5f;

    // A copy has no listeners of its own.
    template <class V>
    static void Fields(V&) {}

    DoubleClickHandler() = default;

    // Raised with the handler's object.
    vx::Event<Engine::SceneObject*>& DoubleClicked() { return _doubleClicked; }

    void OnPointerClick(Engine::PointerEventData& eventData) override;
    void ReleaseReferences() override;

private:
    vx::Event<Engine::SceneObject*> _doubleClicked;
    // Unscaled time until which a second click counts.
    float _doubleClickTimeout = 0.0f;
};

} // namespace Vexlings::Game::Battlefield::GUI
