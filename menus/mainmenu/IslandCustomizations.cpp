/*
 * Paints the main camera's background in this component's sea colour, once at start and again on
 * each FullyInitialized event until the component is destroyed.
 */
#include "menus/mainmenu/IslandCustomizations.h"

#include "menus/framework/BaseMenuScene.h"

#include "runtime/events/SceneChangeEvents.h"

#include "base/types/ObjectRef.h"
#include "engine/core/FieldListCopy.h"
#include "engine/render/Camera.h"

namespace Vexlings::Game::Menu {

namespace {
using SceneChangeEvents = Utils::ExecutionFlow::SceneChangeEvents;
}

void IslandCustomizations::Start() {
    vx::ObjectRef<IslandCustomizations> self(this);
    _onSceneInitialized = vx::Delegate<void()>::FromCallable("IslandCustomizations.ApplySeaColor", [self] {
        if (self.alive()) self->ApplySeaColor();
    });
    // The delegate is kept in a field because OnDestroy needs the same one to unsubscribe.
    SceneChangeEvents::FullyInitialized.Add(_onSceneInitialized);
    ApplySeaColor();
}

void IslandCustomizations::OnDestroy() {
    SceneChangeEvents::FullyInitialized.Remove(_onSceneInitialized);
    _onSceneInitialized = {};
}

void IslandCustomizations::ApplySeaColor() {
    // Scenes without the island keep whatever background they have, as does a missing camera.
    if (!BaseMenuScene::IsUsingIslandBackground()) return;
    if (auto camera = Engine::Camera::main(); camera.alive()) camera->SetBackgroundColor(_seaColor);
}

} // namespace Vexlings::Game::Menu

VX_COMPONENT_FIELDS(Vexlings::Game::Menu::IslandCustomizations);
