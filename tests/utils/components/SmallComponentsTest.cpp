/*
 * Runs small scene components in a headless game whose clock moves by a fixed step per frame, so a
 * test reaches an exact moment by counting frames. The base fixture owns the game, and its tests
 * create objects, advance frames and look at the resulting scene state. The movement detector
 * tests extend that fixture with one physics step per frame and a driver component that calls the
 * detector from its physics update, so events are located by call number. The condition collection
 * needs no frames; its elements write to a shared list that shows which were asked and in what
 * order.
 */
#include "utils/components/DestroyIfNotInScene.h"
#include "utils/components/DynamicComponentCollection.h"
#include "utils/components/MovementDetector.h"
#include "utils/components/SequentialCanvasActivator.h"
#include "utils/components/SequentialGameObjectActivator.h"
#include "utils/components/SpriteOrientationLock.h"

#include "battle/core/PhysicWorld.h"
#include "runtime/ExecutionFlow.h"
#include "runtime/logging/MatchLogger.h"
#include "tests/support/HeadlessGame.h"

#include "base/errors/Exception.h"
#include "engine/core/scene/SceneManager.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Canvas.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Assets::Vexlings::Scripts::Utils::DynamicComponentCollection;
using Assets::Vexlings::Scripts::Utils::MovementDetector;
using Engine::SceneObject;
using Vexlings::Game::Utils::ExecutionFlow;
using Vexlings::Game::Utils::Scene;
using Vexlings::Game::Utils::SequentialCanvasActivator;
using Vexlings::Game::Utils::SequentialGameObjectActivator;
using Vexlings::Game::Utils::SpriteOrientationLock;
using Vexlings::Testing::HeadlessGame;
using TimeMode = Vexlings::Game::Utils::TimeBasedPeriodicOperation::TimeMode;

// An eighth of a second is exact in binary, so eight frames add up to exactly one second and a
// step due at a whole second does not slip by a frame.
constexpr double kFrame = 0.125;

class SmallComponentsTest : public ::testing::Test {
protected:
    void SetUp() override {
        game = std::make_unique<HeadlessGame>();
        game->Driver().SetFrameDuration(kFrame);
        game->RunFrame();
    }
    // Ends the game before the fixture's members are destroyed, so objects that a derived fixture
    // holds outlive the scene that may still refer to them.
    void TearDown() override { game.reset(); }

    // Rounds to the nearest whole frame, so a quotient just under an integer does not lose one:
    // 0.875 seconds are 7 frames.
    void Seconds(double seconds) { game->RunFrames(static_cast<int>(seconds / kFrame + 0.5)); }
    // The scene gets an empty builder, so it brings no objects of its own, and one frame passes
    // before the test goes on.
    void LoadScene(const std::string& name) {
        Engine::SceneManager::RegisterScene(name, [](Engine::Scene) {});
        Engine::SceneManager::LoadScene(name);
        game->RunFrame();
    }

    std::unique_ptr<HeadlessGame> game;
};

// Element 0 shows from the start, then one step per second wraps round; a destroyed element and an
// empty slot are skipped without breaking the rhythm.
TEST_F(SmallComponentsTest, GameObjectActivatorCyclesOneElementAtATime) {
    std::vector<vx::ObjectRef<SceneObject>> elements;
    for (const char* name : {"A", "B", "Gone", "C"}) elements.push_back(SceneObject::Create(name));
    // The destroyed element keeps its place in the list, so with the empty slot there are five
    // positions, two of which have nothing to show.
    Engine::Destroy(elements[2]);
    elements.emplace_back(); // an empty slot
    SceneObject::Create("Cycler")->AddComponent<SequentialGameObjectActivator>(1.0f, elements, TimeMode::ScaledTime);
    // Joins the names of all visible elements, so two shown at once would read as "AB" and fail
    // the comparison.
    auto shown = [&] {
        std::string names;
        for (const auto& e : elements)
            if (e.alive() && e->activeSelf()) names += e->name();
        return names;
    };

    game->RunFrame();
    EXPECT_EQ(shown(), "A");
    // An empty string is a step that lands on the destroyed element or the empty slot: it still
    // lasts a full second, and the fifth step wraps round to A.
    const char* expected[] = {"B", "", "C", "", "A", "B"};
    for (const char* names : expected) {
        // Seven frames must leave the previous element in place and the eighth must bring the
        // step. Neighbouring entries differ, so the inequality is meaningful even where nothing is
        // shown.
        Seconds(1.0 - kFrame);
        EXPECT_NE(shown(), names) << "stepped early towards " << names;
        game->RunFrame();
        EXPECT_EQ(shown(), names);
    }
}

