#pragma once
// The classes that asset bundles can hold, by the type names the content uses: components of object
// templates (added to a template object, then given their stored fields) and data assets (made,
// named, then given their fields). Each class is registered once with the function that reads its
// fields; the engine registers its own, the game its own. Main thread only.

#include "engine/assets/AssetFields.h"
#include "engine/assets/FieldListReader.h"
#include "engine/core/Component.h"

#include "base/types/ObjectRef.h"

#include <functional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace Engine {

class SceneObject;

class AssetTypes {
public:
    struct ComponentType {
        std::string name;
        std::type_index type;
        std::function<vx::ObjectRef<Component>(SceneObject&)> add;
        std::function<void(Component&, AssetFields&)> read;
    };
    struct DataType {
        std::string name;
        std::type_index type;
        // Makes the asset named `name` (its file name without extension).
        std::function<vx::ObjectRef<vx::Object>(const std::string& name)> create;
        std::function<void(vx::Object&, AssetFields&)> read;
    };

    AssetTypes() = delete;

    // A component class T read by its field list, or with nothing to read when it has none. A second
    // registration of a name or a class throws InvalidOperationException.
    template <class T>
    static void RegisterComponent(std::string name) {
        if constexpr (HasFieldList<T>)
            RegisterComponent<T>(std::move(name), [](T& component, AssetFields& fields) { ReadByFieldList(component, fields); });
        else
            RegisterComponent<T>(std::move(name), std::function<void(T&, AssetFields&)>());
    }
    // A component class T read by `read` (nothing to read when empty).
    template <class T>
    static void RegisterComponent(std::string name, std::function<void(T&, AssetFields&)> read) {
        static_assert(std::derived_from<T, Component>, "components derive from Engine::Component");
        AddComponentType({std::move(name), typeid(T),
                          [](SceneObject& object) -> vx::ObjectRef<Component> { return AddTo<T>(object); },
                          [read = std::move(read)](Component& c, AssetFields& f) {
                              if (read) read(static_cast<T&>(c), f);
                          }});
    }

    // A data asset class T made by `create` and read by `read`.
    template <class T>
    static void RegisterData(std::string name, std::function<vx::ObjectRef<T>(const std::string&)> create,
                             std::function<void(T&, AssetFields&)> read) {
        AddDataType({std::move(name), typeid(T),
                     [create = std::move(create)](const std::string& assetName) -> vx::ObjectRef<vx::Object> {
                         return create(assetName);
                     },
                     [read = std::move(read)](vx::Object& o, AssetFields& f) { read(static_cast<T&>(o), f); }});
    }

    // Lookups by the content's type name or by class; null when not registered.
    static const ComponentType* FindComponent(std::string_view name);
    static const ComponentType* FindComponent(std::type_index type);
    static const DataType* FindData(std::string_view name);
    static const DataType* FindData(std::type_index type);
    static std::vector<std::string> ComponentNames();
    static std::vector<std::string> DataNames();

private:
    template <class T>
    static vx::ObjectRef<Component> AddTo(SceneObject& object);
    static void AddComponentType(ComponentType type);
    static void AddDataType(DataType type);
};

} // namespace Engine

#include "engine/core/scene/SceneObject.h"

template <class T>
vx::ObjectRef<Engine::Component> Engine::AssetTypes::AddTo(SceneObject& object) {
    return object.AddComponent<T>();
}
