// Deep links as the game's texts carry them: parsed, composed and walked section by section, gated
// by the player's level, opened from a menu scene or refused by a running battle; and the web links
// of the same texts, of which only well-formed http(s) addresses reach the system's opener.

#include "menus/framework/DeepLink.h"

#include "assets/AssetBundleManager.h"
#include "assets/ResourceManager.h"
#include "assets/ResourceTemplates.h"
#include "backend/AuthenticationManager.h"
#include "battle/core/Match.h"
#include "battle/core/Opponent.h"
#include "menus/bazaar/recap/RecapMenu.h"
#include "menus/framework/BaseMenuScene.h"
#include "menus/framework/IDeepLinkProcessor.h"
#include "menus/framework/LinkManager.h"
#include "models/player/Player.h"
#include "models/player/PlayerFull.h"
#include "runtime/ExecutionFlow.h"
#include "runtime/GameScene.h"
#include "runtime/MatchMakingMenuSections.h"
#include "tests/support/HeadlessGame.h"
#include "tests/support/battle/HeadlessBattle.h"

#include "base/errors/Exception.h"
#include "engine/core/scene/SceneManager.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Vexlings::Game::ApiProxy::AuthenticationManager;
using Vexlings::Game::AssetsDatabase::ResourceManager;
using Vexlings::Game::AssetsDatabase::ResourceTemplates;
using Vexlings::Game::Menu::BaseMenuScene;
using Vexlings::Game::Menu::DeepLink;
using Vexlings::Game::Menu::LinkManager;
using Vexlings::Game::Menu::MatchMakingMenuSections;
using Vexlings::Game::Menu::RecapMenu;
using Vexlings::Game::Utils::AssetBundleManager;
using Vexlings::Game::Utils::ExecutionFlow;
using Vexlings::Game::Utils::Scene;
using Vexlings::Testing::HeadlessBattle;
using Vexlings::Testing::HeadlessGame;

// A menu scene that takes deep links: it reads the section and the id it is given.
class LinkedMenuScene final : public Engine::ComponentBase<LinkedMenuScene, BaseMenuScene> {
public:
    static inline std::vector<std::string> opened;

protected:
    void ProcessDeepLink(DeepLink& deepLink) override {
        std::int32_t id = 0;
        const auto section = deepLink.GetNextUnparsedSection<MatchMakingMenuSections>();
        const bool hasId = deepLink.TryGetNextUnparsedId(id);
        opened.push_back(vx::EnumToString(section) + (hasId ? "#" + std::to_string(id) : std::string()));
    }
};

// The element of a top-banner panel that takes the id at the end of a link.
class PanelSections final : public Engine::ComponentBase<PanelSections>, public Vexlings::Game::Menu::IDeepLinkProcessor {
public:
    static inline std::vector<std::int32_t> taken;
    void ProcessDeepLink(DeepLink& deepLink) override {
        std::int32_t id = 0;
        if (deepLink.TryGetNextUnparsedId(id)) taken.push_back(id);
    }
};

class LoggedInAtLevel {
public:
    explicit LoggedInAtLevel(std::int16_t level) {
        auto player = std::make_shared<Vexlings::Models::PlayerFull>();
        player->SetId(7);
        player->ExperiencePoints = Vexlings::Models::Player::LevelToXp(level);
        AuthenticationManager::SetLoggedInPlayer(player);
    }
    ~LoggedInAtLevel() { AuthenticationManager::SetLoggedInPlayer(nullptr); }
};

class DeepLinkTest : public ::testing::Test {
protected:
    void SetUp() override { game = std::make_unique<HeadlessGame>(); }
    void TearDown() override {
        LinkedMenuScene::opened.clear();
        game.reset();
        ResourceTemplates::Clear();
        AssetBundleManager::ResetForNewRun();
    }
    void WithResourceManager() {
        auto resourceManagerTemplate = Engine::SceneObject::CreateTemplate("ResourceManager");
        resourceManagerTemplate->AddComponent<ResourceManager>();
        ResourceTemplates::Register("ResourceManager", resourceManagerTemplate);
        ResourceManager::Singleton();
    }
    std::unique_ptr<HeadlessGame> game;
};