// On unscaled time the cycle goes on through a pause; on game time it waits.
TEST_F(SmallComponentsTest, CanvasActivatorKeepsItsClockThroughAPause) {
    struct Case {
        TimeMode mode;
        bool secondShownDuringPause;
    };
    const Case cases[] = {{TimeMode::UnscaledTime, true}, {TimeMode::ScaledTime, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(ToString(c.mode));
        std::vector<vx::ObjectRef<Engine::Canvas>> canvases;
        for (int i = 0; i < 2; ++i) canvases.push_back(SceneObject::Create("Canvas")->AddComponent<Engine::Canvas>());
        auto cycler = SceneObject::Create("Cycler")->AddComponent<SequentialCanvasActivator>(1.0f, canvases, c.mode);
        game->RunFrame();
        EXPECT_TRUE(canvases[0]->enabled());
        EXPECT_FALSE(canvases[1]->enabled());

        ExecutionFlow::PauseTimeScale("TEST");
        // One and a half seconds fall between the first step and the second, so a running clock
        // has stepped exactly once.
        Seconds(1.5);
        EXPECT_EQ(canvases[1]->enabled(), c.secondShownDuringPause);
        // The inequality requires the first canvas to be in the opposite state, so exactly one of
        // the two is enabled in either mode.
        EXPECT_NE(canvases[0]->enabled(), c.secondShownDuringPause);
        // The pause outlives the cycler, so it is lifted under the same name before the next case,
        // which also starts without the old cycler.
        ExecutionFlow::ResumeTimeScale("TEST");
        Engine::Destroy(cycler->gameObject());
        game->RunFrame();
    }
}

TEST_F(SmallComponentsTest, ActivatorWithoutAPositivePeriodNeverSteps) {
    auto a = SceneObject::Create("A");
    auto b = SceneObject::Create("B");
    SceneObject::Create("Cycler")->AddComponent<SequentialGameObjectActivator>(
        0.0f, std::vector<vx::ObjectRef<SceneObject>>{a, b}, TimeMode::ScaledTime);
    // Both objects stay visible: with a period of zero the activator does not even hide the second
    // one at the start, and it reports the problem in the log instead of throwing.
    Seconds(2.0);
    EXPECT_TRUE(a->activeSelf());
    EXPECT_TRUE(b->activeSelf());
    EXPECT_TRUE(game->Log().Contains("Period must be positive!"));
}

TEST_F(SmallComponentsTest, OrientationLockKeepsTheSpriteUpright) {
    auto parent = SceneObject::Create("Parent");
    auto sprite = SceneObject::Create("Sprite", parent);
    sprite->AddComponent<SpriteOrientationLock>();
    // Without the lock the sprite would stand at 75 + 20 = 95 degrees in the world. Both rotations
    // are set after the lock is added, so it has to correct them during the frame.
    parent->transform().SetRotation(Engine::Quaternion::Euler(0.0f, 0.0f, 75.0f));
    sprite->transform().SetLocalRotation(Engine::Quaternion::Euler(0.0f, 0.0f, 20.0f));
    game->RunFrame();
    EXPECT_LT(Engine::Quaternion::Angle(sprite->transform().rotation(), Engine::Quaternion::identity()), 0.01f);
}

TEST_F(SmallComponentsTest, SceneFilterDestroysOutsideItsScenesAndHoldsItsLayer) {
    struct Case {
        const char* scene;
        Scene allowed;
        bool survives;
    };
    // An unknown engine scene is the game's Invalid scene, which every set contains.
    const Case cases[] = {
        {"MainMenu", Scene::Battlefield, false},
        {"MainMenu", Scene::Battlefield | Scene::MainMenu, true},
        {"Sandbox", Scene::Battlefield, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        LoadScene(c.scene);
        auto object = SceneObject::Create("Filtered");
        object->AddComponent<DestroyIfNotInScene>(c.allowed, false);
        // No frame runs after the component is added, so the filter has to decide during the
        // addition itself.
        EXPECT_EQ(object.alive(), c.survives);
    }

    struct LayerCase {
        bool preserve;
        int layerAfterChange;
    };
    const LayerCase layerCases[] = {{true, 5}, {false, 9}};
    for (const LayerCase& c : layerCases) {
        auto object = SceneObject::Create("Layered");
        // The layer is set before the filter is added, so 5 is the value to hold. After the change
        // to 9, one frame brings back 5 if the layer is preserved; otherwise 9 stays.
        object->SetLayer(5);
        auto filter = object->AddComponent<DestroyIfNotInScene>(Scene::All, c.preserve);
        // With no layer to hold, the filter has nothing left to do once the scene is accepted, and
        // it is disabled.
        EXPECT_EQ(filter->enabled(), c.preserve);
        object->SetLayer(9);
        game->RunFrame();
        EXPECT_EQ(object->layer(), c.layerAfterChange);
    }
}

struct ITurnCondition {
    virtual ~ITurnCondition() = default;
    virtual bool Holds() const = 0;
};
struct IEndTurnHandler {
    virtual ~IEndTurnHandler() = default;
    virtual void EndTurn() = 0;
};
// Knows nothing of the two interfaces above. Its virtual destructor makes it polymorphic, which a
// run-time cast from it to an unrelated interface requires.
struct Condition {
    explicit Condition(std::string name) : Name(std::move(name)) {}
    virtual ~Condition() = default;
    std::string Name;
};
// Gives a fixed answer and writes its name to the list each time it is asked, so a test sees both
// the result and which elements were consulted.
struct TurnCondition final : Condition, ITurnCondition, IEndTurnHandler {
    TurnCondition(std::string name, bool holds, std::vector<std::string>& asked)
        : Condition(std::move(name)), holds(holds), asked(&asked) {}
    bool Holds() const override {
        asked->push_back(Name);
        return holds;
    }
    void EndTurn() override { asked->push_back("end " + Name); }
    bool holds;
    // Borrowed from the test, so the list must outlive the condition.
    std::vector<std::string>* asked;
};

TEST_F(SmallComponentsTest, ConditionCollectionAddressesItsElementsByInterface) {
    std::vector<std::string> asked;
    DynamicComponentCollection<Condition> conditions;
    auto plain = std::make_shared<Condition>("plain");
    auto yes = std::make_shared<TurnCondition>("yes", true, asked);
    auto no = std::make_shared<TurnCondition>("no", false, asked);
    auto holds = [](ITurnCondition& c) { return c.Holds(); };

    // With no element to ask, "all" holds and "at least one" does not. Adding an element that
    // lacks the interface changes neither answer, since it is passed over and not counted as a
    // failure.
    EXPECT_TRUE(conditions.CheckAllConditionsAreSatisfied<ITurnCondition>(holds));
    EXPECT_FALSE(conditions.CheckAtLeastAConditionIsSatisfied<ITurnCondition>(holds));
    conditions.Add(plain);
    EXPECT_TRUE(conditions.CheckAllConditionsAreSatisfied<ITurnCondition>(holds));
    EXPECT_FALSE(conditions.CheckAtLeastAConditionIsSatisfied<ITurnCondition>(holds));

    conditions.Add(yes);
    // The null and the second "yes" are dropped without an error, and the remaining elements keep
    // the order in which they were first added.
    conditions.Add(nullptr);
    conditions.Add(no);
    conditions.Add(yes);
    std::vector<std::string> order;
    for (const auto& c : conditions) order.push_back(c->Name);
    EXPECT_EQ(order, (std::vector<std::string>{"plain", "yes", "no"}));

    conditions.PerformOnAllConditions<IEndTurnHandler>([](IEndTurnHandler& h) { h.EndTurn(); });
    EXPECT_EQ(asked, (std::vector<std::string>{"end yes", "end no"}));

    // Both checks stop at the first element that decides.
    struct Case {
        bool all;
        bool result;
        std::vector<std::string> asked;
    };
    // For "all", "yes" leaves the question open and "no" settles it; for "at least one", "yes"
    // settles it and "no" is not asked.
    const Case cases[] = {{true, false, {"yes", "no"}}, {false, true, {"yes"}}};
    for (const Case& c : cases) {
        asked.clear();
        const bool result = c.all ? conditions.CheckAllConditionsAreSatisfied<ITurnCondition>(holds)
                                  : conditions.CheckAtLeastAConditionIsSatisfied<ITurnCondition>(holds);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(asked, c.asked);
    }

    auto late = std::make_shared<TurnCondition>("late", true, asked);
    EXPECT_THROW(conditions.PerformOnAllConditions<IEndTurnHandler>([&](IEndTurnHandler&) { conditions.Add(late); }),
                 vx::InvalidOperationException);
    // Each name belongs to a new object, so the addition cannot pass as an ignored duplicate: it
    // is the change during the iteration that is refused.
    EXPECT_THROW(
        for (const auto& c : conditions) conditions.Add(std::make_shared<Condition>(c->Name + "'")),
        vx::InvalidOperationException);
}

// Calls the detector once per physics step and records what it reports.
struct DetectorDriver final : Engine::ComponentBase<DetectorDriver> {
    // Borrowed. While it is null, physics steps are neither counted nor recorded.
    MovementDetector* detector = nullptr;
    int calls = 0;
    std::vector<int> startedAt;
    std::vector<int> stoppedAt;
    // The entry at index i belongs to call i + 1. A call that throws would leave no entry, so the
    // size also tells how many calls returned.
    std::vector<bool> results;
    void FixedUpdate() override {
        if (detector == nullptr) return;
        // Counted before the check, so a handler running inside it records the number of the
        // current call, starting at 1.
        ++calls;
        results.push_back(detector->Check());
    }
};

class SmallComponentsMovementDetectorTest : public SmallComponentsTest {
protected:
    void SetUp() override {
        SmallComponentsTest::SetUp();
        // One physics step per frame.
        game->Driver().SetFrameDuration(Engine::Time::kDefaultFixedDeltaTime);
        LoadScene("Battlefield");
        matchLog = Vexlings::Game::Utils::MatchLogger::StartMatchLog(11);
        Vexlings::Game::Battlefield::Core::PhysicWorld::Singleton();

        dropped = SceneObject::Create("Drop");
        body = SceneObject::Create("Part", dropped)->AddComponent<Engine::Rigidbody2D>();
        // Without gravity the body moves only when a test gives it a velocity.
        body->SetGravityScale(0.0f);
        // Made after the body is in place, because a body added later would not be watched. The
        // body sits on a child, so the detector has to search below the object it is given.
        detector = std::make_unique<MovementDetector>(dropped.get());
        driver = SceneObject::Create("Driver")->AddComponent<DetectorDriver>();
        detector->StartedMoving.Add([this](vx::ObjectRef<SceneObject> o) {
            EXPECT_EQ(o.get(), dropped.get());
            driver->startedAt.push_back(driver->calls);
        });
        // Unlike the start handler, this one does not look at its object, which may already be
        // destroyed when the stop is reported.
        detector->StoppedMoving.Add([this](vx::ObjectRef<SceneObject>) { driver->stoppedAt.push_back(driver->calls); });
        driver->detector = detector.get();
    }
    void TearDown() override {
        // Cleared before the game shuts down, since a test may have pointed the driver at a local
        // detector that no longer exists. No physics step runs between the end of the test and
        // this line.
        driver->detector = nullptr;
        matchLog->DisposeLogger();
        SmallComponentsTest::TearDown();
    }
    // Runs physics steps until the driver has made `calls` calls in all.
    void RunUntilCall(int calls) {
        while (driver->calls < calls) game->RunFrame();
    }
    void SetMoving(bool moving) { body->SetVelocity(Engine::Vector2(moving ? 1.0f : 0.0f, 0.0f)); }

    std::shared_ptr<Vexlings::Game::Utils::MatchLogger> matchLog;
    vx::ObjectRef<SceneObject> dropped;
    vx::ObjectRef<Engine::Rigidbody2D> body;
    std::unique_ptr<MovementDetector> detector;
    vx::ObjectRef<DetectorDriver> driver;
};

// The bodies are every body of the tree taken at construction, inactive ones included.
TEST_F(SmallComponentsMovementDetectorTest, WatchesTheInactiveBodiesOfTheTree) {
    // Caught by hand because the parameter name is checked as well as the exception type.
    try {
        MovementDetector missing(nullptr);
        FAIL() << "accepted a missing object";
    } catch (const vx::ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), "gameObject");
    }

    auto spare = SceneObject::Create("Spare", dropped);
    spare->SetActive(false);
    auto hidden = spare->AddComponent<Engine::Rigidbody2D>();
    hidden->SetVelocity(Engine::Vector2(0.0f, 2.0f));
    // The fixture's own detector was built before this body existed, so a new one is needed. The
    // fixture's body is at rest, and a result of true can come only from the inactive one.
    MovementDetector watching(dropped.get());
    driver->detector = &watching;
    RunUntilCall(11);
    EXPECT_TRUE(driver->results.back());
}

