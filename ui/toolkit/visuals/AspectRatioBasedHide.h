#pragma once
// Shows objects on screens at least as wide as a threshold (width / height) and hides them on
// narrower ones, checked whenever the component's rectangle changes its dimensions.

#include "base/types/ObjectRef.h"
#include "engine/core/Component.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/core/math/Vector2.h"

#include <optional>
#include <vector>

namespace Vexlings::Game::Battlefield::GUI::Controls {

class AspectRatioBasedHide : public Engine::ComponentBase<AspectRatioBasedHide> {
public:
    // Just below 16 / 9, so that a 16:9 screen counts as wide whatever its rounding.
    float _aspectRatioThreshold = 1.777f;
    std::vector<vx::ObjectRef<Engine::SceneObject>> _objectsToHide;

    template <class V>
    static void Fields(V& v) {
        v.Value("AspectRatioThreshold", &AspectRatioBasedHide::_aspectRatioThreshold);
        v.Link("ObjectsToHide", &AspectRatioBasedHide::_objectsToHide);
    }

    AspectRatioBasedHide() = default;

    void Refresh();

    void OnEnable() override;
    void LateUpdate() override;

private:
    std::optional<Engine::Vector2> _lastSize;
};

} // namespace Vexlings::Game::Battlefield::GUI::Controls
