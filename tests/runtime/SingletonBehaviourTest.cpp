#include "runtime/SingletonBehaviour.h"
#include "tests/support/HeadlessGame.h"

#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace SingletonBehaviourTestTypes {

using Vexlings::Game::Utils::Scene;
using Vexlings::Game::Utils::SingletonBehaviour;

std::vector<std::string> g_hooks;

template <class T>
class RecordingService : public SingletonBehaviour<T> {
public:
    // Lets a test release the assignment the way a closing panel does.
    void Release() { this->RemoveFromSingleton(); }

protected:
    void InitializeOnAwake() override { g_hooks.push_back("Awake " + this->gameObject()->name()); }
    void InitializeOnStart() override { g_hooks.push_back("Start " + this->gameObject()->name()); }
    void HandleOnDestroy() override { g_hooks.push_back("Destroy " + this->gameObject()->name()); }
    void OnSceneChanged() override { g_hooks.push_back("SceneChanged " + this->gameObject()->name()); }
};

class PlainService final : public RecordingService<PlainService> {};
class SearchableService final : public RecordingService<SearchableService> {
public:
    static constexpr bool kCanBeSearchedInScene = true;
};
class PersistentService final : public RecordingService<PersistentService> {
public:
    static constexpr bool kDoNotDestroyOnLoad = true;
};
class BattleOnlyService final : public RecordingService<BattleOnlyService> {
public:
    static constexpr Vexlings::Game::Utils::AllowedScenesAttribute kAllowedScenes{Scene::Battlefield};
};

} // namespace SingletonBehaviourTestTypes

namespace {

using namespace SingletonBehaviourTestTypes;
using Vexlings::Game::Utils::ExecutionFlow;
using Vexlings::Testing::HeadlessGame;

class SingletonBehaviourTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_hooks.clear();
        game = std::make_unique<HeadlessGame>();
        Engine::SceneManager::RegisterScene("MainMenu", [](Engine::Scene) {});
        Engine::SceneManager::RegisterScene("Battlefield", [](Engine::Scene) {});
    }
    void TearDown() override { game.reset(); }

    void ChangeScene(const char* name) {
        Engine::SceneManager::LoadScene(name);
        game->RunFrame();
    }

    std::unique_ptr<HeadlessGame> game;
};

TEST_F(SingletonBehaviourTest, FirstAccessCreatesAnEmptyObjectNamedAfterTheClass) {
    EXPECT_FALSE(PlainService::IsCurrentlyInstanced());
    PlainService* service = PlainService::Singleton();
    ASSERT_NE(service, nullptr);
    EXPECT_TRUE(PlainService::IsCurrentlyInstanced());
    EXPECT_EQ(service->gameObject()->name(), "PlainService");
    EXPECT_EQ(PlainService::Singleton(), service);
    EXPECT_TRUE(service->IsCurrentlyAssignedSingleton());
    EXPECT_FALSE(service->DoNotDestroyOnLoad());
    EXPECT_TRUE(game->Log().Contains("SINGLETON] Initialized PlainService "
                                     "(SingletonBehaviourTestTypes.PlainService) (created from empty game object)"));
    game->RunFrame();
    EXPECT_EQ(g_hooks, (std::vector<std::string>{"Awake PlainService", "Start PlainService"}));
}

TEST_F(SingletonBehaviourTest, CreationIsRefusedWhileShuttingDownButASearchableOneInTheSceneIsFound) {
    auto placed = Engine::SceneObject::Create("Placed")->AddComponent<SearchableService>();
    // Registered when it woke; forget that, so that the scene search has to find it.
    placed->Release();
    ASSERT_FALSE(SearchableService::IsCurrentlyInstanced());
    ExecutionFlow::QuitApplication(100);
    EXPECT_EQ(SearchableService::Singleton(), placed.get());
    EXPECT_FALSE(PlainService::CanBeInstancedNow());
    try {
        PlainService::Singleton();
        ADD_FAILURE() << "created while shutting down";
    } catch (const vx::InvalidOperationException& e) {
        EXPECT_EQ(e.Message(), "PlainService singleton cannot be instanced right now");
    }
    EXPECT_FALSE(PlainService::IsCurrentlyInstanced());
    EXPECT_FALSE(Engine::SceneObject::Find("PlainService").alive());
}

TEST_F(SingletonBehaviourTest, ASecondInstanceDestroysItselfWhenItWakesAndTearsNothingDown) {
    auto first = Engine::SceneObject::Create("First")->AddComponent<PlainService>();
    auto second = Engine::SceneObject::Create("Second")->AddComponent<PlainService>();
    EXPECT_TRUE(second->gameObject()->IsDestroyed());
    EXPECT_TRUE(game->Log().Contains("Destroying unnecessary instance of PlainService Singleton (Second)"));
    game->RunFrames(2);
    EXPECT_EQ(PlainService::Singleton(), first.get());
    EXPECT_EQ(g_hooks, (std::vector<std::string>{"Awake First", "Start First"}));
}

TEST_F(SingletonBehaviourTest, PersistentInstancesSurviveSceneChangesAndHearOfThem) {
    auto* persistent = PersistentService::Singleton();
    vx::ObjectRef<PlainService> plain(PlainService::Singleton());
    EXPECT_TRUE(persistent->DoNotDestroyOnLoad());
    game->RunFrame();
    g_hooks.clear();
    ChangeScene("MainMenu");
    EXPECT_TRUE(PersistentService::IsCurrentlyInstanced());
    EXPECT_EQ(PersistentService::Singleton(), persistent);
    EXPECT_FALSE(PlainService::IsCurrentlyInstanced());
    EXPECT_TRUE(plain->IsDestroyed());
    EXPECT_NE(PlainService::Singleton(), plain.get());
    EXPECT_EQ(g_hooks, (std::vector<std::string>{"Destroy PlainService", "SceneChanged PersistentService",
                                                 "Awake PlainService"}));
}

TEST_F(SingletonBehaviourTest, DestroyAndRemoveFromSingletonReleaseTheAssignmentAtOnce) {
    PlainService::Destroy(); // nothing assigned: nothing happens
    vx::ObjectRef<PlainService> first(PlainService::Singleton());
    PlainService::Destroy();
    EXPECT_FALSE(PlainService::IsCurrentlyInstanced());
    game->RunFrame();

    vx::ObjectRef<PlainService> closing(PlainService::Singleton());
    EXPECT_NE(closing.get(), first.get());
    closing->Release();
    EXPECT_FALSE(PlainService::IsCurrentlyInstanced());
    EXPECT_FALSE(closing->IsDestroyed());
    auto* successor = PlainService::Singleton();
    EXPECT_NE(successor, closing.get());
    Engine::Destroy(closing->gameObject());
    game->RunFrame();
    EXPECT_EQ(PlainService::Singleton(), successor);
}

TEST_F(SingletonBehaviourTest, AllowedScenesLimitCreation) {
    EXPECT_FALSE(BattleOnlyService::CanBeInstancedNow());
    EXPECT_THROW(BattleOnlyService::Singleton(), vx::InvalidOperationException);
    ChangeScene("Battlefield");
    EXPECT_TRUE(BattleOnlyService::CanBeInstancedNow());
    EXPECT_NE(BattleOnlyService::Singleton(), nullptr);
}

} // namespace
