/*
 * Runs animator state machines frame by frame and checks which state is current, which behaviours
 * hear about it and what the clips do to the object. One controller with four states covers
 * conditions, triggers and exit times, and a second one covers an additional layer. Parameter
 * changes take effect only when the next frame runs, so each test sets a parameter, plays frames
 * and then looks.
 */
#include "engine/animation/Animator.h"

#include "engine/core/HeadlessDriver.h"
#include "engine/core/scene/SceneObject.h"

#include "tests/support/LogCapture.h"

#include "base/errors/Exception.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace Engine;

// Shared by all tracers, whichever animator they belong to, so the order across states can be
// compared. The fixture's constructor clears it before each test.
std::vector<std::string> g_trace;

struct Tracer : AnimatorStateBehaviour {
    explicit Tracer(std::string name) : name(std::move(name)) {}
    std::string name;
    int updates = 0;
    void OnStateEnter(Animator&, const AnimatorStateInfo& info, int) override {
        // Enter and exit go into the trace, updates only into a counter, so the expected lists do
        // not depend on the number of frames played.
        g_trace.push_back("enter " + name);
        EXPECT_TRUE(info.IsName(name));
    }
    void OnStateUpdate(Animator&, const AnimatorStateInfo&, int) override { ++updates; }
    void OnStateExit(Animator&, const AnimatorStateInfo&, int) override { g_trace.push_back("exit " + name); }
};

// Hidden is added first and is where the machine starts. Visible leads to Shown and back, and Poke
// leads to Poked from any state. Poked then moves on to Settled by time alone. Hidden, Poked and
// Settled have no clip and last one second each.
vx::ObjectRef<AnimatorController> PanelController() {
    auto show = vx::MakeObject<AnimationClip>("Show");
    show->SetCurve("", "localScale.x", AnimationCurve::Linear(0.0f, 0.0f, 0.5f, 1.0f));
    auto c = vx::MakeObject<AnimatorController>();
    c->AddParameter("Visible", AnimatorControllerParameterType::Bool);
    c->AddParameter("Poke", AnimatorControllerParameterType::Trigger);
    c->AddState("Hidden");
    c->AddState("Shown", show);
    c->AddState("Poked");
    c->AddState("Settled");
    c->AddTransition("Hidden", "Shown", {{"Visible", AnimatorConditionMode::If}});
    c->AddTransition("Shown", "Hidden", {{"Visible", AnimatorConditionMode::IfNot}});
    c->AddAnyStateTransition("Poked", {{"Poke", AnimatorConditionMode::If}});
    c->AddTransition("Poked", "Settled", {}, true, 0.5f); // half of the one-second empty state
    // The state's name goes to the tracer's constructor, so a tracer can verify on entry that it
    // was attached to the state it is told about.
    for (const char* s : {"Hidden", "Shown", "Poked", "Settled"}) c->AddBehaviour<Tracer>(s, std::string(s));
    return c;
}

struct AnimatorFixture : ::testing::Test {
    HeadlessDriver driver;
    AnimatorFixture() {
        driver.SetFrameDuration(0.125);
        g_trace.clear();
    }
};

TEST_F(AnimatorFixture, BoolTransitionsDeliverEnterAndExit) {
    auto object = SceneObject::Create("Panel");
    auto animator = object->AddComponent<Animator>();
    animator->SetController(PanelController());
    driver.RunFrame();
    EXPECT_EQ(animator->currentStateName(), "Hidden");
    EXPECT_EQ(g_trace, (std::vector<std::string>{"enter Hidden"}));

    animator->SetBool("Visible", true);
    EXPECT_TRUE(animator->GetBool("Visible"));
    driver.RunFrame();
    EXPECT_EQ(animator->currentStateName(), "Shown");
    // The frame that takes the transition shows the new state at time 0. Only the two frames after
    // it advance the clip: 0.25 of its 0.5 seconds, hence scale and normalized time of 0.5.
    EXPECT_FLOAT_EQ(object->transform().localScale().x, 0.0f);
    driver.RunFrames(2);
    EXPECT_FLOAT_EQ(object->transform().localScale().x, 0.5f);
    EXPECT_TRUE(animator->GetCurrentStateInfo().IsName("Base Layer.Shown"));
    EXPECT_FLOAT_EQ(animator->GetCurrentStateInfo().normalizedTime, 0.5f);
    // Shown is current here, yet the answer is the tracer of Hidden, the first one attached. The
    // lookup goes by type and not by the state being played.
    EXPECT_EQ(animator->GetBehaviour<Tracer>()->name, "Hidden");

    animator->SetBool("Visible", false);
    driver.RunFrame();
    // The old state is left before the new one is entered, on both changes.
    EXPECT_EQ(g_trace, (std::vector<std::string>{"enter Hidden", "exit Hidden", "enter Shown", "exit Shown",
                                                 "enter Hidden"}));
}

