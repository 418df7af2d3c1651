#include "battle/entities/behaviours/CustomBehaviourRegistry.h"

#include "base/Exception.h"
#include "base/Format.h"
#include "engine/core/Component.h"
#include "engine/core/Debug.h"

namespace Vexlings::Game::Battlefield::Core {

CustomBehaviourRegistry& CustomBehaviourRegistry::Shared() {
    static CustomBehaviourRegistry registry;
    return registry;
}

void CustomBehaviourRegistry::Register(std::string fullName, Factory factory) {
    if (fullName.empty()) throw vx::ArgumentException("A behaviour needs a name", "fullName");
    if (!factory) throw vx::ArgumentException("A behaviour needs a factory", "factory");
    std::lock_guard lock(_mutex);
    if (_factories.contains(fullName))
        throw vx::InvalidOperationException(vx::Format("Behaviour \"{0}\" is already registered", fullName));
    _factories.emplace(std::move(fullName), std::move(factory));
}

bool CustomBehaviourRegistry::IsKnown(std::string_view fullName) const {
    std::lock_guard lock(_mutex);
    return _factories.find(fullName) != _factories.end();
}

std::vector<std::string> CustomBehaviourRegistry::Names() const {
    std::lock_guard lock(_mutex);
    std::vector<std::string> names;
    names.reserve(_factories.size());
    for (const auto& [name, factory] : _factories) names.push_back(name);
    return names;
}

vx::ObjectRef<Engine::Component> CustomBehaviourRegistry::AddTo(std::string_view fullName, Engine::SceneObject& target) const {
    Factory factory;
    {
        std::lock_guard lock(_mutex);
        const auto found = _factories.find(fullName);
        if (found != _factories.end()) factory = found->second;
    }
    if (!factory) {
        Engine::Debug::LogWarning(vx::Format("Ignoring unknown behaviour \"{0}\"", fullName));
        return {};
    }
    return factory(target);
}

} // namespace Vexlings::Game::Battlefield::Core
