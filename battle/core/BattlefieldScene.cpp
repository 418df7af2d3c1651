#include "battle/core/BattlefieldScene.h"

#include "assets/AssetBundleManager.h"
#include "assets/ResourceLoaderExtensions.h"

#include "battle/core/Match.h"
#include "battle/core/PhysicWorld.h"
#include "battle/core/stage/StageBound.h"
#include "battle/entities/taunts/IBelieveICanFlyDetector.h"
#include "battle/entities/taunts/TauntsManager.h"
#include "runtime/GameScene.h"
#include "battle/presentation/BattlePresentation.h"
#include "utils/geometry/Layers.h"

#include "base/errors/Exception.h"
#include "engine/core/Debug.h"
#include "engine/core/scene/SceneManager.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/physics/colliders/BoxCollider2DComponent.h"

namespace Vexlings::Game::Battlefield::Core {

namespace {

// A forbidden area: a body that enters it is out.
void AddBound(const char* name, Engine::Vector2 centre, Engine::Vector2 size) {
    auto bound = Engine::SceneObject::Create(name);
    bound->SetLayer(static_cast<int>(Utils::Layers::Bounds));
    bound->transform().SetPosition(Engine::Vector3(centre.x, centre.y, 0.0f));
    auto collider = bound->AddComponent<Engine::BoxCollider2DComponent>();
    collider->SetSize(size);
    collider->SetIsTrigger(true);
    bound->AddComponent<StageBound>()->ActivateOnTriggerEnter = true;
}

// The area high over the stage where animals sent flying earn a taunt.
void AddFlyingDetector() {
    auto area = Engine::SceneObject::Create("IBelieveICanFly Area");
    area->transform().SetPosition(Engine::Vector3(0.0f, BattlefieldScene::FLYING_HEIGHT + 2.0f, 0.0f));
    area->AddComponent<IBelieveICanFlyDetector>()->Size = Engine::Vector2(BattlefieldScene::HALF_STAGE_WIDTH * 2.0f, 4.0f);
}

// The taunts manager with the texts, colours and sounds of the stage's content. Without them the
// taunts still show, each with its own name.
void AddTauntsManager(Engine::SceneObject& controller) {
    auto manager = controller.AddComponent<TauntsManager>();
    try {
        const auto prefab = Utils::AssetBundleManager::Load<Engine::SceneObject>(BattlefieldScene::BATTLEFIELD_BUNDLE,
                                                                                BattlefieldScene::TAUNTS_PREFAB, nullptr, true);
        if (const auto source = prefab.alive() ? prefab->GetComponent<TauntsManager>() : vx::ObjectRef<TauntsManager>(); source.alive())
            manager->TakeTemplateValues(*source);
        else
            Engine::Debug::LogWarning("The taunts show without their texts: the stage's taunts template has no TauntsManager");
    } catch (const vx::Exception& e) {
        Engine::Debug::LogWarning("The taunts show without their texts: " + e.Message());
    }
}

// The stage from its template, before anything asks for its measures: the extended terrain and the
// bushes it switches between. Without it the stage is made with its defaults when first asked for,
// and switching the extended terrain on is logged.
void AddStage() {
    try {
        const auto prefab = Utils::AssetBundleManager::Load<Engine::SceneObject>(BattlefieldScene::BATTLEFIELD_BUNDLE,
                                                                                BattlefieldScene::STAGE_PREFAB, nullptr, true);
        Utils::ResourceLoaderExtensions::CreateCopy(prefab.get(), nullptr);
    } catch (const vx::Exception& e) {
        Engine::Debug::LogWarning("The stage has no extended terrain: " + e.Message());
    }
}

} // namespace

void BattlefieldScene::Register() {
    Engine::SceneManager::RegisterScene(Utils::ToString(Utils::Scene::Battlefield), [](Engine::Scene) {
        // The world first: the controller registers its status machine with it when it wakes.
        Engine::SceneObject::Create("PhysicWorld")->AddComponent<PhysicWorld>();
        AddStage();
        auto ground = Engine::SceneObject::Create("Terrain");
        ground->transform().SetPosition(Engine::Vector3(0.0f, -0.5f, 0.0f));
        ground->AddComponent<Engine::BoxCollider2DComponent>()->SetSize(Engine::Vector2(80.0f, 1.0f));
        constexpr float reach = 400.0f;
        AddBound("Left Bound", Engine::Vector2(-HALF_STAGE_WIDTH - reach * 0.5f, 0.0f), Engine::Vector2(reach, reach * 2.0f));
        AddBound("Right Bound", Engine::Vector2(HALF_STAGE_WIDTH + reach * 0.5f, 0.0f), Engine::Vector2(reach, reach * 2.0f));
        AddBound("Water", Engine::Vector2(0.0f, -DEPTH_BELOW_GROUND - reach * 0.5f), Engine::Vector2(reach * 4.0f, reach));
        AddFlyingDetector();
        auto controller = Engine::SceneObject::Create("Match");
        controller->AddComponent<Match>();
        AddTauntsManager(*controller);
        // The cameras and the scenery last: nothing of the battle reads them.
        BattlePresentation::Build();
    });
}

} // namespace Vexlings::Game::Battlefield::Core
