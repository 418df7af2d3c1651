#pragma once
// The default backdrop of a habitat: its picture and the template of its decorations, one asset
// per Habitat value named after it.

#include "base/types/ObjectRef.h"
#include "engine/assets/DataAsset.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/render/Sprite.h"

namespace Engine {
class AssetFields;
}

namespace Vexlings::Game::AssetsDatabase {

class HabitatAssets final : public Engine::DataAsset {
public:
    vx::ObjectRef<Engine::Sprite> HabitatSprite;
    vx::ObjectRef<Engine::SceneObject> HabitatDetails;

    // Equal when both are missing, when one is missing and the other has no picture, or when they
    // are the same asset.
    static bool Equals(const HabitatAssets* a, const HabitatAssets* b);

    void ReadAssetFields(Engine::AssetFields& fields);
};

} // namespace Vexlings::Game::AssetsDatabase
