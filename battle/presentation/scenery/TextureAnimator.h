#pragma once
// Scrolls a piece of scenery's picture through its sprite (drifting clouds), by a little every fixed
// step, as fast as the battle's wind blows when it follows the wind. It takes a material of its own,
// so its scrolling moves nothing else. Looks only.

#include "engine/core/Component.h"
#include "engine/core/math/Vector2.h"
#include "engine/ui/UiMaterial.h"

#include "base/types/ObjectRef.h"

namespace Vexlings::Game::Battlefield {

class TextureAnimator final : public Engine::ComponentBase<TextureAnimator> {
public:
    bool BasedOnWind = false;
    // Shares of the picture per fixed step, at no wind and at full wind.
    Engine::Vector2 MinSpeed{0.0001f, 0.0f};
    Engine::Vector2 MaxSpeed{0.0006f, 0.0f};

    // The material of its own, the offset and the speed are the state of play: a copy makes its own
    // material when it wakes.
    template <class V>
    static void Fields(V& v) {
        v.Value("BasedOnWind", &TextureAnimator::BasedOnWind);
        v.Value("MinSpeed", &TextureAnimator::MinSpeed);
        v.Value("MaxSpeed", &TextureAnimator::MaxSpeed);
    }

    // A wind of 0 to 1.
    void UpdateCloudSpeed(float windSpeed);
    Engine::Vector2 Speed() const noexcept { return _delta; }
    Engine::Vector2 Offset() const noexcept { return _currentOffset; }

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    vx::ObjectRef<Engine::UiMaterial> _material;
    Engine::Vector2 _currentOffset;
    Engine::Vector2 _delta;
    bool _listening = false;
};

} // namespace Vexlings::Game::Battlefield
