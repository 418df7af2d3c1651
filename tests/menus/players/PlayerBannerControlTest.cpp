/*
 * Binds sample players to banners copied from the template and compares what each banner draws
 * with the art and colours looked up separately. A test makes a banner, binds a player, which
 * redraws it, lets two frames pass and then reads the labels, images and pole. Size and
 * editability are fixed before the first bind, because they decide which parts a redraw makes or
 * keeps. Binding the same player again does not redraw an ordinary banner, so a test changes a
 * player before binding him or binds another one.
 */
#include "menus/players/PlayerBannerControl.h"

#include "assets/ResourceManager.h"
#include "assets/AssetsDb.h"
#include "assets/database/BannerElements.h"
#include "menus/players/BannerPole.h"
#include "menus/players/PlayerBannerTemplate.h"
#include "data/Cache.h"
#include "models/extensions/RankExtensions.h"
#include "models/player/Player.h"
#include "tests/support/data/SampleStaticData.h"
#include "tests/ui/toolkit/ToolkitTestScene.h"
#include "ui/toolkit/extensions/GuiExtensions.h"
#include "utils/graphics/ColorExtensions.h"
#include "utils/graphics/HsbColor.h"
#include "utils/extensions/HierarchyExtensions.h"

#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "engine/ui/UiMaterial.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using Vexlings::Game::AssetsDatabase::ResourceManager;
using Vexlings::Game::Battlefield::GUI::GuiExtensions;
using Vexlings::Game::Battlefield::GUI::Controls::EntityMapped::BannerPole;
using Vexlings::Game::Battlefield::GUI::Controls::EntityMapped::PlayerBannerControl;
using Vexlings::Game::Battlefield::GUI::Controls::EntityMapped::PlayerBannerTemplate;
using Vexlings::Game::Menu::BannerSize;
using Vexlings::Models::Player;
using Vexlings::Models::PlayerTitle;
using Vexlings::Models::Rank;
using Vexlings::Models::Season;
namespace Colors = Vexlings::Game::Utils::ExtensionMethods;

// Banners copied from their interface template with the shipped art.
class PlayerBannerControlTest : public Vexlings::Testing::ToolkitTestScene {
protected:
    void SetUp() override {
        ToolkitTestScene::SetUp();
        Vexlings::Testing::FillCacheWithSampleStaticData();
        ResourceManager::EnsureFullInitialization();
        // Banner() copies the template by name, so it must be registered first.
        PlayerBannerTemplate::EnsureRegistered();
    }
    void TearDown() override {
        ToolkitTestScene::TearDown();
        Vexlings::Models::Caching::Cache::Clear();
    }

    // Every call gives a new copy under the scene's canvas. The size and the editing flag are set
    // before any frame runs and before a player is bound.
    vx::ObjectRef<PlayerBannerControl> Banner(BannerSize size = BannerSize::Large, bool canChangePortrait = false) {
        auto object = ResourceManager::GetGuiElement(PlayerBannerTemplate::TEMPLATE_NAME, SceneCanvas().get(), false);
        auto banner = object->GetComponent<PlayerBannerControl>();
        banner->_bannerSize = size;
        banner->SetCanChangePortrait(canChangePortrait);
        game->RunFrames(2);
        return banner;
    }
    // The main colour is a dark blue and the secondary a light yellow, so a layer tinted with the
    // wrong one shows up in the comparisons. Callers vary the id and the design to get a different
    // player.
    static std::shared_ptr<Player> APlayer(std::int32_t id = 41, std::int32_t bannerId = 2) {
        auto player = std::make_shared<Player>();
        player->SetId(id);
        player->SetName("Brisket");
        player->BannerId = bannerId;
        player->PortraitId = 511;
        player->MainColor = Colors::ToInt(Engine::Color(0.1f, 0.2f, 0.6f, 1.0f));
        player->SecondaryColor = Colors::ToInt(Engine::Color(0.9f, 0.8f, 0.2f, 1.0f));
        player->ExperiencePoints = 2500;
        player->BannerPole = Rank::Silver;
        player->AchievementYear = 26;
        player->AchievementSeason = Season::Winter;
        player->AchievementDivision = 2;
        return player;
    }
    void Bind(PlayerBannerControl& banner, std::shared_ptr<Player> player) {
        banner.SetRelatedEntity(std::move(player));
        game->RunFrames(2);
    }
    // An image without a live material gives a zero vector instead of a dereference of a dead
    // reference, so the comparison reports the failure.
    static Engine::Vector3 HsvOf(const vx::ObjectRef<Engine::Image>& image) {
        return image->material().alive() ? GuiExtensions::GetHsvShaderValues(*image->material()) : Engine::Vector3{};
    }
    // Takes the same form as the values read back from the material, so the two can be compared
    // directly.
    static Engine::Vector3 HsvFor(Engine::Color color) { return GuiExtensions::ToHsv(Vexlings::Game::Utils::HsbColor(color)); }
};

