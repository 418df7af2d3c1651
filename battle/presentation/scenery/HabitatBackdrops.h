#pragma once
// Shows each side's habitat behind its fortress once the battle is ready: the skin's own backdrop,
// else its race's naked skin's, else the race's default habitat, with the decorations that come with
// it. Looks only.

#include "engine/core/Component.h"
#include "engine/render/SpriteRenderer.h"

#include "base/types/ObjectRef.h"

namespace Engine {
class AssetFields;
}

namespace Vexlings::Game::Battlefield {

class HabitatBackdrops final : public Engine::ComponentBase<HabitatBackdrops> {
public:
    vx::ObjectRef<Engine::SpriteRenderer> LeftHabitat;
    vx::ObjectRef<Engine::SpriteRenderer> RightHabitat;

    // Dresses both backdrops from the battle's sides now.
    void ShowSides();

    void ReadAssetFields(Engine::AssetFields& fields);

    void Start() override;
    void OnDestroy() override;
    void RemapReferences(const Engine::ReferenceMap& map) override;

private:
    bool _listening = false;
};

} // namespace Vexlings::Game::Battlefield
