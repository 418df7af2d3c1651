#pragma once
// The look an interface graphic is drawn with beyond its colour: a tint and a colour transform in
// HSV space (a grey-scale material takes the saturation away), and the name of the shader that
// draws it (copies keep it). Shared by many graphics; a graphic without one draws its colours as
// they are.

#include "base/types/Object.h"
#include "base/types/ObjectRef.h"
#include "engine/core/math/Color.h"
#include "engine/core/IDestroyable.h"
#include "engine/render/HsvTransform.h"

#include <string>
#include <utility>

namespace Engine {

class UiMaterial final : public vx::Object, public IDestroyable {
public:
    static vx::ObjectRef<UiMaterial> Create(std::string name, HsvTransform hsv = {}, Color tint = Color::white()) {
        vx::ObjectRef<UiMaterial> material(new UiMaterial());
        material->name = std::move(name);
        material->hsv = hsv;
        material->tint = tint;
        return material;
    }
    // A new material with this one's shader and values, under another name.
    vx::ObjectRef<UiMaterial> Copy(std::string copyName) const {
        auto copy = Create(std::move(copyName), hsv, tint);
        copy->shader = shader;
        return copy;
    }

    std::string name;
    std::string shader;
    HsvTransform hsv;
    // Multiplies the graphic's colour.
    Color tint = Color::white();

    void DestroyNow() override { MarkDestroyed(); }

private:
    UiMaterial() = default;
};

} // namespace Engine