TEST_F(PlayerBannerControlTest, ARefreshDrawsNameDesignColoursPortraitAndPole) {
    auto banner = Banner();
    auto player = APlayer();
    Bind(*banner, player);

    EXPECT_EQ(banner->_nicknameLabel->text(), "Brisket");
    auto design = ResourceManager::GetBannerElements(2, nullptr);
    EXPECT_EQ(banner->_background->sprite().get(), design->MainBackground().get());
    EXPECT_EQ(banner->_foreground->sprite().get(), design->MainForeground().get());
    // Asserted and not just expected, because the lines below dereference the layer.
    ASSERT_TRUE(banner->_backgroundSecondary.alive()) << "made on demand for a design that has the layer";
    EXPECT_EQ(banner->_backgroundSecondary->sprite().get(), design->SecondaryBackground().get());
    EXPECT_EQ(banner->_backgroundSecondary->gameObject()->name(), "BackgroundSecondary");
    EXPECT_EQ(banner->_backgroundSecondary->gameObject()->transform().parent(), &banner->_background->gameObject()->transform());
    EXPECT_EQ(banner->_foregroundSecondary->sprite().get(), design->SecondaryForeground().get());
    // The sample player's portrait id 511 resolves to this sprite name.
    EXPECT_EQ(banner->_portrait->sprite().get(), ResourceManager::LargeBannerPortraits().Get("Lions_Snow_F", nullptr, true).get());
    EXPECT_TRUE(banner->IsPortraitLoaded());

    const Engine::Color main = Colors::ToColor(player->MainColor), secondary = Colors::ToColor(player->SecondaryColor);
    // The main colour tints the two base layers and the secondary colour the layers laid over
    // them.
    EXPECT_EQ(HsvOf(banner->_background), HsvFor(main));
    EXPECT_EQ(HsvOf(banner->_foreground), HsvFor(main));
    EXPECT_EQ(HsvOf(banner->_backgroundSecondary), HsvFor(secondary));
    // The name is written in the secondary colour, adjusted where it stands out too little from
    // the main colour behind it.
    EXPECT_EQ(banner->_nicknameLabel->color(), Colors::EnsureEnoughContrast(secondary, main, 0.35f));
    ASSERT_TRUE(banner->PortraitTint().has_value());
    EXPECT_EQ(*banner->PortraitTint(), secondary);

    ASSERT_TRUE(banner->CurrentPole().alive());
    EXPECT_EQ(banner->CurrentPole()->gameObject()->name(), "Pole");
    EXPECT_EQ(banner->CurrentPole()->Rank(), Rank::Silver);
    EXPECT_EQ(banner->CurrentPole()->_level->text(), std::to_string(player->Level()));
    // The year is held as two digits and shown with its century: 26 reads 2026.
    EXPECT_EQ(banner->CurrentPole()->_year->text(), "2026");
    EXPECT_EQ(banner->CurrentPole()->_division->text(), Vexlings::Models::Extensions::ExtensionMethods::GetDivisionName(2));
    // The gem follows the secondary colour, but at a fixed brightness, so it does not depend on
    // how dark the player's choice is.
    EXPECT_EQ(HsvOf(banner->CurrentPole()->_levelGem), HsvFor(Colors::SetBrightness(secondary, BannerPole::GEM_BRIGHTNESS)));
    EXPECT_EQ(banner->CurrentPole()->_seasonIcon->sprite().get(), ResourceManager::GetSeasonIcon(Season::Winter, true).get());
}

