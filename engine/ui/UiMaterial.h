#pragma once
// The look an interface graphic is drawn with beyond its colour: a tint and a colour transform in
// HSV space (a grey-scale material takes the saturation away), a flash that moves the colours
// towards one colour (the "_FlashAmount" parameter: scenery fading into the haze), and the name of
// the shader that draws it (copies keep it). Shared by many graphics; a graphic without one draws
// its colours as they are.

#include "base/types/Object.h"
#include "base/types/ObjectRef.h"
#include "engine/core/math/Color.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/IDestroyable.h"
#include "engine/render/HsvTransform.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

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
        copy->flashColor = flashColor;
        copy->mainTextureOffset = mainTextureOffset;
        copy->_floats = _floats;
        return copy;
    }

    // A named number of the shader; the renderer reads "_FlashAmount" (0 to 1). Unset names read 0.
    void SetFloat(std::string_view parameter, float value) {
        for (auto& [name, stored] : _floats)
            if (name == parameter) {
                stored = value;
                return;
            }
        _floats.emplace_back(std::string(parameter), value);
    }
    float GetFloat(std::string_view parameter) const {
        for (const auto& [name, stored] : _floats)
            if (name == parameter) return stored;
        return 0.0f;
    }
    // The flash as the renderer applies it: flashColor's rgb, "_FlashAmount" as alpha.
    Color Flash() const { return {flashColor.r, flashColor.g, flashColor.b, GetFloat(kFlashAmount)}; }
    static constexpr std::string_view kFlashAmount = "_FlashAmount";

    std::string name;
    std::string shader;
    HsvTransform hsv;
    // Multiplies the graphic's colour.
    Color tint = Color::white();
    // What the flash moves the colours towards.
    Color flashColor = Color::white();
    // How far the picture is shifted inside its sprite, in shares of the sprite (the "_MainTex"
    // offset): a picture whose texture repeats scrolls through its sprite as it grows.
    Vector2 mainTextureOffset;

    void DestroyNow() override { MarkDestroyed(); }

private:
    UiMaterial() = default;

    std::vector<std::pair<std::string, float>> _floats;
};

} // namespace Engine
