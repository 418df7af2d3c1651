/*
 * Holds a block's damage-stage sprites in a list whose positions are the stages. ReadAssetFields
 * fills it from content, the index operators check bounds, and SetSprites replaces it outside
 * play.
 */
#include "assets/database/StagedSprites.h"

#include "base/errors/Exception.h"
#include "engine/assets/AssetFields.h"
#include "engine/core/Application.h"

namespace Vexlings::Game::AssetsDatabase {

// With three sprites, indexes 0 to 2 are valid, while -1 and 3 throw; an empty list throws for
// every index.
const vx::ObjectRef<Engine::Sprite>& StagedSprites::operator[](int i) const {
    if (i < 0 || i >= static_cast<int>(_sprites.size())) throw vx::ArgumentOutOfRangeException("i");
    return _sprites[static_cast<std::size_t>(i)];
}

vx::ObjectRef<Engine::Sprite>& StagedSprites::operator[](int i) {
    if (i < 0 || i >= static_cast<int>(_sprites.size())) throw vx::ArgumentOutOfRangeException("i");
    return _sprites[static_cast<std::size_t>(i)];
}

void StagedSprites::SetSprites(std::vector<vx::ObjectRef<Engine::Sprite>> sprites) {
    // Checked before the assignment, so a refused call leaves the list as it was.
    if (Engine::Application::isPlaying()) throw vx::InvalidOperationException("Cannot change StagedSprites at runtime");
    _sprites = std::move(sprites);
}

void StagedSprites::ReadAssetFields(Engine::AssetFields& fields) {
    fields.Read("_sprites", [&](const Engine::AssetField& f) {
        // Items are appended in content order, which is what makes an item's position its damage
        // stage.
        for (const auto& item : f.Items()) _sprites.push_back(item.AsAsset<Engine::Sprite>());
    });
    fields.Read("_useInFortressPreview", [&](const Engine::AssetField& f) { _useInFortressPreview = f.AsBool(); });
}

} // namespace Vexlings::Game::AssetsDatabase