TEST_F(AnimatorFixture, TriggersAreConsumedAndExitTimeWaits) {
    auto object = SceneObject::Create("Panel");
    auto animator = object->AddComponent<Animator>();
    animator->SetController(PanelController());
    driver.RunFrame();
    animator->SetTrigger("Poke");
    driver.RunFrame();
    EXPECT_EQ(animator->currentStateName(), "Poked");
    // Taking the transition uses the trigger up. If it stayed set, the transition from any state
    // would be open again on the following frames and Settled might not be reached.
    EXPECT_FALSE(animator->GetBool("Poke"));
    driver.RunFrames(3); // 0.375 of the state
    EXPECT_EQ(animator->currentStateName(), "Poked");
    // The fourth frame brings the state to 0.5, its exit time. The transition has no conditions,
    // so reaching that time is enough.
    driver.RunFrame();
    EXPECT_EQ(animator->currentStateName(), "Settled");
}

TEST_F(AnimatorFixture, PlayActivationAndUnknownNames) {
    Vexlings::Testing::ScopedLogCapture log;
    auto controller = PanelController();
    auto a = SceneObject::Create("A")->AddComponent<Animator>();
    auto b = SceneObject::Create("B")->AddComponent<Animator>();
    a->SetController(controller);
    b->SetController(controller);
    // The controller is shared, its behaviours are not. One set for both animators would mix up
    // their state, such as the update counts.
    EXPECT_NE(a->GetBehaviour<Tracer>(), b->GetBehaviour<Tracer>()); // one set of behaviours each
    driver.RunFrame();
    a->Play(Animator::StringToHash("Settled"), 0, 0.25f);
    driver.RunFrame();
    EXPECT_EQ(a->currentStateName(), "Settled");
    // The frame after Play already advances the state: 0.25 + 0.125 of one second. A state entered
    // by a transition starts its first frame at 0 instead.
    EXPECT_FLOAT_EQ(a->GetCurrentStateInfo().normalizedTime, 0.375f);

    a->gameObject()->SetActive(false);
    // Cleared between the two switches, so the trace holds only what reactivation causes. The
    // other animator stays in Hidden and adds nothing to it.
    g_trace.clear();
    a->gameObject()->SetActive(true);
    driver.RunFrame();
    // Reactivation starts the machine afresh: the state played before is forgotten and the
    // starting state is entered again.
    EXPECT_EQ(a->currentStateName(), "Hidden");
    EXPECT_EQ(g_trace, (std::vector<std::string>{"enter Hidden"}));

    a->SetBool("Missing", true);
    a->Play("Missing");
    // One warning for the unknown parameter and one for the unknown state. Neither call throws.
    EXPECT_EQ(log->Count(LogType::Warning), 2);
}

