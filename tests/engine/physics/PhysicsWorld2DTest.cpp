/*
 * Steps small scenes with a fixed time step and checks both the motion and the reports that reach
 * a listener. Most tests follow one path: build a world, set a recorder on it, add bodies, step,
 * then read and clear what was recorded. Some compare two runs or two worlds, which works because
 * ids follow creation order and equal scenes move alike. Simulate and DeliverReports are called
 * apart where the moment of delivery matters, and Step is used where it does not. The remaining
 * tests cover solver presets, sleeping, ignored pairs, materials and effectors.
 */
#include "engine/physics/PhysicsWorld2D.h"

#include "tests/engine/physics/PhysicsTestScene.h"
#include "tests/engine/physics/PhysicsTower.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <utility>

using namespace Engine;
using namespace PhysicsTest;

namespace {

// Many limits below depend on this step: 40 steps make one second, and a speed of 4 moves a body
// 0.1 units a step.
constexpr float kDt = 0.025f;

// Holds plain values only, so a result outlives the world it was read from.
struct RunResult {
    std::vector<std::uint32_t> bits;
    std::vector<Recorder::Entry> reports;
};

// 50 bodies of three shapes falling into a box, some hung on joints; `junk` scatters allocations
// between the creations so the objects land at other addresses.
RunResult RunScene(bool junk) {
    std::vector<std::unique_ptr<char[]>> scatter;
    auto spill = [&](int i) {
        // Block sizes run from 16 bytes (i = 0) to 1180 (i = 12) and then repeat. The vector keeps
        // the blocks alive for the whole run, so the allocator cannot hand the same space out
        // again.
        if (junk) scatter.emplace_back(new char[static_cast<size_t>(16 + 97 * (i % 13))]);
    };
    PhysicsWorld2D world;
    Recorder recorder;
    world.SetListener(&recorder);
    StaticBox(world, {0, -1}, {30, 2});
    StaticBox(world, {-10, 5}, {1, 12});
    StaticBox(world, {10, 5}, {1, 12});
    std::vector<Body2D*> bodies;
    for (int i = 0; i < 50; ++i) {
        spill(i);
        // Ten bodies to a row, 1.7 apart: x runs from -8 to 7.3, between wall faces at -9.5 and
        // 9.5, and the five rows start at y = 2 to 8.4.
        Vector2 p(-8.0f + static_cast<float>(i % 10) * 1.7f, 2.0f + static_cast<float>(i / 10) * 1.6f);
        Body2D* b = nullptr;
        if (i % 3 == 0) {
            b = Ball(world, p, 0.4f, 0.3f);
        } else if (i % 3 == 1) {
            b = DynamicBox(world, p, {0.9f, 0.7f});
            b->SetRotation(static_cast<float>(i) * 7.0f);
        } else {
            BodyDef2D bd;
            bd.position = p;
            b = world.CreateBody(bd);
            PolygonColliderDef2D pd;
            // An L shape with an inward corner at (0.2, -0.2), so the scene also covers an outline
            // that is not convex.
            pd.paths = {{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {0.2f, 0.5f}, {0.2f, -0.2f}, {-0.5f, -0.2f}}};
            world.CreateCollider(b, pd);
        }
        spill(i + 3);
        bodies.push_back(b);
    }
    // Takes i = 0, 7, ... 42. None of these ends a row, so bodies i and i + 1 are side by side and
    // the two 0.85 anchors add up to their 1.7 spacing.
    for (int i = 0; i + 1 < 50; i += 7) {
        spill(i);
        HingeJointDef2D hj;
        hj.bodyA = bodies[i];
        hj.bodyB = bodies[i + 1];
        hj.localAnchorA = {0.85f, 0};
        hj.localAnchorB = {-0.85f, 0};
        world.CreateJoint(hj);
        DistanceJointDef2D dj;
        dj.bodyA = bodies[i];
        // The modulo wraps the partner index: i = 42 gives 62 % 50 = 12, and i = 35 gives body 5,
        // the one kicked later.
        dj.bodyB = bodies[(i + 20) % 50];
        // Odd i (7, 21, 35) gets frequency 2 and even i gets 0, so one scene runs both settings.
        dj.frequency = (i % 2) ? 2.0f : 0.0f;
        dj.dampingRatio = 0.3f;
        world.CreateJoint(dj);
    }
    for (int step = 0; step < 2000; ++step) {
        // An upward impulse after 7.5 simulated seconds stirs the pile again, so the rest of the
        // run has new motion to reproduce.
        if (step == 300) bodies[5]->AddForce({0, 400}, ForceMode2D::Impulse);
        world.Step(kDt);
    }
    RunResult result;
    for (Body2D* b : bodies) {
        // Raw bits are stricter than ==: they tell 0 from -0, and one differing last digit after
        // 2000 steps fails the test.
        result.bits.push_back(std::bit_cast<std::uint32_t>(b->Position().x));
        result.bits.push_back(std::bit_cast<std::uint32_t>(b->Position().y));
        result.bits.push_back(std::bit_cast<std::uint32_t>(b->Rotation()));
    }
    result.reports = recorder.entries;
    return result;
}

} // namespace

// The second plain run checks that a scene repeats at all; the scattered run checks that nothing,
// such as the order of pairs, depends on object addresses.
TEST(PhysicsWorld2DTest, SameSceneGivesBitIdenticalResultsWhateverTheMemoryLayout) {
    RunResult first = RunScene(false);
    RunResult second = RunScene(false);
    RunResult scattered = RunScene(true);
    // Guards against an empty comparison: two runs without reports would agree trivially.
    ASSERT_GT(first.reports.size(), 100u);
    for (const RunResult* other : {&second, &scattered}) {
        EXPECT_EQ(first.bits, other->bits);
        ASSERT_EQ(first.reports.size(), other->reports.size());
        for (size_t i = 0; i < first.reports.size(); ++i) {
            const auto& x = first.reports[i];
            const auto& y = other->reports[i];
            ASSERT_TRUE(x.what == y.what && x.kind == y.kind && x.a == y.a && x.b == y.b &&
                        std::bit_cast<std::uint32_t>(x.impulse) == std::bit_cast<std::uint32_t>(y.impulse))
                << "report " << i;
        }
    }
}

