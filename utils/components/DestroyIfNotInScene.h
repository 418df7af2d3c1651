#pragma once
// Removes its object from every scene but the allowed ones as soon as it wakes; optionally holds the
// object on the layer it woke on, undoing layer changes made by others.

#include "runtime/GameScene.h"

#include "engine/core/Component.h"

#include <cstdint>

class DestroyIfNotInScene final : public Engine::ComponentBase<DestroyIfNotInScene> {
public:
    DestroyIfNotInScene() = default;
    DestroyIfNotInScene(Vexlings::Game::Utils::Scene allowedScenes, bool preserveInitialLayerFromChanges)
        : _allowedScenes(allowedScenes), _preserveInitialLayerFromChanges(preserveInitialLayerFromChanges) {}

    void Awake() override;
    void Update() override;

private:
    Vexlings::Game::Utils::Scene _allowedScenes = Vexlings::Game::Utils::Scene::All;
    bool _preserveInitialLayerFromChanges = false;
    std::int32_t _initialLayer = 0;
};
