// The rules of the selection scenes, as tables: the skin memory (its stored text, one skin a race
// with the latest last, saved only when the race and skin scene ends), the skin and race orders,
// the fortress listing (a disallowed, unvalidated or unusable fortress is never listed; the
// favourites alone when asked and when there are any) and the postcard's fit.

#include "menus/selection/FortressPreview.h"
#include "menus/selection/FortressSelection.h"
#include "menus/selection/RaceSkinSelection.h"

#include "backend/AuthenticationManager.h"
#include "data/Cache.h"
#include "lobby/MatchSetup.h"
#include "lobby/OpponentSetup.h"
#include "models/fortress/Composition.h"
#include "menus/framework/BaseMenuScene.h"
#include "models/economy/Currency.h"
#include "models/extensions/ModelNavigationExtensions.h"
#include "models/extensions/ModelsExtensions.h"
#include "models/extensions/PlayerPossessionsExtensions.h"
#include "models/fortress/FortressFull.h"
#include "models/match/Match.h"
#include "models/player/PlayerFull.h"
#include "models/staticdata/Race.h"
#include "models/staticdata/Skin.h"
#include "runtime/ExecutionFlow.h"
#include "runtime/GameScene.h"
#include "tests/support/HeadlessGame.h"
#include "tests/support/data/SampleData.h"
#include "tools/devserver/state/ServerState.h"
#include "tests/support/battle/OnlineBattle.h"
#include "tests/support/servers/DeviceBootTest.h"
#include "data/GameData.h"
#include "data/versioned/LoadingStatus.h"
#include "engine/platform/BuildSettings.h"
#include "utils/prefs/Prefs.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <fstream>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <thread>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using Vexlings::Game::ApiProxy::MatchSetup;
using Vexlings::Game::Battlefield::GUI::Controls::FortressPreview;
using Vexlings::Game::Menu::BaseMenuScene;
using Vexlings::Game::Menu::FortressSelection;
using Vexlings::Game::Menu::RaceSkinMenuBase;
using Vexlings::Game::Menu::RaceSkinSelection;
using Vexlings::Game::Utils::ExecutionFlow;
using Vexlings::Game::Utils::PrefString;
using Vexlings::Game::Utils::Prefs;
using Vexlings::Game::Utils::Scene;
using Vexlings::Models::Caching::Cache;
using Vexlings::Models::FortressCategory;

// Checks the selection scenes at three depths: static functions against tables, a real race and
// skin scene in a logged-in game without a window, and a client with its own backend that leaves
// scenes and comes back. SkinOf makes skins that carry nothing but an id and a price, so memory
// and order can be tested without matching static data. The scene tests share the static
// MatchSetup, which holds the side being set up across scene changes, and their fixtures clear it
// at the end.
std::shared_ptr<Vexlings::Models::Skin> SkinOf(std::int32_t id, std::optional<int> coins = std::nullopt, std::optional<int> gems = std::nullopt) {
    auto skin = std::make_shared<Vexlings::Models::Skin>();
    skin->SetId(id);
    // One amount is enough to make a skin priced, and the missing one stays empty instead of zero.
    // With neither amount the skin is free.
    if (coins || gems)
        skin->SetBasePrice(Vexlings::Models::Currency(coins ? std::optional<vx::Decimal>(*coins) : std::nullopt,
                                                      gems ? std::optional<vx::Decimal>(*gems) : std::nullopt));
    else skin->SetBasePrice(Vexlings::Models::Currency::Free);
    return skin;
}

TEST(SelectionRulesTest, TheSkinMemoryReadsAndWritesItsStoredText) {
    // Writing tidies the text: "|12||40|" reads as 12 and 40 and is written back without the empty
    // pieces. A piece has to be a number as a whole, so "4y" does not count as 4.
    const struct {
        const char* stored;
        std::vector<std::int32_t> ids;
        const char* written;
    } rows[] = {
        {"", {}, ""},
        {"21|35", {21, 35}, "21|35"},
        {"|12||40|", {12, 40}, "12|40"},
        {"7", {7}, "7"},
        // A damaged piece is skipped, never fatal.
        {"x|50|4y", {50}, "50"},
    };
    // The writer gets the expected ids and not the parsed ones, so a reading error does not also
    // show up as a writing error.
    for (const auto& row : rows) {
        EXPECT_EQ(RaceSkinMenuBase::ParseSkinMemory(row.stored), row.ids) << row.stored;
        EXPECT_EQ(RaceSkinMenuBase::FormatSkinMemory(row.ids), row.written) << row.stored;
    }
}

