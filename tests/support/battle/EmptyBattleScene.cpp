/*
 * Registers a scene whose builder does nothing, asks for it and runs one frame so that the load
 * completes.
 */
#include "tests/support/battle/EmptyBattleScene.h"

#include "tests/support/HeadlessGame.h"

#include "engine/core/scene/SceneManager.h"

namespace Vexlings::Testing {

void LoadEmptyBattleScene(HeadlessGame& game) {
    Engine::SceneManager::RegisterScene("Battlefield", [](Engine::Scene) {});
    Engine::SceneManager::LoadScene("Battlefield");
    game.RunFrame();
}

} // namespace Vexlings::Testing
