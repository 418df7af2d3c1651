/*
 * Checks how containers are filled with entity views, at once or frame by frame, and how mission
 * rings and padlocks on cards follow the logged-in player. The fixture registers a RaceCard
 * template in the GUI bundle and builds one container with a radio group; the tests pass that
 * container to GuiExtensions and read back child names, selection, log entries and fill amounts.
 * Templates, bundle assets, the logged-in player, the current match and the cache are static
 * state, reset by the fixture or by the test that sets them. The asynchronous fills advance as the
 * tests run frames, so those tests loop up to a frame limit.
 */
#include "ui/toolkit/extensions/GuiExtensionsLists.h"

#include "ui/toolkit/selection/EntityRelatedRadioGroup.h"

#include "tests/ui/toolkit/ToolkitTestScene.h"

#include "assets/AssetBundleManager.h"
#include "assets/AssetsDb.h"
#include "assets/ResourceManager.h"
#include "assets/ResourceTemplates.h"
#include "engine/core/Debug.h"
#include "engine/ui/Image.h"
#include "backend/AuthenticationManager.h"
#include "data/Cache.h"
#include "assets/looks/MissionsResources.h"
#include "ui/toolkit/visuals/LockedIcon.h"
#include "models/extensions/ModelsExtensions.h"
#include "models/json/Json.h"
#include "models/match/Match.h"
#include "lobby/MatchSetup.h"
#include "models/missions/Mission.h"
#include "models/missions/MissionConditionAssignment.h"
#include "models/player/PlayerFull.h"
#include "models/staticdata/Block.h"
#include "models/staticdata/Weapon.h"
#include "tests/support/data/SampleData.h"
#include "tests/support/data/SampleStaticData.h"
#include "models/staticdata/Race.h"
#include "runtime/callbacks/Callbacks.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

namespace GUI = Vexlings::Game::Battlefield::GUI;
using GUI::GuiExtensions;
using Vexlings::Game::AssetsDatabase::AssetsDb;
using Vexlings::Game::AssetsDatabase::ResourceManager;
using Vexlings::Game::AssetsDatabase::ResourceTemplates;
using Vexlings::Game::Utils::AssetBundleManager;
using Vexlings::Models::Race;

// The smallest view that can be bound to a Race: the mapped control supplies RelatedEntity, and
// the two-type list functions look for this component on the copied template.
class RaceCard final : public Engine::ComponentBase<RaceCard, GUI::EntityMappedControl<Race>> {};

// Ids start at 1 and match the names, so Races(3) gives Race1 to Race3 with ids 1 to 3. Each call
// makes new objects, so the results of two calls share ids but not instances.
std::vector<std::shared_ptr<Race>> Races(int count) {
    std::vector<std::shared_ptr<Race>> races;
    for (int i = 1; i <= count; ++i) {
        auto race = std::make_shared<Race>();
        race->SetId(i);
        race->SetName("Race" + std::to_string(i));
        races.push_back(std::move(race));
    }
    return races;
}

class GuiExtensionsListsTest : public Vexlings::Testing::ToolkitTestScene {
protected:
    void SetUp() override {
        ToolkitTestScene::SetUp();
        auto manager = Engine::SceneObject::CreateTemplate("ResourceManager");
        manager->AddComponent<ResourceManager>();
        ResourceTemplates::Register("ResourceManager", manager);
        AddTemplate("listtemplates/racetemplate", "RaceTemplate");
        list = Element("List", nullptr, {400, 400});
        // The group sits on the container itself. The tests hand over only the container, and the
        // fill finds the group there to add its buttons and select an entity.
        group = list->gameObject()->AddComponent<GUI::EntityRelatedRadioGroup>();
    }
    void TearDown() override {
        // The scene goes first, then the registries its objects were made from. Both registries
        // are static and would otherwise leak templates into the next test.
        ToolkitTestScene::TearDown();
        ResourceTemplates::Clear();
        AssetBundleManager::ResetForNewRun();
    }

    // Registers a template under the full bundle path that a short name resolves to.
    // "ListTemplates/RaceTemplate" is looked up in lower case with this prefix and ".prefab"
    // added, so path has to be passed in lower case.
    static void AddTemplate(const std::string& path, const std::string& name) {
        auto root = Engine::SceneObject::CreateTemplate(name);
        root->AddComponent<Engine::RectTransform>();
        root->AddComponent<RaceCard>();
        AssetBundleManager::AddAsset(AssetsDb::GUI_ELEMENTS_BUNDLE,
                                     "assets/vexlings/gui/dynamicallyloaded/" + path + ".prefab", root);
    }
    // Names come in sibling order, so comparing them checks the order of the children as well as
    // which ones exist.
    std::vector<std::string> ChildNames() const {
        std::vector<std::string> names;
        for (int i = 0; i < list->gameObject()->childCount(); ++i) names.push_back(list->gameObject()->GetChild(i)->name());
        return names;
    }

