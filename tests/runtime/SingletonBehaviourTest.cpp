/*
 * Checks how a service derived from SingletonBehaviour is found, made, kept through scene changes
 * and released. The test services share the base RecordingService, whose hooks append to the
 * global g_hooks, and differ in static constants that select a template, a canvas mode, the
 * permitted scenes, a scene search or persistence. For each test the fixture starts a new game,
 * clears the hook list and fills the static template stores with what those constants name. A test
 * then calls Singleton(), which hands back the assigned instance or makes one, and compares the
 * hooks, the log and the scene tree with what it expects.
 */
#include "runtime/SingletonBehaviour.h"
#include "battle/core/Match.h"
#include "runtime/logging/MatchLogger.h"
#include "tests/support/HeadlessGame.h"

#include "assets/AssetBundleManager.h"
#include "assets/ResourceManager.h"
#include "assets/AssetsDb.h"
#include "assets/ResourceTemplates.h"
#include "menus/accounts/AuthenticationPanel.h"

#include "engine/core/scene/SceneManager.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/physics/colliders/BoxCollider2DComponent.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Canvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace SingletonBehaviourTestTypes {

using Vexlings::Game::Utils::AllowedScenesAttribute;
using Vexlings::Game::Utils::BundledPrefabAttribute;
using Vexlings::Game::Utils::GuiPrefabAttribute;
using Vexlings::Game::Utils::GuiPrefabCanvasMode;
using Vexlings::Game::Utils::PrefabAttribute;
using Vexlings::Game::Utils::Scene;
using Vexlings::Game::Utils::SingletonBehaviour;

// Shared by all recording services. An entry names the object and not the class, as in "Awake
// First", so two instances of one class can be told apart.
std::vector<std::string> g_hooks;

// Opens protected calls of the base to the tests and records each lifecycle hook. The members are
// reached through this-> because the base depends on T, and unqualified names are not looked up in
// such a base.
template <class T>
class RecordingService : public SingletonBehaviour<T> {
public:
    // Lets a test release the assignment the way a closing panel does.
    void Release() { this->RemoveFromSingleton(); }
    // No name puts the object at the scene root. A name no object carries yet gets one made for
    // it, as "Arena" does in the battle test.
    void MoveUnder(const std::optional<std::string>& parentName) { this->SetParent(parentName); }

protected:
    void InitializeOnAwake() override { g_hooks.push_back("Awake " + this->gameObject()->name()); }
    void InitializeOnStart() override { g_hooks.push_back("Start " + this->gameObject()->name()); }
    void HandleOnDestroy() override { g_hooks.push_back("Destroy " + this->gameObject()->name()); }
    void OnSceneChanged() override { g_hooks.push_back("SceneChanged " + this->gameObject()->name()); }
};

class PlainService final : public RecordingService<PlainService> {};
class SearchableService final : public RecordingService<SearchableService> {
public:
    // Switches on the search of the scene: an instance already placed there, or an object bearing
    // the class name, is taken over before a new object is made.
    static constexpr bool kCanBeSearchedInScene = true;
};
class PersistentService final : public RecordingService<PersistentService> {
public:
    // Keeps the instance through a scene load. It then hears OnSceneChanged, where a plain service
    // is destroyed.
    static constexpr bool kDoNotDestroyOnLoad = true;
};
class BattleOnlyService final : public RecordingService<BattleOnlyService> {
public:
    // Limits creation to the named scene; elsewhere CanBeInstancedNow is false and Singleton()
    // throws.
    static constexpr AllowedScenesAttribute kAllowedScenes{Scene::Battlefield};
};

// Its waking asks for itself and for another service while its own creation is under way.
class ReentrantService final : public RecordingService<ReentrantService> {
public:
    ReentrantService* self = nullptr;
    PlainService* other = nullptr;

protected:
    void InitializeOnAwake() override {
        // Has to return the instance that is just waking. If it began another creation, that one
        // would wake, ask again and never come to an end.
        self = Singleton();
        other = PlainService::Singleton();
        // Comes last, so the entry of PlainService, made one line earlier, stands before this
        // service's own in g_hooks.
        RecordingService::InitializeOnAwake();
    }
};

