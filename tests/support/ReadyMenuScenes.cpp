/*
 * Builds in code the state that menu scenes expect: a resource manager, a logged-in player and
 * loaded static data. The undo takes back the login alone; the template, the manager and the
 * loaded status stay for later tests in the same process.
 */
#include "tests/support/ReadyMenuScenes.h"

#include "assets/ResourceManager.h"
#include "assets/ResourceTemplates.h"
#include "backend/AuthenticationManager.h"
#include "data/GameData.h"
#include "data/versioned/LoadingStatus.h"
#include "models/player/PlayerFull.h"

#include "engine/core/scene/SceneObject.h"

#include <memory>

namespace Vexlings::Testing {

using Vexlings::Game::ApiProxy::AuthenticationManager;
using Vexlings::Game::AssetsDatabase::ResourceManager;
using Vexlings::Game::AssetsDatabase::ResourceTemplates;
using Vexlings::Game::Data::GameData;
using Vexlings::Game::Data::LoadingStatus;

void MakeMenuScenesReady() {
    auto resourceManagerTemplate = Engine::SceneObject::CreateTemplate("ResourceManager");
    resourceManagerTemplate->AddComponent<ResourceManager>();
    // Registered before Singleton() is called, so that the template is there when the manager is
    // asked for.
    ResourceTemplates::Register("ResourceManager", resourceManagerTemplate);
    ResourceManager::Singleton();
    auto player = std::make_shared<Vexlings::Models::PlayerFull>();
    // Apart from the id, the player keeps the values of a default-constructed record.
    player->SetId(3);
    AuthenticationManager::SetLoggedInPlayer(player);
    GameData::Singleton()->SetStaticDataStatus(LoadingStatus::FullyLoaded);
}

void UndoMenuScenesReady() { AuthenticationManager::SetLoggedInPlayer(nullptr); }

} // namespace Vexlings::Testing
