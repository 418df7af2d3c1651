/*
 * Builds small scenes under a headless driver and checks that transforms, rigid bodies and
 * colliders keep agreeing with each other. Data flows both ways: a frame's step first takes over
 * transforms written since the last one, then simulates and writes the resulting poses back, while
 * a write through Rigidbody2D shows in the transform at once. This is why the tests run a frame
 * between writing a transform and checking the body or collider, but not after writing the body.
 * Several tests run idle frames first, so that a later write has to be noticed by itself and is
 * not swept up with the initial placement. A driver is created before the objects it steps.
 */
#include "engine/physics/Rigidbody2D.h"

#include "tests/engine/physics/PhysicsComponentScene.h"
#include "base/errors/Exception.h"
#include "engine/core/math/Mathf.h"
#include "engine/physics/PhysicsScene2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/colliders/PolygonCollider2DComponent.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Engine;
using namespace PhysicsComponentTest;

// The box starts at height 4 and must come to rest with its centre at 1.0: the ground's top is at
// 0.5 and half the box's height adds another 0.5. After that the test turns from simulation to
// outside writes, first through the transform and then through the body.
TEST(Rigidbody2DTest, BoxFallsOntoStaticColliderRestsAndItsTransformFollows) {
    HeadlessDriver driver;
    auto ground = Ground({0, 0});
    auto box = FallingBox("Box", {0.5f, 4.0f, 3.0f});
    auto rb = box->GetComponent<Rigidbody2D>();
    ASSERT_NE(rb->body(), nullptr);
    // A collider with no Rigidbody2D on its object reports no attached body, although it still
    // takes part in collisions, as the resting box shows further down.
    EXPECT_EQ(ground->GetComponent<BoxCollider2DComponent>()->attachedRigidbody(), nullptr);
    EXPECT_EQ(box->GetComponent<BoxCollider2DComponent>()->attachedRigidbody(), rb.get());

    driver.RunFrames(10);
    EXPECT_LT(box->transform().position().y, 4.0f) << "falling";
    driver.RunSeconds(3.0);
    Vector3 p = box->transform().position();
    EXPECT_NEAR(p.y, 1.0f, 0.02f) << "resting on the ground's top at 0.5";
    EXPECT_FLOAT_EQ(p.z, 3.0f) << "depth is kept";
    // The body's pose and the transform are compared to float precision, not with a loose
    // tolerance, because the write-back should hand over the same numbers.
    EXPECT_FLOAT_EQ(p.x, rb->position().x);
    EXPECT_FLOAT_EQ(p.y, rb->position().y);
    EXPECT_FALSE(rb->IsAwake()) << "the resting island sleeps";

    // Writing the transform of a simulated object moves (and wakes) the body before the next step.
    box->transform().SetPosition({-3.0f, 6.0f, 3.0f});
    driver.RunFrame();
    // Nothing pushes the box sideways, so x must match closely. The tolerance on y is wider
    // because gravity already acts during the frame that picks up the new position.
    EXPECT_NEAR(rb->position().x, -3.0f, 1e-4f);
    EXPECT_NEAR(rb->position().y, 6.0f, 0.1f);
    EXPECT_TRUE(rb->IsAwake());

    // Writing the body moves the transform at once.
    rb->SetPosition({2.0f, 8.0f});
    rb->SetRotation(30.0f);
    // No frame runs between the body writes and these checks, so a write-back that happened only
    // in the step would fail here.
    EXPECT_FLOAT_EQ(box->transform().position().x, 2.0f);
    EXPECT_NEAR(box->transform().eulerAngles().z, 30.0f, 1e-3f);
}