    vx::ObjectRef<Engine::RectTransform> list;
    vx::ObjectRef<GUI::EntityRelatedRadioGroup> group;
};

TEST_F(GuiExtensionsListsTest, FillingAtOnceBindsOneViewPerEntityFromTheDefaultTemplateAndSelectsTheFirst) {
    EXPECT_EQ(GuiExtensions::GetDefaultTemplateName<Race>(), "ListTemplates/RaceTemplate");
    Element("Header", list->gameObjectPtr());
    Element("Old", list->gameObjectPtr());
    std::vector<std::string> configured;
    // The view is bound before the callback runs, which is why the callback can read
    // RelatedEntity. "Old" is removed, "Header" stays in front because its name is passed, and the
    // copies are named after their entities, not after the template.
    GuiExtensions::RefreshList<Race, RaceCard>(
        list.get(), Races(3), [&](RaceCard* card) { configured.push_back(card->RelatedEntity()->Name().value_or("")); },
        {}, std::nullopt, "Header", true);
    game->RunFrames(2);

    EXPECT_EQ(ChildNames(), (std::vector<std::string>{"Header", "Race1", "Race2", "Race3"}));
    EXPECT_EQ(configured, (std::vector<std::string>{"Race1", "Race2", "Race3"}));
    EXPECT_EQ(group->ButtonsCount(), 3);
    ASSERT_TRUE(group->SelectedEntity());
    EXPECT_EQ(group->SelectedEntity()->Id(), 1);

    // "*" keeps everything and adds behind; a selection already made stays.
    group->SetSelectedId(2);
    GuiExtensions::RefreshList<Race, RaceCard>(list.get(), Races(1), {}, {}, std::nullopt, "*", true);
    // Header, Race1 to Race3 and a second Race1 make five: a repeated id does not replace the
    // earlier card.
    EXPECT_EQ(ChildNames().size(), 5u);
    EXPECT_EQ(group->SelectedId(), 2);
}

TEST_F(GuiExtensionsListsTest, AnEmptyListHidesTheContainerOnlyWhenItsCollectionShowsAPlaceholder) {
    GuiExtensions::RefreshList<Race, RaceCard>(list.get(), Races(2));
    // The two cards from the first call are cleared, but the container stays active because its
    // group has no placeholder yet.
    GuiExtensions::RefreshList<Race, RaceCard>(list.get(), {});
    EXPECT_EQ(list->gameObject()->childCount(), 0);
    EXPECT_TRUE(list->gameObject()->activeSelf());

    auto placeholder = Element("Nothing here");
    // With a placeholder on the group, the next empty fill swaps the two: container off,
    // placeholder on.
    group->_emptyCollectionPlaceholder = placeholder->gameObject();
    GuiExtensions::RefreshList<Race, RaceCard>(list.get(), {});
    EXPECT_FALSE(list->gameObject()->activeSelf());
    EXPECT_TRUE(placeholder->gameObject()->activeSelf());
}

TEST_F(GuiExtensionsListsTest, ATemplateWithoutTheViewIsAnErrorAndAFailingConfigurationIsOnlyLogged) {
    auto plain = Engine::SceneObject::CreateTemplate("Plain");
    plain->AddComponent<Engine::RectTransform>();
    AssetBundleManager::AddAsset(AssetsDb::GUI_ELEMENTS_BUNDLE,
                                 "assets/vexlings/gui/dynamicallyloaded/plain.prefab", plain);
    // The template has a RectTransform but no RaceCard to bind to. The extra parentheses keep the
    // commas between the template arguments from splitting the macro's own arguments.
    EXPECT_THROW((GuiExtensions::RefreshList<Race, RaceCard>(list.get(), Races(1), {}, {}, "Plain")),
                 vx::InvalidOperationException);

    // A card is made and bound before its configuration runs, so a throwing callback costs neither
    // that card nor the following ones: two cards, two log entries, and the second card still has
    // its entity.
    GuiExtensions::RefreshList<Race, RaceCard>(list.get(), Races(2), [](RaceCard*) { throw vx::Exception("broken"); });
    EXPECT_EQ(list->gameObject()->childCount(), 2);
    EXPECT_EQ(game->Log().Count("broken"), 2) << "each failing configuration is logged";
    ASSERT_TRUE(list->gameObject()->GetChild(1)->GetComponent<RaceCard>()->RelatedEntity());

    // Without a container there is nothing to fill: a warning, and the list stays as it is.
    EXPECT_FALSE(game->Log().Contains("Provided container is null (is scene changed in the meantime?)"));
    GuiExtensions::RefreshList<Race, RaceCard>(nullptr, Races(2));
    EXPECT_EQ(game->Log().Count("Provided container is null (is scene changed in the meantime?)"), 1);
    EXPECT_EQ(list->gameObject()->childCount(), 2);
}

