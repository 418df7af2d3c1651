#pragma once
// The closed table of the behaviours that battlefield items may carry by name: full behaviour name
// to the factory that adds it to an object. Names from static data select only what is registered
// here; nothing is ever built from an unknown name.

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "base/types/ObjectRef.h"
#include "models/IBehaviourRegistry.h"

namespace Engine {
class Component;
class SceneObject;
} // namespace Engine

namespace Vexlings::Game::Battlefield::Core {

class CustomBehaviourRegistry final : public Models::IBehaviourRegistry {
public:
    // Adds the behaviour to the object and returns it.
    using Factory = std::function<vx::ObjectRef<Engine::Component>(Engine::SceneObject& target)>;

    CustomBehaviourRegistry() = default;
    CustomBehaviourRegistry(const CustomBehaviourRegistry&) = delete;
    CustomBehaviourRegistry& operator=(const CustomBehaviourRegistry&) = delete;

    // The process-wide table, filled by the behaviour classes at start-up.
    static CustomBehaviourRegistry& Shared();

    // ArgumentException for an empty name or factory; InvalidOperationException for a name
    // registered before.
    void Register(std::string fullName, Factory factory);
    bool IsKnown(std::string_view fullName) const override;
    // In name order.
    std::vector<std::string> Names() const;

    // Adds the named behaviour to the target. An unknown name is logged and gives null.
    vx::ObjectRef<Engine::Component> AddTo(std::string_view fullName, Engine::SceneObject& target) const;

private:
    mutable std::mutex _mutex;
    std::map<std::string, Factory, std::less<>> _factories;
};

} // namespace Vexlings::Game::Battlefield::Core
