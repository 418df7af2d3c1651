// The weapons scene as the game builds it, against the development backend: the weapon card's
// texts, the double-click fill order and the drag of a card's icon onto a slot (through the event
// system), the confirm rule, a locked weapon that neither drags nor double-clicks, and an online
// confirmation that waits behind the loading screen, polls "match/{0}/isready" on its period and
// takes only the word that this match is configured.

#include "menus/selection/WeaponsSelection.h"

#include "backend/AuthenticationManager.h"
#include "data/Cache.h"
#include "lobby/LobbyClient.h"
#include "lobby/MatchSetup.h"
#include "lobby/MessageAwaiter.h"
#include "lobby/OpponentSetup.h"
#include "lobby/messages/IdMessage.h"
#include "lobby/messages/RunningMatchRelatedMessage.h"
#include "menus/selection/DraggableWeapon.h"
#include "menus/selection/WeaponControl.h"
#include "menus/selection/WeaponSlot.h"
#include "models/extensions/ModelsExtensions.h"
#include "models/fortress/Composition.h"
#include "models/match/Match.h"
#include "models/player/PlayerFull.h"
#include "models/staticdata/Skin.h"
#include "models/staticdata/Weapon.h"
#include "assets/ResourceManager.h"
#include "assets/AssetsDb.h"
#include "assets/database/RacesDictionary.h"
#include "ui/players/AnimalPreview.h"
#include "runtime/ExecutionFlow.h"
#include "runtime/GameScene.h"
#include "tests/support/battle/OnlineBattle.h"
#include "ui/toolkit/bars/ProgressBar.h"
#include "ui/toolkit/buttons/VexlingsButton.h"
#include "ui/toolkit/labels/LabelWithIcon.h"
#include "ui/toolkit/popups/PopupManager.h"
#include "ui/toolkit/visuals/DoubleClickHandler.h"

#include "engine/core/scene/SceneManager.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/ui/RichText.h"
#include "engine/ui/automation/UiAutomation.h"
#include "tools/devserver/state/ServerState.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <functional>
#include <iostream>
#include <thread>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace Messages = Vexlings::Models::Proxy::BinaryMessages;
using Vexlings::Game::ApiProxy::AuthenticationManager;
using Vexlings::Game::ApiProxy::LobbyClient;
using Vexlings::Game::ApiProxy::MatchSetup;
using Vexlings::Game::Battlefield::GUI::Controls::DraggableWeapon;
using Vexlings::Game::Battlefield::GUI::Controls::WeaponSlot;
using Vexlings::Game::Battlefield::GUI::Controls::EntityMapped::WeaponControl;
using Vexlings::Game::Menu::BaseMenuScene;
using Vexlings::Game::Menu::WeaponsSelection;
using Vexlings::Game::Utils::ExecutionFlow;
using Vexlings::Game::Utils::Scene;
using Vexlings::Models::AnimalType;
using Vexlings::Models::OpponentType;
using Vexlings::Models::Weapon;

// Sets just the three fields that the card's reload and amount texts are checked against; the rest
// of the weapon keeps its defaults. The shots are taken by value so that a row's list can be
// passed in and the copy moved on.
std::shared_ptr<Weapon> WeaponOf(std::uint8_t reloadTime, bool startsUnloaded, std::vector<std::int32_t> shots) {
    auto weapon = std::make_shared<Weapon>();
    weapon->ReloadTime = reloadTime;
    weapon->StartsUnloaded = startsUnloaded;
    weapon->ShotsIds = std::move(shots);
    return weapon;
}

// The text functions are static and need nothing but a weapon, so this runs without the fixture
// and its backend. The checks are non-fatal, and a wrong row does not hide the results of the rows
// after it.
TEST(WeaponCardTest, TheCardTellsReloadAndShotsAsItsWeaponHasThem) {
    struct Row {
        const char* name;
        std::uint8_t reload;
        bool unloaded;
        std::vector<std::int32_t> shots;
        const char* extended;
        const char* shortText;
        const char* amount;
    };
    // The rows cover where the wording changes: a reload of 1 gives the singular "turn" and larger
    // values "turns", while 0 drops the number and the loaded state altogether. A single shot
    // leaves the amount empty instead of reading "x1".
    const Row rows[] = {
        {"one turn, starts unloaded", 1, true, {1}, "1 turn (starts unloaded)", "1", ""},
        {"three turns, starts loaded", 3, false, {1, 2}, "3 turns (starts loaded)", "3", "x2"},
        {"never reloads", 0, false, {1}, "Always loaded", "-", ""},
        {"three shots", 2, true, {3, 4, 5}, "2 turns (starts unloaded)", "2", "x3"},
    };
    for (const auto& row : rows) {
        const auto weapon = WeaponOf(row.reload, row.unloaded, row.shots);
        EXPECT_EQ(WeaponControl::ReloadTimeText(*weapon), row.extended) << row.name;
        EXPECT_EQ(WeaponControl::ReloadTimeShortText(*weapon), row.shortText) << row.name;
        EXPECT_EQ(WeaponControl::ProjectileAmountText(*weapon), row.amount) << row.name;
    }
}