// The real race and skin scene of a local two-person set-up: its memory, its orders, and the
// memory written when the scene goes.
class SelectionSceneTest : public ::testing::Test {
protected:
    // The order matters: the player comes from the log-in, and the stored memory is emptied before
    // the scene opens, so that text left by an earlier test cannot stand in for the default skin.
    // A fatal failure here keeps the test body from running, which is why the tests use scene
    // without checking it.
    void SetUp() override {
        ASSERT_TRUE(online.LogInWithSampleData());
        Prefs::Set(PrefString::RaceSkinSelection_LastSelectedSkins, "");
        me = Vexlings::Game::ApiProxy::AuthenticationManager::LoggedInPlayer();
        MatchSetup::StartNewLocalMatch(Vexlings::Game::Utils::ModelsExtensions::CreateLocalAiCopy(me.get(), "Player two"),
                                       Vexlings::Models::MatchType::Skirmish, Vexlings::Models::OpponentType::LocalHuman, false);
        ASSERT_TRUE(online.battle.RunUntil([] { return ExecutionFlow::IsActive(Scene::RaceSkinSelection) && BaseMenuScene::Current().alive(); },
                                           400));
        scene = dynamic_cast<RaceSkinSelection*>(BaseMenuScene::Current().get());
        ASSERT_NE(scene, nullptr);
    }
    void TearDown() override { MatchSetup::ClearMatchSetup(true); }

    // Declared first and therefore destroyed last, after me has given up its reference to the
    // player.
    Vexlings::Testing::OnlineBattle online{"selectionrules"};
    std::shared_ptr<Vexlings::Models::PlayerFull> me;
    // Not owned here. It may dangle once another scene is loaded, so nothing may use it after
    // that.
    RaceSkinSelection* scene = nullptr;
};

TEST_F(SelectionSceneTest, TheMemoryKeepsOneSkinARaceTheLatestLastAndIsSavedWhenTheSceneEnds) {
    const auto chameleons = Cache::Manager().Get<Vexlings::Models::Race>(1);
    EXPECT_EQ(scene->GetLastSelectedSkin(*chameleons)->Id(), 10) << "no memory: the default skin";
    // SkinOf sets no race, so the race follows from the id. 23 and 21 share a race, so 21 takes
    // the place of 23, and 35 of another race goes behind it: 21, 35.
    for (const std::int32_t id : {23, 21, 35}) scene->SetLastSelectedSkin(*SkinOf(id));
    EXPECT_EQ(scene->LastSelectedSkins(), (std::vector<std::int32_t>{21, 35}));
    scene->SetLastSelectedSkin(*Cache::Manager().Get<Vexlings::Models::Skin>(11));
    EXPECT_EQ(scene->GetLastSelectedSkin(*chameleons)->Id(), 11) << "the remembered skin of the race";
    EXPECT_EQ(Prefs::Get(PrefString::RaceSkinSelection_LastSelectedSkins, ""), "") << "written only when the scene ends";

    // Leaving ends the scene, which writes the memory. Skin 11 was chosen last and so stands at
    // the end of the stored text.
    ExecutionFlow::Load(Scene::MainMenu);
    ASSERT_TRUE(online.battle.RunUntil([] { return ExecutionFlow::IsActive(Scene::MainMenu); }, 400));
    EXPECT_EQ(Prefs::Get(PrefString::RaceSkinSelection_LastSelectedSkins, ""), "21|35|11");
}

