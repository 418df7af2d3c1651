#pragma once
// A block that damage may set on fire (its own block, at a set intensity).

#include "battle/entities/reactive/DamageTriggeredBlock.h"

namespace Vexlings::Game::Battlefield::Core {

class FlammableBlock final : public Engine::ComponentBase<FlammableBlock, DamageTriggeredBlock> {
public:
    FlammableBlock() = default;

    float _intensity = 0.5f;

    template <class V>
    static void Fields(V& v) {
        DamageTriggeredBlock::Fields(v);
        v.Value("Intensity", &FlammableBlock::_intensity);
    }

    void EffectTriggered(Core::Damage damage) override;
};

} // namespace Vexlings::Game::Battlefield::Core
