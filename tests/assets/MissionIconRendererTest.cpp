/*
 * Checks how mission icons are composed from parts, photographed into sprites and cached. Each
 * test hands a mission and a card image to AssignMissionSprite and then reads the card's sprite,
 * the state the parts were left in and the log. Two renderers are covered: a small one that SetUp
 * builds by hand, and the shipped one held by the resource manager. The logged-in player's active
 * missions are shared state that decides an icon's name and which cached icons survive, so a test
 * sets them before it asks for a picture.
 */
#include "assets/looks/MissionIconRenderer.h"

#include "assets/looks/MissionIconParts.h"
#include "assets/looks/MissionsResources.h"
#include "models/fortress/FortressHealthParameters.h"
#include "models/staticdata/DamageTarget.h"

#include "assets/ResourceManager.h"
#include "backend/AuthenticationManager.h"
#include "data/Cache.h"
#include "models/missions/Mission.h"
#include "models/missions/MissionConditionAssignment.h"
#include "models/player/PlayerFull.h"
#include "models/staticdata/DamageType.h"
#include "tests/support/HeadlessGame.h"
#include "tests/support/data/SampleStaticData.h"

#include "engine/core/scene/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Vexlings::Game::ApiProxy::AuthenticationManager;
using Vexlings::Game::AssetsDatabase::ResourceManager;
using Vexlings::Models::DamageType;
using Vexlings::Models::Mission;
using Vexlings::Models::MissionCondition;
namespace Menu = Vexlings::Game::Menu;

// A renderer laid out as the content lays it out: a camera of its own, an icon of 100 x 80 under a
// canvas it photographs, a background, the element's part and a part that gives weapon missions
// their background.
class MissionIconRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        game = std::make_unique<Vexlings::Testing::HeadlessGame>();
        Vexlings::Testing::FillCacheWithSampleStaticData();
        ResourceManager::EnsureFullInitialization();
        player = std::make_shared<Vexlings::Models::PlayerFull>();
        player->SetId(9);
        AuthenticationManager::SetLoggedInPlayer(player);

        root = Engine::SceneObject::Create("MissionIconRenderer");
        // Kept inactive while it is put together, so that the single activation at the end of
        // SetUp finds the camera, icon root and background already assigned.
        root->SetActive(false);
        auto camera = Engine::SceneObject::Create("Camera", root.get())->AddComponent<Engine::Camera>();
        camera->SetOrthographic(true);
        auto canvasObject = Engine::SceneObject::Create("Canvas", root.get());
        auto canvas = canvasObject->AddComponent<Engine::Canvas>();
        canvas->SetRenderMode(Engine::RenderMode::ScreenSpaceCamera);
        // Ties the canvas to the renderer's own camera, so that the icon below it is what this
        // camera pictures.
        canvas->SetWorldCamera(camera);
        auto icon = Engine::SceneObject::Create("Icon", canvasObject.get())->AddComponent<Engine::RectTransform>();
        // Width and height differ on purpose of the size checks: a picture with the two swapped
        // would be noticed.
        icon->SetSizeDelta({100, 80});
        background = Engine::SceneObject::Create("Background", icon->gameObjectPtr())->AddComponent<Engine::Image>();
        // Sibling order matters here. The element part is added before the weapon part, and parts
        // are tried from the last in the hierarchy, so the weapon part gets its turn first.
        auto elementImage = Engine::SceneObject::Create("Element", icon->gameObjectPtr())->AddComponent<Engine::Image>();
        element = elementImage->gameObject()->AddComponent<Menu::ElementIconComponent>();
        element->Image = elementImage;
        auto weapons = Engine::SceneObject::Create("WeaponBackground", icon->gameObjectPtr());
        weapons->AddComponent<Engine::RectTransform>();
        auto weaponPart = weapons->AddComponent<Menu::BackgroundBasedIconComponent>();
        weaponPart->ConditionsShown = MissionCondition::Weapon;
        // A sprite made for this test alone, so finding it on the background can only mean that
        // the weapon part supplied it.
        weaponBackground = Engine::Sprite::Create(vx::MakeObject<Engine::Texture2D>(4, 4), Engine::Rect(0, 0, 4, 4));
        weaponPart->BackgroundSprite = weaponBackground;

        renderer = root->AddComponent<Menu::MissionIconRenderer>();
        renderer->IconCamera = camera;
        renderer->IconRoot = icon;
        renderer->Background = background;
        root->SetActive(true);
    }
    void TearDown() override {
        // The logged-in player and the cache are reached through static calls and would outlive
        // the game, so both are emptied here to keep them out of the next test.
        AuthenticationManager::SetLoggedInPlayer(nullptr);
        game.reset();
        Vexlings::Models::Caching::Cache::Clear();
    }

    // Makes a mission with two conditions, an element given as the number of its damage type and
    // weapon 3. Type carries the flags of both, matching the list of conditions.
    static std::shared_ptr<Mission> MakeMission(int id, DamageType damage) {
        auto mission = std::make_shared<Mission>();
        mission->SetId(id);
        mission->Type = MissionCondition::Element | MissionCondition::Weapon;
        Vexlings::Models::MissionConditionAssignment elementCondition(MissionCondition::Element), weapon(MissionCondition::Weapon);
        elementCondition.SetParameter(static_cast<int>(damage));
        weapon.SetParameter(3);
        mission->Conditions = {elementCondition, weapon};
        return mission;
    }
    // Each call makes a new image, so a sprite found on it was put there by the assignment under
    // test.
    vx::ObjectRef<Engine::Image> Card() { return Engine::SceneObject::Create("Card")->AddComponent<Engine::Image>(); }

    std::unique_ptr<Vexlings::Testing::HeadlessGame> game;
    std::shared_ptr<Vexlings::Models::PlayerFull> player;
    vx::ObjectRef<Engine::SceneObject> root;
    vx::ObjectRef<Engine::Image> background;
    vx::ObjectRef<Menu::ElementIconComponent> element;
    vx::ObjectRef<Engine::Sprite> weaponBackground;
    vx::ObjectRef<Menu::MissionIconRenderer> renderer;
};

