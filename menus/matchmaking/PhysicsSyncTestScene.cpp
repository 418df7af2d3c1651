/*
 * Waits for a pile of boxes to come to rest, drops a larger box on it and keeps a label of
 * averages up to date. Awake calls the virtual Initialize, which registers the pile with the
 * physics world and subscribes Drop to its FellAsleep event. Update runs apart from this, handling
 * Escape and refreshing the label on a timer. A derived scene can replace Initialize and Drop and
 * still use the body list, the label and the way out.
 */
#include "menus/matchmaking/PhysicsSyncTestScene.h"

#include "assets/ResourceLoaderExtensions.h"
#include "battle/core/PhysicWorld.h"
#include "battle/entities/damage/DamageableEntity.h"
#include "runtime/ExecutionFlow.h"
#include "runtime/GameScene.h"

#include "base/text/Format.h"
#include "engine/core/FieldListCopy.h"
#include "engine/core/ReferenceMap.h"
#include "engine/core/scene/SceneManager.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/colliders/BoxCollider2DComponent.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Vexlings::Game::Menu {

namespace {

using Battlefield::Core::PhysicWorld;

// The rigid body is what lets the box fall; the ground gets a collider alone and so stays where it
// is.
void AddBox(Engine::SceneObject& object, Engine::Vector2 size) {
    object.AddComponent<Engine::Rigidbody2D>();
    object.AddComponent<Engine::BoxCollider2DComponent>()->SetSize(size);
}

} // namespace

PhysicsSyncTestScene::PhysicsSyncTestScene() = default;
PhysicsSyncTestScene::~PhysicsSyncTestScene() = default;

void PhysicsSyncTestScene::RegisterScene() {
    Engine::SceneManager::RegisterScene(SCENE_NAME, [](Engine::Scene) {
        Engine::SceneObject::Create("PhysicWorld")->AddComponent<PhysicWorld>();
        auto ground = Engine::SceneObject::Create("Ground");
        ground->transform().SetPosition({0.0f, -0.5f, 0.0f});
        ground->AddComponent<Engine::BoxCollider2DComponent>()->SetSize({80.0f, 1.0f});
        // A pile of boxes, each row a little offset, so that it settles before it rests.
        auto bodies = Engine::SceneObject::Create("Bodies");
        for (int row = 0; row < 5; ++row)
            for (int column = 0; column < 4; ++column) {
                // The factor 4 is the number of columns, which keeps the names unique: row 2,
                // column 3 gives "Box 11", and the last is "Box 19".
                auto box = Engine::SceneObject::Create("Box " + std::to_string(row * 4 + column), bodies.get());
                // Boxes 1.5 wide stand 2 apart, and rows 1.6 apart leave each a fall of 0.1. The
                // lowest row, centred at 0.75, touches the ground's top at y = 0. Row 1, column 2
                // lands at x = -3 + 4 + 0.3 = 1.3 and y = 2.35.
                box->transform().SetPosition({-3.0f + 2.0f * static_cast<float>(column) + 0.3f * static_cast<float>(row % 2),
                                              0.75f + 1.6f * static_cast<float>(row), 0.0f});
                AddBox(*box, {1.5f, 1.5f});
            }
        auto drop = Engine::SceneObject::CreateTemplate("Drop");
        AddBox(*drop, {2.0f, 2.0f});

        auto canvas = Engine::SceneObject::Create("Canvas");
        canvas->AddComponent<Engine::RectTransform>();
        canvas->AddComponent<Engine::Canvas>();
        auto label = Engine::SceneObject::Create("DebugText", canvas.get());
        label->AddComponent<Engine::RectTransform>()->SetSizeDelta({900.0f, 300.0f});
        auto text = label->AddComponent<Engine::Text>();

        auto holder = Engine::SceneObject::Create("PhysicsSyncTest");
        // Awake leads straight to Initialize, which reads BodiesContainer; the object stays
        // inactive until that is set, or the list of bodies would be empty.
        holder->SetActive(false);
        auto scene = holder->AddComponent<PhysicsSyncTestScene>();
        scene->BodiesContainer = bodies;
        scene->DebugText = text;
        scene->DropTemplate = drop;
        holder->SetActive(true);
    });
}

void PhysicsSyncTestScene::Awake() { Initialize(); }