TEST_F(DeepLinkTest, ParsingTrimsSplitsAndTakesTheSceneAndTheTrailingId) {
    struct Row {
        std::string text;
        DeepLink::DeepLinkMode mode;
        Scene scene;
        std::size_t sections;
        std::optional<std::int32_t> id;
    };
    // The active scene is the splash: a top-banner link keeps it as its scene.
    const std::vector<Row> rows{
        {" 'MatchMakingMenu/Friends/42' ", DeepLink::DeepLinkMode::Scene, Scene::MatchMakingMenu, 3, 42},
        {"\"Ranked\"", DeepLink::DeepLinkMode::Scene, Scene::Ranked, 1, std::nullopt},
        {"RECAPMENU/Missions", DeepLink::DeepLinkMode::RecapMenu, Scene::QuarnetSplashScreen, 2, std::nullopt},
        {"MainMenu/", DeepLink::DeepLinkMode::Scene, Scene::MainMenu, 2, std::nullopt},
        {"MainMenu/Friends/x42", DeepLink::DeepLinkMode::Scene, Scene::MainMenu, 3, std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        const DeepLink link(row.text);
        EXPECT_EQ(link.Mode(), row.mode);
        EXPECT_EQ(link.Scene(), row.scene);
        EXPECT_EQ(link.SectionCount(), row.sections);
        EXPECT_EQ(link.EntityId(), row.id);
    }
    EXPECT_EQ(DeepLink(" 'MatchMakingMenu/Friends/42' ").Link(), "MatchMakingMenu/Friends/42");
    EXPECT_EQ(DeepLink("MainMenu/").GetName(1), std::optional<std::string>(""));
    // Scene names are matched with their exact letter case; a null text is refused.
    EXPECT_ANY_THROW(DeepLink("mainmenu"));
    EXPECT_ANY_THROW(DeepLink("Nowhere/Friends"));
    EXPECT_THROW(DeepLink(std::optional<std::string>()), vx::ArgumentNullException);
}

TEST_F(DeepLinkTest, SectionsAreWalkedOneByOneInAnyLetterCase) {
    DeepLink link("MatchMakingMenu/friends/42");
    EXPECT_TRUE(link.HasUnparsedSections());
    EXPECT_EQ(link.GetNextUnparsedSection<MatchMakingMenuSections>(), MatchMakingMenuSections::Friends);
    EXPECT_TRUE(link.HasUnparsedSections());
    std::int32_t id = -1;
    EXPECT_TRUE(link.TryGetNextUnparsedId(id));
    EXPECT_EQ(id, 42);
    EXPECT_FALSE(link.HasUnparsedSections());
    EXPECT_FALSE(link.TryGetNextUnparsedId(id));
    EXPECT_EQ(id, 0);
    EXPECT_EQ(link.GetSection<MatchMakingMenuSections>(1), MatchMakingMenuSections::Friends);

    // A section that is no number counts as consumed all the same.
    DeepLink notAnId("MatchMakingMenu/Recent");
    EXPECT_FALSE(notAnId.TryGetNextUnparsedId(id));
    EXPECT_EQ(id, 0);
    EXPECT_FALSE(notAnId.HasUnparsedSections());

    // Past the last section: the error names the section asked for, counted from 1.
    DeepLink alone("MainMenu");
    try {
        alone.GetNextUnparsedSection<MatchMakingMenuSections>();
        ADD_FAILURE() << "no section was left";
    } catch (const vx::InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "Cannot parse section #2/1 of this DeepLink: MainMenu.");
    }
}

