/*
 * Checks geometry helpers that turn colliders into integer outlines in thousandths of a unit and
 * use them for areas, clipping, containment and enlarging, next to helpers for bounds, rescaling,
 * collision filtering and hinge limits. The fixture builds a new headless game for a test, and its
 * helpers create objects with configured colliders whose references the test holds. Many tests run
 * a table of cases through one function and compare with fixed expected values. Calls that enlarge
 * colliders go through InFixedStep, because they are refused outside it. Plain rectangle
 * arithmetic runs without the fixture.
 */
#include "utils/geometry/ColliderOutlineExtensions.h"
#include "battle/entities/AnimalCollisions.h"
#include "battle/entities/Rescaling.h"

#include "battle/core/Match.h"
#include "battle/core/Opponent.h"
#include "battle/entities/fighters/Animal.h"
#include "battle/entities/blocks/BuildingBlock.h"
#include "runtime/exceptions/ElementNotFoundException.h"
#include "runtime/logging/MatchLogger.h"
#include "tests/support/HeadlessGame.h"
#include "tests/support/battle/EmptyBattleScene.h"

#include "base/errors/Exception.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/physics/colliders/BoxCollider2DComponent.h"
#include "engine/physics/colliders/CircleCollider2DComponent.h"
#include "engine/physics/colliders/EdgeCollider2DComponent.h"
#include "engine/physics/joints/HingeJoint2DComponent.h"
#include "engine/physics/colliders/PolygonCollider2DComponent.h"
#include "engine/physics/joints/FixedJoint2DComponent.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/TrailRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace Geo = Vexlings::Game::Utils::Geometry2dExtensions;
using Engine::BoxCollider2DComponent;
using Engine::CircleCollider2DComponent;
using Engine::Collider2DComponent;
using Engine::PolygonCollider2DComponent;
using Engine::Rect;
using Engine::SceneObject;
using Engine::Vector2;
using Engine::Vector3;
using Vexlings::Game::Utils::Axis;
using Vexlings::Game::Utils::IntPath;
using Vexlings::Game::Utils::IntPaths;
using Vexlings::Game::Utils::IntPoint;

// Box2D gives polygon bounds a skin of 0.01.
constexpr float kSkin = 0.011f;