// Builds the whole list anew, so it has to be called again after bodies have been added under the
// container.
void PhysicsSyncTestScene::CollectBodies() {
    _bodies = BodiesContainer.alive() ? BodiesContainer->GetComponentsInChildren<Engine::Rigidbody2D>(false)
                                      : std::vector<vx::ObjectRef<Engine::Rigidbody2D>>{};
}

void PhysicsSyncTestScene::Initialize() {
    CollectBodies();
    // The world watches the pile: it rests when the pile does.
    for (const auto& body : _bodies) PhysicWorld::Singleton()->RegisterNewBody(body.get());
    PhysicWorld::Singleton()->FellAsleep.Add(VX_BIND(this, &PhysicsSyncTestScene::Drop));
}

// The dropped box brings the world to rest a second time, so a handler still subscribed would drop
// another box after every rest.
void PhysicsSyncTestScene::Drop() {
    // Once: when the first pile has come to rest.
    PhysicWorld::Singleton()->FellAsleep.Remove(VX_BIND(this, &PhysicsSyncTestScene::Drop));
    if (!DropTemplate.alive()) return;
    // The copy gets no parent and the list is not collected again, so the averages go on covering
    // the pile alone.
    auto dropped = Utils::ResourceLoaderExtensions::CreateCopy(DropTemplate.get(), Engine::Vector3(0.0f, 40.0f, 0.0f), std::nullopt, nullptr);
    // The world wakes for its fall and rests again once everything has settled.
    if (auto body = dropped->GetComponent<Engine::Rigidbody2D>()) PhysicWorld::Singleton()->RegisterNewBody(body.get());
}

std::string PhysicsSyncTestScene::StatusText() const {
    double rotation = 0.0, x = 0.0, y = 0.0, health = 0.0;
    int count = 0;
    for (const auto& body : _bodies) {
        // Destroyed bodies count neither in the sums nor in the divisor.
        if (!body.alive()) continue;
        ++count;
        rotation += body->rotation();
        x += body->position().x;
        y += body->position().y;
        // Health is averaged over all live bodies, including those without any: with four bodies,
        // two of them at 100 and 50, the label shows 37.5.
        if (const auto damageable = body->gameObjectPtr()->GetComponent<Battlefield::Core::DamageableEntity>())
            health += damageable->CurrentDurability();
    }
    // With no body left the averages are not numbers.
    const double n = static_cast<double>(count);
    std::string text = vx::Format("PHYSICS STATUS:\nAverage rotation: {0:G9}, \nAverage position: {1:G9} | {2:G9}", rotation / n, x / n, y / n);
    // A pile of plain boxes has an average of 0 and gets no health line. With no bodies 0 / 0 is
    // NaN, which differs from 0, so the line does appear.
    if (health / n != 0.0) text += vx::Format("\nAverage health: {0:G9}", health / n);
    if (PhysicWorld::IsCurrentlyInstanced()) text += vx::Format("\nPhysics time: {0}", PhysicWorld::Time());
    return text;
}

void PhysicsSyncTestScene::Update() {
    if (Engine::Input::GetKeyDown(Engine::KeyCode::Escape)) {
        Utils::ExecutionFlow::Load(Utils::Scene::MainMenu);
        return;
    }
    // The text is built only when the one-second timer is due, which spares a walk over all bodies
    // in every frame.
    if (!_labelUpdateTimer.IsTimeToExecute()) return;
    if (DebugText.alive()) DebugText->SetText(StatusText());
}

void PhysicsSyncTestScene::ReleaseReferences() {
    // Drop may have removed itself by now, and a scene that overrides Initialize may not have
    // added it, so this can also ask for a handler that is not there.
    if (PhysicWorld::IsCurrentlyInstanced()) PhysicWorld::Singleton()->FellAsleep.Remove(VX_BIND(this, &PhysicsSyncTestScene::Drop));
    const auto drop = Engine::ReferenceMap::DroppingDestroyed();
    drop.Remap(DebugText);
    drop.Remap(BodiesContainer);
    std::erase_if(_bodies, [](const auto& body) { return !body.alive(); });
}

} // namespace Vexlings::Game::Menu

VX_COMPONENT_FIELDS(Vexlings::Game::Menu::PhysicsSyncTestScene);
