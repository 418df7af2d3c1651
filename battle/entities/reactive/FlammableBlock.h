#pragma once
// A block that damage may set on fire (its own block, at a set intensity).

#include "battle/entities/reactive/DamageTriggeredBlock.h"

namespace Engine {
class AssetFields;
}

namespace Vexlings::Game::Battlefield::Core {

class FlammableBlock final : public Engine::ComponentBase<FlammableBlock, DamageTriggeredBlock> {
public:
    FlammableBlock() = default;
    FlammableBlock(const FlammableBlock& other) : ComponentBase(other), _intensity(other._intensity) {}

    float _intensity = 0.5f;

    // The template's values.
    void ReadAssetFields(Engine::AssetFields& fields);
    void EffectTriggered(Core::Damage damage) override;
};

} // namespace Vexlings::Game::Battlefield::Core