TEST_F(PlayerBannerControlTest, TitlesShowTheirTextOnLargeBannersOnly) {
    struct Row {
        const char* name;
        BannerSize size;
        PlayerTitle title;
        bool labelActive;
        std::string text;
    };
    // A combination of titles matches no single text, so the label stays active but is emptied.
    // Where the text remains "untouched", the banner hid the label without writing to it.
    const Row rows[] = {
        {"developer, large", BannerSize::Large, PlayerTitle::Developer, true,
         "<sprite name=\"Developer\"> Developer <sprite name=\"Developer\">"},
        {"patron, large", BannerSize::Large, PlayerTitle::Patron, true, "<sprite name=\"Patron\"> Patron <sprite name=\"Patron\">"},
        {"combined, large", BannerSize::Large, PlayerTitle::Developer | PlayerTitle::Tester, true, ""},
        {"none, large", BannerSize::Large, PlayerTitle::None, false, "untouched"},
        {"developer, small", BannerSize::Small, PlayerTitle::Developer, false, "untouched"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto banner = Banner(row.size);
        // A marker written before the bind tells a label that was left alone from one that was set
        // to an empty text.
        banner->_titleLabel->SetText("untouched");
        auto player = APlayer();
        // Set before the bind, since binding the same player a second time would not draw the new
        // title.
        player->Title = row.title;
        Bind(*banner, player);
        EXPECT_EQ(banner->_titleLabel->gameObject()->activeSelf(), row.labelActive);
        EXPECT_EQ(banner->_titleLabel->text(), row.text);
        EXPECT_EQ(banner->CurrentPole().alive(), row.size == BannerSize::Large) << "only large banners carry a pole";
    }
}

TEST_F(PlayerBannerControlTest, ADesignWithoutSecondaryLayersDropsThemUnlessTheBannerIsForEditing) {
    auto shown = Banner();
    Bind(*shown, APlayer(41, 2));
    ASSERT_TRUE(shown->_backgroundSecondary.alive());
    // A second reference to the layer, because the banner drops its own: with it the test can tell
    // a destroyed image from one that was merely forgotten.
    auto secondary = shown->_backgroundSecondary;
    // Design 1 has no secondary layers, while design 2 above has them.
    Bind(*shown, APlayer(42, 1));
    EXPECT_FALSE(shown->_backgroundSecondary.alive());
    EXPECT_FALSE(shown->_foregroundSecondary.alive());
    EXPECT_FALSE(secondary.alive()) << "the image's object is destroyed";

    auto editing = Banner(BannerSize::Large, true);
    Bind(*editing, APlayer(41, 2));
    Bind(*editing, APlayer(42, 1));
    ASSERT_TRUE(editing->_backgroundSecondary.alive());
    // The editable banner keeps the layer and blanks it with a transparent sprite instead of
    // destroying it.
    EXPECT_EQ(editing->_backgroundSecondary->sprite().get(), ResourceManager::Singleton()->TransparentSprite.get());
}

TEST_F(PlayerBannerControlTest, TheSamePlayerIsNotRedrawnButTheOnlineBotIs) {
    for (const bool bot : {false, true}) {
        SCOPED_TRACE(bot ? "online bot" : "player");
        auto banner = Banner();
        int refreshes = 0;
        // Subscribed before the first bind so that the first drawing is counted too: an ordinary
        // player gives 1 + 0, the bot 1 + 1.
        banner->Refreshed() += [&refreshes] { ++refreshes; };
        auto player = APlayer(bot ? Player::ONLINE_BOT_ID : 41);
        Bind(*banner, player);
        Bind(*banner, player);
        EXPECT_EQ(refreshes, bot ? 2 : 1);
    }
}

TEST_F(PlayerBannerControlTest, ThePoleIsKeptForTheSameRankAndReplacedForAnother) {
    auto banner = Banner();
    auto player = APlayer();
    Bind(*banner, player);
    auto pole = banner->CurrentPole();
    // The rank is unchanged, so the pole object stays and just its contents are rewritten, here
    // the year 27 as 2027.
    banner->SetBannerPole(Rank::Silver, player.get(), 27, Season::Spring, "II");
    EXPECT_EQ(banner->CurrentPole().get(), pole.get());
    EXPECT_EQ(pole->_year->text(), "2027");
    banner->SetBannerPole(Rank::Gold, player.get(), 27, Season::Spring, "II");
    // The replaced pole is looked at after a frame has passed, as its destruction need not take
    // effect within the call.
    game->RunFrame();
    EXPECT_FALSE(pole.alive());
    ASSERT_TRUE(banner->CurrentPole().alive());
    EXPECT_EQ(banner->CurrentPole()->Rank(), Rank::Gold);
    EXPECT_EQ(banner->CurrentPole()->gameObject()->name(), "Pole");
    // Null is refused with an exception, unlike the missing title label further down, which is
    // just logged.
    EXPECT_THROW(banner->SetBannerPole(nullptr), vx::ArgumentNullException);
}

TEST_F(PlayerBannerControlTest, ALevelUpShowsTheNewLevelHalfWayWithAFlareBehindTheGem) {
    auto banner = Banner();
    Bind(*banner, APlayer());
    auto pole = banner->CurrentPole();
    auto flare = Engine::SceneObject::Create("Flare", SceneCanvas().get())->AddComponent<Engine::Image>();
    // Starts out inactive so that the test can see the level change switch it on.
    flare->gameObject()->SetActive(false);
    // The duration of 1.2 s sets the times checked below: the flare is fully faded in after 0.4 s
    // and the level changes at 0.6 s.
    pole->ChangeLevelWithEffects(10, Engine::Color(0.2f, 0.8f, 0.3f, 1.0f), 1.2f, flare.get());
    EXPECT_TRUE(flare->gameObject()->activeSelf());
    EXPECT_EQ(flare->gameObject()->transform().parent(), pole->_levelGem->gameObject()->transform().parent());
    // Siblings are drawn in order, so the one with the next lower index lies directly behind the
    // gem.
    EXPECT_EQ(flare->gameObject()->GetSiblingIndex() + 1, pole->_levelGem->gameObject()->GetSiblingIndex()) << "just behind the gem";
    EXPECT_EQ(flare->gameObject()->transform().position(), pole->_levelGem->gameObject()->transform().position());
    // The flare takes the colour it was given, hence the green of 0.8, but starts fully
    // transparent.
    EXPECT_FLOAT_EQ(flare->color().a, 0.0f);
    EXPECT_FLOAT_EQ(flare->color().g, 0.8f);
    const std::string before = pole->_level->text();
    // At 0.45 s the fade is over and the half-way point is still ahead; the further 0.3 s leads to
    // 0.75 s, past the change.
    RunSeconds(0.45);
    EXPECT_EQ(pole->_level->text(), before) << "the old level until half-way";
    EXPECT_FLOAT_EQ(flare->color().a, 1.0f) << "faded in over a third of the duration";
    RunSeconds(0.3);
    EXPECT_EQ(pole->_level->text(), "<material=\"Chewy_Outline\">10</material>");
    EXPECT_EQ(pole->_level->color(), Engine::Color::white());
}

TEST_F(PlayerBannerControlTest, CallWhenFullyLoadedCallsAtOnceAndAgainOnlyWhenAsked) {
    auto banner = Banner();
    Bind(*banner, APlayer());
    int once = 0, every = 0;
    // The banner is already loaded, so both callbacks run during the call itself. The flag decides
    // whether that is all (true) or whether the callback also stays subscribed to later loads
    // (false).
    banner->CallWhenFullyLoaded([&once](PlayerBannerControl&) { ++once; }, true);
    banner->CallWhenFullyLoaded([&every](PlayerBannerControl&) { ++every; }, false);
    EXPECT_EQ(once, 1);
    EXPECT_EQ(every, 1);
    // The first call loads a new portrait and notifies the subscriber; the second asks for the
    // portrait already shown and does nothing.
    banner->SetAnimalPortrait(2);
    banner->SetAnimalPortrait(2);
    EXPECT_EQ(once, 1) << "nothing was subscribed";
    EXPECT_EQ(every, 2) << "a later load, once: the same portrait again loads nothing";
}

TEST_F(PlayerBannerControlTest, AMissingTitleLabelIsLoggedNotThrown) {
    auto banner = Banner();
    // Destroyed immediately, so the label is already gone when the player is bound on the next
    // line.
    Engine::DestroyImmediate(banner->_titleLabel->gameObjectPtr());
    Bind(*banner, APlayer());
    EXPECT_TRUE(game->Log().Contains("Unable to set title on this Banner (Brisket, Brisket): _titleLabel is null"));
    // The rest of the banner is still drawn although the title failed.
    EXPECT_EQ(banner->_nicknameLabel->text(), "Brisket");
}

} // namespace