// A layer over the base plays its own states at once: an integer parameter leads it (Equals and
// NotEqual), its behaviours hear its index, and its clip lies over the base layer's by its weight.
TEST_F(AnimatorFixture, ALayerOverTheBaseFollowsItsIntegerAndBlendsByItsWeight) {
    auto base = vx::MakeObject<AnimationClip>("Base");
    // Both clips hold a constant value, 1 below and 3 above, so the position depends on the weight
    // alone and not on the time played.
    base->SetCurve("", "localPosition.x", AnimationCurve::Constant(0.0f, 1.0f, 1.0f));
    auto raised = vx::MakeObject<AnimationClip>("Raised");
    raised->SetCurve("", "localPosition.x", AnimationCurve::Constant(0.0f, 1.0f, 3.0f));
    auto c = vx::MakeObject<AnimatorController>();
    c->AddIntParameter("Pick", 1);
    c->AddState("Idle", base);
    const int over = c->AddLayer("Over", 0.5f);
    // Layer names must be unique, because a state can be addressed as "Over.Up".
    EXPECT_THROW(c->AddLayer("Over"), vx::ArgumentException);
    c->AddState(over, "Rest");
    c->AddState(over, "Up", raised);
    c->AddTransition(over, "Rest", "Up", {{"Pick", AnimatorConditionMode::Equals, 2}});
    c->AddTransition(over, "Up", "Rest", {{"Pick", AnimatorConditionMode::NotEqual, 2}});
    // A plain If does not suit an integer, and the mismatch is refused while the controller is
    // built, not when the transition is first tested.
    EXPECT_THROW(c->AddTransition(over, "Rest", "Up", {{"Pick", AnimatorConditionMode::If}}), vx::ArgumentException);
    std::vector<int> layersHeard;
    struct Listener : AnimatorStateBehaviour {
        explicit Listener(std::vector<int>* heard) : heard(heard) {}
        std::vector<int>* heard;
        void OnStateEnter(Animator&, const AnimatorStateInfo& info, int layer) override {
            EXPECT_TRUE(info.IsName("Over.Up"));
            heard->push_back(layer);
        }
    };
    // A factory is used because the listener needs a pointer into this test. It points at a local,
    // so layersHeard must still exist whenever a frame can enter Up.
    c->AddBehaviourFactory(over, "Up", [&] { return std::make_shared<Listener>(&layersHeard); });

    auto object = SceneObject::Create("Arm");
    auto animator = object->AddComponent<Animator>();
    animator->SetController(c);
    driver.RunFrame();
    EXPECT_EQ(animator->GetInteger("Pick"), 1) << "the parameter's default";
    EXPECT_EQ(animator->currentStateName(0), "Idle");
    EXPECT_EQ(animator->currentStateName(1), "Rest");
    // Rest has no clip, so although its layer has weight 0.5 it leaves the base layer's value of 1
    // untouched.
    EXPECT_FLOAT_EQ(object->transform().localPosition().x, 1.0f);

    animator->SetInteger("Pick", 2);
    driver.RunFrames(2);
    EXPECT_EQ(animator->currentStateName(1), "Up");
    EXPECT_EQ(animator->currentStateName(0), "Idle") << "the base layer plays on";
    // Two frames were played but the state was entered once, and the index heard is that of the
    // layer and not of the base.
    EXPECT_EQ(layersHeard, std::vector<int>{1});
    EXPECT_FLOAT_EQ(object->transform().localPosition().x, 2.0f) << "half way over the base at weight 0.5";
    // The result is 1 + (3 - 1) * weight: 3 at full weight, 1 at none and 1.5 at a quarter.
    for (const auto& [weight, shown] : std::vector<std::pair<float, float>>{{1.0f, 3.0f}, {0.0f, 1.0f}, {0.25f, 1.5f}}) {
        animator->SetLayerWeight(1, weight);
        driver.RunFrame();
        EXPECT_FLOAT_EQ(object->transform().localPosition().x, shown) << "weight " << weight;
    }
    animator->SetInteger("Pick", 0);
    driver.RunFrame();
    EXPECT_EQ(animator->currentStateName(1), "Rest");
    // Played in the layer that has the state (and left again at once: the integer says otherwise).
    animator->Play("Over.Up");
    driver.RunFrame();
    // The second entry proves that Up was really entered, which the current state can no longer
    // show: Pick is 0, so the NotEqual transition leads back to Rest within the same frame.
    EXPECT_EQ(layersHeard, (std::vector<int>{1, 1}));
    EXPECT_EQ(animator->currentStateName(1), "Rest");
}

} // namespace