TEST_F(MissionIconRendererTest, PartsAreTriedFromTheCombinedRaceAndSpecialMoveThenFromTheLastInTheHierarchy) {
    EXPECT_FALSE(root->activeSelf()) << "the renderer is dark until it photographs";
    // The combined entry leads the list although this layout has no part for it; the weapon part,
    // the last child, then comes before the element part.
    EXPECT_EQ(renderer->PrioritySortedComponents(),
              (std::vector{MissionCondition::Race | MissionCondition::SpecialMove, MissionCondition::Weapon,
                           MissionCondition::Element}));
}

TEST_F(MissionIconRendererTest, AMissionIsComposedAndPhotographedOnceUntilItsIconIsInvalidated) {
    const auto mission = MakeMission(41, DamageType::Electric);
    // Mission 41 is placed second, so the name expected below, "MissionIcon2", comes from its
    // place counted from 1 and not from its id.
    player->ActiveMissions = {MakeMission(40, DamageType::Fire), mission};
    auto card = Card();
    renderer->AssignMissionSprite(mission, card);
    const vx::ObjectRef<Engine::Sprite> icon = card->sprite();
    ASSERT_TRUE(icon.alive());
    EXPECT_EQ(icon->name, "MissionIcon2") << "the second active mission";
    EXPECT_EQ(icon->texture()->width(), 100);
    EXPECT_EQ(icon->texture()->height(), 80);
    // The part's own image keeps the sprite of the last picture, which lets the test see what was
    // composed after the renderer has gone dark again.
    EXPECT_EQ(element->Image->sprite().get(),
              ResourceManager::Lookup(ResourceManager::Singleton()->DamageTypeIcons, DamageType::Electric).get());
    EXPECT_EQ(background->sprite().get(), weaponBackground.get()) << "the weapon part comes first and gives its background";
    EXPECT_FALSE(root->activeSelf());
    EXPECT_FALSE(renderer->IconCamera->targetTexture().alive()) << "no render texture stays held";

    auto again = Card();
    renderer->AssignMissionSprite(mission, again);
    EXPECT_EQ(again->sprite().get(), icon.get()) << "the cached icon, not a new picture";

    // The server hands a new mission for the slot: the old one's picture goes with it.
    const auto replacement = MakeMission(41, DamageType::Fire);
    // The replacement has the same id, 41, so a new picture for it cannot be put down to a new id:
    // the old icon must really have been dropped.
    AuthenticationManager::ReplaceActiveMission(mission, replacement);
    game->RunFrame(); // what is destroyed goes at the end of the frame
    EXPECT_FALSE(icon.alive());
    auto fresh = Card();
    renderer->AssignMissionSprite(replacement, fresh);
    ASSERT_TRUE(fresh->sprite().alive());
    EXPECT_NE(fresh->sprite().get(), icon.get());
}