// Calls the two halves of a step separately to show that Simulate only collects reports and
// DeliverReports hands them out, both to the listener and to the callback set on a body.
TEST(PhysicsWorld2DTest, ContactsArriveAfterTheStepWithImpulsesInPairOrder) {
    PhysicsWorld2D world;
    Recorder recorder;
    world.SetListener(&recorder);
    Body2D* ground = StaticBox(world, {0, -0.5f}, {20, 1});
    Body2D* ball = Ball(world, {0, 1.0f});
    Body2D* box = DynamicBox(world, {3, 1.0f});
    int bodyCalls = 0;
    ball->SetCollisionCallback([&](const ContactReport2D& r) {
        ++bodyCalls;
        // The ball is side B here although the callback is its own, so a callback must not assume
        // that its body is A.
        EXPECT_EQ(r.bodyB, ball);
    });
    bool entered = false;
    for (int step = 0; step < 60; ++step) {
        world.Simulate(kDt);
        // Holds on each round only because the recorder is cleared at the end of the loop.
        EXPECT_TRUE(recorder.entries.empty()) << "reported during the step";
        world.DeliverReports();
        for (const auto& r : recorder.contacts) {
            if (r.kind != ContactKind2D::Enter || r.bodyB != ball) continue;
            entered = true;
            EXPECT_EQ(r.bodyA, ground);
            EXPECT_GT(r.TotalNormalImpulse(), 0.0f);
            EXPECT_GT(r.pointCount, 0);
            EXPECT_NEAR(r.normal.y, 1.0f, 1e-3f); // from A (ground) to B
            EXPECT_LT(r.relativeVelocity.y, -1.0f); // B was falling onto A
        }
        // Pairs of one delivery must rise strictly by A and then by B, as in (1, 2), (1, 3), (2,
        // 3). Being strict, the check also rules out the same pair reported twice.
        for (size_t i = 1; i < recorder.contacts.size(); ++i) {
            const auto& p = recorder.contacts[i - 1];
            const auto& q = recorder.contacts[i];
            EXPECT_TRUE(p.colliderIdA < q.colliderIdA || (p.colliderIdA == q.colliderIdA && p.colliderIdB < q.colliderIdB));
        }
        recorder.Clear();
    }
    ASSERT_TRUE(entered);
    EXPECT_GT(bodyCalls, 0);
    // Sleeping pairs are quiet; awake resting ones report stays.
    ASSERT_TRUE(world.AreAllBodiesAsleep());
    // This step runs with all bodies asleep, so resting contacts give no report. After the wake-up
    // below the first report is a Stay, not a new Enter, because the contact itself never ended.
    world.Step(kDt);
    EXPECT_TRUE(recorder.contacts.empty());
    ball->WakeUp();
    world.Step(kDt);
    ASSERT_FALSE(recorder.contacts.empty());
    EXPECT_EQ(recorder.contacts.front().kind, ContactKind2D::Stay);
    (void)box;
}

// Boxes and balls dropped from several heights onto a ground, so that most steps report pairs that
// begin, go on and end, with points that move from one step to the next.
void DropScene(PhysicsWorld2D& world, std::vector<Body2D*>* movers = nullptr) {
    StaticBox(world, {0, -0.5f}, {30, 1});
    for (int i = 0; i < 12; ++i) {
        // Centres are 1.6 apart and shapes at most 0.8 wide, so nothing overlaps at the start.
        // Balls begin at heights 0.6 and 2.0, boxes at 1.3 and 2.7, which spreads the landings
        // over several steps.
        Vector2 p(-9.0f + static_cast<float>(i) * 1.6f, 0.6f + static_cast<float>(i % 4) * 0.7f);
        Body2D* b = i % 2 == 0 ? Ball(world, p, 0.4f, 0.4f) : DynamicBox(world, p, {0.8f, 0.8f});
        if (movers) movers->push_back(b);
    }
}

void ExpectSameReports(const std::vector<ContactReport2D>& got, const std::vector<ContactReport2D>& want) {
    // Sizes must match before want is indexed. A failed ASSERT leaves only this helper, and the
    // calling test goes on.
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(got[i].kind, want[i].kind);
        EXPECT_EQ(got[i].colliderIdA, want[i].colliderIdA);
        EXPECT_EQ(got[i].colliderIdB, want[i].colliderIdB);
        // Other worlds: their objects are compared by id.
        ASSERT_EQ(got[i].colliderA != nullptr, want[i].colliderA != nullptr);
        if (got[i].colliderA) {
            EXPECT_EQ(got[i].colliderA->Id(), got[i].colliderIdA);
        }
        ASSERT_EQ(got[i].bodyB != nullptr, want[i].bodyB != nullptr);
        if (got[i].bodyB) {
            EXPECT_EQ(got[i].bodyB->Id(), got[i].bodyIdB);
        }
        ASSERT_EQ(got[i].pointCount, want[i].pointCount);
        // Floats are compared exactly, without a tolerance, since both worlds are expected to do
        // the same arithmetic in the same order.
        EXPECT_EQ(got[i].normal.x, want[i].normal.x);
        EXPECT_EQ(got[i].relativeVelocity.y, want[i].relativeVelocity.y);
        for (int k = 0; k < got[i].pointCount; ++k) {
            EXPECT_EQ(got[i].points[k].point.x, want[i].points[k].point.x);
            EXPECT_EQ(got[i].points[k].normalImpulse, want[i].points[k].normalImpulse);
            EXPECT_EQ(got[i].points[k].separation, want[i].points[k].separation);
        }
    }
}

