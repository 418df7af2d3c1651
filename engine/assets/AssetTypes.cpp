/*
 * Keeps the process-wide tables of component and data classes, each searchable by content name and
 * by class. Registration checks both tables before adding to either; lookups and name lists first
 * make sure that the engine's own classes are registered. The pointers that lookups return stay
 * valid while the registry lives, since entries are never removed or replaced.
 */
#include "engine/assets/AssetTypes.h"

#include "base/errors/Exception.h"

#include <map>
#include <memory>

namespace Engine {

void RegisterEngineAssetTypes();

namespace {

// The maps by name own the entries and the maps by class point at the same objects, which stay put
// on the heap as the maps grow. std::less<> lets a lookup take a string_view without building a
// string. Components and data assets have separate names, so one name may appear in both.
struct Registry {
    std::map<std::string, std::unique_ptr<AssetTypes::ComponentType>, std::less<>> components;
    std::map<std::type_index, const AssetTypes::ComponentType*> componentsByType;
    std::map<std::string, std::unique_ptr<AssetTypes::DataType>, std::less<>> data;
    std::map<std::type_index, const AssetTypes::DataType*> dataByType;
};

// Built on first use, so a registration that runs during static initialization finds it ready.
Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

// The engine's own classes are there before the first lookup; the registry itself is kept for the
// life of the process (registrations are code, not run state).
Registry& Ready() {
    // The initializer of a local static runs once, at the first lookup; later calls pass straight
    // through.
    static const bool engineTypes = (RegisterEngineAssetTypes(), true);
    (void)engineTypes;
    return TheRegistry();
}

} // namespace

void AssetTypes::AddComponentType(ComponentType type) {
    // Uses TheRegistry, not Ready: a registration made from within RegisterEngineAssetTypes would
    // otherwise re-enter the static that is still being initialized.
    auto& registry = TheRegistry();
    if (registry.components.contains(type.name) || registry.componentsByType.contains(type.type))
        throw vx::InvalidOperationException("The component type '" + type.name + "' is registered twice");
    auto entry = std::make_unique<ComponentType>(std::move(type));
    // Comes before the line that gives the entry away, while entry.get() still has the object to
    // point to.
    registry.componentsByType.emplace(entry->type, entry.get());
    registry.components.emplace(entry->name, std::move(entry));
}

void AssetTypes::AddDataType(DataType type) {
    auto& registry = TheRegistry();
    if (registry.data.contains(type.name) || registry.dataByType.contains(type.type))
        throw vx::InvalidOperationException("The asset type '" + type.name + "' is registered twice");
    auto entry = std::make_unique<DataType>(std::move(type));
    registry.dataByType.emplace(entry->type, entry.get());
    registry.data.emplace(entry->name, std::move(entry));
}

const AssetTypes::ComponentType* AssetTypes::FindComponent(std::string_view name) {
    const auto& components = Ready().components;
    const auto found = components.find(name);
    return found == components.end() ? nullptr : found->second.get();
}

const AssetTypes::ComponentType* AssetTypes::FindComponent(std::type_index type) {
    const auto& byType = Ready().componentsByType;
    const auto found = byType.find(type);
    return found == byType.end() ? nullptr : found->second;
}

const AssetTypes::DataType* AssetTypes::FindData(std::string_view name) {
    const auto& data = Ready().data;
    const auto found = data.find(name);
    return found == data.end() ? nullptr : found->second.get();
}

const AssetTypes::DataType* AssetTypes::FindData(std::type_index type) {
    const auto& byType = Ready().dataByType;
    const auto found = byType.find(type);
    return found == byType.end() ? nullptr : found->second;
}

// The names come in the map's sorted order, not in the order of registration.
std::vector<std::string> AssetTypes::ComponentNames() {
    std::vector<std::string> names;
    for (const auto& [name, type] : Ready().components) names.push_back(name);
    return names;
}

std::vector<std::string> AssetTypes::DataNames() {
    std::vector<std::string> names;
    for (const auto& [name, type] : Ready().data) names.push_back(name);
    return names;
}

} // namespace Engine