// Made from templates.
class NoCanvasPanel final : public RecordingService<NoCanvasPanel> {
public:
    // The values are the template's name, its z-index and the canvas mode. NoCanvas works with
    // neither a canvas on the template nor a main canvas in the scene.
    static constexpr GuiPrefabAttribute kGuiPrefab{"NoCanvasPanel", 0, GuiPrefabCanvasMode::NoCanvas};
};
class OwnCanvasPanel final : public RecordingService<OwnCanvasPanel> {
public:
    // In this mode the z-index ends up as the sorting order of the template's own canvas, here 7.
    static constexpr GuiPrefabAttribute kGuiPrefab{"OwnCanvasPanel", 7, GuiPrefabCanvasMode::OwnCanvas};
};
class FrontPanel final : public RecordingService<FrontPanel> {
public:
    // In this mode the z-index decides the place among the main canvas's children: -2 goes ahead
    // of a child that has no z-index, while 3 and 5 go behind it.
    static constexpr GuiPrefabAttribute kGuiPrefab{"FrontPanel", -2, GuiPrefabCanvasMode::SceneMainCanvas};
};
class MiddlePanel final : public RecordingService<MiddlePanel> {
public:
    static constexpr GuiPrefabAttribute kGuiPrefab{"MiddlePanel", 3, GuiPrefabCanvasMode::SceneMainCanvas};
};
class BackPanel final : public RecordingService<BackPanel> {
public:
    static constexpr GuiPrefabAttribute kGuiPrefab{"BackPanel", 5, GuiPrefabCanvasMode::SceneMainCanvas};
};
class CanvaslessOwnCanvasPanel final : public RecordingService<CanvaslessOwnCanvasPanel> {
public:
    // The fixture registers this template without a canvas although the mode calls for one, which
    // leads to a logged failure and the text "undetermined creation mode".
    static constexpr GuiPrefabAttribute kGuiPrefab{"CanvaslessOwnCanvasPanel", 4, GuiPrefabCanvasMode::OwnCanvas};
};
class UnknownModePanel final : public RecordingService<UnknownModePanel> {
public:
    // Names a mode the creation code does not support. The failure is logged and the service still
    // comes up on an empty object.
    static constexpr GuiPrefabAttribute kGuiPrefab{"UnknownModePanel", 0, static_cast<GuiPrefabCanvasMode>(9)};
};
// The interface-template attribute decides alone, even when it loads nothing.
class NotLoadedPanel final : public RecordingService<NotLoadedPanel> {
public:
    static constexpr GuiPrefabAttribute kGuiPrefab{"NotLoadedPanel", 0, GuiPrefabCanvasMode::DontLoadFromGuiPrefabs};
    // The fixture stocks both a bundle asset and a resource template called "NotLoadedPanel".
    // Falling through to either of them would therefore change the creation text the test expects.
    static constexpr BundledPrefabAttribute kBundledPrefab{"services", ""};
    static constexpr PrefabAttribute kPrefab{};
};
class BundledService final : public RecordingService<BundledService> {
public:
    // A blank asset name counts as none, so the asset is looked up under the class name
    // "BundledService".
    static constexpr BundledPrefabAttribute kBundledPrefab{"services", " "};
};
class NamedBundledService final : public RecordingService<NamedBundledService> {
public:
    static constexpr BundledPrefabAttribute kBundledPrefab{"services", "Named bundle template"};
};
class MissingBundleService final : public RecordingService<MissingBundleService> {
public:
    static constexpr BundledPrefabAttribute kBundledPrefab{"no_such_bundle", ""};
};
class PrefabService final : public RecordingService<PrefabService> {
public:
    // Without a name the class name serves as the key of the resource template.
    static constexpr PrefabAttribute kPrefab{};
};
class NamedPrefabService final : public RecordingService<NamedPrefabService> {
public:
    static constexpr PrefabAttribute kPrefab{"Named template"};
};
class MissingPrefabService final : public RecordingService<MissingPrefabService> {
public:
    // Nothing is registered under this key, so the failure is logged and an empty object takes the
    // template's place.
    static constexpr PrefabAttribute kPrefab{"Nowhere"};
};
// Its template is inactive: the instance is assigned before it wakes.
class LateWakeService final : public RecordingService<LateWakeService> {
public:
    static constexpr PrefabAttribute kPrefab{};
};
// Persistent, and living under the scene's interface canvas.
class NestedPersistentPanel final : public RecordingService<NestedPersistentPanel> {
public:
    static constexpr bool kDoNotDestroyOnLoad = true;
    static constexpr GuiPrefabAttribute kGuiPrefab{"NestedPersistentPanel", 2, GuiPrefabCanvasMode::SceneMainCanvas};
};

} // namespace SingletonBehaviourTestTypes