// A fast ball's continuous sub-steps meet contacts again with fewer points than they had at the
// start of the step; every reported point stays one of its own contact's points.
// A listener that hears only some pairs is handed exactly those reports, as they would have come,
// and the world moves the same.
TEST(PhysicsWorld2DTest, AListenerThatHearsSomePairsGetsTheirReportsAsTheyWouldHaveCome) {
    struct Choosy final : IPhysicsListener2D {
        Recorder all;
        PhysicsId heard = 0;
        // Enter and Exit pass for every pair; only a Stay is filtered by collider id. The test
        // repeats this rule when it builds its expected list, so the two conditions must change
        // together.
        bool HearsCollision(const Collider2D* a, const Collider2D* b, ContactKind2D kind) override {
            return kind != ContactKind2D::Stay || a->Id() == heard || b->Id() == heard;
        }
        void OnCollision(const ContactReport2D& r) override { all.OnCollision(r); }
    };
    // Plays one fixed scene for 120 steps and returns the ball's x and y after each. The id is
    // written only if a place for it is given, so the second run can pass null.
    auto run = [](IPhysicsListener2D& listener, PhysicsId* ballCollider) {
        PhysicsWorld2D world;
        world.SetListener(&listener);
        StaticBox(world, {0, -0.5f}, {20, 1});
        // Boxes stand one unit apart, and odd ones start a unit higher: i = 3 is at (0, 1.5) and i
        // = 4 at (1, 0.5). The ball at x = 0.5 comes down between those two.
        for (int i = 0; i < 6; ++i) DynamicBox(world, {-3.0f + static_cast<float>(i), 0.5f + static_cast<float>(i % 2)});
        Body2D* ball = Ball(world, {0.5f, 4.0f});
        if (ballCollider) *ballCollider = ball->Colliders().front()->Id();
        std::vector<float> poses;
        for (int step = 0; step < 120; ++step) {
            world.Step(kDt);
            poses.push_back(ball->Position().x);
            poses.push_back(ball->Position().y);
        }
        return poses;
    };
    Recorder everything;
    Choosy choosy;
    PhysicsId ballCollider = 0;
    // The ids come out the same in both worlds: they are given in creation order.
    const auto heardAll = run(everything, &ballCollider);
    // Must be set before the second run, because the filter is asked while that run steps.
    choosy.heard = ballCollider;
    const auto heardSome = run(choosy, nullptr);
    // Exact equality of all poses shows that declining reports has no effect on the simulation.
    EXPECT_EQ(heardAll, heardSome);
    std::vector<ContactReport2D> expected;
    for (const auto& r : everything.contacts)
        if (r.kind != ContactKind2D::Stay || r.colliderIdA == ballCollider || r.colliderIdB == ballCollider) expected.push_back(r);
    ASSERT_EQ(choosy.all.contacts.size(), expected.size());
    // Without this the test would also pass if the filter had dropped nothing.
    ASSERT_LT(expected.size(), everything.contacts.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        const auto& a = expected[i];
        const auto& b = choosy.all.contacts[i];
        EXPECT_EQ(a.kind, b.kind);
        EXPECT_EQ(a.colliderIdA, b.colliderIdA);
        EXPECT_EQ(a.colliderIdB, b.colliderIdB);
        ASSERT_EQ(a.pointCount, b.pointCount);
        EXPECT_EQ(std::memcmp(&a.normal, &b.normal, sizeof a.normal), 0);
        // Compares the bytes of the first pointCount points only; entries beyond that count are
        // not part of the report.
        EXPECT_EQ(std::memcmp(a.points.data(), b.points.data(), sizeof(ContactPoint2D) * static_cast<std::size_t>(a.pointCount)), 0);
    }
}

// Runs the jointed tower with its continuous ball and checks that the points of each report lie
// near body B and have a plausible separation. A point taken from another contact would usually be
// far off.
TEST(PhysicsWorld2DTest, ContactPointsStayTheirContactsOwnThroughContinuousSubSteps) {
    WorldDef2D def;
    def.preset.velocityIterations = 8;
    def.preset.positionIterations = 3;
    PhysicsWorld2D world(def);
    Recorder recorder;
    world.SetListener(&recorder);
    PhysicsTower::Build(world, true);
    std::size_t points = 0;
    for (int step = 0; step < 40; ++step) {
        recorder.Clear();
        world.Step(kDt);
        for (const ContactReport2D& r : recorder.contacts) {
            ASSERT_NE(r.bodyB, nullptr);
            // B is never the ground; its points were taken before it moved in the step.
            const Vector2 at = r.bodyB->Position();
            for (int i = 0; i < r.pointCount; ++i) {
                const ContactPoint2D& p = r.points[static_cast<std::size_t>(i)];
                ++points;
                ASSERT_LT(std::fabs(p.separation), 1.0f) << "step " << step << " pair " << r.colliderIdA << "-" << r.colliderIdB;
                // The bound leaves room for one step of motion: the ball has radius 0.6 and flies
                // 25 * 0.025 = 0.625 a step, 1.225 together. A block's corner is only about 0.56
                // from its centre.
                ASSERT_LT((p.point - at).magnitude(), 1.5f) << "step " << step << " pair " << r.colliderIdA << "-" << r.colliderIdB;
            }
        }
    }
    // The checks above sit inside loops, so this count proves that they really ran on many points.
    EXPECT_GT(points, 1000u);
}

