#pragma once
// The art of a player banner, kept as "Banner_" + banner id: main and secondary background and
// foreground, and a small variant of each. A picture that is not set reads as the shared
// transparent sprite.

#include "base/types/ObjectRef.h"
#include "engine/assets/DataAsset.h"
#include "engine/render/Sprite.h"

#include <cstdint>

namespace Engine {
class AssetFields;
}

namespace Vexlings::Game::Battlefield {

class BannerElements final : public Engine::DataAsset {
public:
    std::int32_t BannerId = 0;

    vx::ObjectRef<Engine::Sprite> MainBackground() const { return OrTransparent(_mainBackground); }
    vx::ObjectRef<Engine::Sprite> SecondaryBackground() const { return OrTransparent(_secondaryBackground); }
    vx::ObjectRef<Engine::Sprite> MainForeground() const { return OrTransparent(_mainForeground); }
    vx::ObjectRef<Engine::Sprite> SecondaryForeground() const { return OrTransparent(_secondaryForeground); }
    vx::ObjectRef<Engine::Sprite> SmallMainBackground() const { return OrTransparent(_smallMainBackground); }
    vx::ObjectRef<Engine::Sprite> SmallSecondaryBackground() const { return OrTransparent(_smallSecondaryBackground); }
    vx::ObjectRef<Engine::Sprite> SmallMainForeground() const { return OrTransparent(_smallMainForeground); }
    vx::ObjectRef<Engine::Sprite> SmallSecondaryForeground() const { return OrTransparent(_smallSecondaryForeground); }
    bool HasSecondaryBackground() const { return _secondaryBackground.alive(); }
    bool HasSecondaryForeground() const { return _secondaryForeground.alive(); }

    // Content fields: "BannerId" and the eight pictures by the names of their readers.
    void ReadAssetFields(Engine::AssetFields& fields);

private:
    static vx::ObjectRef<Engine::Sprite> OrTransparent(const vx::ObjectRef<Engine::Sprite>& sprite);

    vx::ObjectRef<Engine::Sprite> _mainBackground, _secondaryBackground, _mainForeground, _secondaryForeground;
    vx::ObjectRef<Engine::Sprite> _smallMainBackground, _smallSecondaryBackground, _smallMainForeground,
        _smallSecondaryForeground;
};

} // namespace Vexlings::Game::Battlefield
