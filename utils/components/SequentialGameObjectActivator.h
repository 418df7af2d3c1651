#pragma once
// Shows scene objects (with their descendants) one at a time, in turn, by activating them.

#include "utils/components/SequentialMutualActivator.h"

#include "engine/core/scene/SceneObject.h"

namespace Vexlings::Game::Utils {

class SequentialGameObjectActivator final
    : public Engine::ComponentBase<SequentialGameObjectActivator, SequentialMutualActivator<Engine::SceneObject>> {
public:
    using ComponentBase::ComponentBase;
    using Engine::Component::SetEnabled;

    void SetEnabled(Engine::SceneObject& element, bool enabled) override;
};

} // namespace Vexlings::Game::Utils
