/*
 * Loads the battle's visual prefab from its bundle, puts a copy in the scene and hangs a trail
 * collection under it. A load that throws a vx::Exception ends in a warning and an empty
 * reference, so callers have to check the result before using it.
 */
#include "battle/presentation/BattlePresentation.h"

#include "assets/AssetBundleManager.h"
#include "battle/presentation/effects/TrailCollection.h"

#include "base/errors/Exception.h"
#include "engine/core/Debug.h"
#include "engine/core/scene/SceneObject.h"

namespace Vexlings::Game::Battlefield {

vx::ObjectRef<Engine::SceneObject> BattlePresentation::Build() {
    vx::ObjectRef<Engine::SceneObject> prefab;
    try {
        prefab = Utils::AssetBundleManager::Load<Engine::SceneObject>(BUNDLE, PREFAB, nullptr, true);
    } catch (const vx::Exception& e) {
        Engine::Debug::LogWarning("The battle is shown without its camera and scenery: " + e.Message());
        return {};
    }
    auto copy = Engine::Instantiate(*prefab);
    copy->SetName(prefab->name());
    Engine::SceneObject::Create("Trails", copy.get())->AddComponent<TrailCollection>();
    return copy;
}

} // namespace Vexlings::Game::Battlefield