// Gravity is switched off so that the motion is pure velocity: at 1 unit per second for one second
// the box should cover about 1 unit, and the bound of 0.9 leaves room for how the frames divide
// that second. The unchanged height of 10 shows that the gravity scale arrived.
TEST(Rigidbody2DTest, SettingsReachTheBodyAndDisablingStopsSimulation) {
    HeadlessDriver driver;
    auto box = FallingBox("Box", {0, 10});
    auto rb = box->GetComponent<Rigidbody2D>();
    rb->SetMass(4.0f);
    rb->SetGravityScale(0.0f);
    rb->SetConstraints(RigidbodyConstraints2D::FreezeRotation);
    rb->SetVelocity({1.0f, 0.0f});
    EXPECT_FLOAT_EQ(rb->body()->Mass(), 4.0f);
    driver.RunSeconds(1.0);
    EXPECT_NEAR(rb->position().y, 10.0f, 1e-4f) << "no gravity";
    EXPECT_GT(rb->position().x, 0.9f);

    box->SetActive(false);
    // The reference x is read after deactivation, so it is the position at which the body was
    // frozen. The same value then serves both checks: equal while inactive, exceeded once active
    // again. No velocity is set in between, so the renewed motion must come from the one set at
    // the start.
    float x = rb->position().x;
    driver.RunSeconds(0.5);
    EXPECT_FLOAT_EQ(rb->position().x, x) << "an inactive object's body is not simulated";
    box->SetActive(true);
    driver.RunSeconds(0.5);
    EXPECT_GT(rb->position().x, x) << "its velocity was kept";
}

// Each row gives the world bounds expected from the root's scale, the child's offset and angle,
// and the box's size. For the turned child, a 2 by 1 box rotated by 90 degrees becomes 1 wide and
// 2 tall around (3, 0), hence x from 2.5 to 3.5 and y from -1 to 1. For the flipped root, the
// child's local x of 3 lands at -3, hence -3.5 to -2.5.
TEST(Rigidbody2DTest, CollidersTakeTheirPlacementRelativeToTheBody) {
    struct Case {
        const char* name;
        Vector3 rootScale;
        Vector3 childPosition;
        float childAngle;
        Vector2 boxSize;
        Rect expected; // world bounds
    };
    const Case cases[] = {
        {"same object", {1, 1, 1}, {0, 0, 0}, 0, {1, 1}, Rect::MinMaxRect(-0.5f, -0.5f, 0.5f, 0.5f)},
        {"scaled root", {2, 1, 1}, {0, 0, 0}, 0, {1, 1}, Rect::MinMaxRect(-1.0f, -0.5f, 1.0f, 0.5f)},
        {"offset child", {1, 1, 1}, {3, 1, 0}, 0, {1, 2}, Rect::MinMaxRect(2.5f, 0.0f, 3.5f, 2.0f)},
        {"turned child", {1, 1, 1}, {3, 0, 0}, 90, {2, 1}, Rect::MinMaxRect(2.5f, -1.0f, 3.5f, 1.0f)},
        {"flipped root", {-1, 1, 1}, {3, 0, 0}, 0, {1, 1}, Rect::MinMaxRect(-3.5f, -0.5f, -2.5f, 0.5f)},
    };
    for (const Case& c : cases) {
        HeadlessDriver driver;
        auto root = SceneObject::Create("Root");
        root->transform().SetLocalScale(c.rootScale);
        auto rb = root->AddComponent<Rigidbody2D>();
        rb->SetGravityScale(0.0f);
        // Rows without offset and angle put the collider on the root itself, so the collider sits
        // beside its body; the other rows make it find the body on its parent. In the first kind
        // the local writes below go to the root, where they change nothing.
        auto child = c.childPosition == Vector3::zero() && c.childAngle == 0 ? root : SceneObject::Create("Child", root);
        child->transform().SetLocalPosition(c.childPosition);
        child->transform().SetLocalEulerAngles({0, 0, c.childAngle});
        auto box = child->AddComponent<BoxCollider2DComponent>();
        box->SetSize(c.boxSize);
        EXPECT_EQ(box->attachedRigidbody(), rb.get()) << c.name;
        // Compares addresses: the collider has to be attached to the very body that the
        // Rigidbody2D owns, not to a static one at the same place.
        ASSERT_EQ(&box->handle()->Body(), rb->body()) << c.name;
        Rect b = box->bounds();
        // Box2D adds a polygon skin of 0.01 to fixture bounds.
        EXPECT_NEAR(b.xMin(), c.expected.xMin(), 0.02f) << c.name;
        EXPECT_NEAR(b.xMax(), c.expected.xMax(), 0.02f) << c.name;
        EXPECT_NEAR(b.yMin(), c.expected.yMin(), 0.02f) << c.name;
        EXPECT_NEAR(b.yMax(), c.expected.yMax(), 0.02f) << c.name;
    }
}