TEST_F(SelectionSceneTest, SkinsTheyMayNotUseComeFirstByPriceThenIdAndUsableRacesComeFirst) {
    // Skins of the hippos (race 3) the player owns none of; the free ones are his to use.
    const auto sorted = scene->SortSkins({SkinOf(31, 500), SkinOf(34), SkinOf(32, std::nullopt, 20), SkinOf(35), SkinOf(33, 500),
                                          SkinOf(36, 500, 10)});
    std::vector<std::int32_t> ids;
    for (const auto& skin : sorted) ids.push_back(skin->Id());
    // Locked, by price from highest (coins when there are coins, else gems), equal prices by id
    // from highest; then the usable ones by id from highest.
    EXPECT_EQ(ids, (std::vector<std::int32_t>{36, 33, 31, 32, 35, 34}));

    const auto all = Cache::Manager().GetAll<Vexlings::Models::Race>();
    std::vector<std::int32_t> expected;
    // Two passes over the same list put the usable races first and keep the cache's order inside
    // each group, so SortRaces has to be stable to match.
    for (const bool usable : {true, false})
        for (const auto& race : all)
            if (Vexlings::Game::Utils::ModelsExtensions::IsAvailableForUse(race.get()) == usable) expected.push_back(race->Id());
    std::vector<std::int32_t> races;
    for (const auto& race : scene->SortRaces(all)) races.push_back(race->Id());
    EXPECT_EQ(races, expected);
    // If either group were empty, the comparison above would pass without showing that usable
    // races go first.
    EXPECT_GT(Vexlings::Models::Extensions::PlayerPossessionsExtensions::GetAvailableRaces(*me).size(), 0u);
    EXPECT_LT(Vexlings::Models::Extensions::PlayerPossessionsExtensions::GetAvailableRaces(*me).size(), all.size())
        << "both groups are there";
}

TEST_F(SelectionSceneTest, NeverListsADisallowedUnvalidatedOrUnusableFortressAndTheFavouritesOnlyWhenThereAreAny) {
    // A validated fortress keeps the outcome it was constructed with. No owner is set, so one that
    // is not public belongs to nobody the player could be.
    const auto make = [](std::int32_t id, const char* name, FortressCategory category, bool validated, bool isPublic, float value) {
        auto fortress = std::make_shared<Vexlings::Models::FortressFull>();
        fortress->SetId(id);
        fortress->SetName(std::string(name));
        fortress->Category = category;
        if (!validated) fortress->ServerSideValidation = Vexlings::Models::FortressServerSideValidationOutcome::ExcessiveValue;
        fortress->IsPubliclyAvailableFortress = isPublic;
        fortress->Value = value;
        return fortress;
    };
    // The three fortresses that must stay out of the first listing have the highest values, 900,
    // 800 and 700, so one let through by mistake would stand at the top. Keep and Equal share the
    // value 300 to show that ties keep their input order.
    const std::vector<std::shared_ptr<Vexlings::Models::FortressFull>> all{
        make(1, "Keep", FortressCategory::Keep, true, true, 300),
        make(2, "Hut", FortressCategory::Blockhouse, true, true, 500),
        make(3, "Stronghold", FortressCategory::Stronghold, true, true, 900),
        make(4, "Unvalidated", FortressCategory::Keep, false, true, 800),
        make(5, "Somebody else's", FortressCategory::Keep, true, false, 700),
        make(6, "Equal", FortressCategory::Keep, true, true, 300),
    };
    const auto names = [](const std::vector<std::shared_ptr<Vexlings::Models::FortressFull>>& listed) {
        std::vector<std::string> shown;
        for (const auto& fortress : listed) shown.push_back(fortress->Name().value_or(""));
        return shown;
    };
    const auto upToKeep = FortressCategory::Blockhouse | FortressCategory::Keep;
    // Starts as true so that the false expected below proves the call wrote to it.
    bool anyFavorite = true;
    EXPECT_EQ(names(FortressSelection::ListedFortresses(all, upToKeep, true, &anyFavorite)),
              (std::vector<std::string>{"Hut", "Keep", "Equal"}))
        << "without favourites the filter has no effect; equal values keep their order";
    EXPECT_FALSE(anyFavorite);
    // The flag's pointer can be left out. With every category allowed the Stronghold joins the
    // list, while the unvalidated and the private fortress stay out.
    EXPECT_EQ(names(FortressSelection::ListedFortresses(all, FortressCategory::All, false)),
              (std::vector<std::string>{"Stronghold", "Hut", "Keep", "Equal"}));

    // By index these are Equal, which is listed, and the private fortress, which is not.
    me->SetFavorite(all[5].get(), true, 3600.0f);
    me->SetFavorite(all[4].get(), true, 3600.0f);
    EXPECT_EQ(names(FortressSelection::ListedFortresses(all, upToKeep, true, &anyFavorite)), (std::vector<std::string>{"Equal"}))
        << "a favourite nobody may play is still not listed";
    // The earlier listing left the flag false, so true has to come from this call.
    EXPECT_TRUE(anyFavorite);
    // With the filter off a favourite gains no place: Equal still stands behind Keep.
    EXPECT_EQ(names(FortressSelection::ListedFortresses(all, upToKeep, false)), (std::vector<std::string>{"Hut", "Keep", "Equal"}));
}

