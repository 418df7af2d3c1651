#pragma once
// A font with its named material variants, as content keeps them for the resource manager. No
// operation reads its fields.

#include "base/types/ObjectRef.h"
#include "engine/assets/DataAsset.h"
#include "engine/render/FontAsset.h"
#include "engine/ui/UiMaterial.h"

#include <string>
#include <vector>

namespace Engine {
class AssetFields;
}

namespace Assets::Vexlings::Scripts::Utils {

class FontVariants final : public Engine::DataAsset {
public:
    vx::ObjectRef<Engine::FontAsset> Font;
    std::string Name;
    vx::ObjectRef<Engine::UiMaterial> Template;
    std::vector<vx::ObjectRef<Engine::UiMaterial>> Variants;

    // Content fields: "Font", "Name", "Template", "Variants".
    void ReadAssetFields(Engine::AssetFields& fields);
};

} // namespace Assets::Vexlings::Scripts::Utils