// Checks fall on the 11th, 22nd, ... call; a start is reported at once, a stop at the sixth still
// check after it, 66 steps after the last moving check.
TEST_F(SmallComponentsMovementDetectorTest, ReportsStartAtOnceAndStopAtTheSixthStillCheck) {
    SetMoving(true);
    RunUntilCall(10);
    EXPECT_TRUE(driver->startedAt.empty());
    RunUntilCall(11);
    EXPECT_EQ(driver->startedAt, (std::vector<int>{11}));
    EXPECT_TRUE(driver->results.back());

    SetMoving(false);
    // By call 76 five still checks have passed, at 22, 33, 44, 55 and 66; the sixth falls on 77.
    RunUntilCall(11 + 65);
    EXPECT_TRUE(driver->stoppedAt.empty());
    EXPECT_TRUE(driver->results.back());
    RunUntilCall(11 + 66);
    EXPECT_EQ(driver->stoppedAt, (std::vector<int>{77}));
    EXPECT_FALSE(driver->results.back());
    EXPECT_EQ(driver->startedAt.size(), 1u);
    // Watching keeps the physics world awake.
    EXPECT_TRUE(Vexlings::Game::Battlefield::Core::PhysicWorld::Singleton()->IsWorldAwake());
}

// Still, still, moving, still...: the still count is not reset by motion found while a start is
// already reported, so the stop comes at the sixth still check in all.
TEST_F(SmallComponentsMovementDetectorTest, StillChecksCountSinceTheLastReportedStart) {
    // The checks at 22 and 33 are still, 44 moves, and 55, 66, 77 and 88 bring the still count to
    // six. Had the motion at 44 cleared the count, the stop would not come before 110.
    const bool pattern[] = {true, false, false, true, false, false, false, false};
    int call = 0;
    for (const bool moving : pattern) {
        SetMoving(moving);
        call += 11;
        RunUntilCall(call);
    }
    EXPECT_EQ(driver->startedAt, (std::vector<int>{11}));
    EXPECT_EQ(driver->stoppedAt, (std::vector<int>{88}));
}

