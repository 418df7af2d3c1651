/*
 * Checks the physics as scene objects meet it: messages to receivers, queries that answer with
 * components, and a separate world for each scene that has physics. Tests build objects, run
 * frames on a headless driver and read the outcome from message logs, transforms or the worlds
 * themselves. The driver also bounds the engine's life, so physics and settings made under one
 * don't reach the next.
 */
#include "engine/physics/PhysicsScene2D.h"

#include "tests/support/LogCapture.h"
#include "tests/engine/physics/PhysicsComponentScene.h"
#include "engine/core/scene/SceneManager.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld2D.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace PhysicsComponentTest;

TEST(PhysicsScene2DTest, CollisionMessagesReachBothObjectsWithTheirOwnPointOfView) {
    HeadlessDriver driver;
    auto ground = Ground();
    auto groundLog = ground->AddComponent<MessageLog>();
    auto box = FallingBox("Box", {0, 2});
    auto boxLog = box->AddComponent<MessageLog>();
    // Stops at the first message, so the logs are compared while they hold just the enter; 200 is
    // the limit if none comes.
    driver.RunUntil([&] { return !boxLog->lines.empty(); }, 200);
    ASSERT_EQ(boxLog->lines, std::vector<std::string>{"collision enter Ground"});
    ASSERT_EQ(groundLog->lines, std::vector<std::string>{"collision enter Box"});
    const Collision2D& onBox = boxLog->collisions.front();
    // In a report, collider and rigidbody belong to the other object, and the "other" pair to the
    // receiver itself. The ground has no Rigidbody2D, hence the null below.
    EXPECT_EQ(onBox.collider.get(), ground->GetComponent<BoxCollider2DComponent>().get());
    EXPECT_EQ(onBox.otherCollider.get(), box->GetComponent<BoxCollider2DComponent>().get());
    EXPECT_EQ(onBox.rigidbody.get(), nullptr);
    EXPECT_EQ(onBox.otherRigidbody.get(), box->GetComponent<Rigidbody2D>().get());
    EXPECT_NEAR(onBox.normal.y, 1.0f, 1e-3f) << "away from the ground, towards the box";
    // The same contact seen from the ground, so the normal is reversed.
    EXPECT_NEAR(groundLog->collisions.front().normal.y, -1.0f, 1e-3f);
    EXPECT_GT(onBox.contactCount(), 0);

    // Lifting the box far away ends the contact; the exit is reported in the frame that follows.
    box->GetComponent<Rigidbody2D>()->SetPosition({0, 10});
    driver.RunFrame();
    EXPECT_EQ(boxLog->lines.back(), "collision exit Ground");
    EXPECT_EQ(groundLog->lines.back(), "collision exit Box");
}

TEST(PhysicsScene2DTest, TriggerMessagesReachTheColliderAndItsBodysObject) {
    HeadlessDriver driver;
    auto zone = SceneObject::Create("Zone");
    auto zoneCollider = zone->AddComponent<BoxCollider2DComponent>();
    zoneCollider->SetSize({4, 1});
    zoneCollider->SetIsTrigger(true);
    auto zoneLog = zone->AddComponent<MessageLog>();
    // The ball's collider sits on a child; its Rigidbody2D's object hears about it too.
    auto ball = SceneObject::Create("Ball");
    ball->transform().SetPosition({0, 3});
    ball->AddComponent<Rigidbody2D>();
    auto ballLog = ball->AddComponent<MessageLog>();
    auto shape = SceneObject::Create("Shape", ball);
    shape->AddComponent<CircleCollider2DComponent>()->SetRadius(0.25f);
    auto shapeLog = shape->AddComponent<MessageLog>();

    // Two seconds of falling take the ball from y = 3 right through the zone, which spans -0.5 to
    // 0.5, so each side hears one enter and one exit.
    driver.RunSeconds(2.0);
    const std::vector<std::string> seen{"trigger enter Zone", "trigger exit Zone"};
    EXPECT_EQ(ballLog->lines, seen);
    EXPECT_EQ(shapeLog->lines, seen);
    // The zone is told of the collider's own object, Shape, and not of the Ball that carries the
    // body.
    EXPECT_EQ(zoneLog->lines, (std::vector<std::string>{"trigger enter Shape", "trigger exit Shape"}));
}

