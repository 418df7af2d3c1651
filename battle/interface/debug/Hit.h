#pragma once
// A debugging label: the amount of a hit printed where it struck, red for a large share of the hit
// points and green for a small one, rising slowly until its time (wall clock) is over.

#include "base/types/ObjectRef.h"
#include "engine/core/Component.h"
#include "engine/core/math/Vector3.h"

#include <chrono>

namespace Vexlings::Game::Battlefield::GUI {

class Hit : public Engine::ComponentBase<Hit> {
public:
    // The resource template of the label.
    static constexpr const char* TEMPLATE_NAME = "Hit";

    // Nothing of the template's: a label's state is made when it is added.
    template <class V>
    static void Fields(V&) {}

    // A label of `amount` at `position` for `duration` seconds; a positive `maxHp` colours it by the
    // share of the hit points. None when the template is missing.
    static vx::ObjectRef<Hit> AddLabel(Engine::Vector3 position, float amount, float duration, float maxHp);

    void Update() override;

private:
    std::chrono::system_clock::time_point _elapsedMoment;
};

} // namespace Vexlings::Game::Battlefield::GUI
