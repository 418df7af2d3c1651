/*
 * Exercises the touch and click queries against running physics in a headless game. Blocks are
 * placed so that a neighbour lies just inside or just outside a sensor's reach; fixed updates then
 * run so that contacts can form, and the query's result is compared by name and order. The local
 * entity and sensor types offer the members that the query templates read. Clicks take another
 * path, from screen pixels through a camera to an object on the wanted layers.
 */
#include "utils/geometry/TouchExtensions.h"

#include "runtime/ExecutionFlow.h"
#include "tests/support/HeadlessGame.h"
#include "utils/geometry/ColliderOutlineExtensions.h"

#include "base/errors/Exception.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/physics/colliders/BoxCollider2DComponent.h"
#include "engine/physics/joints/FixedJoint2DComponent.h"
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace Ext = Vexlings::Game::Utils::ExtensionMethods;
using Engine::BoxCollider2DComponent;
using Engine::SceneObject;
using Engine::Vector2;
using Engine::Vector3;
using Vexlings::Game::Utils::ExecutionCycle;
using Vexlings::Game::Utils::ExecutionFlow;
using Vexlings::Game::Utils::Layers;

// An area sensor as the battle builds one: a trigger that follows one collider of its entity and
// takes that collider's shape grown by its margin.
class TestSensor final : public Engine::ComponentBase<TestSensor> {
public:
    vx::ObjectRef<Engine::Collider2DComponent> AreaCollider() const { return areaCollider; }
    // An unchanged margin returns early, so asking twice for the same one doesn't enlarge the
    // collider twice. With a dead collider the old margin is kept.
    void SetMargin(float value) {
        if (!areaCollider.alive() || value == margin) return;
        margin = value;
        Vexlings::Game::Utils::Geometry2dExtensions::EnlargeColliders(areaCollider.get(), value, related.get());
    }

    vx::ObjectRef<BoxCollider2DComponent> areaCollider;
    vx::ObjectRef<BoxCollider2DComponent> related;
    float margin = 0.0f;
};

// The parts of a damageable entity that the touch queries read.
class TestEntity final : public Engine::ComponentBase<TestEntity> {
public:
    const std::vector<vx::ObjectRef<Engine::Joint2DComponent>>& ConnectedJoints() const { return joints; }
    const std::vector<vx::ObjectRef<TestSensor>>& AreaSensors() const { return sensors; }
    int EntityType() const { return type; }
    int EntityProcessingId() const { return processingId; }

    // Filled by the tests themselves and may hold empty references, which the queries must skip.
    std::vector<vx::ObjectRef<Engine::Joint2DComponent>> joints;
    std::vector<vx::ObjectRef<TestSensor>> sensors;
    // First sort key of the delayed visits, lower values first; processingId decides between equal
    // types.
    int type = 4;
    int processingId = 0;
};

using EntityList = std::vector<vx::ObjectRef<TestEntity>>;

std::vector<std::string> Names(const EntityList& entities) {
    std::vector<std::string> names;
    for (const auto& e : entities) names.push_back(e->gameObjectPtr()->name());
    return names;
}

class TouchExtensionsTest : public ::testing::Test {
protected:
    void SetUp() override { game = std::make_unique<Vexlings::Testing::HeadlessGame>(); }
    void TearDown() override { game.reset(); }

    // A floating unit block with an area sensor of `sensorSize` on a child object.
    vx::ObjectRef<TestEntity> Entity(const char* name, Vector2 position, Layers layer = Layers::Stuff,
                                     float sensorSize = 1.0f) {
        auto object = SceneObject::Create(name);
        object->SetLayer(static_cast<int>(layer));
        object->transform().SetPosition({position.x, position.y, 0});
        auto body = object->AddComponent<Engine::Rigidbody2D>();
        // Without gravity the blocks stay where they are placed, which keeps the small gaps
        // between them intact over the steps.
        body->SetGravityScale(0.0f);
        auto box = object->AddComponent<BoxCollider2DComponent>();
        auto sensorObject = SceneObject::Create("[area sensor]", object);
        auto sensor = sensorObject->AddComponent<TestSensor>();
        sensor->related = box;
        sensor->areaCollider = sensorObject->AddComponent<BoxCollider2DComponent>();
        sensor->areaCollider->SetIsTrigger(true);
        // A unit box reaches 0.5 from its centre. A neighbour at 1.05 begins at 0.55, so a sensor
        // of size 1 misses it and one of 1.2, reaching 0.6, meets it.
        sensor->areaCollider->SetSize({sensorSize, sensorSize});
        auto entity = object->AddComponent<TestEntity>();
        entity->sensors.push_back(sensor);
        return entity;
    }
    vx::ObjectRef<Engine::Joint2DComponent> Joint(const vx::ObjectRef<TestEntity>& from, const vx::ObjectRef<TestEntity>& to,
                                                  bool enableCollision = false) {
        // The component sits on `from` but is entered in neither entity's joint list; the caller
        // decides which side knows of it.
        auto joint = from->gameObjectPtr()->AddComponent<Engine::FixedJoint2DComponent>();
        joint->SetEnableCollision(enableCollision);
        joint->SetConnectedBody(to->gameObjectPtr()->GetComponent<Engine::Rigidbody2D>());
        return joint;
    }
    void InFixedStep(const std::function<void()>& action) { game->InFixedStep(action); }
    void RunFixedSteps(std::uint32_t steps) {
        // Counts fixed updates, not frames, since a frame may hold none or several. A failed
        // ASSERT leaves only this helper, and the calling test goes on.
        const std::uint32_t target = ExecutionFlow::FixedUpdateCyclesCount() + steps;
        ASSERT_TRUE(game->RunUntil([&] { return ExecutionFlow::FixedUpdateCyclesCount() >= target; }, 100));
    }

