#pragma once
// A menu scene's sea: the colour of the camera's background behind the island, set when the scene
// starts and again whenever a scene has fully loaded, while the current scene shows the island.

#include "base/types/Delegate.h"
#include "engine/core/Component.h"
#include "engine/core/math/Color.h"

namespace Vexlings::Game::Menu {

class IslandCustomizations final : public Engine::ComponentBase<IslandCustomizations, Engine::Component> {
public:
    template <class V>
    static void Fields(V& v) {
        v.Value("_seaColor", &IslandCustomizations::_seaColor);
    }

    Engine::Color SeaColor() const noexcept { return _seaColor; }
    void SetSeaColor(Engine::Color value) noexcept { _seaColor = value; }

    void Start() override;
    void OnDestroy() override;

private:
    void ApplySeaColor();

    Engine::Color _seaColor{168.0f / 255.0f, 210.0f / 255.0f, 221.0f / 255.0f, 1.0f};
    vx::Delegate<void()> _onSceneInitialized;
};

} // namespace Vexlings::Game::Menu