namespace {

using namespace SingletonBehaviourTestTypes;
using Vexlings::Game::AssetsDatabase::AssetsDb;
using Vexlings::Game::AssetsDatabase::ResourceManager;
using Vexlings::Game::AssetsDatabase::ResourceTemplates;
using Vexlings::Game::Menu::AuthenticationPanel;
using Vexlings::Game::Utils::AssetBundleManager;
using Vexlings::Game::Utils::ExecutionFlow;
using Vexlings::Testing::HeadlessGame;

std::string Lower(std::string text) {
    // The parameter is unsigned char because std::tolower is undefined for negative values other
    // than EOF, and a plain char may be negative.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// An interface template carrying the service, in the interface-template bundle under the path the
// resource manager asks for.
template <class T>
vx::ObjectRef<Engine::SceneObject> AddGuiTemplate(const std::string& name, bool withCanvas = false) {
    auto root = Engine::SceneObject::CreateTemplate(name);
    if (withCanvas) root->AddComponent<Engine::Canvas>();
    // On a template the component does not wake. If it did, g_hooks would already hold entries
    // when the test body begins.
    root->AddComponent<T>();
    // The whole key is in lower case: "FrontPanel" is stored under
    // "assets/vexlings/gui/dynamicallyloaded/frontpanel.prefab".
    AssetBundleManager::AddAsset(AssetsDb::GUI_ELEMENTS_BUNDLE,
                                 Lower("Assets/Vexlings/GUI/DynamicallyLoaded/" + name) + ".prefab", root);
    return root;
}

// The tag and the Canvas component let panels of the SceneMainCanvas mode take this object as
// their parent. Its name is free, so a test can tell two such canvases apart.
vx::ObjectRef<Engine::SceneObject> MakeMainCanvas(const std::string& name) {
    auto canvas = Engine::SceneObject::Create(name);
    canvas->SetTag("MainCanvas");
    canvas->AddComponent<Engine::Canvas>();
    return canvas;
}

// Owns the game and stocks the static stores that creation reads from. The stores do not belong to
// the game object, so they have to be emptied separately or one test's templates would reach the
// next.
class SingletonBehaviourTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_hooks.clear();
        game = std::make_unique<HeadlessGame>();
        // The builders are empty: loading one of these scenes changes the scene but places nothing
        // in it.
        Engine::SceneManager::RegisterScene("MainMenu", [](Engine::Scene) {});
        Engine::SceneManager::RegisterScene("Battlefield", [](Engine::Scene) {});

        // Interface templates are fetched through ResourceManager, which is a singleton made from
        // a template itself, so its own template must be in store before a panel is asked for.
        auto resourceManager = Engine::SceneObject::CreateTemplate("ResourceManager");
        resourceManager->AddComponent<ResourceManager>();
        ResourceTemplates::Register("ResourceManager", resourceManager);
        AddGuiTemplate<NoCanvasPanel>("NoCanvasPanel");
        AddGuiTemplate<OwnCanvasPanel>("OwnCanvasPanel", true);
        AddGuiTemplate<CanvaslessOwnCanvasPanel>("CanvaslessOwnCanvasPanel");
        AddGuiTemplate<NotLoadedPanel>("NotLoadedPanel");
        AddGuiTemplate<FrontPanel>("FrontPanel");
        AddGuiTemplate<MiddlePanel>("MiddlePanel");
        AddGuiTemplate<BackPanel>("BackPanel");
        AddGuiTemplate<NestedPersistentPanel>("NestedPersistentPanel");
        AddGuiTemplate<AuthenticationPanel>("AuthenticationPanel", true);
        // Key and template name differ here. The object name "BundledService" expected later shows
        // that the instance does not simply keep the name of its template.
        AssetBundleManager::AddAsset("services", "BundledService", Engine::SceneObject::CreateTemplate("Bundled"));
        AssetBundleManager::AddAsset("services", "NotLoadedPanel", Engine::SceneObject::CreateTemplate("NotLoaded"));
        AssetBundleManager::AddAsset("services", "Named bundle template",
                                     Engine::SceneObject::CreateTemplate("Named bundle template"));
        ResourceTemplates::Register("PrefabService", Engine::SceneObject::CreateTemplate("PrefabService"));
        ResourceTemplates::Register("NotLoadedPanel", Engine::SceneObject::CreateTemplate("NotLoadedPanel"));
        ResourceTemplates::Register("Named template", Engine::SceneObject::CreateTemplate("Named template"));
        auto inactive = Engine::SceneObject::CreateTemplate("LateWakeService");
        // Switched off before it is registered, so instances start inactive and do not wake until
        // a test activates them.
        inactive->SetActive(false);
        ResourceTemplates::Register("LateWakeService", inactive);
    }
    void TearDown() override {
        // The game goes before the stores are emptied, so no running game is left without its
        // templates.
        game.reset();
        ResourceTemplates::Clear();
        AssetBundleManager::ResetForNewRun();
    }