    std::unique_ptr<Vexlings::Testing::HeadlessGame> game;
};

TEST_F(TouchExtensionsTest, MasksComeFromTheLayerNames) {
    std::uint32_t expected = 0;
    for (int layer : {18, 11, 22, 14, 25, 12, 23, 15, 26, 17, 13, 24, 16, 27}) expected |= 1u << layer;
    EXPECT_EQ(Ext::TouchingMask(), expected);
    EXPECT_EQ(Ext::DefaultClickRaycastLayerMask(), (1 << 17) | (1 << 8));
}

TEST_F(TouchExtensionsTest, JointNeighboursComeFirstThenContactsEachOnce) {
    auto a = Entity("A", {0, 0}, Layers::Stuff, 1.2f);
    auto b = Entity("B", {1.05f, 0});                              // met by the sensor
    auto c = Entity("C", {-1.05f, 0});                             // met, jointed to A by its own joint: no contact
    auto e = Entity("E", {0, 1.05f});                              // jointed from A and in contact
    auto pin = Entity("WoodJoint", {0, -1.05f});                   // a joint object is never reported by contact
    auto ground = Entity("Ground", {1.05f, 1.05f}, Layers::Ground); // outside the touching layers
    auto far = Entity("Far", {3, 3});
    auto d = Entity("D", {5, 0}); // far away, jointed from A
    c->joints.push_back(Joint(c, a));
    a->joints.push_back(Joint(a, d));
    a->joints.push_back(Joint(a, e, true));
    a->joints.push_back({}); // a missing joint is skipped
    a->sensors.push_back({}); // so is a missing sensor
    RunFixedSteps(2);

    // D and E lead in the order of A's joint list, although D is out of reach; E is also in
    // contact but isn't repeated. C's joint is in C's own list, so it doesn't move C to the front.
    EXPECT_EQ(Names(Ext::GetTouchingObjects(a.get())), (std::vector<std::string>{"D", "E", "B", "C"}));
    EXPECT_TRUE(Ext::GetTouchingObjects<TestEntity>(nullptr).empty());
    EXPECT_EQ(Names(Ext::GetTouchingObjects(far.get())), std::vector<std::string>{});
}