// One delivery after two Simulate calls must equal two separate deliveries, in the same order. It
// would fail if a waiting report took its values from the contact's state at delivery time instead
// of its own step.
TEST(PhysicsWorld2DTest, ReportsWaitingForDeliveryAreThoseOfTheirOwnStep) {
    // The same scene, delivered after every step and after every second step.
    PhysicsWorld2D each, paired;
    Recorder eachRecorder, pairedRecorder;
    each.SetListener(&eachRecorder);
    paired.SetListener(&pairedRecorder);
    DropScene(each);
    DropScene(paired);
    // Each round advances both worlds by two steps, so after 40 rounds both have taken 80.
    for (int step = 0; step < 80; step += 2) {
        each.Step(kDt);
        each.Step(kDt);
        paired.Simulate(kDt);
        paired.Simulate(kDt);
        paired.DeliverReports();
    }
    EXPECT_GT(eachRecorder.contacts.size(), 100u);
    ExpectSameReports(pairedRecorder.contacts, eachRecorder.contacts);
}

// First records a reference run step by step, then splices from it the order expected when a
// receiver steps the world during a delivery, and finally runs that nested case on an equal scene.
TEST(PhysicsWorld2DTest, AStepTakenByAReceiverLeavesTheRestOfTheDeliveryAsItWas) {
    constexpr int kSteps = 40;
    // The reports of each step, delivered after it.
    PhysicsWorld2D reference, nested;
    Recorder referenceRecorder;
    DropScene(reference);
    reference.SetListener(&referenceRecorder);
    std::vector<std::vector<ContactReport2D>> perStep;
    for (int step = 0; step < kSteps; ++step) {
        reference.Step(kDt);
        perStep.push_back(referenceRecorder.contacts);
        referenceRecorder.Clear();
    }
    // A step with a few reports: its first receiver takes the next step in the middle of it.
    int nestedAt = 10;
    while (nestedAt + 1 < kSteps && perStep[static_cast<size_t>(nestedAt)].size() < 3) ++nestedAt;
    // The search stops at step 39 if no step from 10 on has three reports, and 39 + 1 < 40 then
    // fails here. It also ensures that a following step was recorded.
    ASSERT_LT(nestedAt + 1, kSteps);
    std::vector<ContactReport2D> want;
    for (int step = 0; step < kSteps; ++step) {
        const auto& reports = perStep[static_cast<size_t>(step)];
        // The receiver steps after the first report, so the next step's reports come in between.
        // Reports r0, r1, r2 followed by a step with n0, n1 are expected as r0, n0, n1, r1, r2.
        if (step == nestedAt) {
            const auto& next = perStep[static_cast<size_t>(step + 1)];
            want.push_back(reports[0]);
            want.insert(want.end(), next.begin(), next.end());
            want.insert(want.end(), reports.begin() + 1, reports.end());
            // The next step's reports are already in the list, so the loop must pass over that
            // step.
            ++step;
        } else {
            want.insert(want.end(), reports.begin(), reports.end());
        }
    }
    struct SteppingRecorder final : IPhysicsListener2D {
        PhysicsWorld2D* world = nullptr;
        std::vector<ContactReport2D> contacts;
        bool stepNow = false;
        void OnCollision(const ContactReport2D& r) override {
            contacts.push_back(r);
            if (!stepNow) return;
            // Cleared before stepping, because that Step delivers its own reports through this
            // same method; with the flag still set the first of them would step the world again.
            stepNow = false;
            world->Step(kDt);
        }
    } recorder;
    recorder.world = &nested;
    DropScene(nested);
    nested.SetListener(&recorder);
    for (int step = 0; step < kSteps; ++step) {
        nested.Simulate(kDt);
        // Set between Simulate and DeliverReports, so the flag acts on the first report of exactly
        // this step.
        recorder.stepNow = step == nestedAt;
        nested.DeliverReports();
        // The receiver has already taken the following step, so it is skipped here and the total
        // stays at kSteps.
        if (step == nestedAt) ++step;
    }
    ExpectSameReports(recorder.contacts, want);
}

// The listener destroys body B of the first report it gets and then checks the later reports: a
// body pointer must be either null or the body that the world still finds under that id.
TEST(PhysicsWorld2DTest, ABodyDestroyedByAReceiverIsNamedByIdInTheReportsStillToCome) {
    PhysicsWorld2D world;
    std::vector<Body2D*> movers;
    DropScene(world, &movers);
    struct Destroyer final : IPhysicsListener2D {
        PhysicsWorld2D* world = nullptr;
        Body2D* victim = nullptr;
        PhysicsId victimId = 0;
        int afterDestruction = 0;
        void OnCollision(const ContactReport2D& r) override {
            if (!victim) {
                if (r.bodyB == nullptr || r.bodyIdB == victimId) return;
                // From here on the pointer only marks that the destruction has happened; it is
                // compared with null but not followed, since its body is gone. The id is what
                // later reports are matched against.
                victim = r.bodyB;
                victimId = r.bodyIdB;
                world->DestroyBody(victim);
                return;
            }
            ++afterDestruction;
            EXPECT_TRUE(r.bodyA == nullptr || r.bodyA == world->FindBody(r.bodyIdA));
            EXPECT_TRUE(r.bodyB == nullptr || r.bodyB == world->FindBody(r.bodyIdB));
            if (r.bodyIdB == victimId) {
                EXPECT_EQ(r.bodyB, nullptr);
            }
        }
    } destroyer;
    destroyer.world = &world;
    world.SetListener(&destroyer);
    // Stops at the first step that brings a report after the destruction; the 40 steps are only an
    // upper limit.
    for (int step = 0; step < 40 && destroyer.afterDestruction == 0; ++step) world.Step(kDt);
    EXPECT_NE(destroyer.victimId, 0u);
    EXPECT_GT(destroyer.afterDestruction, 0);
}

