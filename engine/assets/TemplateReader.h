#pragma once
// Builds an object template from its stored tree: each object's name, tag, layer, active flag and
// local placement, its components (by registered type name, with their fields) and its children;
// then the links between objects of the template, once every object exists.
//
// An object: {"name", "tag", "layer", "active", "position": [x, y, z], "rotation": z degrees or
// [x, y, z] degrees, "scale": [x, y, z], "components": [{"type": name, "enabled": bool, fields...}],
// "children": [objects]}; every key may be left out.

#include "engine/assets/AssetFields.h"

#include "base/types/ObjectRef.h"

#include <string>

namespace Engine {

class SceneObject;

class TemplateReader {
public:
    TemplateReader() = delete;
    // FormatException for an unknown component type, a malformed value or a link that leads
    // nowhere; nothing is left behind then.
    static vx::ObjectRef<SceneObject> Read(const AssetValue& root, const std::string& name, IAssetReadContext& context);
};

} // namespace Engine
