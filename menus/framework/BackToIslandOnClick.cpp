/*
 * Narrows clicks down to those that hit this object itself outside a scene change, and hands them
 * to the live menu scene as its back action.
 */
#include "menus/framework/BackToIslandOnClick.h"

#include "menus/framework/BaseMenuScene.h"
#include "runtime/ExecutionFlow.h"

#include "engine/core/scene/SceneObject.h"
#include "engine/ui/events/PointerEventData.h"

namespace Vexlings::Game::Menu {

void BackToIslandOnClick::OnPointerClick(Engine::PointerEventData& eventData) {
    if (Utils::ExecutionFlow::IsChangingScene()) return;
    if (eventData.pointerCurrentRaycast.gameObject.get() != gameObjectPtr()) return;
    if (const auto scene = BaseMenuScene::Current(); scene.alive()) scene->RunBackAction();
}

} // namespace Vexlings::Game::Menu