    void ChangeScene(const char* name) {
        Engine::SceneManager::LoadScene(name);
        // The frame lets the change take effect: when the method returns, the new scene is in
        // place and the old scene's objects are destroyed.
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
    EXPECT_EQ(PlainService::CreationLockName(), "Singleton_Behaviour_PlainService");
    EXPECT_TRUE(game->Log().Contains("SINGLETON] Initialized PlainService "
                                     "(SingletonBehaviourTestTypes.PlainService) (created from empty game object)"));
    // Awake has already run inside Singleton(), while Start waits for the first frame.
    game->RunFrame();
    EXPECT_EQ(g_hooks, (std::vector<std::string>{"Awake PlainService", "Start PlainService"}));
}

TEST_F(SingletonBehaviourTest, TemplatesAreChosenByTheFirstCreationAttributePresent) {
    struct Case {
        const char* shortName;
        // Each class has its own static Singleton(), and a table cannot hold types, so every row
        // brings a function that makes its service and returns the object.
        std::function<vx::ObjectRef<Engine::SceneObject>()> create;
        const char* objectName;
        const char* creationText;
        std::string failure; // logged exception, or empty
    };
    // Asked for instead of written out, so the expected message fits wherever the bundles lie on
    // disk.
    const std::string missingBundle = AssetBundleManager::GetBundlePathOnDisk("no_such_bundle");
    const Case cases[] = {
        {"NoCanvasPanel", [] { return NoCanvasPanel::Singleton()->gameObject(); }, "NoCanvasPanel",
         "created from GuiPrefab", ""},
        {"OwnCanvasPanel", [] { return OwnCanvasPanel::Singleton()->gameObject(); }, "OwnCanvasPanel",
         "created from GuiPrefab", ""},
        {"CanvaslessOwnCanvasPanel", [] { return CanvaslessOwnCanvasPanel::Singleton()->gameObject(); },
         "CanvaslessOwnCanvasPanel", "undetermined creation mode",
         "Could not instantiate prefab even though GUI prefab attribute was set (CanvaslessOwnCanvasPanel): "},
        {"UnknownModePanel", [] { return UnknownModePanel::Singleton()->gameObject(); }, "UnknownModePanel",
         "created from empty game object", "is not supported in"},
        {"NotLoadedPanel", [] { return NotLoadedPanel::Singleton()->gameObject(); }, "NotLoadedPanel",
         "created from empty game object", ""},
        {"BundledService", [] { return BundledService::Singleton()->gameObject(); }, "BundledService",
         "loaded from services bundle", ""},
        {"NamedBundledService", [] { return NamedBundledService::Singleton()->gameObject(); }, "Named bundle template",
         "loaded from services bundle", ""},
        {"MissingBundleService", [] { return MissingBundleService::Singleton()->gameObject(); },
         "MissingBundleService", "created from empty game object",
         "Could not instantiate prefab even though bundled prefab attribute was set (MissingBundleService): "
         "Unable to load '" + missingBundle + "' bundle"},
        {"PrefabService", [] { return PrefabService::Singleton()->gameObject(); }, "PrefabService",
         "created from Prefab", ""},
        {"NamedPrefabService", [] { return NamedPrefabService::Singleton()->gameObject(); }, "Named template",
         "created from Prefab", ""},
        {"MissingPrefabService", [] { return MissingPrefabService::Singleton()->gameObject(); },
         "MissingPrefabService", "created from empty game object",
         "Could not instantiate prefab even though prefab attribute was set (Nowhere): "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shortName);
        // Cleared for each row, since exceptions expected by an earlier row would otherwise fail a
        // row that allows none.
        game->Log().Clear();
        const auto object = c.create();
        ASSERT_TRUE(object.alive());
        EXPECT_EQ(object->name(), c.objectName);
        EXPECT_TRUE(game->Log().Contains(std::string("SINGLETON] Initialized ") + c.shortName + " (" +
                                         "SingletonBehaviourTestTypes." + c.shortName + ") (" + c.creationText + ")"));
        if (!c.failure.empty()) {
            EXPECT_TRUE(game->Log().Contains(c.failure));
        } else {
            for (const auto& entry : game->Log().Entries()) EXPECT_NE(entry.Type, Engine::LogType::Exception) << entry.Message;
        }
    }
    EXPECT_EQ(OwnCanvasPanel::Singleton()->GetComponent<Engine::Canvas>()->sortingOrder(), 7);
    // Only the log-in panel needs the resource manager's full initialisation.
    EXPECT_EQ(ResourceManager::Singleton()->AssetsDbInitializationStatus(),
              AssetsDb::AssetsDbInitializationStatus::InitializationStarted);
}

TEST_F(SingletonBehaviourTest, MainCanvasPanelsAreOrderedByZIndex) {
    auto canvas = MakeMainCanvas("Main canvas");
    auto plain = Engine::SceneObject::Create("Plain", canvas);
    // Made in the order 5, -2, 3, so the order found below can only come from the z-indexes and
    // not from the order of creation.
    BackPanel::Singleton();
    FrontPanel::Singleton();
    MiddlePanel::Singleton();
    std::vector<std::string> order;
    for (const auto& child : canvas->children()) order.push_back(child->name());
    EXPECT_EQ(order, (std::vector<std::string>{"FrontPanel", "Plain", "MiddlePanel", "BackPanel"}));
}

TEST_F(SingletonBehaviourTest, TheLogInPanelCompletesTheResourceManagersInitialisationFirst) {
    auto* resourceManager = ResourceManager::Singleton();
    ASSERT_EQ(resourceManager->AssetsDbInitializationStatus(),
              AssetsDb::AssetsDbInitializationStatus::InitializationStarted);
    // Making this panel is what carries the resource manager from started to completed. The
    // explicit call further down then finds the work done, and is ignored with a log entry.
    auto* panel = AuthenticationPanel::Singleton();
    EXPECT_EQ(resourceManager->AssetsDbInitializationStatus(),
              AssetsDb::AssetsDbInitializationStatus::InitializationCompleted);
    EXPECT_TRUE(game->Log().Contains("Resource Manager is now fully initialized"));
    EXPECT_EQ(panel->GetComponent<Engine::Canvas>()->sortingOrder(), 15);
    ResourceManager::EnsureFullInitialization();
    EXPECT_TRUE(game->Log().Contains(
        "AssetsDB is already InitializationCompleted! Ignoring 'EnsureFullInitialization()' call."));
}

TEST_F(SingletonBehaviourTest, SearchableServicesLinkAnObjectOfTheirNameOrItsClone) {
    // The object carries no component. Its full class name with the "(Clone)" ending is enough for
    // it to be linked and given the service.
    auto clone = Engine::SceneObject::Create("SingletonBehaviourTestTypes.SearchableService(Clone)");
    auto* service = SearchableService::Singleton();
    EXPECT_EQ(service->gameObject().get(), clone.get());
    EXPECT_TRUE(game->Log().Contains("Found clone of object using it! SingletonBehaviourTestTypes.SearchableService(Clone)"));
    EXPECT_TRUE(game->Log().Contains("(linked existing, cloned one)"));
}

TEST_F(SingletonBehaviourTest, CreationIsRefusedWhileShuttingDownButASearchableOneInTheSceneIsFound) {
    auto placed = Engine::SceneObject::Create("Placed")->AddComponent<SearchableService>();
    // Registered when it woke; forget that, so that the scene search has to find it.
    placed->Release();
    ASSERT_FALSE(SearchableService::IsCurrentlyInstanced());
    ExecutionFlow::QuitApplication(100);
    // Taking over a placed instance makes nothing new, so it still works during shutdown, while
    // the creation of PlainService below is refused.
    EXPECT_EQ(SearchableService::Singleton(), placed.get());
    EXPECT_FALSE(PlainService::CanBeInstancedNow());
    try {
        PlainService::Singleton();
        ADD_FAILURE() << "created while shutting down";
    } catch (const vx::InvalidOperationException& e) {
        EXPECT_EQ(e.Message(), "PlainService singleton cannot be instanced right now");
    }
    EXPECT_FALSE(PlainService::IsCurrentlyInstanced());
    // The refusal comes before anything is made: neither an assignment nor an object of that name
    // is left behind.
    EXPECT_FALSE(Engine::SceneObject::Find("PlainService").alive());
}

TEST_F(SingletonBehaviourTest, CreationMayAskForServicesAgainWhileItIsUnderWay) {
    auto* service = ReentrantService::Singleton();
    EXPECT_EQ(service->self, service);
    ASSERT_NE(service->other, nullptr);
    EXPECT_EQ(service->other, PlainService::Singleton());
    EXPECT_EQ(g_hooks, (std::vector<std::string>{"Awake PlainService", "Awake ReentrantService"}));
}

TEST_F(SingletonBehaviourTest, AnInstanceAssignedBeforeItWakesStillInitialisesOnce) {
    auto* service = LateWakeService::Singleton();
    auto object = service->gameObject();
    // The service is assigned although its object is inactive, and no hook has run yet.
    EXPECT_FALSE(object->activeSelf());
    EXPECT_TRUE(g_hooks.empty());
    object->SetActive(true);
    // Switching off and on again must not bring a second Awake entry, because initialisation
    // belongs to the first waking alone.
    object->SetActive(false);
    object->SetActive(true);
    EXPECT_EQ(LateWakeService::Singleton(), service);
    EXPECT_EQ(g_hooks, (std::vector<std::string>{"Awake LateWakeService"}));
}

TEST_F(SingletonBehaviourTest, ASecondInstanceDestroysItselfWhenItWakesAndTearsNothingDown) {
    auto first = Engine::SceneObject::Create("First")->AddComponent<PlainService>();
    auto secondObject = Engine::SceneObject::Create("Second");
    // On waking, the component finds "First" assigned and destroys its own object, so the object
    // is already gone when this call returns.
    secondObject->AddComponent<PlainService>();
    EXPECT_TRUE(secondObject->IsDestroyed());
    EXPECT_TRUE(game->Log().Contains("Destroying unnecessary instance of PlainService Singleton (Second)"));
    game->RunFrames(2);
    EXPECT_EQ(PlainService::Singleton(), first.get());
    // "Second" appears in no entry. Neither its Awake nor its Destroy hook ran, so a duplicate
    // cannot set up or tear down anything that "First" relies on.
    EXPECT_EQ(g_hooks, (std::vector<std::string>{"Awake First", "Start First"}));
}

TEST_F(SingletonBehaviourTest, PersistentInstancesSurviveSceneChangesAndHearOfThem) {
    auto* persistent = PersistentService::Singleton();
    // Held through an ObjectRef, because the scene change destroys the object and the test still
    // asks about it afterwards.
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
    // The old scene's service is destroyed before the survivor hears of the change. The last entry
    // stems from the Singleton() call just above, which made a new PlainService.
    EXPECT_EQ(g_hooks, (std::vector<std::string>{"Destroy PlainService", "SceneChanged PersistentService",
                                                 "Awake PlainService"}));

    // A duplicate placed in a later scene leaves before it can touch the survivor's state.
    Engine::SceneManager::RegisterScene("Arena", [](Engine::Scene) {
        Engine::SceneObject::Create("Late duplicate")->AddComponent<PersistentService>();
    });
    g_hooks.clear();
    ChangeScene("Arena");
    game->RunFrame();
    EXPECT_EQ(PersistentService::Singleton(), persistent);
    // Counts only entries that name the duplicate, since the survivor may add its own entry for
    // the same scene change.
    EXPECT_EQ(std::count_if(g_hooks.begin(), g_hooks.end(),
                            [](const std::string& h) { return h.find("Late duplicate") != std::string::npos; }),
              0);
    EXPECT_TRUE(game->Log().Contains("Destroying unnecessary instance of PersistentService Singleton (Late duplicate)"));
}

TEST_F(SingletonBehaviourTest, APersistentPanelMovesToTheNextScenesCanvas) {
    auto firstCanvas = MakeMainCanvas("First canvas");
    auto* panel = NestedPersistentPanel::Singleton();
    ASSERT_EQ(panel->gameObject()->parentPtr(), firstCanvas.get());
    EXPECT_TRUE(panel->DoNotDestroyOnLoad());
    // Replaces the empty scene registered in SetUp with one that brings a main canvas for the
    // panel to move to.
    Engine::SceneManager::RegisterScene("MainMenu", [](Engine::Scene) { MakeMainCanvas("Second canvas"); });
    game->RunFrame();
    g_hooks.clear();
    ExecutionFlow::Load(Scene::MainMenu);
    game->RunFrame();
    EXPECT_TRUE(firstCanvas->IsDestroyed());
    EXPECT_EQ(NestedPersistentPanel::Singleton(), panel);
    ASSERT_NE(panel->gameObject()->parentPtr(), nullptr);
    EXPECT_EQ(panel->gameObject()->parentPtr()->name(), "Second canvas");
    // The panel was neither destroyed along with its first canvas nor made anew: the scene change
    // is the only thing it heard of.
    EXPECT_EQ(g_hooks, (std::vector<std::string>{"SceneChanged NestedPersistentPanel"}));
}

TEST_F(SingletonBehaviourTest, DestroyAndRemoveFromSingletonReleaseTheAssignmentAtOnce) {
    PlainService::Destroy(); // nothing assigned: nothing happens
    vx::ObjectRef<PlainService> first(PlainService::Singleton());
    PlainService::Destroy();
    // The assignment is gone at once, before a frame has run.
    EXPECT_FALSE(PlainService::IsCurrentlyInstanced());
    game->RunFrame();

    vx::ObjectRef<PlainService> closing(PlainService::Singleton());
    EXPECT_NE(closing.get(), first.get());
    // Gives up the assignment but leaves the object alive, so the next Singleton() makes a
    // successor beside it.
    closing->Release();
    EXPECT_FALSE(PlainService::IsCurrentlyInstanced());
    EXPECT_FALSE(closing->IsDestroyed());
    auto* successor = PlainService::Singleton();
    EXPECT_NE(successor, closing.get());
    // Destroying the old object later must not clear the assignment, which by now belongs to the
    // successor.
    Engine::Destroy(closing->gameObject());
    game->RunFrame();
    EXPECT_EQ(PlainService::Singleton(), successor);
}

TEST_F(SingletonBehaviourTest, AllowedScenesLimitCreation) {
    // The game does not start in the battle scene, so the service is refused until the scene
    // changes.
    EXPECT_FALSE(BattleOnlyService::CanBeInstancedNow());
    try {
        BattleOnlyService::Singleton();
        ADD_FAILURE() << "created outside its scenes";
    } catch (const vx::InvalidOperationException& e) {
        EXPECT_EQ(e.Message(), "BattleOnlyService singleton cannot be instanced right now");
    }
    ChangeScene("Battlefield");
    EXPECT_TRUE(BattleOnlyService::CanBeInstancedNow());
    EXPECT_NE(BattleOnlyService::Singleton(), nullptr);
}

} // namespace

