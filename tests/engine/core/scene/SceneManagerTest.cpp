/*
 * Loads and unloads scenes on a headless engine and checks the exact order of what follows. Two
 * registered scenes each build one root object whose component writes to a shared log when it
 * awakes and when it is destroyed, and handlers on the scene manager's events write to the same
 * log. A test asks for a scene change, runs frames so that it is carried out, then takes the log
 * and compares it. The scenes must be registered before the driver is built, because the driver
 * starts in one of them.
 */
#include "engine/core/scene/SceneManager.h"

#include "engine/core/HeadlessDriver.h"
#include "engine/core/scene/SceneObject.h"

#include "base/errors/Exception.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Shared by the component and by handlers that capture nothing, so it outlives each fixture. SetUp
// clears it first, which also drops whatever the previous test's shutdown wrote.
std::vector<std::string> g_events;

struct Announcer : Engine::ComponentBase<Announcer> {
    void Awake() override { g_events.push_back("Awake " + gameObject()->name()); }
    void OnDestroy() override { g_events.push_back("OnDestroy " + gameObject()->name()); }
};

class SceneManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_events.clear();
        // The order matters: Menu is registered first and has build index 0, which the first test
        // checks.
        for (const char* name : {"Menu", "Battle"})
            Engine::SceneManager::RegisterScene(name, [name = std::string(name)](Engine::Scene scene) {
                Engine::SceneObject::Create(name + "Root")->AddComponent<Announcer>();
            });
        driver = std::make_unique<Engine::HeadlessDriver>("Menu");
        // Added after the driver has started, so the start-up log holds "Awake MenuRoot" and no
        // "loaded Menu".
        Engine::SceneManager::sceneLoaded.Add([](Engine::Scene s, Engine::LoadSceneMode) { g_events.push_back("loaded " + s.name()); });
        Engine::SceneManager::sceneUnloaded.Add([](Engine::Scene s) { g_events.push_back("unloaded " + s.name()); });
        Engine::SceneManager::activeSceneChanged.Add(
            [](Engine::Scene from, Engine::Scene to) { g_events.push_back("active " + from.name() + ">" + to.name()); });
    }
    void TearDown() override { driver.reset(); }
    // Hands over the log and leaves it empty, so each comparison covers only what happened since
    // the previous call.
    std::vector<std::string> Take() { return std::exchange(g_events, {}); }
    std::unique_ptr<Engine::HeadlessDriver> driver;
};

TEST_F(SceneManagerTest, SynchronousLoadSwapsScenesAtEndOfFrame) {
    EXPECT_EQ(Take(), (std::vector<std::string>{"Awake MenuRoot"}));
    EXPECT_EQ(Engine::SceneManager::GetActiveScene().name(), "Menu");
    EXPECT_EQ(Engine::SceneManager::GetActiveScene().buildIndex(), 0);
    auto menuRoot = Engine::SceneObject::Find("MenuRoot");

    Engine::SceneManager::LoadScene("Battle");
    EXPECT_TRUE(menuRoot.alive()); // nothing happens before the end of the frame
    driver->RunFrame();
    // The old scene is torn down before the new one becomes active, and the new one is active
    // before its objects awake. Menu is already unloaded when the active scene changes, and the
    // name before ">" is empty.
    EXPECT_EQ(Take(), (std::vector<std::string>{"OnDestroy MenuRoot", "unloaded Menu", "active >Battle",
                                                "Awake BattleRoot", "loaded Battle"}));
    EXPECT_FALSE(menuRoot.alive());
    EXPECT_EQ(Engine::SceneManager::GetActiveScene().name(), "Battle");
    EXPECT_EQ(Engine::SceneManager::sceneCount(), 1);
    // An unknown name fails in the call itself; no frame has to run.
    EXPECT_THROW(Engine::SceneManager::LoadScene("Nowhere"), vx::ArgumentException);
}

TEST_F(SceneManagerTest, AsyncLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
    Take();
    auto op = Engine::SceneManager::LoadSceneAsync("Battle");
    op->SetAllowSceneActivation(false);
    int completions = 0;
    // Adds 1 only if the operation already reports itself done inside the handler, so a total of 1
    // proves both that and a single call.
    op->AddCompleted([&](Engine::AsyncOperation& done) { completions += done.isDone(); });
    EXPECT_FLOAT_EQ(op->progress(), 0.0f);
    driver->RunFrames(5);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(Engine::SceneManager::GetActiveScene().name(), "Menu");
    // While activation is held back, Menu is not torn down and Battle's root is not created,
    // however many frames pass.
    EXPECT_TRUE(Take().empty());

    op->SetAllowSceneActivation(true);
    driver->RunFrame();
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Engine::SceneManager::GetActiveScene().name(), "Battle");
    EXPECT_EQ(Take().back(), "loaded Battle");
    // A handler added after completion runs at once.
    op->AddCompleted([&](Engine::AsyncOperation&) { ++completions; });
    EXPECT_EQ(completions, 2);
}

TEST_F(SceneManagerTest, PersistentObjectsSurviveSceneChanges) {
    auto keeper = Engine::SceneObject::Find("MenuRoot");
    auto child = Engine::SceneObject::Create("Child", keeper);
    // The child is not a root, so MenuRoot is moved, and the child goes with it.
    Engine::DontDestroyOnLoad(child); // moves its root
    EXPECT_EQ(keeper->scene().name(), "DontDestroyOnLoad");
    EXPECT_EQ(child->scene(), keeper->scene());
    Take();
    Engine::SceneManager::LoadScene("Battle");
    driver->RunFrame();
    EXPECT_TRUE(keeper.alive());
    EXPECT_TRUE(child.alive());
    EXPECT_EQ(Engine::SceneObject::Find("MenuRoot"), keeper);
    EXPECT_EQ(Engine::FindObjectsOfType<Announcer>().size(), 2u); // BattleRoot and the persistent MenuRoot
    // Menu still reports its unloading, but there is no "OnDestroy MenuRoot", since that object
    // had left the scene.
    EXPECT_EQ(Take(), (std::vector<std::string>{"unloaded Menu", "active >Battle", "Awake BattleRoot", "loaded Battle"}));
}

TEST_F(SceneManagerTest, AdditiveLoadAndUnload) {
    Take();
    Engine::SceneManager::LoadScene("Battle", Engine::LoadSceneMode::Additive);
    driver->RunFrame();
    EXPECT_EQ(Engine::SceneManager::sceneCount(), 2);
    EXPECT_EQ(Engine::SceneManager::GetActiveScene().name(), "Menu");
    auto battle = Engine::SceneManager::GetSceneByName("Battle");
    ASSERT_TRUE(battle.isLoaded());
    auto op = Engine::SceneManager::UnloadSceneAsync(battle);
    driver->RunFrame();
    EXPECT_TRUE(op->isDone());
    EXPECT_FALSE(battle.isLoaded());
    EXPECT_EQ(battle.name(), "Battle");
    // No "active" entry appears, because Menu stays the active scene throughout. The unloaded
    // scene's objects are destroyed before its event is raised.
    EXPECT_EQ(Take(), (std::vector<std::string>{"Awake BattleRoot", "loaded Battle", "OnDestroy BattleRoot", "unloaded Battle"}));
}

} // namespace