TEST_F(MissionIconRendererTest, AMissionThePlayerHasNotIsDrawnWithoutAPlaceAndIconsOfGoneMissionsGoFromTheFifthOn) {
    const auto kept = MakeMission(1, DamageType::Fire);
    // Only mission 1 is active. Missions 2 to 5 are unknown to the player, which makes their icons
    // the ones that may be cleaned.
    player->ActiveMissions = {kept};
    std::vector<vx::ObjectRef<Engine::Sprite>> icons;
    for (int id = 1; id <= 4; ++id) {
        auto card = Card();
        renderer->AssignMissionSprite(id == 1 ? kept : MakeMission(id, DamageType::Fire), card);
        icons.push_back(card->sprite());
    }
    EXPECT_EQ(icons[0]->name, "MissionIcon1");
    // A mission without a place among the active ones is still drawn, with 0 in its name, and its
    // id is reported in the log.
    EXPECT_EQ(icons[1]->name, "MissionIcon0");
    EXPECT_TRUE(game->Log().Contains("Provided mission (2) is not one of the currently assigned to the player"));
    EXPECT_EQ(renderer->CachedIconsCount(), 4u) << "four icons are never cleaned";
    // Up to here no icon may have been removed, although three of the four belong to missions that
    // are not active.
    EXPECT_FALSE(game->Log().Contains("icon (no longer active)"));

    renderer->AssignMissionSprite(MakeMission(5, DamageType::Fire), Card());
    // The fifth request removes the icons of missions 2, 3 and 4. Mission 5 is not active either
    // and does not count, which leaves 1 and not 2.
    EXPECT_EQ(renderer->CachedIconsCount(), 1u) << "only the active mission's icon stays";
    // Removed icons are destroyed at the end of the frame, so their references are checked only
    // after one has run.
    game->RunFrame();
    EXPECT_TRUE(icons[0].alive());
    for (int id = 2; id <= 4; ++id) {
        SCOPED_TRACE(id);
        // The icons were stored in id order from 1, so mission 2 is at index 1.
        EXPECT_FALSE(icons[static_cast<std::size_t>(id - 1)].alive());
        EXPECT_TRUE(game->Log().Contains("Removed Mission#" + std::to_string(id) + " icon (no longer active)"));
    }
}

