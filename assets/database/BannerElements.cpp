/*
 * Fills a banner asset from its content fields and supplies the picture its getters hand out for
 * an unset slot.
 */
#include "assets/database/BannerElements.h"

#include "assets/ResourceManager.h"
#include "assets/AssetsDb.h"

#include "engine/assets/AssetFields.h"

namespace Vexlings::Game::Battlefield {

// Decides at each read instead of filling blank slots at load, so HasSecondaryBackground and
// HasSecondaryForeground can still tell an unset picture.
vx::ObjectRef<Engine::Sprite> BannerElements::OrTransparent(const vx::ObjectRef<Engine::Sprite>& sprite) {
    return sprite.alive() ? sprite : AssetsDatabase::ResourceManager::Singleton()->TransparentSprite;
}

void BannerElements::ReadAssetFields(Engine::AssetFields& fields) {
    fields.Read("BannerId", [&](const Engine::AssetField& f) { BannerId = f.AsInt(); });
    const std::pair<const char*, vx::ObjectRef<Engine::Sprite>*> pictures[] = {
        {"MainBackground", &_mainBackground},
        {"SecondaryBackground", &_secondaryBackground},
        {"MainForeground", &_mainForeground},
        {"SecondaryForeground", &_secondaryForeground},
        {"SmallMainBackground", &_smallMainBackground},
        {"SmallSecondaryBackground", &_smallSecondaryBackground},
        {"SmallMainForeground", &_smallMainForeground},
        {"SmallSecondaryForeground", &_smallSecondaryForeground},
    };
    // Each reader holds its own copy of the slot's address, so it writes to its own member
    // whichever entry the loop has reached.
    for (const auto& [name, spriteOfName] : pictures)
        fields.Read(name, [sprite = spriteOfName](const Engine::AssetField& f) { *sprite = f.AsAsset<Engine::Sprite>(); });
}

} // namespace Vexlings::Game::Battlefield