// A test first starts a match with StartLocal or StartOnline, then calls EnterWeaponsScene, and
// then drives the scene with queued input and frames. What the player has chosen is read back from
// the match configuration through WeaponIdIn, so the tests check the stored choice as well as what
// the scene displays.
class WeaponsSelectionTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The running test's own name goes into the name given here, which keeps one test's
        // environment name apart from another's.
        online = std::make_unique<Vexlings::Testing::OnlineBattle>(
            std::string("weapons-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A fatal failure here makes the framework skip the test body, so no test runs without a
        // logged-in player. TearDown still runs.
        ASSERT_TRUE(online->LogInWithSampleData());
        // This test starts at the weapons scene: the race and skin scene, when the game has none,
        // is an empty stand-in the set-up passes through.
        if (!Engine::SceneManager::IsSceneRegistered(ToString(Scene::RaceSkinSelection)))
            Engine::SceneManager::RegisterScene(ToString(Scene::RaceSkinSelection), [](Engine::Scene) {});
    }
    // Destroys the environment after each test. The raw scene and card pointers handed out by the
    // helpers must not be used past this point.
    void TearDown() override { online.reset(); }

    // The side being configured has its race, skin and fortress and no weapon; then the scene loads.
    WeaponsSelection* EnterWeaponsScene() {
        // A match must have been started before this call, as the wait is for the scene that the
        // set-up passes through. The function returns a pointer, so the fatal ASSERT macros cannot
        // be used in it: a failed wait is recorded and the code goes on.
        EXPECT_TRUE(online->battle.RunUntilServed([] { return ExecutionFlow::IsActive(Scene::RaceSkinSelection); }, 600));
        auto& config = MatchSetup::Config();
        // Fills in the race, skin and fortress at random. The first test reads SkinId from this
        // composition without checking for an empty value, so this has to happen before the scene
        // is used.
        Vexlings::Game::ApiProxy::OpponentSetup::AssignRandomComposition(config.Composition(), false,
                                                                        Vexlings::Models::FortressCategory::All, std::nullopt);
        // The weapons are cleared after the random composition is assigned, so nothing it may have
        // put there can pre-fill a slot. The tests count on starting with three empty slots.
        config.SetSelectedWeapons(std::nullopt);
        ExecutionFlow::Load(Scene::WeaponsSelection);
        WeaponsSelection* scene = nullptr;
        // The lobby's hub link comes up on its own threads, in real time.
        EXPECT_TRUE(RunInRealTime([&] {
            // The condition runs once per round and sets the outer pointer anew each time. While
            // another kind of scene is current, the cast gives null and the wait goes on. If time
            // runs out with the scene present but not ready, that scene is still returned, with
            // the failure recorded.
            const auto current = BaseMenuScene::Current();
            scene = dynamic_cast<WeaponsSelection*>(current.get());
            return scene && current->StaticDataReadyTriggered();
        }, 3000)) << "the weapons scene never got ready";
        // On a failed load the collected log goes to the error stream, as the expectation alone
        // would not tell how far the scene got.
        if (!scene || !scene->StaticDataReadyTriggered())
            for (const auto& line : online->battle.Log().Messages()) std::cerr << line << "\n";
        online->battle.RunFrames(5);
        return scene;
    }
    // Alternates one frame with a short real sleep, so that work on other threads gets time to
    // finish while the game keeps running. With 3000 rounds of 2 ms, a wait that fails takes at
    // least 6 seconds. The condition is called many times and once more at the end, so it must
    // bear repeated calls.
    bool RunInRealTime(const std::function<bool()>& done, int frames) {
        for (int i = 0; i < frames; ++i) {
            if (online->battle.RunUntilServed(done, 1)) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    }
    // The second player is a copy of the logged-in one under another name, so a local match needs
    // no second account.
    void StartLocal(OpponentType type) {
        const auto me = AuthenticationManager::LoggedInPlayer();
        MatchSetup::StartNewLocalMatch(Vexlings::Game::Utils::ModelsExtensions::CreateLocalAiCopy(me.get(), "Player two"),
                                       Vexlings::Models::MatchType::Skirmish, type, false);
    }
    // The backend's seeded match between its first two accounts, set up here for the first one.
    int StartOnline() {
        const auto me = AuthenticationManager::LoggedInPlayer();
        // The id must be that of the match the server already holds, because the upload and poll
        // paths are built from it and the last part of the online test looks the match up by it.
        const int matchId = online->backend.Server().Options().SeedMatchId;
        auto record = std::make_shared<Vexlings::Models::Match>();
        record->SetId(matchId);
        record->LeftPlayer = me;
        record->LeftPlayerId = me->Id();
        record->RightPlayerId = online->backend.Account(1).PlayerId;
        record->RightPlayer = Vexlings::Game::Utils::ModelsExtensions::CreateLocalAiCopy(me.get(), "Veteran");
        // The copy is made from the logged-in player, so its id is set afterwards to that of the
        // second account. Without this, RightPlayer and RightPlayerId could name different
        // players.
        record->RightPlayer->SetId(record->RightPlayerId);
        // Both sides start with empty compositions, so neither has chosen anything yet.
        // EnterWeaponsScene then fills in the side being configured.
        record->LeftComposition = std::make_shared<Vexlings::Models::Composition>();
        record->RightComposition = std::make_shared<Vexlings::Models::Composition>();
        record->OpponentType = OpponentType::RandomOnlineOpponent;
        record->MatchType = Vexlings::Models::MatchType::Skirmish;
        MatchSetup::ConfigureNewMatch(record);
        return matchId;
    }
    // Collects from the list container and not from the grid, in child order, skipping children
    // without a weapon card. UsableIds takes its order from here, and with it the indices used in
    // the tests. The pointers do not own the cards.
    static std::vector<WeaponControl*> Cards(const WeaponsSelection& scene) {
        std::vector<WeaponControl*> cards;
        const auto container = scene.WeaponsPanelList;
        for (int i = 0; i < container->gameObject()->childCount(); ++i)
            if (const auto card = container->gameObject()->GetChild(i)->GetComponent<WeaponControl>()) cards.push_back(card.get());
        return cards;
    }
    // Gives null for an id that has no card. Callers that use the result unchecked pass ids from
    // UsableIds, which come from these same cards.
    static WeaponControl* CardOf(const WeaponsSelection& scene, std::int32_t weaponId) {
        for (auto* card : Cards(scene))
            if (card->RelatedEntity() && card->RelatedEntity()->Id() == weaponId) return card;
        return nullptr;
    }
    // An element for which no screen centre can be found yields a default vector, so the input
    // would land there instead of stopping the test.
    static Engine::Vector2 CentreOf(const Engine::SceneObject& element) {
        return Engine::UiAutomation::ScreenCenter(element).value_or(Engine::Vector2{});
    }
    // The card's button object also carries the double-click handler, so this is where clicks have
    // to be aimed.
    static Engine::SceneObject* ButtonOf(WeaponControl& card) { return card._weaponButton->gameObjectPtr(); }
    // Two clicks in quick succession on the card's double-click area, through the event system.
    void DoubleClick(WeaponControl& card) {
        // The position is read once, so both clicks hit the same point even if the first one
        // changes the card. The frames in between let the first click be handled before the second
        // is queued; at 30 frames a second they are about a tenth of a second apart.
        const auto at = CentreOf(*ButtonOf(card));
        Engine::UiAutomation::QueueClick(at);
        online->battle.RunFrames(3);
        Engine::UiAutomation::QueueClick(at);
        online->battle.RunFrames(3);
    }
    // Reads the match configuration, not the slot's display. A composition with no weapons map and
    // a map with no entry for this animal both give an empty result, so "no weapon" looks the same
    // either way.
    std::optional<std::int32_t> WeaponIdIn(AnimalType animal) const {
        const auto& ids = MatchSetup::Config().Composition()->WeaponsIds;
        if (!ids || !ids->contains(animal)) return std::nullopt;
        return ids->at(animal);
    }
    // Usable weapons of the logged-in player, in the list's order.
    std::vector<std::int32_t> UsableIds(const WeaponsSelection& scene) const {
        // Other than CardOf, this takes for granted that each card has its weapon attached, so it
        // must be called once the scene is ready.
        std::vector<std::int32_t> ids;
        for (auto* card : Cards(scene))
            if (Vexlings::Game::Utils::ModelsExtensions::IsAvailableForUse(card->RelatedEntity().get()))
                ids.push_back(card->RelatedEntity()->Id());
        return ids;
    }

    std::unique_ptr<Vexlings::Testing::OnlineBattle> online;
};

TEST_F(WeaponsSelectionTest, DoubleClicksFillTallSmallFatThenReplaceInTurnAndTheConfirmWaitsForThree) {
    // Four weapons to choose from: the player has bought two besides the free ones.
    auto& owned = AuthenticationManager::LoggedInPlayer()->UnlockedWeaponsIds;
    // The ids go into the logged-in player's own list before the scene is entered, so the scene is
    // built with these weapons already unlocked. The steps below need four usable weapons, and
    // weapon 3 is also the one whose card texts are checked.
    owned.insert(owned.end(), {3, 4});
    StartLocal(OpponentType::LocalAi);
    auto* scene = EnterWeaponsScene();
    ASSERT_NE(scene, nullptr);
    ASSERT_EQ(Cards(*scene).size(), 15u) << "one card per weapon of the static data";
    // The animals stand in the side's skin.
    const auto skin = Vexlings::Models::Caching::Cache::Manager().Get<Vexlings::Models::Skin>(*MatchSetup::Config().Composition()->SkinId);
    const auto previews = Engine::FindObjectsOfType<Vexlings::Game::Battlefield::GUI::Controls::AnimalPreview>();
    EXPECT_EQ(previews.size(), 3u);
    for (const auto& preview : previews)
        EXPECT_EQ(preview->Skin(), Vexlings::Game::AssetsDatabase::ResourceManager::Races().GetAssets(skin.get()));
    // This is the starting point for the steps below: with no weapon chosen the confirm button is
    // off and the reload bar stands at exactly zero.
    EXPECT_FALSE(scene->_confirmButton->interactable()) << "no weapon yet";
    EXPECT_EQ(scene->TotalReloadBar->Percentage(), 0.0f);
    const auto usable = UsableIds(*scene);
    // The steps use indices 0 to 3, so with fewer than four usable weapons the test must stop
    // here.
    ASSERT_GE(usable.size(), 4u);
    // A list card shows its weapon's texts: "Chicken gun" reloads a turn and fires three shots.
    auto* chicken = CardOf(*scene, 3);
    ASSERT_NE(chicken, nullptr);
    EXPECT_EQ(chicken->_weaponName->text(), "Chicken gun");
    EXPECT_EQ(chicken->_reloadTimeLabelExtended->Text(), std::optional<std::string>("1 turn (starts loaded)"));
    // An accuracy score of 0.756 reads 76 %: the first sample weapon's shot scores 0.8 at a factor of 1.
    auto sharper = std::make_shared<Weapon>(*chicken->RelatedEntity());
    // The changes are made on a copy, so the weapon shown by the card in the scene stays as it is.
    sharper->ShotsIds = {1};
    sharper->AdditionalAccuracyScoreMultiplier = 0.945f;
    EXPECT_NEAR(Vexlings::Game::Utils::ModelsExtensions::AccuracyScore(sharper.get()), 0.756f, 1e-5f);
    // 0.8 times 0.945 is 0.756, or 75.6 percent. The expected text shows that the card rounds to
    // the nearest whole percent; cutting off the fraction would give 75%.
    EXPECT_EQ(WeaponControl::AccuracyText(*sharper), "76%");

    // Each row: the weapon double-clicked, then what the three slots hold (Small, Fat, Tall).
    struct Step {
        // The numbers are indices into the usable weapons, not weapon ids, and an empty value
        // means that the slot is expected to hold nothing.
        std::size_t weapon;
        std::optional<std::size_t> small, fat, tall;
        bool confirmable;
    };
    // The rows build on one another and cannot be reordered. Weapons 0, 1 and 2 go to Tall, Small
    // and Fat, and the confirm button comes on with the third. Weapon 3 then pushes weapon 0 out
    // of Tall, and weapon 0, chosen again, pushes weapon 1 out of Small.
    const Step steps[] = {
        {0, {}, {}, 0, false},
        {1, 1, {}, 0, false},
        {2, 1, 2, 0, true},
        {3, 1, 2, 3, true},  // all full: the next slot in turn, Tall, is replaced
        {0, 0, 2, 3, true},  // then Small
    };
    for (const auto& step : steps) {
        DoubleClick(*CardOf(*scene, usable[step.weapon]));
        // Turns an index into a weapon id. The condition asks whether an index is present, not
        // whether it is nonzero, so index 0 still gives a real weapon.
        const auto expected = [&](std::optional<std::size_t> index) {
            return index ? std::optional<std::int32_t>(usable[*index]) : std::nullopt;
        };
        EXPECT_EQ(WeaponIdIn(AnimalType::Small), expected(step.small)) << "after weapon " << step.weapon;
        EXPECT_EQ(WeaponIdIn(AnimalType::Fat), expected(step.fat)) << "after weapon " << step.weapon;
        EXPECT_EQ(WeaponIdIn(AnimalType::Tall), expected(step.tall)) << "after weapon " << step.weapon;
        EXPECT_EQ(scene->_confirmButton->interactable(), step.confirmable) << "after weapon " << step.weapon;
    }
    EXPECT_GT(scene->TotalReloadBar->Percentage(), 0.0f);
    // Tall got weapon 3 in the fourth step, and the fifth changed Small, so this also shows that
    // the slot's icon followed a replacement and not just a first choice.
    EXPECT_EQ(scene->SlotOf(AnimalType::Tall)->WeaponIcon->RelatedEntity()->Id(), usable[3]) << "the slot shows its weapon";
}

TEST_F(WeaponsSelectionTest, DraggingAnIconOntoASlotReplacesItsWeaponAndTheIconGoesHome) {
    StartLocal(OpponentType::LocalAi);
    auto* scene = EnterWeaponsScene();
    ASSERT_NE(scene, nullptr);
    const auto usable = UsableIds(*scene);
    ASSERT_GE(usable.size(), 2u);
    auto* slot = scene->SlotOf(AnimalType::Fat);

    // Each row: the weapon dragged onto the Fat slot, the same slot every time.
    for (const std::size_t index : {std::size_t{0}, std::size_t{1}}) {
        auto* card = CardOf(*scene, usable[index]);
        Engine::SceneObject* icon = card->_draggableWeapon->gameObjectPtr();
        // Parent and local position are noted before the drag, since the icon may hang elsewhere
        // while it is being dragged and both must be restored afterwards.
        Engine::SceneObject* home = icon->parentPtr();
        const auto homePosition = icon->transform().localPosition();
        // The drag is only queued here and plays out during the frames run next. The checks below
        // need it to be finished, drop and return included.
        Engine::UiAutomation::QueueDrag(CentreOf(*icon), CentreOf(*slot->gameObjectPtr()), 8);
        online->battle.RunFrames(14);
        EXPECT_EQ(WeaponIdIn(AnimalType::Fat), usable[index]) << "weapon " << index;
        EXPECT_EQ(slot->AssignedWeapon()->Id(), usable[index]);
        EXPECT_EQ(icon->parentPtr(), home) << "the icon is back in its card, not in " << Engine::UiAutomation::PathOf(*icon);
        EXPECT_EQ(icon->transform().localPosition(), homePosition);
        // The dragged item is asked for without naming a card, so it is shared state. It has to be
        // cleared after a drop, before the next pass starts a drag of its own.
        EXPECT_EQ(Vexlings::Game::Battlefield::GUI::Controls::Draggable::ItemBeingDragged(), nullptr);
    }
    EXPECT_FALSE(WeaponIdIn(AnimalType::Small)) << "only the slot dropped on changes";

    // Released over no slot, the icon goes home and nothing changes.
    auto* card = CardOf(*scene, usable[0]);
    Engine::SceneObject* icon = card->_draggableWeapon->gameObjectPtr();
    Engine::SceneObject* home = icon->parentPtr();
    // The release point lies 60 units above or below the view toggle along the y axis, which
    // serves as a place that belongs to no slot.
    Engine::UiAutomation::QueueDrag(CentreOf(*icon), CentreOf(*scene->_viewToggle->gameObjectPtr()) + Engine::Vector2{0.0f, 60.0f}, 8);
    online->battle.RunFrames(14);
    EXPECT_EQ(icon->parentPtr(), home);
    // Weapon 1 is what the loop's second pass left in the slot. Dragging weapon 0 here makes a
    // wrongly accepted drop show up as a changed id.
    EXPECT_EQ(WeaponIdIn(AnimalType::Fat), usable[1]);
}

TEST_F(WeaponsSelectionTest, TheChosenViewIsKeptAndEachViewsCardsAreMadeOnce) {
    StartLocal(OpponentType::LocalAi);
    auto* scene = EnterWeaponsScene();
    ASSERT_NE(scene, nullptr);
    EXPECT_FALSE(scene->IsGridCurrentView()) << "the list by default";
    const auto count = [](const vx::ObjectRef<Engine::RectTransform>& container) { return container->gameObject()->childCount(); };
    EXPECT_EQ(count(scene->WeaponsPanelList), 15);
    EXPECT_EQ(count(scene->WeaponsPanelGrid), 0) << "the grid is made when first shown";
    // The first switch goes through the toggle on screen, which proves that the control is wired
    // up. The later ones call ToggleView directly.
    Engine::UiAutomation::QueueClick(CentreOf(*scene->_viewToggle->gameObjectPtr()));
    online->battle.RunFrames(4);
    EXPECT_TRUE(scene->IsGridCurrentView());
    EXPECT_TRUE(scene->WeaponsPanelGrid->gameObjectPtr()->activeInHierarchy());
    EXPECT_FALSE(scene->WeaponsPanelList->gameObjectPtr()->activeInHierarchy());
    EXPECT_EQ(count(scene->WeaponsPanelGrid), 15);
    // Two toggles go from the grid to the list and back, so the grid is on show again when the
    // scene is reloaded below. Each view is shown once more on the way; had its cards been made
    // anew, its container would hold more than 15 children.
    scene->ToggleView();
    scene->ToggleView();
    online->battle.RunFrames(2);
    EXPECT_EQ(count(scene->WeaponsPanelGrid), 15) << "made once";
    EXPECT_EQ(count(scene->WeaponsPanelList), 15);

    // Entering again, the grid is the view shown.
    ExecutionFlow::Load(Scene::WeaponsSelection, true);
    WeaponsSelection* again = nullptr;
    // The scene being left is of the same type and already ready, so comparing with the old
    // pointer is what makes the wait hold out for the new one. The old pointer is only compared
    // here and must not be followed any more.
    ASSERT_TRUE(RunInRealTime([&] {
        const auto current = BaseMenuScene::Current();
        again = dynamic_cast<WeaponsSelection*>(current.get());
        return again && again != scene && current->StaticDataReadyTriggered();
    }, 3000));
    EXPECT_TRUE(again->IsGridCurrentView());
}

TEST_F(WeaponsSelectionTest, ALockedWeaponIsGreyAndNeitherDragsNorDoubleClicks) {
    StartLocal(OpponentType::LocalAi);
    auto* scene = EnterWeaponsScene();
    ASSERT_NE(scene, nullptr);
    // A weapon with a price the player has not paid.
    WeaponControl* card = nullptr;
    // Any locked weapon will do, and the loop keeps the last one it finds. No weapon is added to
    // the player's list in this test, so some cards are still locked.
    for (auto* candidate : Cards(*scene))
        if (!Vexlings::Game::Utils::ModelsExtensions::IsAvailableForUse(candidate->RelatedEntity().get())) card = candidate;
    ASSERT_NE(card, nullptr);
    EXPECT_FALSE(card->_draggableWeapon->enabled());
    EXPECT_FALSE(ButtonOf(*card)->GetComponent<Vexlings::Game::Battlefield::GUI::DoubleClickHandler>()->enabled());
    EXPECT_EQ(card->_weaponName->color(), Engine::Color::gray());
    // A usable card serves as the counter-check: it shows that the grey name and the disabled drag
    // come from the lock and are not how each card looks.
    auto* usableCard = CardOf(*scene, UsableIds(*scene).front());
    EXPECT_NE(usableCard->_weaponName->color(), Engine::Color::gray());
    EXPECT_TRUE(usableCard->_draggableWeapon->enabled());

    // These are the same gestures that assign a weapon in the tests above, aimed at a locked card.
    // Checking the stored choices afterwards covers the effect and not just the enabled flags.
    DoubleClick(*card);
    Engine::UiAutomation::QueueDrag(CentreOf(*card->_draggableWeapon->gameObjectPtr()),
                                    CentreOf(*scene->SlotOf(AnimalType::Small)->gameObjectPtr()), 8);
    online->battle.RunFrames(14);
    for (const auto animal : {AnimalType::Small, AnimalType::Fat, AnimalType::Tall}) EXPECT_FALSE(WeaponIdIn(animal)) << ToString(animal);
    // A click on the card offers to buy its weapon.
    auto* popups = Ostrel::PopupManager::Singleton();
    // No further click is queued for this check: the dialog comes from the input already sent to
    // the locked card. Texts are counted only when active in the hierarchy, as the search through
    // the popups can also return hidden ones.
    bool offered = false;
    for (const auto& text : popups->gameObjectPtr()->GetComponentsInChildren<Engine::RichText>(true))
        if (text->text() == "Unlock" && text->gameObjectPtr()->activeInHierarchy()) offered = true;
    EXPECT_TRUE(offered) << "the purchase dialog";
    // The popup manager is reached through a singleton, so the dialog is closed before the test
    // ends.
    popups->HidePopup();
}

TEST_F(WeaponsSelectionTest, AnOnlineConfirmationWaitsPollingOnItsPeriodForThisMatchOnly) {
    const int matchId = StartOnline();
    auto* scene = EnterWeaponsScene();
    ASSERT_NE(scene, nullptr);
    const auto usable = UsableIds(*scene);
    for (int i = 0; i < 3; ++i) DoubleClick(*CardOf(*scene, usable[static_cast<std::size_t>(i)]));
    // The confirm button becomes usable only with three weapons chosen, so the click below would
    // achieve nothing if this did not hold.
    ASSERT_TRUE(MatchSetup::Config().IsFullyConfigured());
    Engine::UiAutomation::QueueClick(CentreOf(*scene->_confirmButton->gameObjectPtr()));
    ASSERT_TRUE(online->battle.RunUntilServed([&] { return scene->IsWaitingForOpponent(); }, 600)) << "no wait";
    EXPECT_FALSE(scene->CanGoBackward());
    const std::string setupPath = "/api/match/" + std::to_string(matchId) + "/setup";
    const std::string pollPath = "/api/match/" + std::to_string(matchId) + "/isready";
    EXPECT_EQ(online->backend.Captured().Requests("POST", setupPath).size(), 1u);
    auto* popups = Ostrel::PopupManager::Singleton();
    EXPECT_TRUE(popups->IsLoadingScreenVisible());
    // Looks for an exact text that is visible right now. It is called again later for the abort
    // prompt and for the return of the waiting text, so it searches afresh each time.
    const auto shows = [popups](const std::string& wanted) {
        for (const auto& text : popups->gameObjectPtr()->GetComponentsInChildren<Engine::RichText>(true))
            if (text->text() == wanted && text->gameObjectPtr()->activeInHierarchy()) return true;
        return false;
    };
    EXPECT_TRUE(shows("Waiting for opponent..")) << "the loading screen tells what it waits for";
    EXPECT_TRUE(scene->BackButton->gameObjectPtr()->IsChildOf(popups->gameObjectPtr())) << "the back button stays above it";

    // The poll: one awaiter, accepting only this match's configuration message.
    std::shared_ptr<Vexlings::Game::ApiProxy::MessageAwaiter> awaiter;
    // The awaiter is recognised by its RemoveOnSceneChange flag, as the client may hold others.
    // Should several carry the flag, the last one is taken.
    for (const auto& candidate : LobbyClient::Singleton()->MessageAwaiters())
        if (candidate->RemoveOnSceneChange) awaiter = candidate;
    ASSERT_TRUE(awaiter);
    struct Offer {
        const char* name;
        std::shared_ptr<Messages::IBinaryMessage> message;
        bool accepted;
    };
    // A message must match in both type and id. The second row changes the id alone, while the
    // last two keep this match's number and change the type, so a check that looked at the number
    // only would wrongly accept them.
    const Offer offers[] = {
        {"this match configured", std::make_shared<Messages::RunningMatchRelatedMessage>(Messages::BinaryMessageType::MatchConfigurationFinished, matchId), true},
        {"another match configured", std::make_shared<Messages::RunningMatchRelatedMessage>(Messages::BinaryMessageType::MatchConfigurationFinished, matchId + 1), false},
        {"the opponent confirmed", std::make_shared<Messages::RunningMatchRelatedMessage>(Messages::BinaryMessageType::OpponentMatchConfigurationConfirmed, matchId), false},
        {"a friend request", std::make_shared<Messages::IdMessage>(Messages::BinaryMessageType::FriendRequestReceived, matchId), false},
    };
    // The messages are put to the awaiter directly and not sent through the client. The rest of
    // the test relies on the wait still going on after this.
    for (const auto& offer : offers) EXPECT_EQ(awaiter->IsAwaitedMessage(offer.message), offer.accepted) << offer.name;

    // Every 10 s after the last answer: none at once, one by 10.5 s, two by 21 s.
    const auto polls = [&] { return online->backend.Captured().Requests("GET", pollPath).size(); };
    // Thirty frames make one second, so this is 9 seconds: still short of the 10-second period,
    // and no poll may have gone out.
    online->battle.RunFrames(30 * 9);
    EXPECT_EQ(polls(), 0u);
    // Stops as soon as the first poll is seen, at most 1.5 seconds on. The nine seconds that
    // follow are therefore counted from about that moment. The exact count on the next line
    // catches a missing poll as well as a doubled one.
    online->battle.RunUntilServed([&] { return polls() >= 1; }, 45);
    EXPECT_EQ(polls(), 1u);
    online->battle.RunFrames(30 * 9);
    EXPECT_EQ(polls(), 1u) << "the next poll waits its period after the answer";
    // With the 9 seconds just run, this allows up to 11 seconds since the first poll was seen,
    // which leaves room for its answer to arrive before the new period begins.
    online->battle.RunUntilServed([&] { return polls() >= 2; }, 60);
    EXPECT_EQ(polls(), 2u);
    EXPECT_TRUE(scene->IsWaitingForOpponent());
    EXPECT_TRUE(ExecutionFlow::IsActive(Scene::WeaponsSelection)) << "the opponent has not chosen yet";

    // Back, once confirmed, asks whether to abort the game; staying brings the wait back.
    scene->RunBackAction();
    online->battle.RunFrames(3);
    EXPECT_TRUE(shows("Abort game")) << "the abort prompt";
    EXPECT_TRUE(ExecutionFlow::IsActive(Scene::WeaponsSelection));
    popups->ButtonPressed(Ostrel::MessageBoxAction::Cancel);
    // These frames and the three before them come to less than half a second, so the third poll is
    // still ahead and the count checked at the end is not disturbed.
    online->battle.RunFrames(10);
    EXPECT_FALSE(shows("Abort game"));
    EXPECT_TRUE(popups->IsLoadingScreenVisible()) << "the wait goes on";
    EXPECT_TRUE(shows("Waiting for opponent.."));

    // The opponent's choice arrives at the server: the next poll brings the battle.
    {
        // The lock guards the server's state while it is changed. The block ends before any more
        // frames run, so the lock is free again when the next poll has to be answered.
        auto lock = online->backend.State().Lock();
        // The entry is stored under the second account's player id, the same id as the record's
        // right player. An empty object is enough: the wait below ends on it without any details
        // of the opponent's choice.
        online->backend.State().Matches.at(matchId).Compositions[online->backend.Account(1).PlayerId] = nlohmann::json::object();
    }
    // Twelve seconds cover one full polling period, with some time left for the answer and the
    // scene change.
    EXPECT_TRUE(online->battle.RunUntilServed([] { return !ExecutionFlow::IsActive(Scene::WeaponsSelection); }, 30 * 12))
        << "the configured match never left the weapons scene";
    // Two polls came back without a configured match and the third brought the battle, so the
    // exact count also shows that nothing else shortened the wait.
    EXPECT_EQ(polls(), 3u);
    EXPECT_FALSE(popups->IsLoadingScreenVisible());
    EXPECT_TRUE(LobbyClient::Singleton()->MessageAwaiters().empty()) << "the poll has ended";
}

TEST_F(WeaponsSelectionTest, AFailedUploadOfTheChoicesLetsTheBackButtonReturnAgain) {
    const int matchId = StartOnline();
    auto* scene = EnterWeaponsScene();
    ASSERT_NE(scene, nullptr);
    const auto usable = UsableIds(*scene);
    for (int i = 0; i < 3; ++i) DoubleClick(*CardOf(*scene, usable[static_cast<std::size_t>(i)]));
    const std::string setupPath = "/api/match/" + std::to_string(matchId) + "/setup";
    // The answer must be set up before the click, or the upload could reach the server's normal
    // handling first.
    online->backend.Faults().Answer("POST", setupPath, 500, "{}");
    // The server fails the upload: the error is shown and the back button returns again. The
    // upload is watched at the server: on a loaded machine its failure can come back within the
    // frame of the click, before a frame's end could see the back button held.
    Engine::UiAutomation::QueueClick(CentreOf(*scene->_confirmButton->gameObjectPtr()));
    ASSERT_TRUE(online->battle.RunUntilServed([&] { return !online->backend.Captured().Requests("POST", setupPath).empty(); }, 600))
        << "no confirmation";
    // This comes after the upload has been seen at the server. Going back could also be possible
    // before the upload starts, so checking it first might pass without any failure having come
    // back.
    ASSERT_TRUE(online->battle.RunUntilServed([&] { return scene->CanGoBackward(); }, 600)) << "the failure never came back";
    EXPECT_TRUE(online->battle.Log().Contains("displayed error message")) << "the error is shown";
    auto* popups = Ostrel::PopupManager::Singleton();
    EXPECT_TRUE(scene->CanGoBackward());
    // A failed upload must leave nothing of the waiting state behind: no wait, no loading screen
    // and no awaiter that would go on polling for a match this player has not confirmed.
    EXPECT_FALSE(scene->IsWaitingForOpponent());
    EXPECT_FALSE(popups->IsLoadingScreenVisible());
    EXPECT_TRUE(LobbyClient::Singleton()->MessageAwaiters().empty()) << "no poll without a confirmation";
}

} // namespace
