#pragma once
// A click area that acts like the back key: a click right on it (not on one of its children) runs
// the current scene's back action, unless a scene change is under way.

#include "engine/core/Component.h"
#include "engine/ui/events/EventInterfaces.h"

namespace Vexlings::Game::Menu {

class BackToIslandOnClick final : public Engine::ComponentBase<BackToIslandOnClick>, public Engine::IPointerClickHandler {
public:
    void OnPointerClick(Engine::PointerEventData& eventData) override;
};

} // namespace Vexlings::Game::Menu