// The short form places the template's copies as they are made: the view base is no view of its
// own, so nothing is bound or shown, and a template without a view is no error.
TEST_F(GuiExtensionsListsTest, TheShortFormPlacesCopiesWithoutBindingOrShowingThem) {
    auto hidden = Engine::SceneObject::CreateTemplate("Hidden");
    hidden->AddComponent<Engine::RectTransform>();
    hidden->SetActive(false);
    AssetBundleManager::AddAsset(AssetsDb::GUI_ELEMENTS_BUNDLE, "assets/vexlings/gui/dynamicallyloaded/hidden.prefab", hidden);
    // The copies keep the template's name and its inactive state, so three races give three
    // inactive children, each named "Hidden".
    GuiExtensions::RefreshList<Race>(list.get(), Races(3), std::string("Hidden"));
    ASSERT_EQ(ChildNames(), (std::vector<std::string>{"Hidden", "Hidden", "Hidden"}));
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(list->gameObject()->GetChild(i)->activeSelf()) << i;

    // Without a template name the default one is used, and the three earlier copies are cleared
    // first. This template does carry a RaceCard, yet the card stays unbound and adds no button to
    // the group.
    GuiExtensions::RefreshList<Race>(list.get(), Races(2));
    ASSERT_EQ(ChildNames(), (std::vector<std::string>{"RaceTemplate", "RaceTemplate"}));
    for (int i = 0; i < 2; ++i) EXPECT_FALSE(list->gameObject()->GetChild(i)->GetComponent<RaceCard>()->RelatedEntity()) << i;
    EXPECT_EQ(group->ButtonsCount(), 0);
    EXPECT_TRUE(list->gameObject()->activeSelf()) << "the list itself shows";
}

// A blank name to keep keeps nothing, in both forms.
TEST_F(GuiExtensionsListsTest, ABlankNameToKeepKeepsNothing) {
    // The name contains a space, so a blank taken as text to search for would keep this element.
    Element("Two words", list->gameObjectPtr());
    GuiExtensions::RefreshList<Race, RaceCard>(list.get(), Races(1), {}, {}, std::nullopt, " ");
    EXPECT_EQ(ChildNames(), std::vector<std::string>{"Race1"});

    Element("Two words", list->gameObjectPtr());
    bool succeeded = false;
    GuiExtensions::RefreshListAsync<Race, RaceCard>(list.get(), Races(1), std::function<void()>([&] { succeeded = true; }), {},
                                                    {}, std::nullopt, " ");
    // Stops at success or after 30 frames, so a routine that never ends cannot hang the test.
    for (int frame = 0; frame < 30 && !succeeded; ++frame) game->RunFrames(1);
    EXPECT_EQ(ChildNames(), std::vector<std::string>{"Race1"});
}

TEST_F(GuiExtensionsListsTest, TheRoutineMakesOneItemAFrameWithProgressAndKeepsEveryCommaSeparatedName) {
    Element("Header", list->gameObjectPtr());
    Element("Footer", list->gameObjectPtr());
    // This name contains the single parts and also the whole text, so it survives both forms.
    // "Header" and "Footer" survive only the routine, and "Other" survives neither.
    Element("Header,Footer", list->gameObjectPtr());
    Element("Other", list->gameObjectPtr());
    std::vector<float> progress;
    bool succeeded = false;
    auto handler = std::make_shared<GUI::Callbacks<void>>([&] { succeeded = true; });
    // Attached before the routine starts, so that the first step is recorded too.
    handler->ProgressChanged.Add(
        vx::Delegate<void(float)>::FromCallable("progress", [&](float value) { progress.push_back(value); }));
    GuiExtensions::RefreshListAsync<Race, RaceCard>(list.get(), Races(5), handler, {}, {}, std::nullopt, "Header,Footer");
    for (int frame = 0; frame < 30 && !succeeded; ++frame) game->RunFrames(1);

    ASSERT_TRUE(succeeded);
    // Progress is the number of items made over the total, reported once per item: 1/5 = 0.2 up to
    // 5/5 = 1.0.
    EXPECT_EQ(progress, (std::vector<float>{0.2f, 0.4f, 0.6f, 0.8f, 1.0f}));
    EXPECT_EQ(ChildNames(), (std::vector<std::string>{"Header", "Footer", "Header,Footer", "Race1", "Race2", "Race3",
                                                      "Race4", "Race5"}));

    // The synchronous form keeps only names holding the whole text, comma included.
    GuiExtensions::RefreshList<Race, RaceCard>(list.get(), Races(1), {}, {}, std::nullopt, "Header,Footer");
    EXPECT_EQ(ChildNames(), (std::vector<std::string>{"Header,Footer", "Race1"}));
}