// A failing handler is logged and goes no further: the state changes all the same, the other
// handlers run, and the event does not come again at the next checks.
TEST_F(SmallComponentsMovementDetectorTest, AFailingHandlerNeitherStopsTheChangeNorRepeatsTheEvent) {
    auto fail = [](vx::ObjectRef<SceneObject>) { throw vx::InvalidOperationException("handler failed"); };
    // Added after the fixture's recording handlers, so both events have one handler that succeeds
    // and one that throws.
    detector->StartedMoving.Add(fail);
    detector->StoppedMoving.Add(fail);
    SetMoving(true);
    RunUntilCall(44);
    EXPECT_EQ(driver->startedAt, (std::vector<int>{11}));
    // An exception leaving the check would skip the driver's recording of the result and make this
    // count fall short.
    ASSERT_EQ(driver->results.size(), 44u) << "every check returned";
    EXPECT_TRUE(driver->results.back());
    EXPECT_EQ(game->Log().Count("handler failed"), 1);

    SetMoving(false);
    // The sixth still check is at 44 + 66 = 110, and the 33 steps after it hold three more checks
    // at which neither the stop nor its failure may appear again.
    RunUntilCall(44 + 66 + 33);
    EXPECT_EQ(driver->stoppedAt, (std::vector<int>{110}));
    EXPECT_FALSE(driver->results.back());
    EXPECT_EQ(driver->startedAt.size(), 1u);
    EXPECT_EQ(game->Log().Count("handler failed"), 2);
}

TEST_F(SmallComponentsMovementDetectorTest, AnObjectDestroyedWhileMovingStopsAtTheNextCall) {
    SetMoving(true);
    RunUntilCall(11);
    ASSERT_EQ(driver->startedAt.size(), 1u);
    Engine::Destroy(dropped);
    // Call 12 is not a multiple of 11, so the loss of the object is noticed outside the regular
    // checks and without waiting for six still ones.
    RunUntilCall(12);
    EXPECT_EQ(driver->stoppedAt, (std::vector<int>{12}));
    EXPECT_FALSE(driver->results.back());
    // Running on to call 40 passes the regular checks at 22 and 33, where the stop must not be
    // reported a second time.
    RunUntilCall(40);
    EXPECT_EQ(driver->stoppedAt.size(), 1u);
}

} // namespace
