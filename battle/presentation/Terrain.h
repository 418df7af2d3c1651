#pragma once
// Decorates a battle ground once, when it comes into being: a few inclusions scattered inside its
// box collider without overlapping, and a row of grass tufts along its top edge. The draws come
// from a generator of its own seeded with the match id, so both devices of a match see the same
// ground; nothing it makes has a collider, so the simulation never feels it. It then removes itself.

#include "engine/core/math/Color.h"
#include "engine/core/Component.h"
#include "engine/core/math/Vector2.h"

#include "base/types/ObjectRef.h"

#include <vector>

namespace Engine {
class Sprite;
}

namespace Vexlings::Game::Battlefield {

class TerrainInclusion;

class Terrain final : public Engine::ComponentBase<Terrain> {
public:
    // A slot whose inclusion finds no free place in this many tries starts again with another pick.
    static constexpr int kPlacementAttempts = 30;
    // Slots restarted this many times in all end the scattering: an area too small for the drawn
    // inclusions would otherwise be searched for ever.
    static constexpr int kMaxSlotRestarts = 100;

    // The range of the number of inclusions, ends truncated, the upper one excluded.
    Engine::Vector2 MinMaxInclusionsAmount{4.0f, 6.0f};
    // The width of the grass row, centred on x = 0.
    float GrassAreaWidth = 0.0f;
    // x: the margin kept free below the collider's top; y: above its bottom.
    Engine::Vector2 TopBottomBorders{1.5f, 10.0f};
    Engine::Vector2 MinMaxGrassDistance{0.5f, 3.0f};
    Engine::Vector2 MinMaxForeGrassScale{0.5f, 1.0f};
    Engine::Vector2 MinMaxBackGrassScale{1.5f, 3.0f};
    std::vector<vx::ObjectRef<TerrainInclusion>> Inclusions;
    std::vector<vx::ObjectRef<Engine::Sprite>> ForeGrassSprites;
    std::vector<vx::ObjectRef<Engine::Sprite>> BackGrassSprites;
    Engine::Color SpriteColor{1.0f, 1.0f, 1.0f, 0.6f};

    void Awake() override;
};

} // namespace Vexlings::Game::Battlefield