TEST(PhysicsWorld2DTest, ABodyTouchingManyReportsEachOfThemUntilTheyGo) {
    PhysicsWorld2D world;
    Recorder recorder;
    world.SetListener(&recorder);
    StaticBox(world, {0, -0.5f}, {30, 1});
    // The plank's top is at y = 1, and balls of radius 0.4 start at 1.4, so all seven rest on it
    // from the beginning.
    Body2D* plank = DynamicBox(world, {0, 0.5f}, {14, 1});
    std::vector<Body2D*> balls;
    for (int i = 0; i < 7; ++i) balls.push_back(Ball(world, {-6.0f + static_cast<float>(i) * 2.0f, 1.4f}, 0.4f));
    // A few steps only, before anything could fall asleep; taking a ball away wakes the plank.
    for (int step = 0; step < 5; ++step) world.Step(kDt);
    // Balls go one by one, from the middle out: the others and the ground keep reporting.
    const int order[] = {3, 0, 6, 1, 5};
    // Seven balls and the ground touch the plank, so 8 pairs are expected. Five balls are removed,
    // which leaves 3.
    size_t touching = balls.size() + 1;
    for (int index : order) {
        recorder.Clear();
        world.Step(kDt);
        ASSERT_EQ(recorder.contacts.size(), touching);
        for (const auto& r : recorder.contacts) {
            EXPECT_EQ(r.kind, ContactKind2D::Stay);
            EXPECT_TRUE(r.bodyA == plank || r.bodyB == plank);
            EXPECT_GT(r.TotalNormalImpulse(), 0.0f);
        }
        // The id has to be read before DestroyBody, as the ball's pointer cannot be used
        // afterwards.
        const PhysicsId goneId = balls[static_cast<size_t>(index)]->Id();
        world.DestroyBody(balls[static_cast<size_t>(index)]);
        --touching;
        recorder.Clear();
        world.Step(kDt);
        size_t exits = 0;
        for (const auto& r : recorder.contacts) {
            if (r.kind == ContactKind2D::Exit) {
                ++exits;
                EXPECT_TRUE(r.bodyIdA == goneId || r.bodyIdB == goneId);
                EXPECT_TRUE(r.bodyA == nullptr || r.bodyB == nullptr);
            } else {
                EXPECT_EQ(r.kind, ContactKind2D::Stay);
            }
        }
        EXPECT_EQ(exits, 1u);
        // The surviving pairs plus the one exit. In the first round 8 stays are seen, then one
        // ball goes, and the next step brings 7 stays and 1 exit.
        EXPECT_EQ(recorder.contacts.size(), touching + 1);
    }
}

TEST(PhysicsWorld2DTest, TriggerEnterStayExitArriveInOrder) {
    WorldDef2D def;
    def.gravity = {0, 0};
    PhysicsWorld2D world(def);
    Recorder recorder;
    world.SetListener(&recorder);
    BodyDef2D zone;
    zone.type = BodyType2D::Static;
    Body2D* zoneBody = world.CreateBody(zone);
    BoxColliderDef2D trig;
    trig.size = {2, 2};
    trig.isTrigger = true;
    world.CreateCollider(zoneBody, trig);
    Body2D* ball = Ball(world, {-3, 0});
    // At 0.1 units a step the ball goes from x = -3 to 5 in 80 steps. With radius 0.25 it overlaps
    // the zone between -1.25 and 1.25, so it passes right through.
    ball->SetVelocity({4, 0});
    std::string sequence;
    for (int step = 0; step < 80; ++step) {
        world.Step(kDt);
        for (const auto& r : recorder.contacts) {
            ASSERT_TRUE(r.isTrigger);
            char c = r.kind == ContactKind2D::Enter ? 'E' : r.kind == ContactKind2D::Stay ? 's' : 'X';
            // Repeats are folded into one letter, so the result shows the order of the phases and
            // not their length. A second entry would still show, as EsXEsX.
            if (sequence.empty() || sequence.back() != c) sequence += c;
        }
        recorder.Clear();
    }
    EXPECT_EQ(sequence, "EsX");
    // Ball never touched anything solid.
    EXPECT_NEAR(ball->Velocity().x, 4.0f, 1e-4f);
}

TEST(PhysicsWorld2DTest, DisablingOrDestroyingInsideATriggerReportsExitsAndEnablingReportsEnter) {
    WorldDef2D def;
    def.gravity = {0, 0};
    PhysicsWorld2D world(def);
    Recorder recorder;
    world.SetListener(&recorder);
    BodyDef2D zone;
    zone.type = BodyType2D::Static;
    BoxColliderDef2D trig;
    trig.size = {4, 4};
    trig.isTrigger = true;
    Collider2D* trigger = world.CreateCollider(world.CreateBody(zone), trig);
    Body2D* ball = Ball(world, {0, 0});
    Collider2D* ballCollider = ball->Colliders().front();
    // Returns one letter per report since the last call and clears the recorder, so each call
    // covers only what happened in between.
    auto kinds = [&] {
        std::string s;
        for (const auto& r : recorder.contacts) s += r.kind == ContactKind2D::Enter ? 'E' : r.kind == ContactKind2D::Stay ? 's' : 'X';
        recorder.Clear();
        return s;
    };
    world.Step(kDt);
    EXPECT_EQ(kinds(), "E");
    world.Step(kDt);
    EXPECT_EQ(kinds(), "s");
    const std::pair<const char*, std::function<void(bool)>> switches[] = {
        {"ball collider", [&](bool on) { ballCollider->SetEnabled(on); }},
        {"trigger collider", [&](bool on) { trigger->SetEnabled(on); }},
        {"ball body", [&](bool on) { ball->SetSimulated(on); }},
    };
    // Each switch starts from a touching pair and leaves it touching again, which lets the three
    // run one after another in the same world. Turning one off gives a single exit at the next
    // step and then silence; turning it on gives a new enter.
    for (const auto& [what, turn] : switches) {
        turn(false);
        EXPECT_EQ(kinds(), "") << what << ": nothing before the next delivery";
        world.Step(kDt);
        EXPECT_EQ(kinds(), "X") << what;
        world.Step(kDt);
        EXPECT_EQ(kinds(), "") << what;
        turn(true);
        world.Step(kDt);
        EXPECT_EQ(kinds(), "E") << what;
        world.Step(kDt);
        EXPECT_EQ(kinds(), "s") << what;
    }
    // Saved first, because the collider is destroyed together with its body.
    PhysicsId ballId = ballCollider->Id();
    world.DestroyBody(ball);
    world.Step(kDt);
    ASSERT_EQ(recorder.contacts.size(), 1u);
    const auto& exit = recorder.contacts.front();
    EXPECT_EQ(exit.kind, ContactKind2D::Exit);
    EXPECT_EQ(exit.colliderIdB, ballId);
    // The destroyed side is null and known only by its id, while the trigger, which still exists,
    // keeps its pointer.
    EXPECT_EQ(exit.colliderB, nullptr);
    EXPECT_EQ(exit.colliderA, trigger);
}