// Takes one collider through its possible owners in turn: static on its own, on a body added to
// its object, static again once that is destroyed, on a parent's body, and static after leaving
// the parent.
TEST(Rigidbody2DTest, StaticCollidersFollowTheirTransformAndJoinABodyAddedLater) {
    HeadlessDriver driver;
    auto wall = SceneObject::Create("Wall");
    auto collider = wall->AddComponent<PolygonCollider2DComponent>();
    const std::vector<Vector2> square{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    collider->SetPath(0, square);
    ASSERT_NE(collider->handle(), nullptr);
    EXPECT_EQ(collider->handle()->Body().Type(), BodyType2D::Static);
    wall->transform().SetPosition({5, 0});
    driver.RunFrame();
    // The square reaches 1 unit from its centre, so after the move it covers x from 4 to 6. The
    // point at 5.5 is inside, and the one at 0.5, which was inside before, no longer is.
    EXPECT_TRUE(collider->OverlapPoint({5.5f, 0.5f}));
    EXPECT_FALSE(collider->OverlapPoint({0.5f, 0.5f}));

    // The edges from (0, 0) to (1, 1) and from (1, 0) to (0, 1) cross at (0.5, 0.5), so the
    // outline intersects itself and is refused by an exception.
    const std::vector<Vector2> crossing{{0, 0}, {1, 1}, {1, 0}, {0, 1}};
    EXPECT_THROW(collider->SetPath(0, crossing), vx::ArgumentException);
    EXPECT_EQ(collider->GetPath(0), square) << "a refused path keeps the previous one";

    auto rb = wall->AddComponent<Rigidbody2D>();
    // Checked without running a frame: adding the body takes over the existing collider
    // immediately. Losing the body and changing the parent are checked after a frame instead.
    EXPECT_EQ(&collider->handle()->Body(), rb->body()) << "the collider moved onto the new body";
    DestroyImmediate(rb);
    driver.RunFrame();
    ASSERT_NE(collider->handle(), nullptr);
    EXPECT_EQ(collider->handle()->Body().Type(), BodyType2D::Static) << "static again without its body";

    // Moved under an object with a body, the collider joins that body; moved out, it is static again.
    auto crate = SceneObject::Create("Crate");
    auto crateBody = crate->AddComponent<Rigidbody2D>();
    driver.RunFrame();
    wall->SetParent(crate);
    driver.RunFrame();
    EXPECT_EQ(&collider->handle()->Body(), crateBody->body());
    wall->SetParent(nullptr);
    driver.RunFrame();
    EXPECT_EQ(collider->handle()->Body().Type(), BodyType2D::Static);
}

// The step skips colliders and bodies whose transforms nobody wrote since their last placement: a
// write to any ancestor, and a new parent whose local values add up the same, must still reach them.
TEST(Rigidbody2DTest, CollidersAndBodiesFollowEveryAncestorAfterStepsWithoutChanges) {
    HeadlessDriver driver;
    auto grandparent = SceneObject::Create("Grandparent");
    auto parent = SceneObject::Create("Parent", grandparent);
    auto wall = SceneObject::Create("Wall", parent);
    auto wallCollider = wall->AddComponent<BoxCollider2DComponent>();
    auto crate = SceneObject::Create("Crate", parent);
    crate->transform().SetLocalPosition({0, 10, 0});
    auto crateBody = crate->AddComponent<Rigidbody2D>();
    crateBody->SetGravityScale(0.0f);
    auto crateCollider = crate->AddComponent<BoxCollider2DComponent>();
    // Several frames without writes let the initial placement settle, so the step has no reason
    // left to look at these objects until an ancestor changes.
    driver.RunFrames(5);
    ASSERT_TRUE(wallCollider->OverlapPoint({0.0f, 0.0f}));

    grandparent->transform().SetPosition({5, 0, 0});
    driver.RunFrame();
    EXPECT_TRUE(wallCollider->OverlapPoint({5.0f, 0.0f})) << "the static body follows the grandparent";
    EXPECT_FALSE(wallCollider->OverlapPoint({0.0f, 0.0f}));
    EXPECT_NEAR(crateBody->position().x, 5.0f, 1e-4f) << "the body follows the grandparent";

    driver.RunFrames(5);
    // With the scale of 3, a box one unit wide around x = 5 spans 3.5 to 6.5, while unscaled it
    // would end at 5.5. The probe at 6.2 therefore tells whether the scale arrived.
    parent->transform().SetLocalScale({3, 1, 1});
    driver.RunFrame();
    EXPECT_TRUE(wallCollider->OverlapPoint({6.2f, 0.0f})) << "the parent's scale reaches the static shape";
    EXPECT_TRUE(crateCollider->OverlapPoint({6.2f, 10.0f})) << "the parent's scale reaches the body's shape";

    // Another parent whose transform was written as often, elsewhere: only the hierarchy changed.
    auto elsewhere = SceneObject::Create("Elsewhere");
    auto other = SceneObject::Create("Other", elsewhere);
    elsewhere->transform().SetPosition({-20, 0, 0});
    other->transform().SetLocalScale({3, 1, 1});
    driver.RunFrames(5);
    // The local values are kept instead of the world position, so the wall's own transform holds
    // the same numbers as before while its world position jumps from 5 to -20. A check based on
    // local values alone would miss that.
    wall->SetParent(other, false);
    driver.RunFrame();
    EXPECT_TRUE(wallCollider->OverlapPoint({-20.0f, 0.0f})) << "the collider follows its new parent";
    EXPECT_FALSE(wallCollider->OverlapPoint({5.0f, 0.0f}));
}

// A step looks only at the bodies and colliders whose transforms were written since the last one:
// every writer of an ancestor, a layer change and a body's own write-back must still reach them.
TEST(Rigidbody2DTest, EveryWriterOfAnAncestorAndALayerChangeReachCollidersAfterIdleSteps) {
    HeadlessDriver driver;
    struct Case {
        const char* name;
        // The root's x is needed by the writers that set a world position, since they would
        // otherwise pull the pair away from its own place in the row. Local writers ignore it.
        std::function<void(Transform&, float)> write; // takes the x of the pair's root

        Vector2 expected; // where the child's collider, 2 to the right of its parent, ends up (from the root)
    };
    // A quarter turn of the parent carries the child's offset from (2, 0) to (0, 2). Together with
    // a move of 5 upward this gives (0, 7), and a scale of 3 in x gives (6, 0).
    const Quaternion quarter = Quaternion::Euler(0, 0, 90);
    const std::vector<Case> cases{
        {"SetLocalPosition", [](Transform& t, float) { t.SetLocalPosition({0, 5, 0}); }, {2, 5}},
        {"SetPosition", [](Transform& t, float x) { t.SetPosition({x, 5, 0}); }, {2, 5}},
        {"Translate", [](Transform& t, float) { t.Translate({0, 5, 0}); }, {2, 5}},
        {"SetLocalRotation", [&](Transform& t, float) { t.SetLocalRotation(quarter); }, {0, 2}},
        {"SetRotation", [&](Transform& t, float) { t.SetRotation(quarter); }, {0, 2}},
        {"Rotate", [](Transform& t, float) { t.Rotate({0, 0, 90}); }, {0, 2}},
        {"SetLocalScale", [](Transform& t, float) { t.SetLocalScale({3, 1, 1}); }, {6, 0}},
        {"SetPositionAndRotation", [&](Transform& t, float x) { t.SetPositionAndRotation({x, 5, 0}, quarter); }, {0, 7}},
        {"SetLocalPositionAndRotation", [&](Transform& t, float) { t.SetLocalPositionAndRotation({0, 5, 0}, quarter); }, {0, 7}},
    };
    std::vector<vx::ObjectRef<SceneObject>> parents;
    std::vector<vx::ObjectRef<BoxCollider2DComponent>> colliders;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // Each pair far from the others.
        auto root = SceneObject::Create("Root");
        root->transform().SetPosition({static_cast<float>(i) * 100.0f, 0, 0});
        auto parent = SceneObject::Create("Parent", root);
        auto child = SceneObject::Create("Child", parent);
        child->transform().SetLocalPosition({2, 0, 0});
        colliders.push_back(child->AddComponent<BoxCollider2DComponent>());
        parents.push_back(parent);
    }
    driver.RunFrames(5);
    // All pairs are written in the same gap between two steps, so one frame has to pick up a whole
    // batch of changes, each made by a different writer.
    for (std::size_t i = 0; i < cases.size(); ++i) cases[i].write(parents[i]->transform(), static_cast<float>(i) * 100.0f);
    colliders[0]->gameObject()->SetLayer(5);
    driver.RunFrame();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Vector2 offset(static_cast<float>(i) * 100.0f, 0.0f);
        EXPECT_TRUE(colliders[i]->OverlapPoint(cases[i].expected + offset)) << cases[i].name;
        // The old place must be empty as well. It would still be hit if the collider had stayed
        // behind or had merely grown over both points.
        EXPECT_FALSE(colliders[i]->OverlapPoint(Vector2(2, 0) + offset)) << cases[i].name;
    }
    EXPECT_EQ(colliders[0]->handle()->Layer(), 5) << "the layer reached the collider";

    // A body under a moving body: the parent's write-back moves the child's transform, which
    // carries the child's body along.
    auto carrier = SceneObject::Create("Carrier");
    carrier->transform().SetPosition({0, 50, 0});
    auto carrierBody = carrier->AddComponent<Rigidbody2D>();
    carrierBody->SetGravityScale(0.0f);
    carrier->AddComponent<BoxCollider2DComponent>();
    auto rider = SceneObject::Create("Rider", carrier);
    rider->transform().SetLocalPosition({0, 3, 0});
    auto riderBody = rider->AddComponent<Rigidbody2D>();
    // The rider gets no velocity of its own, so its sideways motion can come only from the
    // carrier's transform.
    riderBody->SetBodyType(RigidbodyType2D::Kinematic);
    driver.RunFrames(5);
    carrierBody->SetVelocity({4, 0});
    driver.RunSeconds(1.0);
    EXPECT_GT(carrierBody->position().x, 3.0f);
    // The tolerance lets the rider trail a little: at 4 units per second, 0.2 units are 0.05
    // seconds of travel. Its height stays the carrier's 50 plus the local 3.
    EXPECT_NEAR(riderBody->position().x, carrierBody->position().x, 0.2f) << "the rider's body followed";
    EXPECT_NEAR(riderBody->position().y, 53.0f, 1e-3f);
}

