#pragma once
// The shared art of the interface's bars: the fill sprites per size class (plain, and the ones meant
// for the HSV colour shader), the background sprites, and the tint of each meaning.

#include "assets/looks/ProgressBarMeaning.h"
#include "assets/looks/ProgressBarSize.h"

#include "base/types/ObjectRef.h"
#include "engine/assets/DataAsset.h"
#include "engine/core/math/Color.h"
#include "engine/render/Sprite.h"

#include <map>

namespace Engine {
class AssetFields;
}

namespace Vexlings::Game::Battlefield::GUI {

class ProgressBarResources final : public Engine::DataAsset {
public:
    std::map<ProgressBarSize, vx::ObjectRef<Engine::Sprite>> FilledBarSprites;
    std::map<ProgressBarSize, vx::ObjectRef<Engine::Sprite>> FilledBarSpritesHsv;
    std::map<ProgressBarSize, vx::ObjectRef<Engine::Sprite>> BackgroundBarSprites;
    std::map<ProgressBarMeaning, Engine::Color> BackgroundBarColors;

    // Content fields: the four tables by their names, keyed by size or meaning names.
    void ReadAssetFields(Engine::AssetFields& fields);
};

} // namespace Vexlings::Game::Battlefield::GUI