TEST_F(GuiExtensionsListsTest, TwoRoutinesOnOneContainerRunOneAfterTheOtherAndADestroyedContainerStopsQuietly) {
    std::vector<std::string> finished;
    // Each callback records the child count at the moment its own routine ends. "first 3" shows
    // that the second routine had not yet touched the container, and "second 2" that it then
    // replaced the first one's cards. Interleaved routines would give other counts.
    GuiExtensions::RefreshListAsync<Race, RaceCard>(list.get(), Races(3), std::function<void()>([&] {
        finished.push_back("first " + std::to_string(list->gameObject()->childCount()));
    }));
    GuiExtensions::RefreshListAsync<Race, RaceCard>(list.get(), Races(2), std::function<void()>([&] {
        finished.push_back("second " + std::to_string(list->gameObject()->childCount()));
    }));
    for (int frame = 0; frame < 40 && finished.size() < 2; ++frame) game->RunFrames(1);
    EXPECT_EQ(finished, (std::vector<std::string>{"first 3", "second 2"}));

    // Without a handler at all.
    GuiExtensions::RefreshListAsync<Race, RaceCard>(list.get(), Races(4));
    EXPECT_TRUE(game->RunUntil([&] { return list->gameObject()->childCount() == 4; }, 40));

    auto other = Element("Other", nullptr, {400, 400});
    bool succeeded = false;
    GuiExtensions::RefreshListAsync<Race, RaceCard>(other.get(), Races(10), std::function<void()>([&] { succeeded = true; }));
    // Six frames are enough to make some of the ten items but not all of them, so the container is
    // destroyed in the middle of the fill.
    for (int frame = 0; frame < 6; ++frame) game->RunFrames(1);
    const int made = other->gameObject()->childCount();
    EXPECT_GT(made, 0);
    EXPECT_LT(made, 10);
    Engine::Destroy(vx::ObjectRef<Engine::SceneObject>(other->gameObjectPtr()));
    game->RunFrames(5);
    // Success is reported although fewer than ten cards were made. A caller waiting on the handler
    // is released, but must not take success to mean that the container still exists.
    EXPECT_TRUE(succeeded);
}

TEST_F(GuiExtensionsListsTest, AMissionIconRingFillsWithTheMissionsProgress) {
    auto image = Panel("Ring");
    Vexlings::Models::Mission mission;
    mission.UnlockAmount = 10.0f;
    // The fill runs from 0.29 to 0.74, so it is 0.29 + 0.45 * amount / UnlockAmount: 5 of 10 gives
    // 0.29 + 0.225 = 0.515. Beyond the goal the ratio stops at 1, so 20 of 10 still gives 0.74. In
    // the last case a custom amount of 10 fills the ring although the mission's current amount is
    // 0.
    const struct {
        float current;
        std::optional<float> custom;
        float fill;
    } cases[] = {{0.0f, std::nullopt, 0.29f}, {5.0f, std::nullopt, 0.515f}, {10.0f, std::nullopt, 0.74f},
                 {20.0f, std::nullopt, 0.74f}, {0.0f, 10.0f, 0.74f}};
    for (const auto& c : cases) {
        mission.SetCurrentAmount(c.current);
        GuiExtensions::AdjustProgressOnReferenceIcon(&mission, image.get(), c.custom);
        EXPECT_NEAR(image->fillAmount(), c.fill, 1e-4f) << c.current;
    }
    // No image to fill: nothing happens.
    EXPECT_NO_THROW(GuiExtensions::AdjustProgressOnReferenceIcon(&mission, nullptr));
    EXPECT_NEAR(image->fillAmount(), 0.74f, 1e-4f);
}