// The resource manager brings its renderer from the content, dark until it photographs, and the
// shipped layout draws an element mission's icon at the icon's size.
TEST_F(MissionIconRendererTest, TheShippedRendererIsOneOfTheResourceManagersObjects) {
    auto shipped = ResourceManager::Singleton()->MissionIconRenderer;
    ASSERT_TRUE(shipped.alive());
    EXPECT_EQ(shipped->gameObject()->parent().get(), ResourceManager::Singleton()->gameObjectPtr());
    EXPECT_FALSE(shipped->gameObject()->activeSelf());
    ASSERT_TRUE(shipped->IconCamera.alive());
    EXPECT_TRUE(shipped->IconCamera->gameObject()->IsChildOf(shipped->gameObjectPtr())) << "its own camera, not the template's";
    // The combined entry must come ahead of both SpecialMove and Race; otherwise one of the single
    // parts would take its condition before the pair could be drawn together.
    EXPECT_EQ(shipped->PrioritySortedComponents(),
              (std::vector{MissionCondition::Race | MissionCondition::SpecialMove, MissionCondition::FortressHealth,
                           MissionCondition::HitTarget, MissionCondition::AwardCollection, MissionCondition::SpecialMove,
                           MissionCondition::Race, MissionCondition::Weapon, MissionCondition::Element}));

    const auto mission = MakeMission(77, DamageType::Fire);
    mission->Type = MissionCondition::Element;
    // MakeMission lists the element condition first, so cutting the list to one drops the weapon;
    // Type is narrowed along with it to keep the two in agreement.
    mission->Conditions.resize(1);
    player->ActiveMissions = {mission};
    auto card = Card();
    shipped->AssignMissionSprite(mission, card);
    ASSERT_TRUE(card->sprite().alive());
    EXPECT_EQ(card->sprite()->name, "MissionIcon1");
    // The size comes from the shipped icon layout, not from the 100 x 80 icon that SetUp builds.
    EXPECT_EQ(card->sprite()->texture()->width(), 128);
    EXPECT_EQ(card->sprite()->texture()->height(), 128);
    EXPECT_FALSE(shipped->gameObject()->activeSelf());
}

namespace {

// A mission of the conditions with their parameters (-1: none).
std::shared_ptr<Mission> MissionOf(int id, std::vector<std::pair<MissionCondition, int>> conditions, bool daily) {
    auto mission = std::make_shared<Mission>();
    mission->SetId(id);
    // Starts with no flags, because the loop adds one for each condition and Type has to end up as
    // their union.
    mission->Type = MissionCondition::None;
    for (const auto& [condition, parameter] : conditions) {
        mission->Type = mission->Type | condition;
        Vexlings::Models::MissionConditionAssignment assignment(condition);
        // Zero is a real parameter and is set; only a negative number leaves the condition without
        // one.
        if (parameter >= 0) assignment.SetParameter(parameter);
        mission->Conditions.push_back(assignment);
    }
    mission->StartTime = vx::DateTime(2026, 12, 28, 0, 0, 0);
    // The length is what makes a mission daily or weekly: one day leads to the daily colour on the
    // border, seven days to the weekly one.
    mission->EndTime = mission->StartTime + vx::TimeSpan::FromDays(daily ? 1.0 : 7.0);
    return mission;
}

// Finds the renderer's part of the given kind. The `true` includes inactive objects, which is
// needed because the renderer is dark between pictures. The caller has to check the reference
// before using it.
template <class Part>
vx::ObjectRef<Part> PartOf(const vx::ObjectRef<Menu::MissionIconRenderer>& renderer) {
    return renderer->gameObject()->GetComponentInChildren<Part>(true);
}

// Reads the part's own switch, not whether it is visible in the hierarchy: the renderer above it
// is inactive again once the picture is taken, so a hierarchy check would be false for every part.
// A null part counts as not shown.
bool Shown(const Engine::Component* part) { return part != nullptr && part->gameObject()->activeSelf(); }

} // namespace

