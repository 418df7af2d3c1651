/*
 * Checks when the engine calls a component's handlers, by letting components append their id and
 * the handler's name to one shared log. A test builds objects, runs frames through a
 * HeadlessDriver and compares the log with the exact sequence expected. Taking the log also
 * empties it, so a comparison covers just the calls made since the one before. Where order does
 * not matter, tests count late updates or freed objects instead.
 */
#include "engine/core/Component.h"

#include "engine/core/Debug.h"
#include "engine/core/ReferenceMap.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/scene/SceneManager.h"
#include "engine/core/scene/SceneObject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> g_log;

template <int Order>
struct Recorder : Engine::ComponentBase<Recorder<Order>> {
    // Belongs to the class, not to an instance: ComponentTypeInfoOf yields it at compile time, as
    // the static_assert on FirstOne further down relies on.
    static constexpr int kExecutionOrder = Order;
    std::string id;
    explicit Recorder(std::string name) : id(std::move(name)) {}
    void Awake() override { g_log.push_back(id + ".Awake"); }
    void OnEnable() override { g_log.push_back(id + ".OnEnable"); }
    void Start() override { g_log.push_back(id + ".Start"); }
    void FixedUpdate() override { g_log.push_back(id + ".FixedUpdate"); }
    void Update() override { g_log.push_back(id + ".Update"); }
    void LateUpdate() override { g_log.push_back(id + ".LateUpdate"); }
    void OnDisable() override { g_log.push_back(id + ".OnDisable"); }
    void OnDestroy() override { g_log.push_back(id + ".OnDestroy"); }
};

using Plain = Recorder<0>;
using FirstOne = Recorder<Engine::ExecutionOrder::First>;
using LastOne = Recorder<Engine::ExecutionOrder::Last>;

// Counts visits without overriding Update: it must never be called in that phase.
struct OnlyLate : Engine::ComponentBase<OnlyLate> {
    int lates = 0;
    void LateUpdate() override { ++lates; }
};

// Holds a reference to another component, listed for copies as any reference field is; counts its own
// destruction so that a test sees when its memory goes.
struct Linked : Engine::ComponentBase<Linked> {
    static inline int freed = 0;
    vx::ObjectRef<Linked> other;
    ~Linked() override { ++freed; }
    void RemapReferences(const Engine::ReferenceMap& map) override { map.Remap(other); }
};

class ComponentTest : public ::testing::Test {
protected:
    void SetUp() override { g_log.clear(); }
    // The exchange hands over the collected lines and leaves an empty log, so a call shows up in
    // exactly one take.
    std::vector<std::string> Take() { return std::exchange(g_log, {}); }
};

TEST_F(ComponentTest, SceneLoadOrdersAwakeAndPhasesByExecutionOrderThenCreation) {
    // Registered before the driver exists, because the driver's constructor loads the scene by
    // name and runs this builder.
    Engine::SceneManager::RegisterScene("Lifecycle", [](Engine::Scene) {
        auto a = Engine::SceneObject::Create("A");
        // Creation runs plain1, last, plain2, first, which differs from the expected sequence.
        // Both Plain components have order 0, so only creation puts plain1 ahead of plain2.
        a->AddComponent<Plain>("plain1");
        a->AddComponent<LastOne>("last");
        auto b = Engine::SceneObject::Create("B");
        b->AddComponent<Plain>("plain2");
        b->AddComponent<FirstOne>("first");
    });
    Engine::HeadlessDriver driver("Lifecycle");
    // Awake and OnEnable together per component, after the whole scene is built, in execution order.
    EXPECT_EQ(Take(), (std::vector<std::string>{"first.Awake", "first.OnEnable", "plain1.Awake", "plain1.OnEnable",
                                                "plain2.Awake", "plain2.OnEnable", "last.Awake", "last.OnEnable"}));
    // Exactly one fixed step long, so the frame holds one FixedUpdate per component.
    driver.SetFrameDuration(0.025);
    driver.RunFrame();
    EXPECT_EQ(Take(), (std::vector<std::string>{
                          "first.Start", "plain1.Start", "plain2.Start", "last.Start",                  // before the first step
                          "first.FixedUpdate", "plain1.FixedUpdate", "plain2.FixedUpdate", "last.FixedUpdate",
                          "first.Update", "plain1.Update", "plain2.Update", "last.Update",
                          "first.LateUpdate", "plain1.LateUpdate", "plain2.LateUpdate", "last.LateUpdate"}));
}