using Vexlings::Game::ApiProxy::AuthenticationManager;
using Vexlings::Models::Mission;
using Vexlings::Models::MissionCondition;
using Vexlings::Models::PlayerFull;

// Builds a mission with one condition, where parameter is a race id, a weapon id or an element
// number, depending on type. The goal is 4, so done = 4 means finished and 2 means half way. The
// start and end lie a day either side of now, which keeps the mission running whenever the test is
// run.
std::shared_ptr<Mission> ActiveMission(MissionCondition type, std::int32_t parameter, float done = 0.0f) {
    auto mission = std::make_shared<Mission>();
    mission->Type = type;
    Vexlings::Models::MissionConditionAssignment assignment(type);
    assignment.SetParameter(parameter);
    mission->Conditions.push_back(assignment);
    mission->UnlockAmount = 4.0f;
    mission->SetCurrentAmount(done);
    mission->StartTime = vx::DateTime::UtcNow().AddDays(-1);
    mission->EndTime = vx::DateTime::UtcNow().AddDays(1);
    return mission;
}

// A card shows one ring per active mission that concerns its race or weapon (by id, or for a weapon
// by the element it deals), from the icon template of the mission's slot; finished missions and
// other entities' missions add nothing.
TEST_F(GuiExtensionsListsTest, MissionIconsShowTheActiveMissionsThatConcernAnEntity) {
    auto resources = vx::MakeObject<Vexlings::Game::Menu::MissionsResources>();
    // Each slot gets its own icon, whose name tells later which slot was copied. The checks below
    // rely on the nesting: the inactive "Ring" is the icon's first child, and the "Progress" image
    // is the ring's.
    for (int slot = 0; slot < 5; ++slot) {
        auto icon = Engine::SceneObject::CreateTemplate("Mission" + std::to_string(slot));
        icon->AddComponent<Engine::RectTransform>();
        auto ring = Engine::SceneObject::Create("Ring", icon.get());
        ring->SetActive(false);
        Engine::SceneObject::Create("Progress", ring.get())->AddComponent<Engine::Image>();
        resources->MissionReferences.push_back(icon);
    }
    ResourceManager::Singleton()->MissionsResources = resources;
    auto player = std::make_shared<PlayerFull>();
    // A mission's slot is its index here. For weapon 3 dealing Fire, slot 0 matches by id and slot
    // 1 by element 0. Slot 3 names weapon 3 too but is finished at 4 of 4, slot 4 wants another
    // element, and slot 2 belongs to race 1.
    player->ActiveMissions = {ActiveMission(MissionCondition::Weapon, 3), ActiveMission(MissionCondition::Element, 0),
                              ActiveMission(MissionCondition::Race, 1), ActiveMission(MissionCondition::Weapon, 3, 4.0f),
                              ActiveMission(MissionCondition::Element, 1)};
    player->ActiveMissions[1]->SetCurrentAmount(2.0f);
    AuthenticationManager::SetLoggedInPlayer(player);
    auto flamer = std::make_shared<Vexlings::Models::Weapon>();
    flamer->SetId(3);
    flamer->Damage[Vexlings::Models::DamageType::Fire] = 0.5f;
    // A leftover child and an inactive container, to show that the call clears the list and
    // switches it on.
    Engine::SceneObject::Create("Old", list->gameObjectPtr());
    list->gameObject()->SetActive(false);

    GuiExtensions::AddMissionReferences(list.get(), *flamer);
    EXPECT_EQ(ChildNames(), (std::vector<std::string>{"Mission0", "Mission1"}));
    EXPECT_TRUE(list->gameObject()->activeSelf());
    // The second icon is slot 1, whose mission stands at 2 of 4: 0.29 + 0.45 * 0.5 = 0.515. Its
    // ring was inactive in the template, so the call has switched it on.
    auto ring = list->gameObject()->GetChild(1)->GetChild(0);
    EXPECT_TRUE(ring->activeSelf());
    EXPECT_NEAR(ring->GetChild(0)->GetComponent<Engine::Image>()->fillAmount(), 0.515f, 1e-4f);
    GuiExtensions::AddMissionReferences(list.get(), *Races(1)[0]);
    EXPECT_EQ(ChildNames(), std::vector<std::string>{"Mission2"});

    // A tutorial match leaves the cards as they are.
    auto tutorial = std::make_shared<Vexlings::Models::Match>();
    // Tutorial is combined with Brawl, so the flag has to be found within the value; comparing the
    // whole value with Tutorial would miss it.
    tutorial->MatchType = Vexlings::Models::MatchType::Tutorial | Vexlings::Models::MatchType::Brawl;
    Vexlings::Game::ApiProxy::MatchSetup::SetCurrent(std::make_shared<Vexlings::Game::ApiProxy::MatchSetup>(tutorial));
    // The flamer would normally bring Mission0 and Mission1, so finding the race's Mission2 still
    // there shows that the call changed nothing.
    GuiExtensions::AddMissionReferences(list.get(), *flamer);
    EXPECT_EQ(ChildNames(), std::vector<std::string>{"Mission2"});
    // The current match is static, so the tutorial would otherwise still apply to the checks
    // below.
    Vexlings::Game::ApiProxy::MatchSetup::SetCurrent(nullptr);

    // A Block is neither a race nor a weapon, and asking for its missions is an error instead of
    // an empty result.
    EXPECT_THROW(GuiExtensions::AddMissionReferences(list.get(), Vexlings::Models::Block()), vx::NotSupportedException);
    EXPECT_THROW(GuiExtensions::AddMissionReferences(static_cast<Engine::Component*>(nullptr), *flamer),
                 vx::ArgumentNullException);
    AuthenticationManager::SetLoggedInPlayer(nullptr);
}