namespace {

// Highest upward speed of a bouncy ball after it first touches the ground.
float Rebound(float dropHeight, float threshold) {
    WorldDef2D def;
    def.preset.restitutionThreshold = threshold;
    PhysicsWorld2D world(def);
    StaticBox(world, {0, -0.5f}, {10, 1});
    // The radius is added to the height, so dropHeight is the gap under the ball. Bounciness 1
    // leaves the threshold to decide whether it bounces.
    Body2D* ball = Ball(world, {0, 0.25f + dropHeight}, 0.25f, 1.0f);
    // Falling speeds are negative, so starting from zero only upward motion counts, and a ball
    // that does not bounce gives about 0.
    float best = 0.0f;
    for (int step = 0; step < 200; ++step) {
        world.Step(0.01f);
        best = std::max(best, ball->Velocity().y);
    }
    return best;
}

} // namespace

TEST(PhysicsWorld2DTest, PresetRestitutionThresholdDecidesWhoBounces) {
    // Impact speeds: about 2 units/s from 0.2, about 6.3 from 2.
    EXPECT_LT(Rebound(0.2f, 3.0f), 0.1f);
    // The same threshold of 3 stops the slow impact above (about 2) and lets this one (about 6.3)
    // bounce.
    EXPECT_GT(Rebound(2.0f, 3.0f), 3.0f);
    // Below Box2D's usual 1 unit/s too.
    EXPECT_GT(Rebound(0.02f, 0.2f), 0.2f);
    // Impact speed grows with the square root of the height, so a drop of 0.02 hits at about 0.63:
    // above the threshold of 0.2, below 1.0.
    EXPECT_LT(Rebound(0.02f, 1.0f), 0.05f);
}

TEST(PhysicsWorld2DTest, PresetIterationsReachTheSolver) {
    auto run = [](int velocityIterations) {
        WorldDef2D def;
        def.preset.velocityIterations = velocityIterations;
        def.preset.positionIterations = 1;
        PhysicsWorld2D world(def);
        StaticBox(world, {0, -0.5f}, {10, 1});
        std::vector<Body2D*> stack;
        // Each box is shifted 0.05 sideways from the one below, so the stack is uneven and the
        // number of iterations affects how it settles.
        for (int i = 0; i < 6; ++i) stack.push_back(DynamicBox(world, {0.05f * static_cast<float>(i), 0.5f + static_cast<float>(i)}));
        for (int step = 0; step < 30; ++step) world.Step(kDt);
        return stack.back()->Position();
    };
    Vector2 coarse = run(1), fine = run(10);
    // Only a difference is required, not a better result: identical bits would mean that the
    // iteration count had no effect.
    EXPECT_NE(std::bit_cast<std::uint32_t>(coarse.y), std::bit_cast<std::uint32_t>(fine.y));
    EXPECT_THROW(PhysicsWorld2D().SetPreset(SolverPreset2D{0, 3}), vx::ArgumentOutOfRangeException);
}

// A body thrown and spun fast in empty space keeps what the preset's caps allow of its motion each
// step: with the usual caps a full turn and a hundred units a step, far beyond Box2D's defaults of a
// quarter turn and 2 units; a preset with lower caps holds it to those.
TEST(PhysicsWorld2DTest, PresetCapsBoundTheMotionOfAStep) {
    struct Case {
        float maxTranslation, maxRotation;
        Vector2 velocity;
        float spin;
        Vector2 expectedVelocity;
        float expectedSpin;
    };
    // Caps are per step and velocities per second, so at 40 steps a second a cap of 100 allows
    // 4000. Speed (3000, 4000) is 5000 long and is scaled by 0.8 to (2400, 3200), keeping its
    // direction. A spin of -20000 is 500 degrees a step and is held to 360 * 40 = 14400 with its
    // sign kept. With a cap of 2 the limit is 80, which turns (1200, -1600) into (48, -64).
    const Case cases[] = {
        {100.0f, 360.0f, {1200.0f, -1600.0f}, 12000.0f, {1200.0f, -1600.0f}, 12000.0f},
        {100.0f, 360.0f, {3000.0f, 4000.0f}, -20000.0f, {2400.0f, 3200.0f}, -14400.0f},
        {2.0f, 90.0f, {1200.0f, -1600.0f}, 12000.0f, {48.0f, -64.0f}, 3600.0f},
        {std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity(), {0.0f, 500.0f}, 6000.0f, {0.0f, 500.0f}, 6000.0f},
    };
    for (const Case& c : cases) {
        WorldDef2D def;
        def.gravity = {0.0f, 0.0f};
        def.preset.maxTranslationPerStep = c.maxTranslation;
        def.preset.maxRotationPerStep = c.maxRotation;
        PhysicsWorld2D world(def);
        Body2D* box = DynamicBox(world, {0, 0});
        box->SetVelocity(c.velocity);
        box->SetAngularVelocity(c.spin);
        // Several steps show that a capped velocity stays at the limit and does not shrink further
        // with each step.
        for (int step = 0; step < 3; ++step) world.Step(kDt);
        EXPECT_NEAR(box->Velocity().x, c.expectedVelocity.x, 0.01f) << c.maxTranslation;
        EXPECT_NEAR(box->Velocity().y, c.expectedVelocity.y, 0.01f) << c.maxTranslation;
        EXPECT_NEAR(box->AngularVelocity(), c.expectedSpin, 0.5f) << c.maxRotation;
    }
    EXPECT_FLOAT_EQ(PhysicsWorld2D::BuiltMaxTranslationPerStep(), 100.0f);
    EXPECT_FLOAT_EQ(PhysicsWorld2D::BuiltMaxRotationPerStep(), 360.0f);
    SolverPreset2D still;
    still.maxRotationPerStep = 0.0f;
    // A cap of zero is rejected with an exception, while infinity is accepted in the cases above.
    EXPECT_THROW(PhysicsWorld2D().SetPreset(still), vx::ArgumentOutOfRangeException);
}

