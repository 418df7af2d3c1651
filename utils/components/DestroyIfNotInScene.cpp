/*
 * Checks the active scene once on waking, then either destroys the object, holds its layer every
 * frame, or switches itself off.
 */
#include "utils/components/DestroyIfNotInScene.h"

#include "runtime/ExecutionFlow.h"

#include "engine/core/scene/SceneObject.h"

using Vexlings::Game::Utils::ContainsAllFlags;
using Vexlings::Game::Utils::ExecutionFlow;

void DestroyIfNotInScene::Awake() {
    if (!ContainsAllFlags(_allowedScenes, ExecutionFlow::ActiveScene())) {
        Engine::Destroy(gameObject());
        return;
    }
    // Without a layer to hold, disabling the component spares the Update calls.
    if (_preserveInitialLayerFromChanges) _initialLayer = gameObjectPtr()->layer();
    else SetEnabled(false);
}

void DestroyIfNotInScene::Update() {
    Engine::SceneObject* object = gameObjectPtr();
    if (object->layer() != _initialLayer) object->SetLayer(_initialLayer);
}
