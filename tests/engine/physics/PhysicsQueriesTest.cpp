/*
 * Checks overlap, ray and distance queries straight against a physics world, without scene
 * objects. Gravity is off in each test, so shapes stay where they were put unless a test moves
 * them, and expected results follow from plain geometry. Results are mostly compared by id, which
 * gives a fixed order and lets two separately built worlds be compared with each other.
 */
#include "engine/physics/PhysicsQueries.h"

#include "tests/engine/physics/PhysicsTestScene.h"
#include "engine/physics/PhysicsWorld2D.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Engine;
using namespace PhysicsTest;

namespace {

// Keeps the order of the results, so comparing id lists checks the sorting as well as the content.
// Pointers would not do for two worlds, whose colliders are different objects.
std::vector<PhysicsId> Ids(const std::vector<Collider2D*>& colliders) {
    std::vector<PhysicsId> ids;
    for (auto* c : colliders) ids.push_back(c->Id());
    return ids;
}

} // namespace

TEST(PhysicsQueriesTest, OverlapsComeSortedByIdAndHonourTheLayerMask) {
    WorldDef2D def;
    def.gravity = {0, 0};
    PhysicsWorld2D world(def);
    std::vector<Body2D*> boxes;
    // Created right to left so the tree order differs from id order.
    for (int i = 0; i < 6; ++i) boxes.push_back(StaticBox(world, {5.0f - static_cast<float>(i) * 1.5f, 0}, {1, 1}, i % 2 ? 3 : 0));
    auto all = world.OverlapBox({0, 0}, {20, 2}, 0.0f);
    EXPECT_EQ(all.size(), 6u);
    EXPECT_TRUE(std::is_sorted(all.begin(), all.end(), [](auto* a, auto* b) { return a->Id() < b->Id(); }));
    // The odd boxes are in layer 3. They stand at x = 3.5, 0.5 and -2.5, so rising ids run against
    // rising x.
    auto layer3 = world.OverlapBox({0, 0}, {20, 2}, 0.0f, 1u << 3);
    EXPECT_EQ(Ids(layer3), (std::vector<PhysicsId>{boxes[1]->Colliders()[0]->Id(), boxes[3]->Colliders()[0]->Id(),
                                                   boxes[5]->Colliders()[0]->Id()}));
    // A thin box rotated 90 degrees only covers the column at x = 0.5.
    auto column = world.OverlapBox({0.5f, 0}, {20, 0.2f}, 90.0f);
    // Turned by 90 degrees, the 20 x 0.2 box covers x from 0.4 to 0.6. Box 3 spans 0 to 1, and its
    // neighbours end at -0.5 and begin at 1.5. Without the turn all six would be hit.
    ASSERT_EQ(column.size(), 1u);
    EXPECT_EQ(column[0]->Body().Id(), boxes[3]->Id());
    EXPECT_EQ(world.ColliderAtPoint({0.5f, 0.2f}), boxes[3]->Colliders()[0]);
    // Mask 1 admits layer 0 only, and the box at this point is in layer 3.
    EXPECT_EQ(world.ColliderAtPoint({0.5f, 0.2f}, 1u), nullptr);
    EXPECT_TRUE(world.OverlapPoint({0, 5}).empty());
}