TEST_F(SingletonBehaviourTest, MovingUnderANamedParentDuringABattleKeepsTheBodiesWhereTheyAre) {
    auto matchLog = Vexlings::Game::Utils::MatchLogger::StartMatchLog(3);
    // Without gravity the body stays put during the frames run below, so a change of position
    // could only come from the re-parenting.
    Engine::Physics2D::SetGravity({0, 0});
    auto holder = Engine::SceneObject::Create("Holder");
    // The parent is shifted and turned, so mixing up local and world coordinates during a move
    // would show in the body's pose.
    holder->transform().SetPosition({4.0f, -2.0f});
    holder->transform().SetLocalEulerAngles({0, 0, 20.0f});
    PlainService* service = PlainService::Singleton();
    auto body = service->gameObject()->AddComponent<Engine::Rigidbody2D>();
    service->gameObject()->AddComponent<Engine::BoxCollider2DComponent>();
    body->SetPosition({1.5f, 0.25f});
    body->SetRotation(7.777f);

    // Outside a battle the object simply moves under its parent.
    service->MoveUnder(std::nullopt);
    EXPECT_EQ(service->gameObject()->parentPtr(), nullptr);
    service->MoveUnder("Holder");
    EXPECT_EQ(service->gameObject()->parentPtr(), holder.get());
    // Moves outside a battle write nothing to the match log.
    EXPECT_TRUE(matchLog->PendingLines().empty());

    // From here on a Match exists, so the next move counts as one during a battle: the body's
    // state is restored afterwards and logged on both sides of the move.
    Engine::SceneObject::Create("Battle")->AddComponent<Vexlings::Game::Battlefield::Core::Match>();
    service->MoveUnder("Arena"); // made at the scene root
    auto arena = Engine::SceneObject::Find("Arena");
    ASSERT_TRUE(arena.alive());
    EXPECT_EQ(service->gameObject()->parentPtr(), arena.get());
    game->RunFrames(2);
    EXPECT_EQ(body->position(), Engine::Vector2(1.5f, 0.25f));
    // The angle comes back cut to two decimal places: 7.777 becomes 7.77, where rounding would
    // give 7.78. The position has no more than two places and returns unchanged.
    EXPECT_FLOAT_EQ(body->rotation(), 7.77f);
    // The battle controller logs its own start as well; the re-parenting lines are these.
    std::vector<std::string> lines;
    for (const auto& line : matchLog->PendingLines())
        if (line.find(" SET RIGIDBODY STATUS TO ") != std::string::npos) lines.push_back(line);
    // A single move in battle gives one line before it and one after it.
    ASSERT_EQ(lines.size(), 2u);
    // A search with rfind from position 0 can match only at the very start, so this is a test for
    // a prefix; the rest of the line is left open.
    EXPECT_EQ(lines[0].rfind("BEFORE SET RIGIDBODY STATUS TO PlainService\n", 0), 0u) << lines[0];
    EXPECT_EQ(lines[1].rfind("AFTER SET RIGIDBODY STATUS TO PlainService\n", 0), 0u) << lines[1];
    matchLog->DisposeLogger();
}
