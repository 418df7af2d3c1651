#pragma once
// Shows interface canvases one at a time, in turn, by switching their canvas component.

#include "utils/components/SequentialMutualActivator.h"

#include "engine/ui/Canvas.h"

namespace Vexlings::Game::Utils {

class SequentialCanvasActivator final
    : public Engine::ComponentBase<SequentialCanvasActivator, SequentialMutualActivator<Engine::Canvas>> {
public:
    using ComponentBase::ComponentBase;
    using Engine::Component::SetEnabled;

    void SetEnabled(Engine::Canvas& element, bool enabled) override;
};

} // namespace Vexlings::Game::Utils
