/*
 * Fills a button style's pictures from its content fields. One table pairs each field name with
 * the member it sets, so a new picture needs a member and a row.
 */
#include "assets/looks/ButtonResources.h"

#include "engine/assets/AssetFields.h"

namespace Vexlings::Game::Battlefield::GUI {

void ButtonResources::ReadAssetFields(Engine::AssetFields& fields) {
    const std::pair<const char*, vx::ObjectRef<Engine::Sprite>*> pictures[] = {
        {"DefaultBackground", &DefaultBackground},         {"PressedBackground", &PressedBackground},
        {"HighlightedBackground", &HighlightedBackground}, {"DisabledBackground", &DisabledBackground},
        {"HsvBackground", &HsvBackground},
    };
    // The pointer is copied into the callback under a new name, since a C++17 lambda cannot
    // capture a structured binding; the sprite is written through it into this object.
    for (const auto& [name, spriteOfName] : pictures)
        fields.Read(name, [sprite = spriteOfName](const Engine::AssetField& f) { *sprite = f.AsAsset<Engine::Sprite>(); });
}

} // namespace Vexlings::Game::Battlefield::GUI