// Every padlock below a list, hidden ones included, shows while its race is locked, filled by how
// close the player is to affording it, and hides once the race is owned.
TEST_F(GuiExtensionsListsTest, LockProgressRefreshesEveryPadlockBelowAList) {
    // The fixture does not fill the cache, so this test clears it again at its end.
    Vexlings::Testing::FillCacheWithSampleStaticData();
    auto players = Vexlings::Models::Extensions::ParseJson<std::vector<std::shared_ptr<PlayerFull>>>(
        Vexlings::Testing::ReadSampleFile("PlayerFull"));
    // This pointer shares the player object that is logged in, so the race added to
    // UnlockedRacesIds further down takes effect without another login.
    auto newcomer = *std::find_if(players.begin(), players.end(), [](const auto& p) { return p->Id() == 1001; });
    AuthenticationManager::SetLoggedInPlayer(newcomer);
    auto hippos = Vexlings::Models::Caching::Cache::Manager().Get<Race>(4);
    ASSERT_TRUE(hippos);

    auto card = Element("Card", list->gameObjectPtr());
    auto padlock = Element("Lock", card->gameObjectPtr());
    padlock->gameObject()->SetActive(false);
    auto lock = padlock->gameObject()->AddComponent<Vexlings::Game::Menu::LockedIcon>();
    lock->_progress = Panel("Fill", padlock->gameObjectPtr());
    lock->_fillStartRatio = 0.2f;
    lock->_fillEndRatio = 0.8f;
    lock->SetRelatedEntity(hippos);
    // A padlock without a related entity has no lock to show, so the refresh hides it.
    auto empty = Element("NoEntity", card->gameObjectPtr())->gameObject()->AddComponent<Vexlings::Game::Menu::LockedIcon>();

    GuiExtensions::RefreshLockProgress(list.get());
    EXPECT_TRUE(padlock->gameObject()->activeSelf());
    const float ratio = Vexlings::Game::Utils::ModelsExtensions::GetAffordabilityRatio(hippos.get(), false);
    // Strictly between 0 and 1 both _fillStartRatio and _fillEndRatio affect the result. A ratio
    // of 0.5, for example, would give 0.2 + 0.6 * 0.5 = 0.5.
    ASSERT_GT(ratio, 0.0f);
    ASSERT_LT(ratio, 1.0f);
    EXPECT_NEAR(lock->_progress->fillAmount(), 0.2f + 0.6f * ratio, 1e-4f);
    EXPECT_FALSE(empty->gameObject()->activeSelf());

    // Race 4 is owned from here on, but the padlock keeps showing until a refresh of its own list
    // reaches it.
    newcomer->UnlockedRacesIds.push_back(4);
    GuiExtensions::RefreshLockProgress(nullptr);
    EXPECT_TRUE(padlock->gameObject()->activeSelf()) << "no container, nothing refreshed";
    GuiExtensions::RefreshLockProgress(list.get());
    EXPECT_FALSE(padlock->gameObject()->activeSelf());
    AuthenticationManager::SetLoggedInPlayer(nullptr);
    Vexlings::Models::Caching::Cache::Clear();
}

} // namespace