// Coming back to a scene with choices already in the set-up shows them again: the skin's race, in
// the race's remembered skin, and the set-up's fortress, drawn on the postcard. Confirming without
// a usable fortress stays.
class SelectionReentryTest : public Vexlings::Testing::DeviceBootTest {
protected:
    SelectionReentryTest() : DeviceBootTest("Returner") {}
    // The set-up is cleared before the base class takes down its part. The override hides the
    // base's TearDown, so it has to be called here.
    void TearDown() override {
        MatchSetup::ClearMatchSetup(true);
        DeviceBootTest::TearDown();
    }
};

TEST_F(SelectionReentryTest, ReenteringTheScenesShowsTheSetUpsChoicesAgain) {
    using Vexlings::Game::ApiProxy::AuthenticationManager;
    ASSERT_TRUE(WaitForLogInAndStaticData());
    const auto me = AuthenticationManager::LoggedInPlayer();
    // The sample fortresses become the player's designs on the backend, and the client reloads one.
    std::ifstream sample(Vexlings::Testing::SampleDataDirectory() / "FortressFull.json");
    {
        // The inner braces release the lock before the client asks for a design, so it is not held
        // while the test waits for the backend's answer.
        auto lock = backend->State().Lock();
        auto& designs = backend->State().FortressDesigns[me->Id()];
        designs = nlohmann::json::array();
        // Each entry is a copy, so giving it the player's id as owner changes what is stored on
        // the backend and not the sample file.
        for (auto fortress : nlohmann::json::parse(sample)) {
            fortress["ownerId"] = me->Id();
            designs.push_back(fortress);
        }
    }
    // The reload delivers its result later, so the wait polls the cache until the fortress is
    // there.
    Cache::Manager().ReloadFromServer<Vexlings::Models::FortressFull>(9002);
    ASSERT_TRUE(Wait([] { return Cache::Manager().Get<Vexlings::Models::FortressFull>(9002, false) != nullptr; }));
    // The splash goes on to the hub by itself; a match starts from the hub once it stands still.
    vx::ObjectRef<BaseMenuScene> hub;
    int still = 0;
    ASSERT_TRUE(Wait([&] {
        auto current = BaseMenuScene::Current();
        const bool ready = ExecutionFlow::IsActive(Scene::MainMenu) && current.alive() && current->StaticDataReadyTriggered() &&
                           !ExecutionFlow::IsChangingScene();
        // Counts checks in a row that saw the same ready hub. A different scene, or a change under
        // way, sets the count back to 0, so a hub replaced after 29 good checks has to earn all 30
        // again. The comparison must come before hub is overwritten, or it would match every time.
        still = ready && current == hub ? still + 1 : 0;
        hub = current;
        return still >= 30;
    }));
    MatchSetup::StartNewLocalMatch(Vexlings::Game::Utils::ModelsExtensions::CreateLocalAiCopy(me.get(), "Player two"),
                                   Vexlings::Models::MatchType::Skirmish, Vexlings::Models::OpponentType::LocalHuman, false);
    ASSERT_TRUE(Wait([] { return ExecutionFlow::IsActive(Scene::RaceSkinSelection); }));

    // The tests write their choices straight into this side, by reference, and the scenes loaded
    // afterwards have to pick them up from it.
    auto& side = MatchSetup::Config();
    const auto races = Vexlings::Models::Extensions::PlayerPossessionsExtensions::GetAvailableRaces(*me);
    ASSERT_FALSE(races.empty());
    // Takes the last race, so where several are available, a scene that simply showed the first
    // would fail the id check below.
    const auto race = races.back();
    side.SetSelectedSkin(Vexlings::Models::Extensions::ModelNavigationExtensions::GetDefaultSkin(*race));
    // Going to another scene and back makes the race scene start anew, now with a skin already in
    // the set-up.
    ExecutionFlow::Load(Scene::FortressSelection);
    ASSERT_TRUE(Wait([] { return ExecutionFlow::IsActive(Scene::FortressSelection); }));
    ExecutionFlow::Load(Scene::RaceSkinSelection);
    // The scene can be active before it has chosen a race, so the wait goes on until there is one.
    // The cast gives null while a different scene is current.
    ASSERT_TRUE(Wait([&] {
        auto* again = dynamic_cast<RaceSkinSelection*>(BaseMenuScene::Current().get());
        return ExecutionFlow::IsActive(Scene::RaceSkinSelection) && again && again->SelectedRace();
    })) << "the set-up's race was never shown " << ToString(ExecutionFlow::ActiveScene()) << " "
             << (BaseMenuScene::Current().alive() && BaseMenuScene::Current()->StaticDataReadyTriggered());
    auto* again = dynamic_cast<RaceSkinSelection*>(BaseMenuScene::Current().get());
    EXPECT_EQ(again->SelectedRace()->Id(), race->Id());
    // A race's default skin has ten times the race's id, as race 1 has skin 10.
    EXPECT_EQ(again->SelectedSkin()->Id(), race->Id() * 10) << "no memory: the race's default skin";
    // Setting the skin alone also set the race in the side's composition.
    EXPECT_EQ(side.Composition()->RaceId, race->Id());

    side.SetSelectedFortress(Cache::Manager().Get<Vexlings::Models::FortressFull>(9002));
    ExecutionFlow::Load(Scene::FortressSelection);
    ASSERT_TRUE(Wait([] {
        auto* fortresses = dynamic_cast<FortressSelection*>(BaseMenuScene::Current().get());
        return ExecutionFlow::IsActive(Scene::FortressSelection) && fortresses && fortresses->SelectedFortress();
    })) << "the set-up's fortress was never selected";
    auto* fortresses = dynamic_cast<FortressSelection*>(BaseMenuScene::Current().get());
    EXPECT_EQ(fortresses->SelectedFortress()->Id(), 9002);
    ASSERT_TRUE(fortresses->FortressPreview.alive());
    EXPECT_EQ(fortresses->FortressPreview->Fortress()->Id(), 9002);
    EXPECT_EQ(fortresses->MinHealth(), fortresses->MaxHealth()) << "the sample fortresses have one durability";

    // The scene still shows fortress 9002, but the side no longer holds one, so confirming has
    // nothing to go on with.
    side.SetSelectedFortress(nullptr);
    fortresses->ConfirmChoices(nullptr);
    // The condition never holds, so this just lets the game run on for a short while. Without it,
    // a scene change that starts a little later would go unnoticed by the checks below.
    RunUntil([] { return false; }, 5);
    EXPECT_FALSE(ExecutionFlow::IsChangingScene());
    EXPECT_TRUE(ExecutionFlow::IsActive(Scene::FortressSelection));
}

