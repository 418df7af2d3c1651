#pragma once
// Moves its object, when it wakes, under another object found by name in the loaded scenes: content
// kept in one template can join a holder that lives in the scene (a canvas, the island).

#include "engine/core/Component.h"
#include "engine/core/math/Vector3.h"

#include <string>

namespace Vexlings::Game::Menu {

class DynamicParenting final : public Engine::ComponentBase<DynamicParenting> {
public:
    // Scene-data values.
    std::string _objectToBecomeChildOf;
    Engine::Vector3 _localCoordinates{};

    template <class V>
    static void Fields(V& v) {
        v.Value("ObjectToBecomeChildOf", &DynamicParenting::_objectToBecomeChildOf);
        v.Value("LocalCoordinates", &DynamicParenting::_localCoordinates);
    }

    // A missing parent is a logged error; the object then stays where it is.
    void Awake() override;
};

} // namespace Vexlings::Game::Menu