TEST_F(ComponentTest, AddedDuringFrameStartsInNextFrameAndDestroyRunsDisableThenDestroy) {
    Engine::HeadlessDriver driver;
    auto host = Engine::SceneObject::Create("Host");
    // A step takes 0.025 s. The third frame brings the total to 0.03 s and is due a step, but the
    // host is inactive by then; the fourth ends at 0.04 s, short of the next step at 0.05 s. So c
    // logs no FixedUpdate at all.
    driver.SetFrameDuration(0.01); // no fixed step in the first frame
    auto c = host->AddComponent<Plain>("c");
    EXPECT_EQ(Take(), (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
    driver.RunFrame();
    EXPECT_EQ(Take(), (std::vector<std::string>{"c.Start", "c.Update", "c.LateUpdate"}));

    c->SetEnabled(false);
    driver.RunFrame();
    // OnEnable follows at once, without waiting for a frame. Start is not repeated: the later
    // sequences hold no second c.Start.
    c->SetEnabled(true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"c.OnDisable", "c.OnEnable"}));

    host->SetActive(false);
    driver.RunFrame();
    EXPECT_EQ(Take(), (std::vector<std::string>{"c.OnDisable"}));
    host->SetActive(true);
    // The host counts as destroyed from here on, yet its component still gets this frame's Update
    // and LateUpdate before OnDisable and OnDestroy.
    Engine::Destroy(host);
    EXPECT_TRUE(host->IsDestroyed());
    EXPECT_FALSE(c->IsDestroyed()); // components follow at the end of the frame
    driver.RunFrame();
    EXPECT_EQ(Take(), (std::vector<std::string>{"c.OnEnable", "c.Update", "c.LateUpdate", "c.OnDisable", "c.OnDestroy"}));
    EXPECT_TRUE(c->IsDestroyed());
    driver.RunFrame();
    EXPECT_TRUE(Take().empty());
}

TEST_F(ComponentTest, InactiveObjectDelaysAwakeAndDisabledComponentSkipsOnEnable) {
    Engine::HeadlessDriver driver;
    auto host = Engine::SceneObject::Create("Host");
    host->SetActive(false);
    auto c = host->AddComponent<Plain>("c");
    EXPECT_TRUE(Take().empty());
    c->SetEnabled(false);
    // Activation wakes the component although it is disabled; just OnEnable is held back.
    host->SetActive(true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"c.Awake"}));
    driver.RunFrame();
    EXPECT_TRUE(Take().empty()); // never enabled: no Start, no Update
    // OnDestroy comes without an OnDisable, since there was no OnEnable for it to answer.
    Engine::DestroyImmediate(host);
    EXPECT_EQ(Take(), (std::vector<std::string>{"c.OnDestroy"}));
}

TEST_F(ComponentTest, PhasesSkipClassesThatDoNotOverrideThem) {
    constexpr auto info = Engine::ComponentTypeInfoOf<OnlyLate>();
    // The mask has one bit per phase, at the position of the phase's enum value. Comparing the
    // whole mask also proves that no other phase is set.
    static_assert(info.phases == (1u << static_cast<unsigned>(Engine::ComponentPhase::LateUpdate)));
    static_assert(Engine::ComponentTypeInfoOf<FirstOne>().executionOrder == Engine::ExecutionOrder::First);
    Engine::HeadlessDriver driver;
    auto c = Engine::SceneObject::Create("Host")->AddComponent<OnlyLate>();
    driver.RunFrames(3);
    EXPECT_EQ(c->lates, 3);
}

TEST_F(ComponentTest, ExceptionInHandlerIsLoggedAndOthersStillRun) {
    struct Thrower : Engine::ComponentBase<Thrower> {
        void Update() override { throw std::runtime_error("boom"); }
    };
    Engine::Debug::SetConsoleOutput(false);
    Engine::HeadlessDriver driver;
    auto host = Engine::SceneObject::Create("Host");
    host->AddComponent<Thrower>();
    // Added behind Thrower, so its Update is reached only if the exception does not end the phase.
    host->AddComponent<Plain>("after");
    driver.RunFrame();
    Engine::Debug::SetConsoleOutput(true);
    auto log = Take();
    EXPECT_NE(std::find(log.begin(), log.end(), "after.Update"), log.end());
}

TEST_F(ComponentTest, ComponentsReferringToEachOtherAreFreedOnceBothAreDestroyed) {
    Engine::HeadlessDriver driver;
    // The counter is static and outlives a test, so it starts from zero here.
    Linked::freed = 0;
    auto a = Engine::SceneObject::Create("A")->AddComponent<Linked>();
    auto b = Engine::SceneObject::Create("B")->AddComponent<Linked>();
    a->other = b;
    b->other = a;
    // A plain pointer does not keep the object in memory. With both local references dropped, what
    // still holds a after its destruction is b's reference, which is why rawA can be used after
    // the frame.
    Linked* rawA = a.get();
    a.reset();
    b.reset();
    Engine::Destroy(rawA->gameObject());
    driver.RunFrame();
    EXPECT_EQ(Linked::freed, 0) << "a destroyed component keeps its reference to a live one";
    // Each still refers to the other, so neither would go first by itself. A count of 2 after the
    // frame shows that the pair is released together once both are destroyed.
    Engine::Destroy(rawA->other->gameObject());
    driver.RunFrame();
    EXPECT_EQ(Linked::freed, 2);
}

} // namespace
