/*
 * Fills a font record from its content fields, with one callback per field converting the stored
 * value to the member's type.
 */
#include "utils/graphics/FontVariants.h"

#include "engine/assets/AssetFields.h"

namespace Assets::Vexlings::Scripts::Utils {

void FontVariants::ReadAssetFields(Engine::AssetFields& fields) {
    fields.Read("Font", [&](const Engine::AssetField& f) { Font = f.AsAsset<Engine::FontAsset>(); });
    fields.Read("Name", [&](const Engine::AssetField& f) { Name = f.AsString(); });
    fields.Read("Template", [&](const Engine::AssetField& f) { Template = f.AsAsset<Engine::UiMaterial>(); });
    fields.Read("Variants", [&](const Engine::AssetField& f) {
        // Items are appended in content order without clearing the list, so each object should be
        // read only once.
        for (const Engine::AssetField& item : f.Items()) Variants.push_back(item.AsAsset<Engine::UiMaterial>());
    });
}

} // namespace Assets::Vexlings::Scripts::Utils
