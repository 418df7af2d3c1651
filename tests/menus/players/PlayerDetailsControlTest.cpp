/*
 * Binds players to the details control built from its template and checks that the status light
 * and text follow the presence the player holds. The fixture fills the cache, registers the
 * templates, logs in player 1 and loads the "MatchMakingMenu" scene. The tests then send status
 * updates into the player object, not into the control, and read the result off the widgets after
 * a frame. An update has to carry a later time than the one before it, which the fixture's shared
 * time offset provides.
 */
#include "menus/players/PlayerDetailsControl.h"

#include "assets/ResourceManager.h"
#include "backend/AuthenticationManager.h"
#include "data/Cache.h"
#include "menus/players/PlayerBannerControl.h"
#include "menus/players/PlayerBannerTemplate.h"
#include "menus/players/PlayerDetailsTemplate.h"
#include "models/player/Player.h"
#include "models/player/PlayerFull.h"
#include "models/player/PlayerStatusUpdate.h"
#include "tests/support/data/SampleStaticData.h"
#include "tests/ui/toolkit/ToolkitTestScene.h"
#include "ui/toolkit/extensions/GuiExtensions.h"
#include "utils/graphics/HsbColor.h"

#include "engine/core/Clock.h"
#include "engine/core/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "engine/ui/UiMaterial.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using Vexlings::ClientAvailability;
using Vexlings::PlayerStatus;
using Vexlings::Game::ApiProxy::AuthenticationManager;
using Vexlings::Game::AssetsDatabase::ResourceManager;
using Vexlings::Game::Battlefield::GUI::GuiExtensions;
using Vexlings::Game::Battlefield::GUI::Controls::EntityMapped::PlayerDetailsControl;
using Vexlings::Game::Battlefield::GUI::Controls::EntityMapped::PlayerDetailsTemplate;
using Vexlings::Models::FriendshipStatus;
using Vexlings::Models::Player;

// Player details copied from their interface template, in the friends scene, which shows a light
// beside a friend.
class PlayerDetailsControlTest : public Vexlings::Testing::ToolkitTestScene {
protected:
    // Both templates are registered before Details() asks for one by name. The logged-in player
    // has id 1, apart from the ids 8, 9 and 10 of the test players, so none of them is the own
    // player.
    void SetUp() override {
        ToolkitTestScene::SetUp();
        Vexlings::Testing::FillCacheWithSampleStaticData();
        ResourceManager::EnsureFullInitialization();
        Vexlings::Game::Battlefield::GUI::Controls::EntityMapped::PlayerBannerTemplate::EnsureRegistered();
        PlayerDetailsTemplate::EnsureRegistered();
        auto self = std::make_shared<Vexlings::Models::PlayerFull>();
        self->SetId(1);
        AuthenticationManager::SetLoggedInPlayer(self);
        Engine::SceneManager::RegisterScene("MatchMakingMenu", [](Engine::Scene) {});
        Engine::SceneManager::LoadScene("MatchMakingMenu");
        game->RunFrames(2);
    }
    // The login and the cache are static state that would carry over into the next test. The cache
    // is emptied last, once the base class has taken the scene down.
    void TearDown() override {
        AuthenticationManager::SetLoggedInPlayer(nullptr);
        ToolkitTestScene::TearDown();
        Vexlings::Models::Caching::Cache::Clear();
    }
    vx::ObjectRef<PlayerDetailsControl> Details() {
        auto object = ResourceManager::GetGuiElement(PlayerDetailsTemplate::TEMPLATE_NAME, SceneCanvas().get(), false);
        game->RunFrames(2);
        return object->GetComponent<PlayerDetailsControl>();
    }
    std::shared_ptr<Player> Friend(std::int32_t id, FriendshipStatus friendship = FriendshipStatus::Accepted) {
        auto player = std::make_shared<Player>();
        player->SetId(id);
        player->SetName("Friend " + std::to_string(id));
        player->BannerId = 2;
        player->PortraitId = 511;
        // Goes from level to experience points, so the level label must work its way back to
        // "Level 12".
        player->ExperiencePoints = Player::LevelToXp(12);
        player->SetFriendship(friendship);
        return player;
    }
    void Report(Player& player, PlayerStatus status, ClientAvailability availability) {
        auto update = std::make_shared<Vexlings::Models::PlayerStatusUpdate>();
        update->PlayerId = player.Id();
        update->Status = status;
        update->Availability = availability;
        // Dates the first update 10 s back, the second 9.999 s, the third 9.998 s, so each is
        // newer than its predecessor even when the clock has not moved between two calls.
        update->LastStatusUpdateUtc = Engine::Clock::UtcNow() - vx::TimeSpan::FromSeconds(stamp);
        stamp -= 0.001;
        player.ConsiderStatusUpdate(update, true);
        game->RunFrame();
    }
    // The lamp's colour is read from its material's shader values; an image without a live
    // material gives a zero vector instead of a dereference.
    static Engine::Vector3 HsvOf(const vx::ObjectRef<Engine::Image>& image) {
        return image->material().alive() ? GuiExtensions::GetHsvShaderValues(*image->material()) : Engine::Vector3{};
    }
    static Engine::Vector3 HsvFor(Engine::Color color) { return GuiExtensions::ToHsv(Vexlings::Game::Utils::HsbColor(color)); }
    // The light goes out in two ways: this parent object is inactive where no light belongs, while
    // the image alone is disabled when the lamp is merely off. Needs a live _ledImage, so it can't
    // be used after DestroyLed().
    Engine::SceneObject& Container(PlayerDetailsControl& details) { return details._ledImage->gameObject()->transform().parent()->gameObject(); }