TEST(PhysicsWorld2DTest, RestingStackSleepsAsOneIslandAndWakesWhenHit) {
    PhysicsWorld2D world;
    StaticBox(world, {0, -0.5f}, {40, 1});
    std::vector<Body2D*> stack;
    for (int i = 0; i < 5; ++i) stack.push_back(DynamicBox(world, {0, 0.5f + static_cast<float>(i)}));
    // A separate box far away sleeps on its own.
    Body2D* loner = DynamicBox(world, {12, 0.5f});
    // -1 means not yet seen asleep; later each entry keeps the first step at which its box slept.
    std::vector<int> asleepAt(stack.size(), -1);
    int step = 0;
    for (; step < 600 && !world.AreAllBodiesAsleep(); ++step) {
        world.Step(kDt);
        for (size_t i = 0; i < stack.size(); ++i)
            if (asleepAt[i] < 0 && !stack[i]->IsAwake()) asleepAt[i] = step;
    }
    ASSERT_TRUE(world.AreAllBodiesAsleep());
    for (int s : asleepAt) EXPECT_EQ(s, asleepAt.front()) << "the island must fall asleep as a whole";
    // Hit the bottom box from the side: the whole stack wakes, the loner stays asleep.
    Body2D* ball = Ball(world, {-4, 0.5f});
    // The ball's edge starts 3.25 units from the stack and covers 0.375 a step, so it arrives
    // after about nine steps, well within the 40 allowed.
    ball->SetVelocity({15, 0});
    bool topWoke = false;
    for (int i = 0; i < 40 && !topWoke; ++i) {
        world.Step(kDt);
        topWoke = stack.back()->IsAwake();
    }
    EXPECT_TRUE(topWoke);
    // The loner shares only the static ground with the stack, and that does not carry the waking
    // over to it.
    EXPECT_FALSE(loner->IsAwake());
    EXPECT_FALSE(world.AreAllBodiesAsleep());
}

TEST(PhysicsWorld2DTest, PresetSleepTolerancesAreUsed) {
    WorldDef2D def;
    def.preset.timeToSleep = 1000.0f;
    PhysicsWorld2D world(def);
    StaticBox(world, {0, -0.5f}, {40, 1});
    Body2D* box = DynamicBox(world, {0, 0.5f});
    // 200 steps are 5 seconds, far below the 1000 needed to sleep, so a box at rest must still be
    // awake.
    for (int i = 0; i < 200; ++i) world.Step(kDt);
    EXPECT_TRUE(box->IsAwake());
    SolverPreset2D quick;
    quick.timeToSleep = 0.1f;
    world.SetPreset(quick);
    // The new preset reaches a world already in use: 0.1 seconds are 4 steps, so 10 are enough for
    // the box to sleep.
    for (int i = 0; i < 10; ++i) world.Step(kDt);
    EXPECT_FALSE(box->IsAwake());
    box->AddForce({0, 1}); // any force wakes it
    EXPECT_TRUE(box->IsAwake());
}

