#include "assets/looks/MissionIconRenderer.h"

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
        root->SetActive(false);
        auto camera = Engine::SceneObject::Create("Camera", root.get())->AddComponent<Engine::Camera>();
        camera->SetOrthographic(true);
        auto canvasObject = Engine::SceneObject::Create("Canvas", root.get());
        auto canvas = canvasObject->AddComponent<Engine::Canvas>();
        canvas->SetRenderMode(Engine::RenderMode::ScreenSpaceCamera);
        canvas->SetWorldCamera(camera);
        auto icon = Engine::SceneObject::Create("Icon", canvasObject.get())->AddComponent<Engine::RectTransform>();
        icon->SetSizeDelta({100, 80});
        background = Engine::SceneObject::Create("Background", icon->gameObjectPtr())->AddComponent<Engine::Image>();
        auto elementImage = Engine::SceneObject::Create("Element", icon->gameObjectPtr())->AddComponent<Engine::Image>();
        element = elementImage->gameObject()->AddComponent<Menu::ElementIconComponent>();
        element->Image = elementImage;
        auto weapons = Engine::SceneObject::Create("WeaponBackground", icon->gameObjectPtr());
        weapons->AddComponent<Engine::RectTransform>();
        auto weaponPart = weapons->AddComponent<Menu::BackgroundBasedIconComponent>();
        weaponPart->ConditionsShown = MissionCondition::Weapon;
        weaponBackground = Engine::Sprite::Create(vx::MakeObject<Engine::Texture2D>(4, 4), Engine::Rect(0, 0, 4, 4));
        weaponPart->BackgroundSprite = weaponBackground;

        renderer = root->AddComponent<Menu::MissionIconRenderer>();
        renderer->IconCamera = camera;
        renderer->IconRoot = icon;
        renderer->Background = background;
        root->SetActive(true);
    }
    void TearDown() override {
        AuthenticationManager::SetLoggedInPlayer(nullptr);
        game.reset();
        Vexlings::Models::Caching::Cache::Clear();
    }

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
    EXPECT_EQ(renderer->PrioritySortedComponents(),
              (std::vector{MissionCondition::Race | MissionCondition::SpecialMove, MissionCondition::Weapon,
                           MissionCondition::Element}));
}

TEST_F(MissionIconRendererTest, AMissionIsComposedAndPhotographedOnceUntilItsIconIsInvalidated) {
    const auto mission = MakeMission(41, DamageType::Electric);
    player->ActiveMissions = {MakeMission(40, DamageType::Fire), mission};
    auto card = Card();
    renderer->AssignMissionSprite(mission, card);
    const vx::ObjectRef<Engine::Sprite> icon = card->sprite();
    ASSERT_TRUE(icon.alive());
    EXPECT_EQ(icon->name, "MissionIcon2") << "the second active mission";
    EXPECT_EQ(icon->texture()->width(), 100);
    EXPECT_EQ(icon->texture()->height(), 80);
    EXPECT_EQ(element->Image->sprite().get(),
              ResourceManager::Lookup(ResourceManager::Singleton()->DamageTypeIcons, DamageType::Electric).get());
    EXPECT_EQ(background->sprite().get(), weaponBackground.get()) << "the weapon part comes first and gives its background";
    EXPECT_FALSE(root->activeSelf());
    EXPECT_FALSE(renderer->IconCamera->targetTexture().alive()) << "no render texture stays held";

    auto again = Card();
    renderer->AssignMissionSprite(mission, again);
    EXPECT_EQ(again->sprite().get(), icon.get()) << "the cached icon, not a new picture";

    renderer->InvalidateIcon(41);
    game->RunFrame(); // what is destroyed goes at the end of the frame
    EXPECT_FALSE(icon.alive());
    auto fresh = Card();
    renderer->AssignMissionSprite(mission, fresh);
    ASSERT_TRUE(fresh->sprite().alive());
    EXPECT_NE(fresh->sprite().get(), icon.get());
}

TEST_F(MissionIconRendererTest, AMissionThePlayerHasNotIsDrawnWithoutAPlaceAndIconsOfGoneMissionsGoFromTheFifthOn) {
    const auto kept = MakeMission(1, DamageType::Fire);
    player->ActiveMissions = {kept};
    std::vector<vx::ObjectRef<Engine::Sprite>> icons;
    for (int id = 1; id <= 4; ++id) {
        auto card = Card();
        renderer->AssignMissionSprite(id == 1 ? kept : MakeMission(id, DamageType::Fire), card);
        icons.push_back(card->sprite());
    }
    EXPECT_EQ(icons[0]->name, "MissionIcon1");
    EXPECT_EQ(icons[1]->name, "MissionIcon0");
    EXPECT_TRUE(game->Log().Contains("Provided mission (2) is not one of the currently assigned to the player"));
    EXPECT_EQ(renderer->CachedIconsCount(), 4u) << "four icons are never cleaned";
    EXPECT_FALSE(game->Log().Contains("icon (no longer active)"));

    renderer->AssignMissionSprite(MakeMission(5, DamageType::Fire), Card());
    EXPECT_EQ(renderer->CachedIconsCount(), 1u) << "only the active mission's icon stays";
    game->RunFrame();
    EXPECT_TRUE(icons[0].alive());
    for (int id = 2; id <= 4; ++id) {
        SCOPED_TRACE(id);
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
    EXPECT_EQ(shipped->PrioritySortedComponents(),
              (std::vector{MissionCondition::Race | MissionCondition::SpecialMove, MissionCondition::Element}));

    const auto mission = MakeMission(77, DamageType::Fire);
    mission->Type = MissionCondition::Element;
    mission->Conditions.resize(1);
    player->ActiveMissions = {mission};
    auto card = Card();
    shipped->AssignMissionSprite(mission, card);
    ASSERT_TRUE(card->sprite().alive());
    EXPECT_EQ(card->sprite()->name, "MissionIcon1");
    EXPECT_EQ(card->sprite()->texture()->width(), 128);
    EXPECT_EQ(card->sprite()->texture()->height(), 128);
    EXPECT_FALSE(shipped->gameObject()->activeSelf());
}

} // namespace