// Coordinates are thousandths, so Square(0, 0, 1000, 1000) is one unit on a side. The corners run
// counter-clockwise with y upward, and reversing them gives the opposite winding that marks a
// hole.
IntPath Square(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1) {
    return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

// Sorts its own copy by x and then y, so polygon paths can be compared whatever corner the
// clipping starts from and whichever way it winds.
std::vector<Vector2> SortedPoints(std::vector<Vector2> points) {
    std::sort(points.begin(), points.end(), [](Vector2 a, Vector2 b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
    return points;
}

class ColliderOutlineExtensionsTest : public ::testing::Test {
protected:
    void SetUp() override { game = std::make_unique<Vexlings::Testing::HeadlessGame>(); }
    // The game is destroyed here, after the test body's local object references have been released
    // and before the fixture itself goes.
    void TearDown() override { game.reset(); }

    // The position is set after parenting and in world space, so a child left at the default lands
    // at the world origin and not at its parent. Tests that need a given local position set it
    // afterwards.
    vx::ObjectRef<SceneObject> Object(const char* name, Vector3 position = {}, SceneObject* parent = nullptr) {
        auto object = SceneObject::Create(name, parent);
        object->transform().SetPosition(position);
        return object;
    }
    template <class T>
    vx::ObjectRef<T> Add(const char* name, Vector3 position, const std::function<void(T&)>& setUp) {
        auto collider = Object(name, position)->AddComponent<T>();
        setUp(*collider);
        return collider;
    }
    vx::ObjectRef<BoxCollider2DComponent> Box(const char* name, Vector3 position, Vector2 size, Vector2 offset = {}) {
        return Add<BoxCollider2DComponent>(name, position, [&](BoxCollider2DComponent& c) {
            c.SetSize(size);
            c.SetOffset(offset);
        });
    }

    void InFixedStep(const std::function<void()>& action) { game->InFixedStep(action); }

    std::unique_ptr<Vexlings::Testing::HeadlessGame> game;
};

TEST_F(ColliderOutlineExtensionsTest, OutlinesAreThousandthsTruncatedTowardZero) {
    // Centre 10 plus offset 1 with half width 1 spans x from 10 to 12, or 10000 to 12000 in
    // thousandths. In local space the position drops out and 0 to 2000 remains.
    auto box = Box("Box", {10, 0, 0}, {2, 1}, {1, 0});
    // Cutting follows the move to world space: 0.12345 - 1 is -0.87655, which becomes -876.
    // Cutting first would give 0.123 - 1, hence -877, and rounding down would give -877 too.
    auto polygon = Add<PolygonCollider2DComponent>("Polygon", {-1, 0, 0}, [](PolygonCollider2DComponent& c) {
        c.SetPaths({{{0, 0}, {0.12345f, 0}, {0, -0.98765f}}, {{2, 2}, {3, 2}, {3, 3}}});
    });
    auto circle = Add<CircleCollider2DComponent>("Circle", {}, [](CircleCollider2DComponent& c) { c.SetRadius(1); });
    // Off the exact thousandths, so that rounding in the rotation cannot cross a truncation step.
    auto turned = Box("Turned", {5.0004f, 5.0004f, 0}, {2, 1});
    // The 2 x 1 box is doubled to 4 x 2 and turned upright, so around 5.0004 it covers x 4.0004 to
    // 6.0004 and y 3.0004 to 7.0004. The extra 0.0004 is cut away.
    turned->transform().SetEulerAngles({0, 0, 90});
    turned->transform().SetLocalScale({2, 2, 1});

    struct Case {
        const char* name;
        const Collider2DComponent* collider;
        bool world;
        IntPaths expected;
    };
    // Corner order is part of the expectation. A box starts at its own lower right and goes on
    // through lower left, upper left and upper right; after the quarter turn that first corner is
    // at (6000, 7000).
    const Case cases[] = {
        {"box in world", box.get(), true, {{{12000, -500}, {10000, -500}, {10000, 500}, {12000, 500}}}},
        {"box local (offset only)", box.get(), false, {{{2000, -500}, {0, -500}, {0, 500}, {2000, 500}}}},
        {"polygon paths, cut toward zero", polygon.get(), true,
         {{{-1000, 0}, {-876, 0}, {-1000, -987}}, {{1000, 2000}, {2000, 2000}, {2000, 3000}}}},
        {"rotated and scaled box", turned.get(), true, {{{6000, 7000}, {6000, 3000}, {4000, 3000}, {4000, 7000}}}},
    };
    for (const Case& c : cases) EXPECT_EQ(Geo::ConvertColliderToClipperPoints(c.collider, c.world), c.expected) << c.name;

    const IntPaths round = Geo::ConvertColliderToClipperPoints(circle.get(), true);
    ASSERT_EQ(round.size(), 1u);
    // Twelve steps of 30 degrees give thirteen points, the last closing the circle on the first.
    // Index 3 is the quarter turn.
    ASSERT_EQ(round[0].size(), 13u);
    EXPECT_EQ(round[0][0], (IntPoint{1000, 0}));
    EXPECT_EQ(round[0][3], (IntPoint{0, 1000}));
    // After a full turn sine and cosine may miss 0 and 1 by a rounding error, and cutting can turn
    // that into a whole thousandth, so the closing point gets a tolerance of 1.
    EXPECT_LE(std::abs(round[0][12].X - 1000), 1);
    EXPECT_LE(std::abs(round[0][12].Y), 1);
    // The outline is a 12-gon, whose area is 3 r², not π r².
    EXPECT_NEAR(Geo::CalculateArea(round), 3.0f, 0.01f);

    auto edge = Object("Edge")->AddComponent<Engine::EdgeCollider2DComponent>();
    EXPECT_THROW(Geo::ConvertColliderToClipperPoints(edge.get(), true), vx::NotSupportedException);
    EXPECT_THROW(Geo::ConvertColliderToClipperPoints(nullptr, true), vx::ArgumentNullException);
}

TEST_F(ColliderOutlineExtensionsTest, AreasIgnoreScaleAndTriggers) {
    auto scaled = Box("Scaled", {}, {1, 1});
    // Area reads the collider's own size, so the doubled object still yields 1 and not 4.
    scaled->transform().SetLocalScale({2, 2, 1});
    auto trigger = Box("Trigger", {}, {2, 3});
    trigger->SetIsTrigger(true);
    auto circle = Add<CircleCollider2DComponent>("Circle", {}, [](CircleCollider2DComponent& c) { c.SetRadius(2); });
    auto triangle = Add<PolygonCollider2DComponent>("Triangle", {}, [](PolygonCollider2DComponent& c) {
        c.SetPaths({{{0, 0}, {2, 0}, {0, 1}}, {{5, 5}, {9, 5}, {9, 9}}}); // only the first path counts
    });
    auto empty = Add<PolygonCollider2DComponent>("Empty", {}, [](PolygonCollider2DComponent&) {});
    auto edge = Object("Edge")->AddComponent<Engine::EdgeCollider2DComponent>();

    struct Case {
        const char* name;
        const Collider2DComponent* collider;
        bool ignoreTriggers;
        float expected;
    };
    // The circle uses the exact π r², 12.566 for radius 2, not the 12 of its twelve-cornered
    // outline. The trigger counts as 0 or as 2 x 3 = 6 depending on the flag. An edge collider
    // yields 0 here, although converting one to an outline throws.
    const Case cases[] = {
        {"box of an object scaled by 2", scaled.get(), true, 1.0f},
        {"trigger ignored", trigger.get(), true, 0.0f},
        {"trigger counted", trigger.get(), false, 6.0f},
        {"circle", circle.get(), true, 3.1415927f * 4.0f},
        {"polygon first path", triangle.get(), true, 1.0f},
        {"polygon without paths", empty.get(), true, 0.0f},
        {"edge", edge.get(), true, 0.0f},
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(Geo::Area(c.collider, c.ignoreTriggers), c.expected) << c.name;

    // A body's area: its own and its descendants' colliders, inactive ones included, triggers not.
    auto body = Object("Body");
    // The sum starts from this rigidbody's object: its own box gives 2, the inactive child's
    // circle gives π, and the sensor adds nothing because it is a trigger.
    body->AddComponent<Engine::Rigidbody2D>();
    body->AddComponent<BoxCollider2DComponent>()->SetSize({1, 2});
    auto child = Object("Child", {}, body.get());
    child->AddComponent<CircleCollider2DComponent>()->SetRadius(1);
    child->SetActive(false);
    auto sensor = Object("Sensor", {}, body.get())->AddComponent<BoxCollider2DComponent>();
    sensor->SetIsTrigger(true);
    EXPECT_FLOAT_EQ(Geo::Area(body->GetComponent<Engine::Rigidbody2D>().get()), 2.0f + 3.1415927f);

    // The casts choose between the rigidbody and the collider overload, which a bare nullptr would
    // leave ambiguous.
    EXPECT_THROW(Geo::Area(static_cast<const Engine::Rigidbody2D*>(nullptr)), vx::ArgumentNullException);
    EXPECT_THROW(Geo::Area(static_cast<const Collider2DComponent*>(nullptr)), vx::ArgumentNullException);
}

TEST_F(ColliderOutlineExtensionsTest, OutlineArithmetic) {
    // A hole wound the other way subtracts.
    IntPath hole = Square(1000, 1000, 2000, 2000);
    std::reverse(hole.begin(), hole.end());
    const IntPaths holed{Square(0, 0, 4000, 4000), hole};
    // Outer square 16 minus hole 1 gives 15 square units. With false the sum stays in square
    // thousandths, a factor of a million larger.
    EXPECT_FLOAT_EQ(Geo::CalculateArea(holed), 15.0f);
    EXPECT_FLOAT_EQ(Geo::CalculateArea(holed, false), 15000000.0f);
    EXPECT_FLOAT_EQ(Geo::CalculateArea({}), 0.0f);

    struct Offset {
        float margin;
        float area;
        IntPoint min, max;
    };
    // The margin moves each side, so 0.2 gives 1.4 x 1.4 = 1.96 and -0.2 gives 0.6 x 0.6 = 0.36. A
    // margin of 0.0009 is less than one thousandth, is cut to 0 and changes nothing.
    for (const Offset& c : {Offset{0.2f, 1.96f, {-200, -200}, {1200, 1200}}, Offset{-0.2f, 0.36f, {200, 200}, {800, 800}},
                            Offset{0.0f, 1.0f, {0, 0}, {1000, 1000}}, Offset{0.0009f, 1.0f, {0, 0}, {1000, 1000}}}) {
        IntPaths paths{Square(0, 0, 1000, 1000)};
        Geo::EnlargeClipperPaths(paths, c.margin);
        ASSERT_EQ(paths.size(), 1u) << c.margin;
        EXPECT_EQ(paths[0].size(), 4u) << "mitred corners stay single points, margin " << c.margin;
        EXPECT_NEAR(Geo::CalculateArea(paths), c.area, 1e-6f) << c.margin;
        for (const IntPoint& p : paths[0]) {
            EXPECT_TRUE(p.X == c.min.X || p.X == c.max.X) << c.margin << ": " << p.X;
            EXPECT_TRUE(p.Y == c.min.Y || p.Y == c.max.Y) << c.margin << ": " << p.Y;
        }
    }

    const IntPaths a{Square(0, 0, 2000, 2000)};
    const IntPaths b{Square(1000, 1000, 3000, 3000)};
    struct Operation {
        Geo::ClipType type;
        float area;
    };
    // The two 2 x 2 squares share 1 x 1, giving union 4 + 4 - 1 = 7, difference 4 - 1 = 3 and
    // exclusive or 7 - 1 = 6.
    for (const Operation& c : {Operation{Geo::ClipType::Intersection, 1.0f}, Operation{Geo::ClipType::Union, 7.0f},
                               Operation{Geo::ClipType::Difference, 3.0f}, Operation{Geo::ClipType::Xor, 6.0f}})
        EXPECT_FLOAT_EQ(Geo::CalculateArea(Geo::PerformClipperOperation(a, b, c.type)), c.area)
            << static_cast<int>(c.type);
    // Subtracting an outline from itself has to leave no path at all, not a path of zero area.
    EXPECT_TRUE(Geo::PerformClipperOperation(a, a, Geo::ClipType::Difference).empty());
}

TEST_F(ColliderOutlineExtensionsTest, IntersectionAreasAndContainment) {
    auto main = Box("Main", {}, {2, 2});
    auto other = Box("Other", {1.5f, 0, 0}, {2, 2});

    struct Case {
        float margin;
        bool withAreas;
        Geo::IntersectionResult expected;
    };
    // Main spans x -1 to 1 and Other 0.5 to 2.5, so they share 0.5 x 2 = 1. Growing Main by 0.5
    // per side makes it 3 x 3 = 9; it then shares 1 x 2, since Other's height still bounds the
    // overlap. Without areas the two area fields stay 0.
    for (const Case& c : {Case{0.0f, true, {1.0f, 4.0f, 4.0f}}, Case{0.5f, true, {2.0f, 4.0f, 9.0f}},
                          Case{0.5f, false, {2.0f, 0.0f, 0.0f}}}) {
        const auto result = Geo::GetIntersectionArea(main.get(), other.get(), c.margin, c.withAreas);
        EXPECT_FLOAT_EQ(result.IntersectionArea, c.expected.IntersectionArea) << c.margin;
        EXPECT_FLOAT_EQ(result.MainColliderArea, c.expected.MainColliderArea) << c.margin;
        EXPECT_FLOAT_EQ(result.ExpandedMainColliderArea, c.expected.ExpandedMainColliderArea) << c.margin;
    }

    // A block of two boxes: 2 x 1 around its centre, and 1 x 1 around (1, 0).
    auto block = Box("Block", {}, {2, 1});
    // Added to the same object, this box covers x from 0.5 to 1.5 and so carries on where the
    // block's own box ends at 1.
    auto extension = block->gameObjectPtr()->AddComponent<BoxCollider2DComponent>();
    extension->SetOffset({1, 0});
    auto inner = Box("Joint", {0.5f, 0, 0}, {0.2f, 0.2f});
    // Spans x from 0.85 to 1.05, across the block's edge at 1; the first box alone cannot contain
    // it, but the two together can.
    auto straddling = Box("Straddling", {0.95f, 0, 0}, {0.2f, 0.2f});

    struct Containment {
        const char* name;
        const Collider2DComponent* contained;
        const Collider2DComponent* container;
        float margin;
        bool siblings;
        bool expected;
    };
    // Touching edges count as contained, so a collider contains itself, while a margin of 0.01,
    // ten thousandths, already breaks that. Joint grown by 0.5 reaches y = 0.6, beyond the block's
    // 0.5.
    const Containment cases[] = {
        {"inside", inner.get(), block.get(), 0.0f, false, true},
        {"inside until grown past the edge", inner.get(), block.get(), 0.5f, false, false},
        {"across the edge", straddling.get(), block.get(), 0.0f, false, false},
        {"across the edge, covered by a sibling", straddling.get(), block.get(), 0.0f, true, true},
        {"itself", block.get(), block.get(), 0.0f, false, true},
        {"itself grown", block.get(), block.get(), 0.01f, false, false},
    };
    for (const Containment& c : cases)
        EXPECT_EQ(Geo::IsFullyContained(c.contained, c.container, c.margin, c.siblings), c.expected) << c.name;
}

TEST_F(ColliderOutlineExtensionsTest, EnlargedCollidersTakeTheSourceShape) {
    auto source = Box("Source", {}, {1, 1});
    auto box = Box("Sensor", {}, {5, 5});
    auto circle = Add<CircleCollider2DComponent>("Ball", {}, [](CircleCollider2DComponent& c) { c.SetRadius(1); });
    auto square = Add<PolygonCollider2DComponent>("Square", {}, [](PolygonCollider2DComponent& c) {
        c.SetPaths({{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}});
    });
    auto odd = Add<PolygonCollider2DComponent>("Odd", {}, [](PolygonCollider2DComponent& c) {
        c.SetPaths({{{0, 0}, {1.2345f, 0}, {0, 0.9876f}}});
    });

    // Outside the fixed step nothing changes.
    EXPECT_THROW(Geo::EnlargeColliders(box.get(), 0.2f, source.get()), vx::InvalidOperationException);
    EXPECT_EQ(box->size(), Vector2(5, 5));

    InFixedStep([&] {
        // The box's own 5 x 5 is replaced by the source's size plus the margin. The margin is
        // added to the size as a whole, 1 to 1.2, so an edge moves by 0.1. A circle's radius takes
        // the full 0.2, and so does an edge of the polygon, 0.5 to 0.7.
        Geo::EnlargeColliders(box.get(), 0.2f, source.get());
        EXPECT_NEAR(box->size().x, 1.2f, 1e-6f);
        EXPECT_NEAR(box->size().y, 1.2f, 1e-6f);
        Geo::EnlargeColliders(box.get(), 0.2f, source.get()); // the same source gives the same shape
        EXPECT_NEAR(box->size().x, 1.2f, 1e-6f);
        Geo::EnlargeColliders(box.get(), 0.0009f, source.get()); // a box grows even by less than a thousandth
        EXPECT_FLOAT_EQ(box->size().x, 1.0009f);

        Geo::EnlargeColliders(circle.get(), 0.2f);
        EXPECT_FLOAT_EQ(circle->radius(), 1.2f);
        Geo::EnlargeColliders(circle.get(), 0.2f); // from itself it grows each time
        EXPECT_FLOAT_EQ(circle->radius(), 1.4f);
        Geo::EnlargeColliders(circle.get(), 0.0f);
        EXPECT_FLOAT_EQ(circle->radius(), 1.4f);

        Geo::EnlargeColliders(square.get(), 0.2f);
        const std::vector<Vector2> grown{{-0.7f, -0.7f}, {-0.7f, 0.7f}, {0.7f, -0.7f}, {0.7f, 0.7f}};
        EXPECT_EQ(SortedPoints(square->GetPath(0)), grown);

        // Less than a thousandth: no growth, the points are only cut to thousandths.
        Geo::EnlargeColliders(odd.get(), 0.0009f);
        // 1.2345 becomes 1234 thousandths and returns as 1.234, so a call without growth still
        // changes the stored points.
        const std::vector<Vector2> cut{{0, 0}, {0, 0.987f}, {1.234f, 0}};
        EXPECT_EQ(SortedPoints(odd->GetPath(0)), cut);
    });

    // Runs on the state the previous step left: the box is 1.0009 wide and the square reaches from
    // -0.7 to 0.7.
    InFixedStep([&] {
        try {
            Geo::EnlargeColliders(box.get(), 0.1f, circle.get());
            ADD_FAILURE() << "a source of another kind was accepted";
        } catch (const vx::ArgumentException& e) {
            EXPECT_EQ(e.Message(), "Cannot enlarge collider 'Sensor' (BoxCollider2DComponent) with 'Ball' that is of "
                                   "type CircleCollider2DComponent");
        }
        // The refused call must leave the box at its earlier size. Below, taking 1 from each side
        // of a square 1.4 wide leaves no path to assign.
        EXPECT_FLOAT_EQ(box->size().x, 1.0009f);
        // Shrunk to nothing, the path has no offset to take.
        EXPECT_THROW(Geo::EnlargeColliders(square.get(), -1.0f), vx::ArgumentOutOfRangeException);
        EXPECT_THROW(Geo::EnlargeColliders(nullptr, 1.0f), vx::ArgumentNullException);
    });
}

TEST_F(ColliderOutlineExtensionsTest, HighestPoints) {
    auto box = Box("Box", {3, 4, 0}, {2, 1}, {10, 10});
    auto ball = Add<CircleCollider2DComponent>("Ball", {1, 2, 0}, [](CircleCollider2DComponent& c) {
        c.SetRadius(0.5f);
        c.SetOffset({5, 5});
    });
    ball->transform().SetLocalScale({2, 2, 1});
    auto roof = Add<PolygonCollider2DComponent>("Roof", {0, 1, 0}, [](PolygonCollider2DComponent& c) {
        // The first path's peak of 2 is halved by the scale and raised by 1, giving 2. The second
        // path would reach 6 x 0.5 + 1 = 4 but is not considered.
        c.SetPaths({{{-1, 0}, {0, 2}, {1, 0}}, {{0, 5}, {1, 5}, {1, 6}}});
    });
    roof->transform().SetLocalScale({1, 0.5f, 1});
    auto edge = Object("Edge")->AddComponent<Engine::EdgeCollider2DComponent>();

    EXPECT_EQ(Geo::FindHighestPoint(box.get()), Vector2(4, 4.5f)) << "top-right corner, offset not applied";
    EXPECT_EQ(Geo::FindHighestPoint(ball.get()), Vector2(1, 2.5f)) << "offset and scale not applied";
    EXPECT_EQ(Geo::FindHighestPoint(roof.get()), Vector2(0, 2)) << "first path through the transform";
    EXPECT_THROW(Geo::FindHighestPoint(edge.get()), vx::NotSupportedException);
    EXPECT_THROW(Geo::FindHighestPoint(nullptr), vx::ArgumentNullException);
}

TEST_F(ColliderOutlineExtensionsTest, ObjectBounds) {
    // The bounds helpers write a line for what they calculated, so a match log has to be open
    // before the first call for the assertions below to read.
    auto matchLog = Vexlings::Game::Utils::MatchLogger::StartMatchLog(7);
    auto fort = Object("Fort");
    fort->AddComponent<BoxCollider2DComponent>()->SetSize({2, 2});
    // The child keeps the default 1 x 1 box, so its right edge at 3 + 0.5 sets the maximum and
    // shows that descendants are included.
    Object("Tower", {3, 0, 0}, fort.get())->AddComponent<BoxCollider2DComponent>();
    auto empty = Object("Empty", {50, 50, 0});
    auto ball = Object("Ball", {10, 0, 0});
    ball->AddComponent<CircleCollider2DComponent>()->SetRadius(1);

    const Rect bounds = Geo::CalculateObjectBounds(fort.get());
    EXPECT_NEAR(bounds.xMin(), -1, kSkin);
    EXPECT_NEAR(bounds.xMax(), 3.5f, kSkin);
    EXPECT_NEAR(bounds.yMin(), -1, kSkin);
    EXPECT_NEAR(bounds.yMax(), 1, kSkin);
    const auto lines = matchLog->PendingLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back().rfind("Calculated bounds for Fort | center: ", 0), 0u) << lines.back();

    try {
        Geo::CalculateObjectBounds(empty.get());
        ADD_FAILURE() << "bounds without colliders";
    } catch (const Vexlings::Exceptions::ElementNotFoundException& e) {
        EXPECT_EQ(e.Message(), "No collider can be found for this element (Empty)");
    }

    // The failure arises only while no collider has been found so far.
    const Rect both = Geo::CalculateObjectBounds({ball, fort}, false);
    EXPECT_NEAR(both.xMin(), -1, kSkin);
    EXPECT_NEAR(both.xMax(), 11, kSkin);
    const Rect first = Geo::CalculateObjectBounds({ball, empty}, false);
    EXPECT_EQ(first, ball->GetComponent<CircleCollider2DComponent>()->bounds());
    EXPECT_THROW(Geo::CalculateObjectBounds({empty, ball}, false), Vexlings::Exceptions::ElementNotFoundException);
    // The newest line still belongs to the call with Ball and Empty, so the call that threw added
    // none after it.
    EXPECT_EQ(matchLog->PendingLines().back().rfind("Calculated bounds for 2 objects | center: 10, 0 | size: 2, 2", 0),
              0u)
        << matchLog->PendingLines().back();
    EXPECT_THROW(Geo::CalculateObjectBounds(std::vector<vx::ObjectRef<SceneObject>>{}, false), vx::ArgumentException);

    const auto circles = std::vector{ball->GetComponent<CircleCollider2DComponent>()};
    EXPECT_EQ(Geo::CalculateObjectBounds(circles), first);
    EXPECT_EQ(matchLog->PendingLines().back(), "Calculated bounds for 1 components | center: 10, 0 | size: 2, 2");
    try {
        Geo::CalculateObjectBounds(std::vector<vx::ObjectRef<CircleCollider2DComponent>>{});
        ADD_FAILURE() << "no components accepted";
    } catch (const vx::ArgumentException& e) {
        EXPECT_EQ(e.Message().rfind("No Components provided to CalculateObjectBounds method", 0), 0u) << e.Message();
    }
    matchLog->DisposeLogger();
}

// A local type in place of the game's own ScreenSide, which LimitBounds can take only if the
// side's type is a template parameter.
enum class Side { LeftSide, RightSide };

TEST(ColliderOutlineBoxesTest, BoxArithmetic) {
    const Rect box = Rect::MinMaxRect(0, 0, 4, 2);
    struct Limit {
        float limit;
        Side side;
        Rect expected;
    };
    // RightSide keeps what lies right of the limit by raising the minimum x, LeftSide what lies
    // left by lowering the maximum. RightSide does not clamp to the opposite edge: limit 5 on a
    // box ending at 4 gives a width of -1.
    for (const Limit& c : {Limit{1, Side::RightSide, Rect::MinMaxRect(1, 0, 4, 2)},
                           Limit{-1, Side::RightSide, box}, // below the minimum: unchanged
                           Limit{5, Side::RightSide, Rect::MinMaxRect(5, 0, 4, 2)}, // beyond the maximum: inverted
                           Limit{3, Side::LeftSide, Rect::MinMaxRect(0, 0, 3, 2)},
                           Limit{5, Side::LeftSide, box}}) {
        // LimitBounds changes its argument and also returns the result, so each case starts from a
        // fresh copy and checks both.
        Rect changed = box;
        EXPECT_EQ(Geo::LimitBounds(changed, c.limit, c.side), c.expected) << c.limit;
        EXPECT_EQ(changed, c.expected) << c.limit;
    }

    EXPECT_EQ(Geo::GetIntersection(box, Rect::MinMaxRect(3, 1, 6, 6)), Rect::MinMaxRect(3, 1, 4, 2));
    EXPECT_TRUE(Geo::Contains(box, Rect::MinMaxRect(0, 0, 4, 2)));
    EXPECT_TRUE(Geo::Contains(box, Rect::MinMaxRect(1, 1, 2, 2)));
    EXPECT_FALSE(Geo::Contains(box, Rect::MinMaxRect(1, 1, 5, 2)));
    EXPECT_TRUE(Geo::IsEmpty(Rect{}));
    // Emptiness depends on the position too, not just on the area: a rect without width or height
    // but with x = 0.001 is not empty.
    EXPECT_FALSE(Geo::IsEmpty(Rect(0.001f, 0, 0, 0)));
    EXPECT_EQ(Geo::GetMaxValues({1, -2, 3}, {0, 5, -1}), Vector3(1, 5, 3));
    EXPECT_EQ(Geo::GetMinValues({1, -2, 3}, {0, 5, -1}), Vector3(0, -2, -1));
    EXPECT_EQ(Geo::GetCenter({1, 2}, {3, -2}), Vector2(2, 0));
    // Corners may come in either order, as the size is the absolute difference: |1 + 3| = 4 and |2
    // - 5| = 3.
    EXPECT_EQ(Geo::GetBoxSize({1, 2}, {-3, 5}), Vector2(4, 3));
}

TEST_F(ColliderOutlineExtensionsTest, RescalingKeepsTheSkinOfEveryShape) {
    auto root = Object("Fortress", {3, 4, 0});
    auto polygon = root->AddComponent<PolygonCollider2DComponent>();
    polygon->SetPaths({{{0, 0}, {1, 0}, {1, -1}}, {{-1, 0.5f}, {0, 1}, {-0.5f, -0.25f}}});
    polygon->SetOffset({0.5f, -1});
    auto circle = root->AddComponent<CircleCollider2DComponent>();
    circle->SetRadius(1);
    circle->SetOffset({1, 1});
    auto box = root->AddComponent<BoxCollider2DComponent>();
    box->SetSize({1, 3});
    box->SetOffset({-2, 0});
    root->AddComponent<Vexlings::Game::Battlefield::Core::BuildingBlock>()->GridOffset = {0.25f, -0.5f};
    auto hinge = root->AddComponent<Engine::HingeJoint2DComponent>();
    hinge->SetAnchor({1, 2});
    hinge->SetConnectedAnchor({-1, 0.5f});
    hinge->SetMotor({10, 100});
    auto fixed = root->AddComponent<Engine::FixedJoint2DComponent>();
    fixed->SetAnchor({0.5f, 0});
    fixed->SetConnectedAnchor({0, -3});
    auto trail = root->AddComponent<Engine::TrailRenderer>();
    trail->SetStartWidth(0.4f);
    trail->SetEndWidth(0.1f);

    // A factor of 2 scales offsets, anchors and trail widths directly, but a shape also takes its
    // skin into account. The expected sizes fit (size + 0.01) x factor - 0.01, as in (1 + 0.01) x
    // 2 - 0.01 = 2.01, so the skin itself is not enlarged.
    Geo::RescaleRecursively(*root, 2);

    EXPECT_EQ(root->transform().localPosition(), Vector3(3, 4, 0)) << "the root's own position stays";
    const std::vector<Vector2> first = polygon->GetPath(0);
    ASSERT_EQ(first.size(), 3u);
    // A polygon point carries a skin of 0.005 per axis, pointing away from zero, with zero counted
    // as positive: (0 + 0.005) x 2 - 0.005 = 0.005, while -1 becomes -2.005.
    EXPECT_FLOAT_EQ(first[0].x, 0.005f);
    EXPECT_FLOAT_EQ(first[0].y, 0.005f);
    EXPECT_FLOAT_EQ(first[1].x, 2.005f);
    EXPECT_FLOAT_EQ(first[2].y, -2.005f);
    const std::vector<Vector2> second = polygon->GetPath(1);
    EXPECT_FLOAT_EQ(second[0].x, -2.005f);
    EXPECT_FLOAT_EQ(second[0].y, 1.005f);
    EXPECT_FLOAT_EQ(second[2].y, -0.505f);
    EXPECT_EQ(polygon->offset(), Vector2(1, -2));
    EXPECT_FLOAT_EQ(circle->radius(), 2.01f);
    EXPECT_EQ(circle->offset(), Vector2(2, 2));
    EXPECT_FLOAT_EQ(box->size().x, 2.01f);
    EXPECT_FLOAT_EQ(box->size().y, 6.01f);
    EXPECT_EQ(box->offset(), Vector2(-4, 0));
    EXPECT_EQ(root->GetComponent<Vexlings::Game::Battlefield::Core::BuildingBlock>()->GridOffset, Vector2(0.5f, -1));
    EXPECT_EQ(hinge->anchor(), Vector2(2, 4));
    EXPECT_EQ(hinge->connectedAnchor(), Vector2(-2, 1));
    // Speed and torque both grow with the square of the factor, 10 x 4 and 100 x 4, unlike the
    // linear lengths around them.
    EXPECT_FLOAT_EQ(hinge->motor().motorSpeed, 40);
    EXPECT_FLOAT_EQ(hinge->motor().maxMotorTorque, 400);
    EXPECT_EQ(fixed->anchor(), Vector2(1, 0));
    EXPECT_EQ(fixed->connectedAnchor(), Vector2(0, -6));
    EXPECT_FLOAT_EQ(trail->startWidth(), 0.8f);
    EXPECT_FLOAT_EQ(trail->endWidth(), 0.2f);
    EXPECT_EQ(trail->shadowCastingMode(), Engine::ShadowCastingMode::Off);
    EXPECT_FALSE(trail->receiveShadows());
}

TEST_F(ColliderOutlineExtensionsTest, RescalingDescendsWithScaledLocalPositions) {
    auto root = Object("Animal root", {1, -1, 0});
    root->transform().SetLocalScale({5, 5, 5});
    auto body = Object("Body", {}, root.get());
    // The local position is set here because Object placed the body at the world origin, which is
    // a different local point under a root at (1, -1) scaled by 5.
    body->transform().SetLocalPosition({1, -2, 3});
    auto animal = body->AddComponent<Vexlings::Game::Battlefield::Core::Animal>();
    animal->ForeArmPosition = {0.5f, 1};
    animal->BackArmPosition = {-0.25f, 0};
    auto sprite = Object("Sprite", {}, body.get());
    sprite->transform().SetLocalPosition({0, 1, 0});
    sprite->transform().SetLocalScale({7, 8, 9});
    auto leaf = Object("Leaf", {}, sprite.get());
    leaf->transform().SetLocalPosition({2, 0, 0});
    auto leafCircle = leaf->AddComponent<CircleCollider2DComponent>();
    leafCircle->SetRadius(0.5f);

    Geo::RescaleRecursively(*root, 3);

    EXPECT_EQ(root->transform().localScale(), Vector3(5, 5, 5)) << "only objects named Sprite get a scale";
    EXPECT_EQ(body->transform().localPosition(), Vector3(3, -6, 9));
    EXPECT_EQ(animal->ForeArmPosition, Vector2(1.5f, 3));
    EXPECT_EQ(animal->BackArmPosition, Vector2(-0.75f, 0));
    EXPECT_EQ(sprite->transform().localPosition(), Vector3(0, 3, 0));
    EXPECT_EQ(sprite->transform().localScale(), Vector3(3, 3, 1)) << "set, not multiplied";
    EXPECT_EQ(leaf->transform().localPosition(), Vector3(6, 0, 0));
    // (0.5 + 0.01) x 3 - 0.01 = 1.52; a fixed 0.01 added after scaling would give 1.51.
    EXPECT_FLOAT_EQ(leafCircle->radius(), 1.52f);

    // The flag extends the scaling to the root's own position, (1, -1) to (3, -3). The sprite's
    // scale survives a second pass unchanged, since it is set to the factor.
    Geo::RescaleRecursively(*root, 3, true);
    EXPECT_EQ(root->transform().localPosition(), Vector3(3, -3, 0));
    EXPECT_EQ(sprite->transform().localScale(), Vector3(3, 3, 1));
}

TEST_F(ColliderOutlineExtensionsTest, ProjectilePassesThroughTheAnimalsOfOneSide) {
    using Vexlings::Game::Battlefield::Core::Animal;
    using Vexlings::Game::Battlefield::Core::Match;
    using Vexlings::Game::Battlefield::Core::Opponent;
    using Vexlings::Models::AnimalType;
    using Vexlings::Models::ScreenSide;

    Vexlings::Testing::LoadEmptyBattleScene(*game);
    auto projectile = Object("Projectile");
    auto projectileBody = projectile->AddComponent<CircleCollider2DComponent>();
    auto fin = Object("Fin", {}, projectile.get());
    // An inactive part of the projectile still has to be covered, which is why a fully ignored
    // collider counts 2 below.
    fin->SetActive(false);
    auto finCollider = fin->AddComponent<BoxCollider2DComponent>();
    const std::vector<const Collider2DComponent*> projectileColliders{projectileBody.get(), finCollider.get()};

    // An animal whose "Body" and "Head" are children, with a tail that should keep colliding.
    struct Fighter {
        vx::ObjectRef<Collider2DComponent> body, head, tail;
    };
    // Builds the animal and enters it in side.Animals under its type, so a second fighter of that
    // type on the same side would replace the first. The head is inactive to prove that inactive
    // children are found.
    auto makeFighter = [&](Opponent& side, AnimalType type, const char* name) {
        auto root = Object(name);
        auto animal = root->AddComponent<Animal>();
        animal->Type = type;
        side.Animals[type] = animal;
        Fighter fighter;
        fighter.body = Object("Body", {}, root.get())->AddComponent<BoxCollider2DComponent>();
        auto head = Object("Head", {}, root.get());
        head->SetActive(false);
        fighter.head = head->AddComponent<CircleCollider2DComponent>();
        fighter.tail = Object("Tail", {}, root.get())->AddComponent<BoxCollider2DComponent>();
        return fighter;
    };
    auto ignoredBy = [&](const vx::ObjectRef<Collider2DComponent>& collider) {
        int count = 0;
        // Ignoring is stored per pair of colliders, so the result runs from 0 for none to 2 for
        // both projectile colliders.
        for (const auto* p : projectileColliders) count += Engine::Physics2D::GetIgnoreCollision(*collider, *p) ? 1 : 0;
        return count;
    };

    // Without a battle controller nothing happens.
    auto left = Object("Left")->AddComponent<Opponent>();
    const Fighter leftSmall = makeFighter(*left, AnimalType::Small, "Left small");
    Geo::IgnoreCollisionWithAnimals(projectile.get(), ScreenSide::LeftSide, true);
    EXPECT_EQ(ignoredBy(leftSmall.body), 0);

    Match* match = Match::Singleton();
    match->RegisterOpponent(ScreenSide::LeftSide, left);
    match->RegisterOpponent(ScreenSide::RightSide, Object("Right")->AddComponent<Opponent>());
    // Added after its side was registered, so the helper must read the side's animals at the time
    // of the call.
    const Fighter leftTall = makeFighter(*left, AnimalType::Tall, "Left tall");
    const Fighter rightSmall = makeFighter(*match->RightOpponent(), AnimalType::Small, "Right small");
    // A null entry has to be skipped when the right side is processed below.
    match->RightOpponent()->Animals[AnimalType::Fat] = nullptr;

    Geo::IgnoreCollisionWithAnimals(nullptr, ScreenSide::LeftSide, true);
    EXPECT_EQ(ignoredBy(leftSmall.body), 0);

    Geo::IgnoreCollisionWithAnimals(projectile.get(), ScreenSide::LeftSide, true);
    for (const Fighter* fighter : {&leftSmall, &leftTall}) {
        EXPECT_EQ(ignoredBy(fighter->body), 2);
        EXPECT_EQ(ignoredBy(fighter->head), 2);
        EXPECT_EQ(ignoredBy(fighter->tail), 0);
    }
    EXPECT_EQ(ignoredBy(rightSmall.body), 0);
    EXPECT_EQ(ignoredBy(rightSmall.head), 0);

    Geo::IgnoreCollisionWithAnimals(projectile.get(), ScreenSide::RightSide, true);
    EXPECT_EQ(ignoredBy(rightSmall.body), 2);
    EXPECT_EQ(ignoredBy(rightSmall.tail), 0);

    Geo::IgnoreCollisionWithAnimals(projectile.get(), ScreenSide::LeftSide, false);
    for (const Fighter* fighter : {&leftSmall, &leftTall}) {
        EXPECT_EQ(ignoredBy(fighter->body), 0);
        EXPECT_EQ(ignoredBy(fighter->head), 0);
    }
    EXPECT_EQ(ignoredBy(rightSmall.head), 2) << "the other side is left as it was";
}

TEST_F(ColliderOutlineExtensionsTest, HingeLimitsAreTruncatedAndMirrored) {
    auto hinge = Object("Hinge")->AddComponent<Engine::HingeJoint2DComponent>();
    // The cut goes toward zero, so -12.345 becomes -12.34 where rounding down would give -12.35.
    // Setting one limit keeps the other.
    Geo::SetUpperLimit(*hinge, 45.678f);
    Geo::SetLowerLimit(*hinge, -12.345f);
    EXPECT_FLOAT_EQ(hinge->limits().max, 45.67f);
    EXPECT_FLOAT_EQ(hinge->limits().min, -12.34f);

    // Mirroring keeps the width of the range: [a, b] becomes [-b, -a], never [-b, a].
    struct Case {
        float min, max;
        bool useLimits;
        float motorSpeed;
        float expectedMin, expectedMax, expectedSpeed;
    };
    // In the last case 10.259 is cut to 10.25 and becomes the upper limit -10.25. The second case
    // shows that limits are mirrored even while they are switched off, and that the switch stays
    // as it is.
    const Case cases[] = {
        {0, 90, true, 50, -90, 0, -50},
        {-30, 60, false, 0, -60, 30, 0},
        {10.259f, 20.5f, true, -7, -20.5f, -10.25f, 7},
    };
    for (const Case& c : cases) {
        hinge->SetLimits({c.min, c.max});
        hinge->SetUseLimits(c.useLimits);
        hinge->SetMotor({c.motorSpeed, 300.0f});
        // Y here and X below mirror the range in the same way, so the result does not depend on
        // which of the two is passed.
        Geo::FlipJointLimits(*hinge, Axis::Y);
        EXPECT_FLOAT_EQ(hinge->limits().min, c.expectedMin) << c.min << ", " << c.max;
        EXPECT_FLOAT_EQ(hinge->limits().max, c.expectedMax) << c.min << ", " << c.max;
        EXPECT_EQ(hinge->useLimits(), c.useLimits);
        EXPECT_FLOAT_EQ(hinge->motor().motorSpeed, c.expectedSpeed);
        EXPECT_FLOAT_EQ(hinge->motor().maxMotorTorque, 300.0f);
        Geo::FlipJointLimits(*hinge, Axis::X);
        // The range given back is the truncated one, [10.25, 20.5] in the last case, as the lost
        // 0.009 cannot return.
        EXPECT_FLOAT_EQ(hinge->limits().min, -c.expectedMax) << "mirroring twice gives the range back";
        EXPECT_FLOAT_EQ(hinge->limits().max, -c.expectedMin);
    }
}

} // namespace