// The shipped layout draws each kind of condition with its part; a race with its special move comes
// as the special move's background alone, a fortress-health goal as its threshold and target.
TEST_F(MissionIconRendererTest, TheShippedPartsDrawEachConditionAsItsKindSays) {
    auto shipped = ResourceManager::Singleton()->MissionIconRenderer;
    ASSERT_TRUE(shipped.alive());
    const auto* resources = ResourceManager::Singleton()->MissionsResources.get();
    ASSERT_NE(resources, nullptr) << "the missions resources ship with the resource manager";
    ASSERT_EQ(resources->MissionReferenceIcons.size(), 4u);
    // These references are taken once and used for all the pictures below. The parts are reused,
    // so each check reads what the latest AssignMissionSprite call left behind.
    auto race = PartOf<Menu::RaceIconComponent>(shipped);
    auto specialMove = PartOf<Menu::SpecialMoveIconComponent>(shipped);
    auto raceMove = PartOf<Menu::RaceSpecialMoveComponent>(shipped);
    auto health = PartOf<Menu::FortressHealthIconComponent>(shipped);
    auto weapon = PartOf<Menu::WeaponIconComponent>(shipped);
    auto hit = PartOf<Menu::HitTargetIconComponent>(shipped);
    ASSERT_TRUE(race.alive() && specialMove.alive() && raceMove.alive() && health.alive() && weapon.alive() && hit.alive());

    // The race's special move: its icon is the background; neither the portrait nor the plain part shows.
    const auto chameleons = MissionOf(201, {{MissionCondition::Race, 1}, {MissionCondition::SpecialMove, -1}}, true);
    player->ActiveMissions = {chameleons};
    auto card = Card();
    shipped->AssignMissionSprite(chameleons, card);
    ASSERT_TRUE(card->sprite().alive());
    EXPECT_FALSE(Shown(race.get()));
    EXPECT_FALSE(Shown(specialMove.get()));
    ASSERT_TRUE(shipped->Background->sprite().alive());
    EXPECT_EQ(shipped->Background->sprite().get(), raceMove->BackgroundImage->sprite().get());
    // The reference icon follows the place among the active missions: first place, index 0.
    EXPECT_EQ(shipped->MissionReference->sprite().get(), resources->MissionReferenceIcons[0].get());
    ASSERT_TRUE(shipped->Border->material().alive());
    EXPECT_EQ(shipped->Border->material()->tint, resources->DailyColor);

    // Fortress health: threshold 40, more than, the opponent's fortress; a weekly mission.
    const Vexlings::Models::FortressHealthParameters goal(
        40, Vexlings::Models::FortressHealthParameters::DamageObjective::MoreThan,
        Vexlings::Models::FortressHealthParameters::TargetFortress::Opponent);
    // The whole goal is serialized into the condition's single number, from which the health part
    // gets threshold, comparison and target back.
    const auto fortress = MissionOf(202, {{MissionCondition::FortressHealth, goal.Serialize()}}, false);
    // The earlier mission stays in front so that the fortress mission takes second place, which
    // the reference icon at index 1 confirms below.
    player->ActiveMissions = {chameleons, fortress};
    shipped->AssignMissionSprite(fortress, Card());
    EXPECT_TRUE(Shown(health.get()));
    EXPECT_EQ(health->DamagePercent->text(), "40%");
    EXPECT_EQ(health->DamagePercent->color(), resources->WeeklyColor);
    EXPECT_EQ(health->TargetIcon->sprite().get(), health->OpponentTargetSprite.get());
    EXPECT_EQ(shipped->Background->sprite().get(), health->DamageSprite.get());
    EXPECT_EQ(shipped->MissionReference->sprite().get(), resources->MissionReferenceIcons[1].get());
    EXPECT_EQ(shipped->Border->material()->tint, resources->WeeklyColor);

    // A weapon and a hit target; a target other than an animal or a fortress draws nothing and says so.
    const auto animals = MissionOf(203, {{MissionCondition::Weapon, 1}, {MissionCondition::HitTarget, 1}}, true);
    player->ActiveMissions = {animals};
    shipped->AssignMissionSprite(animals, Card());
    EXPECT_TRUE(Shown(weapon.get()) && Shown(hit.get()));
    // The health part was shown for the previous mission, so this proves that parts without a
    // matching condition are switched off again for each picture.
    EXPECT_FALSE(Shown(health.get()));
    EXPECT_TRUE(weapon->Image->sprite().alive());
    EXPECT_EQ(hit->Image->sprite().get(), resources->AnimalTarget.get());
    const auto nowhere = MissionOf(204, {{MissionCondition::HitTarget, 3}}, true);
    // The hit part still holds the animal sprite from the mission before. Finding none afterwards
    // shows that an unsupported target clears the image instead of leaving the old one. This
    // mission is not among the active ones, which does not stop it from being composed.
    shipped->AssignMissionSprite(nowhere, Card());
    EXPECT_FALSE(hit->Image->sprite().alive());
    EXPECT_TRUE(game->Log().Contains("The value 'All' of DamageTarget is not supported"));
}

} // namespace