TEST_F(DeepLinkTest, ComposedLinksReadBackAsTheyWereWritten) {
    EXPECT_EQ(DeepLink::Compose(Scene::Ranked).Link(), "Ranked");
    EXPECT_EQ(DeepLink::Compose(Scene::Ranked, 5).Link(), "Ranked/5");
    const DeepLink friends = DeepLink::Compose(Scene::MatchMakingMenu, MatchMakingMenuSections::Pending, 12);
    EXPECT_EQ(friends.Link(), "MatchMakingMenu/Pending/12");
    EXPECT_EQ(friends.EntityId(), 12);
    EXPECT_EQ(DeepLink::Compose(Scene::MatchMakingMenu, MatchMakingMenuSections::Search, 3, 9).Link(), "MatchMakingMenu/Search/3/9");
}

TEST_F(DeepLinkTest, TheTopBannersLinksNeedLevelTwo) {
    const DeepLink link("RECAPMENU/Missions");
    EXPECT_FALSE(link.IsAvailableAtCurrentLevel()) << "nobody logged in";
    {
        LoggedInAtLevel one(1);
        EXPECT_FALSE(link.IsAvailableAtCurrentLevel());
    }
    LoggedInAtLevel two(2);
    EXPECT_TRUE(link.IsAvailableAtCurrentLevel());
}

// A link to the scene on screen is opened there at once; a link to another scene loads that scene,
// whose controller opens it once its start has run; the action after it runs either way.
TEST_F(DeepLinkTest, AMenuSceneOpensItsLinksAtOnceOrAfterLoadingTheirScene) {
    WithResourceManager();
    Engine::SceneManager::RegisterScene("MatchMakingMenu", [](Engine::Scene) {
        Engine::SceneObject::Create("Menu")->AddComponent<LinkedMenuScene>();
    });
    Engine::SceneObject::Create("Menu")->AddComponent<LinkedMenuScene>();
    int after = 0;
    BaseMenuScene::OpenMenu(std::make_shared<DeepLink>("QuarnetSplashScreen/Recent"), [&after] { ++after; });
    EXPECT_EQ(LinkedMenuScene::opened, std::vector<std::string>{"Recent"});
    EXPECT_EQ(after, 1);

    BaseMenuScene::OpenMenu(std::make_shared<DeepLink>("MatchMakingMenu/Friends/42"), [&after] { ++after; });
    ASSERT_TRUE(game->RunUntil([] { return ExecutionFlow::IsActive(Scene::MatchMakingMenu); }, 30));
    // The new scene's start waits for its data; its adopted link waits with it.
    const auto scene = BaseMenuScene::Current();
    ASSERT_TRUE(scene.alive());
    EXPECT_TRUE(scene->HasAssociatedDeepLink());
    EXPECT_EQ(LinkedMenuScene::opened.size(), 1u);
    EXPECT_TRUE(game->Log().Contains("Trying to open deep link: MatchMakingMenu/Friends/42"));

    // A link of a scene the player's level does not reach is refused by the help advisor.
    LoggedInAtLevel one(1);
    BaseMenuScene::OpenMenu(std::make_shared<DeepLink>("RecapMenu/Profile"));
    EXPECT_EQ(LinkedMenuScene::opened.size(), 1u);
    EXPECT_TRUE(game->Log().Contains("I'm sorry, you cannot access this section until you increase your level!"));
    EXPECT_THROW(BaseMenuScene::OpenMenu(nullptr), vx::ArgumentNullException);
}