TEST(Rigidbody2DTest, EveryWayABodyMovesReachesItsTransformAfterTheStep) {
    // Each step writes back only the bodies that may have moved in it; each row moves a body one way
    // and checks that its transform holds the body's pose after the frame.
    struct Row {
        const char* name;
        std::function<void(Rigidbody2D& sleeper, Rigidbody2D& mover)> move;
    };
    const Row rows[] = {
        {"the body placed directly while asleep",
         [](Rigidbody2D& sleeper, Rigidbody2D&) { sleeper.body()->SetPosition({-4.0f, 3.0f}); }},
        {"the body turned directly while asleep",
         [](Rigidbody2D& sleeper, Rigidbody2D&) { sleeper.body()->SetRotation(20.0f); }},
        {"a kinematic body with a velocity",
         [](Rigidbody2D&, Rigidbody2D& mover) {
             mover.SetBodyType(RigidbodyType2D::Kinematic);
             mover.SetVelocity({2.0f, 0.0f});
         }},
        {"a sleeping body woken within the step by a falling one",
         [](Rigidbody2D&, Rigidbody2D& mover) {
             // The sleeper's top is at 1.5 and the mover's underside at 2.1, so at 20 units per
             // second the gap of 0.6 closes in about 0.03 seconds. The hit falls well within the
             // 20 frames checked, and the sleeper is awake only from partway through a step.
             mover.SetPosition({0.0f, 2.6f});
             mover.SetVelocity({0.0f, -20.0f});
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        HeadlessDriver driver;
        Ground({0, 0});
        auto sleeper = FallingBox("Sleeper", {0.0f, 1.0f});
        auto mover = FallingBox("Mover", {6.0f, 1.0f});
        auto sleeperBody = sleeper->GetComponent<Rigidbody2D>();
        auto moverBody = mover->GetComponent<Rigidbody2D>();
        driver.RunSeconds(3.0);
        // Both bodies must be asleep before the row acts, otherwise an ordinary write-back of
        // awake bodies would hide a missed one.
        ASSERT_FALSE(sleeperBody->IsAwake());
        ASSERT_FALSE(moverBody->IsAwake());
        row.move(*sleeperBody, *moverBody);
        for (int frame = 0; frame < 20; ++frame) {
            driver.RunFrame();
            for (const auto* rb : {sleeperBody.get(), moverBody.get()}) {
                const Transform& t = rb->transform();
                // Positions are compared exactly, and after each frame, so a transform that lags
                // by a single step fails even if it catches up later.
                ASSERT_EQ(t.position().x, rb->position().x) << rb->gameObject()->name() << " frame " << frame;
                ASSERT_EQ(t.position().y, rb->position().y) << rb->gameObject()->name() << " frame " << frame;
                // The two angles may be expressed in different turns, such as 350 and -10, so
                // their wrapped difference is compared instead of the values.
                ASSERT_NEAR(Mathf::DeltaAngle(t.eulerAngles().z, rb->rotation()), 0.0f, 1e-3f)
                    << rb->gameObject()->name() << " frame " << frame;
            }
        }
    }
}

// A moving body writes its transform back at every step and remembers the transform as it left it;
// a write by anyone else between two steps, to the transform or to its parent, must still carry the
// body along, whether the body turns (a whole write-back) or not (only the position), under a mirror
// or not.
TEST(Rigidbody2DTest, AWriteBetweenWriteBacksOfAMovingBodyCarriesTheBodyAlong) {
    struct Writer {
        const char* name;
        std::function<void(Transform& self, Transform& parent)> write;
    };
    // Each writer shifts the box by 10 along world x. Under the mirror the local step is 10 / -1 =
    // -10, which the parent's scale of -1 turns back into +10.
    const Writer writers[] = {
        {"SetPosition", [](Transform& t, Transform&) { t.SetPosition(t.position() + Vector3(10, 0, 0)); }},
        // The parent's scale (a mirror, or none) carries the local step into the world.
        {"SetLocalPosition",
         [](Transform& t, Transform& p) { t.SetLocalPosition(t.localPosition() + Vector3(10 / p.localScale().x, 0, 0)); }},
        {"SetPositionAndRotation",
         [](Transform& t, Transform&) { t.SetPositionAndRotation(t.position() + Vector3(10, 0, 0), t.rotation()); }},
        {"the parent's SetPosition", [](Transform&, Transform& p) { p.SetPosition(p.position() + Vector3(10, 0, 0)); }},
    };
    for (const Writer& writer : writers)
        for (float spin : {0.0f, 90.0f})
            for (float mirror : {1.0f, -1.0f}) {
                SCOPED_TRACE(::testing::Message() << writer.name << ", spin " << spin << ", mirror " << mirror);
                HeadlessDriver driver;
                auto parent = SceneObject::Create("Parent");
                parent->transform().SetPosition({3, 0, 0});
                parent->transform().SetLocalScale({mirror, 1, 1});
                auto box = SceneObject::Create("Box", parent);
                box->transform().SetLocalPosition({1, 20, 0});
                auto body = box->AddComponent<Rigidbody2D>();
                box->AddComponent<BoxCollider2DComponent>();
                body->SetGravityScale(0.0f);
                body->SetVelocity({1.0f, 0.0f});
                body->SetAngularVelocity(spin);
                // The body has to be moving and already written back a few times, so that the step
                // holds a remembered transform which the outside write then invalidates.
                driver.RunFrames(5);
                // Repeated rounds, with two undisturbed frames after each, check that the
                // remembered transform is refreshed after an outside write and that the next write
                // is noticed too.
                for (int round = 0; round < 3; ++round) {
                    const float before = body->position().x;
                    writer.write(box->transform(), parent->transform());
                    driver.RunFrame();
                    // The frame also adds the body's own travel at 1 unit per second, which the
                    // tolerance of 0.2 absorbs. Losing the write would leave the body about 10
                    // units short.
                    EXPECT_NEAR(body->position().x, before + 10.0f, 0.2f) << "round " << round;
                    EXPECT_NEAR(box->transform().position().x, body->position().x, 1e-4f) << "round " << round;
                    driver.RunFrames(2);
                }
            }
}