TEST(PhysicsScene2DTest, QueriesAndIgnoredPairsWorkOnComponents) {
    HeadlessDriver driver;
    auto ground = Ground();
    auto box = FallingBox("Box", {3, 5});
    auto groundCollider = ground->GetComponent<BoxCollider2DComponent>();
    auto boxCollider = box->GetComponent<BoxCollider2DComponent>();
    // Asked before any frame has run: queries see new colliders without waiting for a step.
    EXPECT_EQ(Physics2D::OverlapPoint({3, 5}), boxCollider.get());
    auto hit = Physics2D::Raycast({3, 20}, {0, -1});
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider, boxCollider.get());
    EXPECT_EQ(hit->rigidbody, box->GetComponent<Rigidbody2D>().get());
    // The box is centred on y = 5 and one unit high, so a ray from above meets it at 5.5.
    EXPECT_NEAR(hit->point.y, 5.5f, 0.02f);

    Physics2D::IgnoreCollision(*groundCollider, *boxCollider);
    boxCollider->SetSize({1.0f, 1.2f}); // a shape change keeps the ignored pair
    driver.RunSeconds(3.0);
    // The colliders are passed in the opposite order from the IgnoreCollision call, as the pair
    // has no direction.
    EXPECT_TRUE(Physics2D::GetIgnoreCollision(*boxCollider, *groundCollider));
    // At x = 3 the box is well above the ground, which spans -10 to 10, so it would have landed if
    // the ignored pair had been lost.
    EXPECT_LT(box->transform().position().y, -5.0f) << "fell through the ground";
    EXPECT_FALSE(groundCollider->IsTouching(*boxCollider));
}

TEST(PhysicsScene2DTest, AColliderScaledToNothingKeepsItsLastShapeAndTheSceneKeepsStepping) {
    // Declared before the driver, so it is destroyed after it and also captures what is logged
    // while the engine shuts down.
    Vexlings::Testing::ScopedLogCapture log;
    HeadlessDriver driver;
    driver.SetFrameDuration(0.025); // one fixed step a frame
    auto ground = Ground({0, 0}, {20, 1});
    auto box = FallingBox("Box", {0, 0.6f});
    driver.RunFrames(2);
    const PhysicsWorld2D& world = PhysicsScene2D::For(ground->scene()).world();
    // One axis is flattened at a time, each leaving a box without area.
    for (Vector3 scale : {Vector3(0, 1, 1), Vector3(1, 0, 1)}) {
        ground->transform().SetLocalScale(scale);
        std::uint64_t steps = world.StepCount();
        driver.RunFrame();
        EXPECT_EQ(world.StepCount(), steps + 1) << "the refused shape cost the scene its step";
        driver.RunFrames(20);
        // Without the ground, half a second of falling would take the box more than a unit down.
        EXPECT_GT(box->transform().position().y, 0.4f) << "the ground kept its last shape";
        // The valid scale returns before the next case, so each case starts from a working shape.
        ground->transform().SetLocalScale(Vector3::one());
        driver.RunFrame();
    }
    // One exception for each flattened scale, although each lasted 21 frames: a refused shape
    // isn't tried and logged again every frame.
    EXPECT_EQ(log->Count(LogType::Exception), 2);
}

