#pragma once
// A frame animation kept with the effect assets: its pictures, their pace, and the random size
// each play may take.

#include "base/types/ObjectRef.h"
#include "engine/assets/DataAsset.h"
#include "engine/core/math/Vector2.h"
#include "engine/render/Sprite.h"

#include <vector>

namespace Engine {
class AssetFields;
}

namespace Vexlings::Game::Battlefield {

class AnimationFrames final : public Engine::DataAsset {
public:
    std::vector<vx::ObjectRef<Engine::Sprite>> Sprites;
    float Fps = 12.0f;
    // Ranges (minimum, maximum) of the horizontal and vertical scale of a play.
    Engine::Vector2 RandomizedScaleX{1.0f, 1.0f};
    Engine::Vector2 RandomizedScaleY{1.0f, 1.0f};
    bool IgnoreScaling = false;

    // Seconds: the number of pictures over Fps, 0 without pictures.
    float Duration() const { return Sprites.empty() || Fps <= 0.0f ? 0.0f : static_cast<float>(Sprites.size()) / Fps; }

    // A copy made for one use.
    vx::ObjectRef<AnimationFrames> Copy() const;

    void ReadAssetFields(Engine::AssetFields& fields);
};

} // namespace Vexlings::Game::Battlefield