// A query whose layers hold few colliders tests them one by one, a query over crowded layers walks
// Box2D's tree: both find the same colliders through every change that decides what a query sees.
// The same box asked after each change also shows that a box query's kept answer goes with it.
TEST(PhysicsQueriesTest, OverlapsFindTheSameWhetherTheyTestFewCollidersOrWalkTheTree) {
    struct Scene {
        std::unique_ptr<PhysicsWorld2D> world;
        std::vector<Collider2D*> subjects;
    };
    // Both worlds get the four subjects first and in the same order, so a subject has the same id
    // in each. The extra boxes of the crowded world have to come after them, or the ids would no
    // longer match.
    auto build = [](bool crowded) {
        WorldDef2D def;
        def.gravity = {0, 0};
        Scene scene{std::make_unique<PhysicsWorld2D>(def), {}};
        PhysicsWorld2D& world = *scene.world;
        scene.subjects.push_back(StaticBox(world, {0, 0}, {1, 1}, 5)->Colliders()[0]);
        Body2D* mover = DynamicBox(world, {1.5f, 0}, {1, 1}, 5);
        // The velocity has no effect until the world is stepped, so the mover stays at x = 1.5
        // through all the changes before that.
        mover->SetVelocity({-15, 0});
        scene.subjects.push_back(mover->Colliders()[0]);
        CircleColliderDef2D zone;
        zone.radius = 0.5f;
        zone.isTrigger = true;
        zone.layer = 6;
        scene.subjects.push_back(BodyWith(world, BodyType2D::Static, {-1.5f, 0}, zone)->Colliders()[0]);
        scene.subjects.push_back(StaticBox(world, {0, 1.5f}, {2, 0.5f}, 6)->Colliders()[0]);
        // Far away, in the same layers: enough of them that those layers are searched through the tree.
        for (int i = 0; crowded && i < 30; ++i) StaticBox(world, {100.0f + static_cast<float>(i) * 2.0f, 0}, {1, 1}, 5 + i % 2);
        return scene;
    };
    Scene few = build(false), crowded = build(true);
    constexpr std::uint32_t kSubjects = (1u << 5) | (1u << 6);
    // Runs one query in both worlds, expects equal ids in equal order, and hands back one list for
    // the caller to check against the expected subjects.
    auto found = [&](const std::function<std::vector<Collider2D*>(PhysicsWorld2D&)>& query) {
        std::vector<PhysicsId> ids = Ids(query(*few.world));
        EXPECT_EQ(ids, Ids(query(*crowded.world)));
        return ids;
    };
    auto box = [](std::uint32_t mask) {
        // Covers x from -2 to 2 and y from -1 to 2, which takes in all four subjects as built.
        return [mask](PhysicsWorld2D& w) { return w.OverlapBox({0, 0.5f}, {4, 3}, 0.0f, mask); };
    };
    // Reads the id through the subject's pointer, so subject 3 must not be listed in any row from
    // its destruction on.
    const auto id = [&](int subject) { return few.subjects[static_cast<std::size_t>(subject)]->Id(); };

    struct Change {
        const char* what;
        std::function<void(Scene&)> write;
        std::vector<int> expected; // subjects a box over them finds in layers 5 and 6
    };
    // The rows build on each other: each starts from the state the one before left, so they can't
    // be reordered or dropped singly. The step row, for one, needs subject 0 parked at y = 50, or
    // it would stand in the mover's way.
    const std::vector<Change> changes = {
        {"as built", [](Scene&) {}, {0, 1, 2, 3}},
        {"a collider moved to another layer", [](Scene& s) { s.subjects[1]->SetLayer(7); }, {0, 2, 3}},
        {"and back", [](Scene& s) { s.subjects[1]->SetLayer(5); }, {0, 1, 2, 3}},
        {"a collider disabled", [](Scene& s) { s.subjects[0]->SetEnabled(false); }, {1, 2, 3}},
        {"and enabled again", [](Scene& s) { s.subjects[0]->SetEnabled(true); }, {0, 1, 2, 3}},
        {"a collider destroyed", [](Scene& s) { s.world->DestroyCollider(s.subjects[3]); }, {0, 1, 2}},
        {"a body no longer simulated", [](Scene& s) { s.subjects[0]->Body().SetSimulated(false); }, {1, 2}},
        {"simulated again far away",
         [](Scene& s) {
             s.subjects[0]->Body().SetSimulated(true);
             s.subjects[0]->Body().SetPosition({0, 50});
         },
         {1, 2}},
        {"placed back into the box", [](Scene& s) { s.subjects[0]->Body().SetPosition({0, 0}); }, {0, 1, 2}},
        {"and out again", [](Scene& s) { s.subjects[0]->Body().SetPosition({0, 50}); }, {1, 2}},
        {"queries that miss triggers", [](Scene& s) { s.world->SetQueriesHitTriggers(false); }, {1}},
        {"steps carry the mover out",
         [](Scene& s) {
             // Three steps of 0.1 s at -15 take the mover from x = 1.5 to -3. Its right edge is
             // then at -2.5, outside the query box, which begins at -2.
             for (int i = 0; i < 3; ++i) s.world->Step(0.1f);
         },
         {}},
        {"a shape moved into the box by its offset", [](Scene& s) { s.subjects[0]->SetOffset({0, -50}); }, {0}},
        {"and out by it", [](Scene& s) { s.subjects[0]->SetOffset({0, 0}); }, {}},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        change.write(few);
        change.write(crowded);
        std::vector<PhysicsId> expected;
        for (int subject : change.expected) expected.push_back(id(subject));
        EXPECT_EQ(found(box(kSubjects)), expected);
    }
    // Found where the steps put it (x from -3.5 to -2.5), by boxes, turned boxes and circles.
    EXPECT_EQ(found(box(1u << 5)), std::vector<PhysicsId>{});
    EXPECT_EQ(found([](PhysicsWorld2D& w) { return w.OverlapBox({-3, 0}, {0.4f, 0.4f}, 0.0f, 1u << 5); }),
              std::vector<PhysicsId>{id(1)});
    // This flat box spans y from 0.8 to 1.0 and passes over the mover, whose top is at 0.5.
    EXPECT_EQ(found([](PhysicsWorld2D& w) { return w.OverlapBox({-3, 0.9f}, {2, 0.2f}, 0.0f, kSubjects); }),
              std::vector<PhysicsId>{});
    // Turned by 45 degrees, the same box slopes down to the left and is at about y = 0.4 where x =
    // -3.5, which is inside the mover.
    EXPECT_EQ(found([](PhysicsWorld2D& w) { return w.OverlapBox({-3, 0.9f}, {2, 0.2f}, 45.0f, kSubjects); }),
              std::vector<PhysicsId>{id(1)});
    EXPECT_EQ(found([](PhysicsWorld2D& w) { return w.OverlapCircle({-3.4f, 0.4f}, 0.1f, kSubjects); }),
              std::vector<PhysicsId>{id(1)});
}