// A link to the top banner opens the panel it names, and the panel's element takes the rest.
TEST_F(DeepLinkTest, ATopBannerLinkOpensItsPanelAndHandsTheRestToIt) {
    WithResourceManager();
    auto banner = Engine::SceneObject::Create("RecapMenu");
    banner->AddComponent<Engine::RectTransform>();
    banner->SetActive(false);
    auto recap = banner->AddComponent<RecapMenu>();
    recap->_draggableBanner = Engine::SceneObject::Create("Banner", banner.get());
    for (int i = 0; i < 4; ++i) recap->_panels[i] = Engine::SceneObject::Create("Panel" + std::to_string(i), recap->_draggableBanner.get());
    recap->_panels[2]->AddComponent<PanelSections>();
    banner->SetActive(true);
    Engine::SceneObject::Create("Menu")->AddComponent<LinkedMenuScene>();

    LoggedInAtLevel two(2);
    BaseMenuScene::OpenMenu(std::make_shared<DeepLink>("recapmenu/missions/17"));
    EXPECT_TRUE(RecapMenu::IsVisible());
    EXPECT_TRUE(recap->IsPanelOpen(RecapMenu::RecapMenuPanels::Missions));
    EXPECT_EQ(PanelSections::taken, std::vector<std::int32_t>{17});

    // A panel without an element that takes links: said in the log.
    BaseMenuScene::OpenMenu(std::make_shared<DeepLink>("RecapMenu/Profile/5"));
    EXPECT_TRUE(recap->IsPanelOpen(RecapMenu::RecapMenuPanels::Profile));
    EXPECT_TRUE(game->Log().Contains("Unable to fully open provided deep link RecapMenu/Profile/5: provided processor (Panel0) "
                                     "is null or doesn't implement IDeepLinkProcessor."));
    EXPECT_EQ(PanelSections::taken.size(), 1u);
    PanelSections::taken.clear();
}

// Web links: only a well-formed http(s) address is handed on; hostile texts are refused whole.
TEST_F(DeepLinkTest, OnlyWellFormedWebAddressesAreAccepted) {
    const std::vector<std::pair<std::string, std::optional<std::string>>> rows{
        {"https://vexlings.example/news?id=3#top", "https://vexlings.example/news?id=3#top"},
        {"HTTPS://Vexlings.Example/Path", "https://Vexlings.Example/Path"},
        {"http://127.0.0.1:8080/a%20b", "http://127.0.0.1:8080/a%20b"},
        {"https://[::1]/x", "https://[::1]/x"},
        {"https://a.example/$(touch$IFS/x);ls&rm'*", "https://a.example/$(touch$IFS/x);ls&rm'*"},
        {"https://a.example/$(touch x)", std::nullopt},
        {"https://a.example/${IFS}", std::nullopt},
        {"https://a.example/with space", std::nullopt},
        {"https://a.example/\nX-Injected: 1", std::nullopt},
        {std::string("https://a.example/\0x", 19), std::nullopt},
        {"https://a.example/\t", std::nullopt},
        {"https://a.example/\x7f", std::nullopt},
        {"https://a.example/caf\xc3\xa9", std::nullopt},
        {"https://a.example/`id`", std::nullopt},
        {"https://a.example/\"quoted\"", std::nullopt},
        {"https://a.example/<script>", std::nullopt},
        {"https://a.example/a|b", std::nullopt},
        {"https://a.example/%zz", std::nullopt},
        {"https://a.example/%4", std::nullopt},
        {"https://user:pass@a.example/", std::nullopt},
        {"https://good.example@evil.example/", std::nullopt},
        {"https://", std::nullopt},
        {"https:///path", std::nullopt},
        {"https://-bad.example/", std::nullopt},
        {"https://a..example/", std::nullopt},
        {"https://a.example:99999/", std::nullopt},
        {"https://a.example:/", std::nullopt},
        {"http:a.example", std::nullopt},
        {"httpx://a.example/", std::nullopt},
        {"file:///etc/passwd", std::nullopt},
        {"javascript:alert(1)", std::nullopt},
        {"-https://a.example/", std::nullopt},
        {"https://a.example/" + std::string(2100, 'a'), std::nullopt},
    };
    for (const auto& [text, expected] : rows) {
        SCOPED_TRACE(text);
        EXPECT_EQ(LinkManager::ParseWebAddress(text), expected);
    }
}