TEST(PhysicsWorld2DTest, LayerMatrixAndPairIgnorePreventContacts) {
    struct Case {
        const char* name;
        bool ignoreLayers;
        bool ignorePair;
        bool fallsThrough;
    };
    for (const Case& c : {Case{"collides", false, false, false}, Case{"layers", true, false, true},
                          Case{"pair", false, true, true}}) {
        // A fresh world for each case keeps one case's ignore setting from reaching the next.
        PhysicsWorld2D world;
        Recorder recorder;
        world.SetListener(&recorder);
        Body2D* ground = StaticBox(world, {0, -0.5f}, {10, 1}, 8);
        Body2D* box = DynamicBox(world, {0, 1.0f}, {1, 1}, 9);
        if (c.ignoreLayers) world.IgnoreLayerCollision(8, 9);
        if (c.ignorePair) world.IgnoreCollision(ground->Colliders()[0], box->Colliders()[0]);
        for (int i = 0; i < 60; ++i) world.Step(kDt);
        // A box that lands rests near y = 0.5, and one that passes the ground is far below -1
        // after 1.5 seconds. The next check expects an ignored pair to give no reports at all.
        EXPECT_EQ(box->Position().y < -1.0f, c.fallsThrough) << c.name;
        EXPECT_EQ(recorder.contacts.empty(), c.fallsThrough) << c.name;
    }
    // Ignoring a pair that touches ends the contact with an exit; lifting it restores the contact.
    PhysicsWorld2D world;
    Recorder recorder;
    world.SetListener(&recorder);
    Body2D* ground = StaticBox(world, {0, -0.5f}, {10, 1});
    Body2D* box = DynamicBox(world, {0, 0.5f});
    world.Step(kDt);
    ASSERT_TRUE(world.IsTouching(ground->Colliders()[0], box->Colliders()[0]));
    recorder.Clear();
    world.IgnoreCollision(ground->Colliders()[0], box->Colliders()[0]);
    // Asked with the colliders swapped, since ignoring a pair holds in both orders.
    EXPECT_TRUE(world.GetIgnoreCollision(box->Colliders()[0], ground->Colliders()[0]));
    world.Step(kDt);
    ASSERT_EQ(recorder.contacts.size(), 1u);
    EXPECT_EQ(recorder.contacts[0].kind, ContactKind2D::Exit);
    world.IgnoreCollision(ground->Colliders()[0], box->Colliders()[0], false);
    recorder.Clear();
    // Box2D finds the pair again at the end of the next step and touches it in the one after.
    world.Step(kDt);
    world.Step(kDt);
    // Covers both steps together: the contact comes back as one enter, without a stay or a second
    // exit.
    ASSERT_EQ(recorder.contacts.size(), 1u);
    EXPECT_EQ(recorder.contacts[0].kind, ContactKind2D::Enter);
}

TEST(PhysicsWorld2DTest, SharedMaterialChangeReachesItsColliders) {
    PhysicsWorld2D world;
    // Both the ramp and the block use this one object, so a single change alters both sides of the
    // contact.
    auto ice = vx::MakeObject<PhysicsMaterial2D>("Ice", 0.9f, 0.0f);
    BodyDef2D slope;
    slope.type = BodyType2D::Static;
    slope.rotation = -20.0f;
    BoxColliderDef2D ramp;
    ramp.size = {30, 1};
    ramp.material = ice;
    world.CreateCollider(world.CreateBody(slope), ramp);
    BodyDef2D bd;
    bd.position = {0, 1.0f};
    bd.rotation = -20.0f;
    Body2D* block = world.CreateBody(bd);
    BoxColliderDef2D bc;
    bc.material = ice;
    Collider2D* blockCollider = world.CreateCollider(block, bc);
    for (int i = 0; i < 40; ++i) world.Step(kDt);
    // The slope of 20 degrees has a tangent of about 0.36, well below the friction of 0.9, so the
    // block does not slide.
    EXPECT_LT(block->Velocity().magnitude(), 0.05f) << "high friction holds the block";
    ice->SetFriction(0.0f);
    EXPECT_FLOAT_EQ(blockCollider->Friction(), 0.0f);
    // The block may have fallen asleep while it was held, and a sleeping body would not start to
    // slide.
    block->WakeUp();
    for (int i = 0; i < 40; ++i) world.Step(kDt);
    EXPECT_GT(block->Velocity().magnitude(), 1.0f) << "the existing contact got the new friction";
}

// Three separate setups share one world, 40 units apart in x, so they run together without
// touching each other. The zone definition is reused: each CreateBody call takes the position set
// just before it.
TEST(PhysicsWorld2DTest, EffectorsPushLiftAndConvey) {
    WorldDef2D def;
    PhysicsWorld2D world(def);
    // Area: a sideways wind with no gravity on the body.
    BodyDef2D zone;
    zone.type = BodyType2D::Static;
    zone.position = {0, 20};
    BoxColliderDef2D area;
    area.size = {10, 10};
    area.isTrigger = true;
    AreaEffectorDef2D wind;
    wind.forceAngle = 0.0f;
    wind.forceMagnitude = 10.0f;
    world.CreateEffector(world.CreateCollider(world.CreateBody(zone), area), wind);
    Body2D* leaf = Ball(world, {0, 20});
    // Without gravity the wind is the only thing that moves the ball, so its gain in x comes from
    // the effector.
    leaf->SetGravityScale(0.0f);
    // Buoyancy: a pool whose fluid is denser than the block.
    zone.position = {40, 0};
    BoxColliderDef2D pool;
    pool.size = {10, 10};
    pool.isTrigger = true;
    BuoyancyEffectorDef2D water;
    // The pool is 10 high and centred on y = 0, so 5 is its upper edge. The block starts at the
    // centre and has to rise to it.
    water.surfaceLevel = 5.0f;
    water.density = 2.0f;
    water.linearDrag = 4.0f;
    world.CreateEffector(world.CreateCollider(world.CreateBody(zone), pool), water);
    Body2D* cork = DynamicBox(world, {40, 0});
    // Surface: a conveyor under a box.
    zone.position = {80, -0.5f};
    BoxColliderDef2D belt;
    belt.size = {30, 1};
    SurfaceEffectorDef2D conveyor;
    conveyor.speed = 3.0f;
    world.CreateEffector(world.CreateCollider(world.CreateBody(zone), belt), conveyor);
    Body2D* parcel = DynamicBox(world, {80, 0.5f});
    for (int i = 0; i < 240; ++i) world.Step(kDt);
    EXPECT_GT(leaf->Position().x, 1.0f);
    // Half submerged is the balance for a fluid twice as dense.
    EXPECT_NEAR(cork->Position().y, 5.0f, 0.3f) << "floats at the surface";
    // The parcel starts at rest on the belt and must take on the conveyor's speed of 3.
    EXPECT_NEAR(parcel->Velocity().x, 3.0f, 0.3f);
    // The parcel's collider is solid, and an area effector is refused on it with an exception.
    EXPECT_THROW(world.CreateEffector(parcel->Colliders()[0], wind), vx::ArgumentException) << "needs a trigger";
}