TEST(PhysicsScene2DTest, EachSceneHasItsOwnWorldGoneWithTheScene) {
    HeadlessDriver driver;
    vx::ObjectRef<SceneObject> traveller;
    // The callback builds the scene's content when the scene is loaded, which is why traveller is
    // filled in from inside it.
    SceneManager::RegisterScene("First", [&](Scene) {
        Ground();
        traveller = FallingBox("Traveller", {0, 3});
    });
    SceneManager::RegisterScene("Second", [](Scene) { Ground(); });
    SceneManager::LoadScene("First");
    driver.RunFrame();
    Scene first = SceneManager::GetSceneByName("First");
    PhysicsScene2D* firstPhysics = PhysicsScene2D::Find(first);
    ASSERT_NE(firstPhysics, nullptr);
    ASSERT_TRUE(traveller.alive());
    auto rb = traveller->GetComponent<Rigidbody2D>();
    EXPECT_EQ(&rb->body()->World(), &firstPhysics->world());
    // Moved out of the scene while it lives: the body stays in the scene's world until it unloads.
    DontDestroyOnLoad(traveller);

    // Loading without the additive mode replaces the first scene. Its world goes with it, so the
    // traveller's body has to be made anew elsewhere.
    SceneManager::LoadScene("Second");
    driver.RunFrame();
    EXPECT_EQ(PhysicsScene2D::Find(first), nullptr) << "unloading the scene destroyed its physics";
    Scene second = SceneManager::GetSceneByName("Second");
    ASSERT_NE(PhysicsScene2D::Find(second), nullptr);
    // The body is asked for again through the component. A pointer kept from before the load would
    // refer to the world that is gone.
    ASSERT_NE(rb->body(), nullptr) << "the surviving object was rebuilt in its new scene";
    EXPECT_EQ(&rb->body()->World(), &PhysicsScene2D::For(traveller->scene()).world());
    // One for the second scene and one for the scene the traveller now belongs to.
    EXPECT_EQ(PhysicsScene2D::All().size(), 2u);
}

// The queries look into the physics of the scene active at the time, as it stands: another scene
// made active, a physics made for a scene that had none, a scene's physics gone with the scene.
TEST(PhysicsScene2DTest, QueriesLookIntoTheActiveScenesPhysics) {
    HeadlessDriver driver;
    SceneManager::RegisterScene("First", [](Scene) { Ground(); });
    SceneManager::RegisterScene("Second", [](Scene) {});
    SceneManager::LoadScene("First");
    driver.RunFrame();
    // Loaded additively, so the first scene and its physics stay alongside.
    SceneManager::LoadScene("Second", LoadSceneMode::Additive);
    driver.RunFrame();
    const Scene first = SceneManager::GetSceneByName("First");
    const Scene second = SceneManager::GetSceneByName("Second");
    // The box around the origin overlaps both the Ground and the later Floor, so the names tell
    // which scene's physics answered.
    auto found = [] {
        std::vector<std::string> names;
        for (Collider2DComponent* c : Physics2D::OverlapBoxAll({0, 0}, {4, 4}, 0.0f)) names.push_back(c->gameObject()->name());
        return names;
    };
    ASSERT_TRUE(SceneManager::SetActiveScene(first));
    EXPECT_EQ(found(), std::vector<std::string>{"Ground"});
    ASSERT_TRUE(SceneManager::SetActiveScene(second));
    EXPECT_TRUE(found().empty()) << "the second scene has no physics yet";
    // Made in the active scene, the collider gives it a physics of its own.
    auto floor = SceneObject::Create("Floor");
    floor->AddComponent<BoxCollider2DComponent>()->SetSize({2, 1});
    ASSERT_EQ(floor->scene().handle(), second.handle());
    // No frame has run since the floor was made, so the query has to notice the new physics by
    // itself, after having found none a moment ago.
    EXPECT_EQ(found(), std::vector<std::string>{"Floor"});
    ASSERT_TRUE(SceneManager::SetActiveScene(first));
    EXPECT_EQ(found(), std::vector<std::string>{"Ground"});
    // The first scene goes, and its physics with it; the second is active again.
    SceneManager::UnloadSceneAsync(first);
    // The unload isn't finished when the call returns; it needs frames to complete.
    driver.RunFrames(2);
    ASSERT_EQ(PhysicsScene2D::Find(first), nullptr);
    ASSERT_TRUE(SceneManager::SetActiveScene(second));
    EXPECT_EQ(found(), std::vector<std::string>{"Floor"});
    Destroy(floor);
    // Destroy takes effect as the frame runs, unlike DestroyImmediate, so the query comes after
    // it.
    driver.RunFrame();
    EXPECT_TRUE(found().empty());
}

