#pragma once
// A flare background: its animation plays whenever it is enabled, and its background and flares
// take settable colours.

#include "base/types/ObjectRef.h"
#include "engine/animation/Animation.h"
#include "engine/core/math/Color.h"
#include "engine/core/Component.h"
#include "engine/ui/Image.h"

#include <optional>
#include <vector>

namespace Vexlings::Game::Battlefield::GUI {

class UiFlare : public Engine::ComponentBase<UiFlare> {
public:
    vx::ObjectRef<Engine::Animation> _animation;
    vx::ObjectRef<Engine::Image> _background;
    std::vector<vx::ObjectRef<Engine::Image>> _flares;

    template <class V>
    static void Fields(V& v) {
        v.Link("Animation", &UiFlare::_animation);
        v.Link("Background", &UiFlare::_background);
        v.Link("Flares", &UiFlare::_flares);
    }

    UiFlare() = default;

    // The background takes `mainColor`; given `flaresColor`, every flare takes it with its own alpha.
    void SetColor(Engine::Color mainColor, std::optional<Engine::Color> flaresColor = std::nullopt);

    void OnEnable() override;
};

} // namespace Vexlings::Game::Battlefield::GUI