TEST(PhysicsQueriesTest, RaysReportNearestFirstAndZeroLengthIsAPointQuery) {
    WorldDef2D def;
    def.gravity = {0, 0};
    PhysicsWorld2D world(def);
    // The farther box is created first, so an answer in order of creation would put it in front
    // and fail.
    Body2D* far = StaticBox(world, {6, 0}, {1, 1});
    Body2D* near = StaticBox(world, {2, 0}, {1, 1});
    BodyDef2D zone;
    zone.type = BodyType2D::Static;
    zone.position = {4, 0};
    BoxColliderDef2D trig;
    trig.isTrigger = true;
    world.CreateCollider(world.CreateBody(zone), trig);
    auto hit = world.Raycast({0, 0}, {1, 0}, 10.0f);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(&hit->collider->Body(), near);
    // The near box is centred on 2 and one unit wide, so its face is at 1.5.
    EXPECT_NEAR(hit->distance, 1.5f, 0.02f);
    EXPECT_NEAR(hit->normal.x, -1.0f, 1e-4f);
    auto hits = world.RaycastAll({0, 0}, {1, 0}, 10.0f);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(&hits[2].collider->Body(), far);
    EXPECT_LT(hits[0].distance, hits[1].distance);
    // The trigger between the two boxes counts as a hit until this switch, which brings three hits
    // down to two.
    world.SetQueriesHitTriggers(false);
    EXPECT_EQ(world.RaycastAll({0, 0}, {1, 0}, 10.0f).size(), 2u);
    // The ray ends at x = 1, half a unit short of the nearest face.
    EXPECT_FALSE(world.Raycast({0, 0}, {1, 0}, 1.0f).has_value()) << "too short";
    // Zero length: whatever contains the origin.
    auto point = world.Raycast({2.1f, 0.1f}, {1, 0}, 0.0f);
    ASSERT_TRUE(point.has_value());
    EXPECT_EQ(&point->collider->Body(), near);
    EXPECT_EQ(point->distance, 0.0f);
    // A direction of zero length gives no hit, even with a length above zero.
    EXPECT_FALSE(world.Raycast({0, 0}, {0, 0}, 5.0f).has_value());
}

TEST(PhysicsQueriesTest, SignedDistanceAndTouching) {
    WorldDef2D def;
    def.gravity = {0, 0};
    PhysicsWorld2D world(def);
    Collider2D* a = StaticBox(world, {0, 0}, {2, 2})->Colliders()[0];
    Body2D* mover = DynamicBox(world, {3.5f, 0}, {1, 1});
    Collider2D* b = mover->Colliders()[0];
    auto apart = world.Distance(a, b);
    ASSERT_TRUE(apart.isValid);
    // The faces are at x = 1 and x = 3. The normal points from the first collider to the second.
    EXPECT_NEAR(apart.distance, 2.0f, 0.05f); // polygon skins shave a little
    EXPECT_NEAR(apart.normal.x, 1.0f, 1e-3f);
    EXPECT_FALSE(apart.isOverlapped());
    mover->SetPosition({1.3f, 0});
    auto overlap = world.Distance(a, b);
    EXPECT_TRUE(overlap.isOverlapped());
    // The mover's left face is now at 0.8, 0.2 inside the other's right face at 1, and the
    // distance turns negative by that depth. The normal keeps its direction.
    EXPECT_NEAR(overlap.distance, -0.2f, 0.05f);
    EXPECT_NEAR(overlap.normal.x, 1.0f, 1e-3f);
    // Distance works on the shapes where they are now, while touching comes from the contacts a
    // step has found.
    EXPECT_FALSE(world.IsTouching(a, b)) << "no step since the move";
    world.Step(0.025f);
    EXPECT_TRUE(world.IsTouching(a, b));
    EXPECT_TRUE(world.IsTouching(b, a));
    // Disabling takes effect without a step: the pair stops touching, and a distance to the
    // disabled collider is marked invalid.
    b->SetEnabled(false);
    EXPECT_FALSE(world.IsTouching(a, b));
    EXPECT_FALSE(world.Distance(a, b).isValid);
}
