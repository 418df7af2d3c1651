#include "engine/physics/PhysicsQueries.h"

#include "tests/engine/physics/PhysicsTestScene.h"
#include "engine/physics/PhysicsWorld2D.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace PhysicsTest;

namespace {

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
    auto layer3 = world.OverlapBox({0, 0}, {20, 2}, 0.0f, 1u << 3);
    EXPECT_EQ(Ids(layer3), (std::vector<PhysicsId>{boxes[1]->Colliders()[0]->Id(), boxes[3]->Colliders()[0]->Id(),
                                                   boxes[5]->Colliders()[0]->Id()}));
    // A thin box rotated 90 degrees only covers the column at x = 0.5.
    auto column = world.OverlapBox({0.5f, 0}, {20, 0.2f}, 90.0f);
    ASSERT_EQ(column.size(), 1u);
    EXPECT_EQ(column[0]->Body().Id(), boxes[3]->Id());
    EXPECT_EQ(world.ColliderAtPoint({0.5f, 0.2f}), boxes[3]->Colliders()[0]);
    EXPECT_EQ(world.ColliderAtPoint({0.5f, 0.2f}, 1u), nullptr);
    EXPECT_TRUE(world.OverlapPoint({0, 5}).empty());
}

TEST(PhysicsQueriesTest, RaysReportNearestFirstAndZeroLengthIsAPointQuery) {
    WorldDef2D def;
    def.gravity = {0, 0};
    PhysicsWorld2D world(def);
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
    EXPECT_NEAR(hit->distance, 1.5f, 0.02f);
    EXPECT_NEAR(hit->normal.x, -1.0f, 1e-4f);
    auto hits = world.RaycastAll({0, 0}, {1, 0}, 10.0f);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(&hits[2].collider->Body(), far);
    EXPECT_LT(hits[0].distance, hits[1].distance);
    world.SetQueriesHitTriggers(false);
    EXPECT_EQ(world.RaycastAll({0, 0}, {1, 0}, 10.0f).size(), 2u);
    EXPECT_FALSE(world.Raycast({0, 0}, {1, 0}, 1.0f).has_value()) << "too short";
    // Zero length: whatever contains the origin.
    auto point = world.Raycast({2.1f, 0.1f}, {1, 0}, 0.0f);
    ASSERT_TRUE(point.has_value());
    EXPECT_EQ(&point->collider->Body(), near);
    EXPECT_EQ(point->distance, 0.0f);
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
    EXPECT_NEAR(apart.distance, 2.0f, 0.05f); // polygon skins shave a little
    EXPECT_NEAR(apart.normal.x, 1.0f, 1e-3f);
    EXPECT_FALSE(apart.isOverlapped());
    mover->SetPosition({1.3f, 0});
    auto overlap = world.Distance(a, b);
    EXPECT_TRUE(overlap.isOverlapped());
    EXPECT_NEAR(overlap.distance, -0.2f, 0.05f);
    EXPECT_NEAR(overlap.normal.x, 1.0f, 1e-3f);
    EXPECT_FALSE(world.IsTouching(a, b)) << "no step since the move";
    world.Step(0.025f);
    EXPECT_TRUE(world.IsTouching(a, b));
    EXPECT_TRUE(world.IsTouching(b, a));
    b->SetEnabled(false);
    EXPECT_FALSE(world.IsTouching(a, b));
    EXPECT_FALSE(world.Distance(a, b).isValid);
}