TEST_F(TouchExtensionsTest, PerformOnObjectsInTouchWidensTheSensorsAndActsAFrameLater) {
    auto a = Entity("A", {0, 0});
    auto b = Entity("B", {1.05f, 0});
    auto c = Entity("C", {-1.05f, 0});
    auto projectile = Entity("Projectile", {0, 1.05f}, Layers::Projectile);
    b->processingId = 2;
    c->processingId = 1;
    projectile->type = 2;
    // Id 9 is the highest, yet type 2 sorts before the others' 4, so the projectile leads; then C
    // with 1 comes before B with 2.
    projectile->processingId = 9;
    RunFixedSteps(2);
    // The gaps must be open at first, or the visits below wouldn't prove that the sensors were
    // widened.
    ASSERT_TRUE(Ext::GetTouchingObjects(a.get()).empty());

    std::vector<std::string> visited;
    std::uint32_t calledAt = 0;
    std::uint32_t requestedAt = 0;
    std::function<void(TestEntity&)> visit = [&](TestEntity& entity) {
        visited.push_back(entity.gameObjectPtr()->name());
        calledAt = ExecutionFlow::FixedUpdateCyclesCount();
    };

    InFixedStep([&] {
        // A delay of 0 is refused before a sensor is changed; without the argument the action runs
        // one cycle later.
        EXPECT_THROW(Ext::PerformOnObjectsInTouch(a.get(), 0.2f, visit, 0), vx::ArgumentOutOfRangeException);
        EXPECT_EQ(a->sensors[0]->areaCollider->size(), Vector2(1, 1)) << "no sensor changes before the failure";
        Ext::PerformOnObjectsInTouch(a.get(), 0.2f, visit);
        requestedAt = ExecutionFlow::FixedUpdateCyclesCount();
        EXPECT_TRUE(visited.empty());
    });
    // The margin adds 0.2 to the full width, so the reach grows from 0.5 to 0.6 and passes the
    // neighbours' edges at 0.55.
    EXPECT_NEAR(a->sensors[0]->areaCollider->size().x, 1.2f, 1e-6f);
    RunFixedSteps(2);
    // Kinds first, then processing ids, whatever the order of discovery (B before C).
    EXPECT_EQ(visited, (std::vector<std::string>{"Projectile", "C", "B"}));
    EXPECT_EQ(calledAt, requestedAt + 1);

    // Destroyed before the delayed call: the action is not called.
    bool called = false;
    InFixedStep([&] {
        Ext::PerformOnObjectsInTouch<TestEntity>(
            a.get(), 0.2f, [&](const EntityList&) { called = true; }, 2);
        // Requested and destroyed in the same step; the three steps below run past the delay of 2.
        Engine::Destroy(a);
    });
    RunFixedSteps(3);
    EXPECT_FALSE(called);
}

TEST_F(TouchExtensionsTest, ClickedObjectUnderAScreenPoint) {
    Engine::Screen::SetResolution(200, 100, false);
    auto cameraObject = SceneObject::Create("Main Camera");
    cameraObject->SetTag(Engine::Camera::kMainCameraTag);
    cameraObject->transform().SetPosition({0, 0, -10});
    auto camera = cameraObject->AddComponent<Engine::Camera>();
    camera->SetOrthographicSize(5); // 20 x 10 world units on 200 x 100 pixels

    auto block = Entity("Block", {5, 0});
    auto button = Entity("Button", {-5, 0}, Layers::GUI);
    auto ground = Entity("Ground", {0, 2.5f}, Layers::Ground);
    RunFixedSteps(1);

    struct Case {
        Vector2 screen;
        std::vector<Layers> layers;
        SceneObject* expected;
    };
    // At 10 pixels per unit, world (5, 0) is pixel (150, 50) and (0, 2.5) is (100, 75). An empty
    // layer list means the default layers, which cover Stuff and GUI but not Ground. A given list
    // replaces them, so the block isn't found with Ground alone. Pixel (120, 20) is world (2, -3),
    // where nothing stands.
    const Case cases[] = {
        {{150, 50}, {}, block->gameObjectPtr()},
        {{50, 50}, {}, button->gameObjectPtr()},
        {{100, 75}, {}, nullptr},
        {{100, 75}, {Layers::Ground}, ground->gameObjectPtr()},
        {{150, 50}, {Layers::Ground}, nullptr},
        {{120, 20}, {}, nullptr},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Ext::GetClickedObject(*camera, c.screen.x, c.screen.y, c.layers).get(), c.expected)
            << c.screen.x << ", " << c.screen.y;

    // The move is only queued; the next frame delivers it before the call without arguments asks
    // for the object.
    Engine::Input::QueueMouseMove({150, 50});
    game->RunFrame();
    EXPECT_EQ(Ext::GetClickedObject().get(), block->gameObjectPtr());

    camera->SetNearClipPlane(0.3f);
    camera->SetFarClipPlane(100.0f);
    // Depth is held 0.01 inside the clip planes: 0 becomes 0.31 and 500 becomes 99.99, both
    // counted from the camera at z = -10. A depth of 5 is in range, and the right edge lies at 5 *
    // 200 / 100 = 10.
    EXPECT_FLOAT_EQ(Ext::SafeViewportToWorldPoint(*camera, {0.5f, 0.5f, 0}).z, -10 + 0.31f);
    EXPECT_NEAR(Ext::SafeViewportToWorldPoint(*camera, {0.5f, 0.5f, 500}).z, -10 + 99.99f, 1e-4f);
    EXPECT_FLOAT_EQ(Ext::SafeViewportToWorldPoint(*camera, {1, 1, 5}).x, 10);
}

} // namespace
