#pragma once
// Shows each side's habitat behind its fortress once the battle is ready: the skin's own backdrop,
// else its race's naked skin's, else the race's default habitat, with the decorations that come with
// it. Looks only.

#include "engine/core/Component.h"
#include "engine/render/SpriteRenderer.h"

#include "base/types/ObjectRef.h"

namespace Vexlings::Game::Battlefield {

class HabitatBackdrops final : public Engine::ComponentBase<HabitatBackdrops> {
public:
    vx::ObjectRef<Engine::SpriteRenderer> LeftHabitat;
    vx::ObjectRef<Engine::SpriteRenderer> RightHabitat;

    template <class V>
    static void Fields(V& v) {
        v.Link("LeftHabitat", &HabitatBackdrops::LeftHabitat);
        v.Link("RightHabitat", &HabitatBackdrops::RightHabitat);
    }

    // Dresses both backdrops from the battle's sides now.
    void ShowSides();

    void Start() override;
    void OnDestroy() override;

private:
    bool _listening = false;
};

} // namespace Vexlings::Game::Battlefield