TEST(PhysicsScene2DTest, EngineResetDestroysEveryWorld) {
    {
        HeadlessDriver driver;
        FallingBox("Box", {0, 0});
        EXPECT_EQ(PhysicsScene2D::All().size(), 1u);
        // Changed on purpose, so the check after the block shows that settings are reset along
        // with the worlds.
        Physics2D::SetGravity({0, -1});
    }
    EXPECT_TRUE(PhysicsScene2D::All().empty());
    EXPECT_EQ(Physics2D::gravity(), Vector2(0, -9.81f));
    HeadlessDriver driver;
    auto box = FallingBox("Box", {0, 0});
    driver.RunSeconds(0.5);
    // Half a second at 9.81 is a fall of about 1.2 units. Under the earlier gravity of 1 it would
    // be about 0.1, so this also shows which gravity the new world uses.
    EXPECT_LT(box->transform().position().y, -1.0f) << "physics works again after the reset";
}

namespace {
// Hears enters only, as most of the game's receivers do.
class EnterCounter final : public ComponentBase<EnterCounter>, public IPhysicsMessageReceiver {
public:
    int enters = 0;
    int stays = 0;
    void OnCollisionEnter2D(const Collision2D&) override { ++enters; }
    // Counts although HearsCollisionStay2D says no, so that a stay delivered all the same would
    // show up in the test.
    void OnCollisionStay2D(const Collision2D&) override { ++stays; }
    bool HearsCollisionStay2D() const override { return false; }
};
} // namespace

// Reports nobody hears are skipped: stays on objects whose receivers do not hear them, everything
// on objects without receivers. A receiver added later to a touching pair hears its next reports,
// and one destroyed hears no more.
TEST(PhysicsScene2DTest, AReceiverAddedToATouchingPairHearsItsNextReports) {
    HeadlessDriver driver;
    auto ground = Ground();
    auto counter = ground->AddComponent<EnterCounter>();
    auto box = FallingBox("Box", {0, 1});
    auto boxCollider = box->GetComponent<BoxCollider2DComponent>();
    driver.RunUntil([&] { return boxCollider->IsTouching(*ground->GetComponent<BoxCollider2DComponent>()); }, 200);
    // The extra frames give the resting pair time to produce stays, which the counter must not
    // receive.
    driver.RunFrames(2);
    EXPECT_EQ(counter->enters, 1);
    EXPECT_EQ(counter->stays, 0);
    // Until now no receiver on either object heard stays. Adding one has to switch these reports
    // on for a contact that already exists, with no new enter.
    auto groundLog = ground->AddComponent<MessageLog>();
    driver.RunFrame();
    ASSERT_FALSE(groundLog->collisions.empty()) << "the resting contact reports on";
    EXPECT_EQ(groundLog->collisions.back().collider.get(), boxCollider.get());
    EXPECT_GT(groundLog->collisions.back().contactCount(), 0);
    auto laterLog = ground->AddComponent<MessageLog>();
    driver.RunFrame();
    ASSERT_FALSE(laterLog->collisions.empty());
    // Taken just before the log is destroyed; the count has to be the same after one more frame,
    // while laterLog goes on hearing.
    const std::size_t heard = groundLog->collisions.size();
    DestroyImmediate(groundLog);
    driver.RunFrame();
    EXPECT_EQ(groundLog->collisions.size(), heard);
    EXPECT_GT(laterLog->collisions.back().contactCount(), 0);
    auto boxLog = box->AddComponent<MessageLog>();
    box->GetComponent<Rigidbody2D>()->SetPosition({0, 10});
    driver.RunFrame();
    // The log joined after the contact began, so it hears the exit alone and no belated enter.
    EXPECT_EQ(boxLog->lines, std::vector<std::string>{"collision exit Ground"});
}