// The opener found on the PATH receives the address as its single argument and no shell reads it;
// a refused link starts nothing; a text that is no web address opens the scene it names.
TEST_F(DeepLinkTest, TheSystemOpenerGetsTheAddressAsOneArgumentWithoutAShell) {
    const auto folder = std::filesystem::temp_directory_path() / ("vx-opener-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const auto record = folder / "arguments";
    const auto opener = folder / "xdg-open";
    {
        std::ofstream script(opener);
        script << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '" << record.string() << "'; done\n";
    }
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", (folder.string() + ":" + path).c_str(), 1);
    const auto recorded = [&] {
        std::ifstream in(record);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    };
    const auto waitForLines = [&](std::size_t count) {
        for (int i = 0; i < 500 && recorded().size() < count; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return recorded();
    };

    const std::string hostile = "https://a.example/$(touch$IFS" + (folder / "pwned").string() + ");x&y'";
    LinkManager::OpenLink(hostile);
    EXPECT_EQ(waitForLines(1), std::vector<std::string>{hostile});
    LinkManager::OpenLink("https://a.example/ `touch " + (folder / "pwned").string() + "`");
    LinkManager::OpenLink("HTTP://a.example/\n--help");
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(recorded().size(), 1u) << "a refused link starts nothing";
    EXPECT_FALSE(std::filesystem::exists(folder / "pwned"));
    EXPECT_EQ(game->Log().Count("A web link was refused: it is not a well-formed http or https address"), 2);
    ::setenv("PATH", path.c_str(), 1);
    std::filesystem::remove_all(folder);

    WithResourceManager();
    Engine::SceneManager::RegisterScene("Ranked", [](Engine::Scene) {});
    Engine::SceneObject::Create("Menu")->AddComponent<LinkedMenuScene>();
    LinkManager::OpenLink("Ranked");
    EXPECT_TRUE(game->RunUntil([] { return ExecutionFlow::IsActive(Scene::Ranked); }, 30));
}

// A running battle keeps its scene: the link is refused with a warning and forgotten. Once the game
// has ended the same link takes the player out of the battle.
TEST(DeepLinkFromBattleTest, ARunningBattleRefusesLinksUntilItsGameHasEnded) {
    HeadlessBattle battle;
    battle.Start(HeadlessBattle::HotseatRecord());
    ASSERT_TRUE(battle.RunToLiveTurn(1));
    auto& match = *battle.Match();
    bool allowed = true;
    match.CheckIfDeepLinkCanChangeScene(DeepLink("MainMenu"), [&allowed](bool answer) { allowed = answer; });
    EXPECT_FALSE(allowed);

    BaseMenuScene::OpenMenu(std::make_shared<DeepLink>("MainMenu"));
    battle.Game().RunFrames(5);
    EXPECT_TRUE(ExecutionFlow::IsActive(Scene::Battlefield));
    EXPECT_EQ(battle.Log().Count("Cannot open desired DeepLink: current scene does not allow it. (MainMenu)"), 1);

    {
        auto player = std::make_shared<Vexlings::Models::PlayerFull>();
        player->SetId(1);
        AuthenticationManager::SetLoggedInPlayer(player);
    }
    match.HandleOpponentSurrender(4242, Vexlings::Models::MatchStatus::Surrendered);
    ASSERT_TRUE(battle.RunUntil([&] { return match.IsGameEnded(); }, 200));
    match.CheckIfDeepLinkCanChangeScene(DeepLink("MainMenu"), [&allowed](bool answer) { allowed = answer; });
    EXPECT_TRUE(allowed);
    BaseMenuScene::OpenMenu(std::make_shared<DeepLink>("MainMenu"));
    EXPECT_TRUE(battle.RunUntil([] { return ExecutionFlow::IsActive(Scene::MainMenu); }, 100));
    AuthenticationManager::SetLoggedInPlayer(nullptr);
}

} // namespace