TEST(SelectionRulesTest, ThePostcardFitsItsHostByTheAxisThatOverflowsMostAndShrinksWithTheTilt) {
    // The fit is the smaller of the two host-to-picture ratios. 1000x500 in 500x500 gives 0.5 and
    // 1, so 0.5, and 200x100 in 800x800 gives 4 and 8, so 4. A tilt takes off twice its size over
    // 160, whatever its sign: 20/160 for -10 leaves 0.5 * 0.875 = 0.4375. The scaled size includes
    // the default scale, so at 2 the picture is really 500x250 and fits at 1.
    const struct {
        Engine::Vector2 scaled, parent, defaultScale;
        int tilt;
        float fit;
    } rows[] = {
        {{1000, 500}, {500, 500}, {1, 1}, 0, 0.5f},
        {{1000, 500}, {500, 500}, {1, 1}, -10, 0.4375f},  // 1/8 smaller
        {{1000, 500}, {500, 500}, {1, 1}, 9, 0.5f * (1.0f - 18.0f / 160.0f)},
        {{400, 800}, {800, 400}, {1, 1}, 0, 0.5f},        // the height overflows
        {{200, 100}, {800, 800}, {1, 1}, 0, 4.0f},        // a small picture grows to fill its host
        {{1000, 500}, {500, 500}, {2, 2}, 0, 1.0f},       // at a default scale of 2
    };
    for (const auto& row : rows)
        EXPECT_NEAR(FortressPreview::FitScale(row.scaled, row.parent, row.defaultScale, row.tilt), row.fit, 1e-5f)
            << row.scaled.x << "x" << row.scaled.y << " in " << row.parent.x << "x" << row.parent.y << " tilt " << row.tilt;
}

} // namespace
