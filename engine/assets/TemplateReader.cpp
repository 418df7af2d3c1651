/*
 * Reading runs in two passes over one template. ReadObject walks the stored tree depth first,
 * creating objects and components and filling their fields, while TemplateContext queues the links
 * between objects that those fields ask for. Once the whole tree stands, ResolveLinks looks up
 * each queued target and hands it to its assign callback. An exception in either pass destroys the
 * half-built root and goes on to the caller.
 */
#include "engine/assets/TemplateReader.h"

#include "engine/assets/AssetTypes.h"
#include "engine/core/scene/SceneObject.h"

#include "base/text/Concat.h"
#include "base/types/TypeName.h"

#include <string>
#include <string_view>

namespace Engine {

namespace {

// Stands between the fields and the caller's context: asset loads and problem reports pass
// straight through, object links are held back. It keeps references to both the outer context and
// the root, so it must not outlive the Read call that made it.
class TemplateContext final : public IAssetReadContext {
public:
    TemplateContext(IAssetReadContext& outer, SceneObject& root) : _outer(outer), _root(root) {}

    vx::ObjectRef<vx::Object> LoadLinked(const AssetLink& link, AssetTypeQuery type) override {
        return _outer.LoadLinked(link, type);
    }
    void Defer(const ObjectLink& link, AssetTypeQuery type, std::function<void(vx::ObjectRef<vx::Object>)> assign) override {
        _deferred.push_back({link, type, std::move(assign)});
    }
    void Report(std::string problem) override { _outer.Report(std::move(problem)); }

    // Runs in the order the links were deferred, which is what keeps a list of links in its
    // written order. The first target that fails throws and leaves the later links unassigned.
    void ResolveLinks() {
        for (const auto& deferred : _deferred) deferred.assign(Resolve(deferred.link, deferred.type));
    }

private:
    struct Deferred {
        ObjectLink link;
        AssetTypeQuery type;
        std::function<void(vx::ObjectRef<vx::Object>)> assign;
    };

    // An empty path means the root itself, any other is looked up from the root. With no component
    // named the target is the object, otherwise one of its components.
    vx::ObjectRef<vx::Object> Resolve(const ObjectLink& link, AssetTypeQuery type) const {
        const std::string where = "'" + (link.path.empty() ? _root.name() : link.path) + "'";
        vx::ObjectRef<SceneObject> object = link.path.empty() ? vx::ObjectRef<SceneObject>(&_root) : _root.FindChild(link.path);
        if (!object) throw vx::FormatException("the linked object " + where + " is not in the template");
        vx::ObjectRef<vx::Object> target = object;
        if (!link.component.empty()) {
            target.reset();
            for (const auto& component : object->components()) {
                const Component& held = *component;
                // The lookup goes by the component's dynamic type, so a link must name the exact
                // registered type and not a base of it. With two components of that type, the
                // first one in the object's list is taken.
                const auto* registered = AssetTypes::FindComponent(std::type_index(typeid(held)));
                if (registered && registered->name == link.component) {
                    target = component;
                    break;
                }
            }
            if (!target) throw vx::FormatException(where + " has no " + link.component + " component to link to");
        }
        // The callback receives a plain vx::Object, so the type is checked here, before anything
        // is assigned.
        if (!type.accepts(*target))
            throw vx::FormatException("the link to " + where + " does not lead to a " + vx::ShortTypeName(*type.type));
        return target;
    }

    IAssetReadContext& _outer;
    SceneObject& _root;
    std::vector<Deferred> _deferred;
};

void ReadObject(SceneObject& object, const AssetValue& node, IAssetReadContext& context, const std::string& path);

void ReadComponents(SceneObject& object, const AssetField& list, IAssetReadContext& context, const std::string& path) {
    for (const AssetField& item : list.Items()) {
        const AssetValue* typeValue = item.value().Find("type");
        if (!typeValue) item.Fail("a component of '" + path + "' has no type");
        const std::string& typeName = AssetField(*typeValue, context, "type").AsString();
        const auto* type = AssetTypes::FindComponent(typeName);
        if (!type) throw vx::FormatException("'" + path + "' has a component of the unknown type '" + typeName + "'");
        // The path names the component in messages: a Light on Bulb under Lamp gives
        // "Lamp/Bulb#Light".
        AssetFields componentFields(item.value(), context, vx::Concat({path, "#", typeName}));
        componentFields.Skip("type");
        // The component is attached before its fields are read, because deferred links write into
        // the members of this very instance.
        vx::ObjectRef<Component> component = type->add(object);
        componentFields.Read("enabled", [&](const AssetField& f) { component->SetEnabled(f.AsBool()); });
        type->read(*component, componentFields);
    }
}

// The calls below fix the order in which keys are applied, whatever their order in the content.
// Children come after components, so a component's link to a child cannot be resolved on the spot.
void ReadObject(SceneObject& object, const AssetValue& node, IAssetReadContext& context, const std::string& path) {
    AssetFields fields(node, context, path);
    // The caller already used the name to create the object.
    fields.Skip("name");
    fields.Read("tag", [&](const AssetField& f) { object.SetTag(f.AsString()); });
    fields.Read("layer", [&](const AssetField& f) {
        const int layer = f.AsInt();
        if (layer < 0 || layer > 31) f.Fail("layers are 0 to 31");
        object.SetLayer(layer);
    });
    fields.Read("position", [&](const AssetField& f) { object.transform().SetLocalPosition(f.AsVector3()); });
    fields.Read("rotation", [&](const AssetField& f) {
        // A single number turns about z: 90 becomes (0, 0, 90).
        if (f.value().isNumber()) object.transform().SetLocalEulerAngles(Vector3(0.0f, 0.0f, f.AsFloat()));
        else object.transform().SetLocalEulerAngles(f.AsVector3());
    });
    fields.Read("scale", [&](const AssetField& f) { object.transform().SetLocalScale(f.AsVector3()); });
    fields.Read("components", [&](const AssetField& f) { ReadComponents(object, f, context, path); });
    fields.Read("children", [&](const AssetField& f) {
        for (const AssetField& child : f.Items()) {
            const AssetValue* childName = child.value().Find("name");
            const std::string name = childName ? AssetField(*childName, context, "name").AsString() : "New Game Object";
            // The child joins its parent before its own content is read, and its path grows by one
            // step, as in "Lamp/Bulb".
            auto made = SceneObject::Create(name, &object);
            ReadObject(*made, child.value(), context, vx::Concat({path, "/", name}));
        }
    });
    // Inactive last, so that nothing above depends on the flag.
    fields.Read("active", [&](const AssetField& f) { object.SetActive(f.AsBool()); });
}

} // namespace

// A name stored in the root wins over the `name` argument.
vx::ObjectRef<SceneObject> TemplateReader::Read(const AssetValue& root, const std::string& name, IAssetReadContext& context) {
    const AssetValue* rootName = root.Find("name");
    auto made = SceneObject::CreateTemplate(rootName ? AssetField(*rootName, context, "name").AsString() : name);
    try {
        TemplateContext templateContext(context, *made);
        ReadObject(*made, root, templateContext, made->name());
        templateContext.ResolveLinks();
    } catch (...) {
        DestroyImmediate(made.get());
        throw;
    }
    return made;
}

} // namespace Engine