    double stamp = 10.0;
};

TEST_F(PlayerDetailsControlTest, TheLightAndStatusTextFollowTheFriendsPresence) {
    auto details = Details();
    auto player = Friend(8);
    // Reported before binding, so the control meets a player who already has a status.
    Report(*player, PlayerStatus::Menu, ClientAvailability::NoIssues);
    details->SetRelatedEntity(player);
    game->RunFrame();
    EXPECT_EQ(details->Banner()->RelatedEntity(), player) << "the banner shows the same player";
    EXPECT_EQ(details->_level->text(), "Level 12");

    struct Row {
        const char* name;
        PlayerStatus status;
        ClientAvailability availability;
        // When false, the row's colour is left empty and isn't compared.
        bool lampOn;
        Engine::Color color;
        std::string text;
    };
    const Row rows[] = {
        {"in the menu", PlayerStatus::Menu, ClientAvailability::NoIssues, true, GuiExtensions::GREEN_LED_COLOR, "Ready to play"},
        {"playing", PlayerStatus::Ingame, ClientAvailability::NoIssues, true, GuiExtensions::RED_LED_COLOR, "Playing a game"},
        {"in another app", PlayerStatus::Menu, ClientAvailability::Background, true, GuiExtensions::ORANGE_LED_COLOR,
         "Switched app"},
        {"offline", PlayerStatus::Offline, ClientAvailability::NoIssues, false, {}, "Offline"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Each presence change the server reports reaches the view through the player.
        Report(*player, row.status, row.availability);
        // Holds for the offline row too: its lamp is off, but the container and the text "Offline"
        // stay.
        EXPECT_TRUE(Container(*details).activeSelf());
        EXPECT_EQ(details->_ledImage->enabled(), row.lampOn);
        if (row.lampOn) {
            EXPECT_EQ(HsvOf(details->_ledImage), HsvFor(row.color));
        }
        EXPECT_TRUE(details->_statusText->gameObject()->activeSelf());
        EXPECT_EQ(details->_statusText->text(), row.text);
    }
}

TEST_F(PlayerDetailsControlTest, NoLightForAStrangerAndNoneFollowedAfterRebinding) {
    auto details = Details();
    auto stranger = Friend(9, FriendshipStatus::NotRequested);
    details->SetRelatedEntity(stranger);
    game->RunFrame();
    EXPECT_FALSE(Container(*details).activeSelf()) << "the friends scene shows lights beside friends only";
    EXPECT_FALSE(details->_statusText->gameObject()->activeSelf());

    auto buddy = Friend(10);
    Report(*buddy, PlayerStatus::Ingame, ClientAvailability::NoIssues);
    details->SetRelatedEntity(buddy);
    game->RunFrame();
    EXPECT_TRUE(Container(*details).activeSelf());
    const Engine::Vector3 playing = HsvOf(details->_ledImage);
    // Menu would recolour the lamp and Offline would switch it off, so a control still listening
    // to the stranger would fail the checks below.
    Report(*stranger, PlayerStatus::Menu, ClientAvailability::NoIssues);
    Report(*stranger, PlayerStatus::Offline, ClientAvailability::NoIssues);
    EXPECT_TRUE(details->_ledImage->enabled()) << "the previous player is no longer followed";
    EXPECT_EQ(HsvOf(details->_ledImage), playing);

    details->DestroyLed();
    game->RunFrame();
    // The control is still bound to this friend, so the update reaches it with its light already
    // gone.
    Report(*buddy, PlayerStatus::Offline, ClientAvailability::NoIssues);
    EXPECT_FALSE(details->_ledImage.alive()) << "the loading animation's details have no light, and nothing fails";
}

} // namespace
