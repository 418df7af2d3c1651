// The players' banners at the end of a real match: they come a second after the end, one per side
// (the right one a mirror whose texts still read), slide in, carry the player's notices on their
// strip with its own times, and slide away when the battle is left.

#include "backend/AuthenticationManager.h"
#include "battle/core/Match.h"
#include "battle/core/MatchStatus.h"
#include "battle/core/Opponent.h"
#include "battle/core/PhysicWorld.h"
#include "battle/entities/damage/DamageableEntity.h"
#include "battle/entities/fighters/Animal.h"
#include "battle/interface/MatchUiManager.h"
#include "battle/interface/endgame/EndgameBanner.h"
#include "lobby/messages/ShootMessage.h"
#include "menus/players/IngamePlayerBannerControl.h"
#include "menus/players/PlayerBannerControl.h"
#include "models/match/Match.h"
#include "models/player/Player.h"
#include "models/player/PlayerFull.h"
#include "tests/support/battle/HeadlessBattle.h"

#include "engine/core/Time.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"

#include <gtest/gtest.h>

namespace {

namespace Core = Vexlings::Game::Battlefield::Core;
namespace GUI = Vexlings::Game::Battlefield::GUI;
using Vexlings::Game::ApiProxy::AuthenticationManager;
using Vexlings::Game::Battlefield::GUI::Controls::EntityMapped::IngamePlayerBannerControl;
using Vexlings::Game::Battlefield::GUI::Controls::EntityMapped::OpponentOperator;
using Vexlings::Models::ScreenSide;
using Vexlings::Testing::HeadlessBattle;
using Vexlings::Testing::LoopbackHttpServer;

// Gives null both while the side has no banner yet and when its banner is of another type, so the
// test can poll it until the banner appears. The pointer is borrowed from the manager.
IngamePlayerBannerControl* BannerOf(GUI::MatchUiManager& ui, ScreenSide side) {
    return dynamic_cast<IngamePlayerBannerControl*>(ui.EndgamePlayerBanner(side).get());
}

// Measured from the banner's anchors, the same space as its _openPosition and _hiddenPosition.
float X(const IngamePlayerBannerControl& banner) {
    return banner.gameObjectPtr()->GetComponent<Engine::RectTransform>()->anchoredPosition().x;
}

// The strip's own offset inside its banner, so the banner's slide does not change it.
float StripX(const IngamePlayerBannerControl& banner) {
    return banner._notificationBanner->gameObjectPtr()->GetComponent<Engine::RectTransform>()->anchoredPosition().x;
}

TEST(EndgamePlayerBannersTest, ComeASecondAfterTheEndSlideInShowNoticesAndLeaveWithTheBattle) {
    auto me = std::make_shared<Vexlings::Models::PlayerFull>();
    me->SetId(1);
    me->SetName("Lefty");
    me->BannerId = 2;
    // The login is static state shared by the whole process, so it is in place before the battle
    // starts and is cleared at the end. The left banner is later expected to show this id, 1, as
    // Yourself.
    AuthenticationManager::SetLoggedInPlayer(me);
    {
        HeadlessBattle battle;
        // The canned answer is registered before the match starts, so it is ready when the end is
        // posted: no rewards and no new rank.
        battle.Backend().On("POST", "/api/match/endgame",
                            LoopbackHttpServer::Response{200, R"({"Rewards":[],"AskForFortressRatings":false,"NewRankedStatus":null})"});
        auto record = HeadlessBattle::HotseatRecord();
        // The hotseat record becomes a match against an online bot, which is why the right banner
        // is later expected to be Remote.
        record->OpponentType = Vexlings::Models::OpponentType::RandomOnlineBot;
        record->RightPlayer->SetId(Vexlings::Models::Player::ONLINE_BOT_ID);
        record->RightPlayer->SetName("ONLINE_BOT");
        // Designs the shipped content has.
        record->LeftPlayer->BannerId = 2;
        record->RightPlayer->BannerId = 3;
        battle.Start(record);
        // Match() is tested first because the later calls dereference it.
        ASSERT_TRUE(battle.RunUntilServed([&] { return battle.Match() && battle.Match()->FullyInitialized() &&
                                                       battle.Match()->Status()->Current() == Core::MatchStatuses::Turn; }, 3000));
        Core::Match& match = *battle.Match();
        GUI::MatchUiManager& ui = GUI::MatchUiManager::Of(match);
        // With every animal on the right destroyed, the left opponent is left as the winner. The
        // world is kept awake in the same step.
        battle.Game().InFixedStep([&] {
            Core::PhysicWorld::EnsureAwake(10, "test");
            for (const auto& [type, animal] : match.RightOpponent()->Animals) animal->Material->Destroy();
        });
        ASSERT_TRUE(battle.RunUntil([&] { return match.Winner().get() == match.LeftOpponent().get(); }, 300));
        // A winner alone is not taken as the end: the left side still plays a shot, and the wait
        // below needs both the game ended and the end banner shown.
        auto shot = std::make_shared<Vexlings::Models::Proxy::BinaryMessages::ShootMessage>(4242, 1);
        shot->ShootingAnimal = Vexlings::Models::AnimalType::Tall;
        match.LeftOpponent()->NotifyInput(shot);
        ASSERT_TRUE(battle.RunUntilServed([&] { return match.IsGameEnded() && ui.GetEndgameBanner().IsShown(); }, 2000));

        // A second of real time after the end.
        const double ended = Engine::Time::unscaledTimeAsDouble();
        // Without this, a banner that came too early would only show up as a wrong delay.
        EXPECT_EQ(BannerOf(ui, ScreenSide::LeftSide), nullptr);
        ASSERT_TRUE(battle.RunUntil([&] { return BannerOf(ui, ScreenSide::LeftSide) != nullptr; }, 100));
        // The wait notices the banner only between updates, hence the tolerance: for a delay of 1
        // s, anything from 0.93 to 1.07 s passes.
        EXPECT_NEAR(Engine::Time::unscaledTimeAsDouble() - ended, GUI::MatchUiManager::ENDGAME_BANNERS_DELAY, 0.07);
        IngamePlayerBannerControl& left = *BannerOf(ui, ScreenSide::LeftSide);
        // An assertion, since the next line dereferences the pointer.
        ASSERT_NE(BannerOf(ui, ScreenSide::RightSide), nullptr);
        IngamePlayerBannerControl& right = *BannerOf(ui, ScreenSide::RightSide);
        EXPECT_EQ(left.gameObjectPtr()->name(), "LeftSideBanner");
        EXPECT_EQ(right.gameObjectPtr()->name(), "RightSideBanner");
        EXPECT_EQ(left.Type(), OpponentOperator::Yourself);
        EXPECT_EQ(right.Type(), OpponentOperator::Remote);
        EXPECT_EQ(left.RelatedEntity()->Id(), 1);
        EXPECT_EQ(right.RelatedEntity()->Id(), Vexlings::Models::Player::ONLINE_BOT_ID);
        EXPECT_TRUE(left.gameObjectPtr()->parent()->GetComponent<Engine::RectTransform>()) << "over the end-of-match banner";

        // The right banner mirrors the left one; its texts read normally, from its outer edge.
        EXPECT_LT(right.transform().localScale().x, 0.0f);
        EXPECT_GT(left.transform().localScale().x, 0.0f);
        // The text's own -1 cancels the flip inherited from the banner: two negative scales
        // multiply to a positive one, so the letters read normally.
        EXPECT_EQ(right._notificationText->transform().localScale().x, -1.0f);
        EXPECT_EQ(right._notificationText->alignment(), Engine::TextAnchor::MiddleRight);
        EXPECT_EQ(left._notificationText->alignment(), Engine::TextAnchor::MiddleLeft);
        const auto rightRect = right.gameObjectPtr()->GetComponent<Engine::RectTransform>();
        // Both anchors at 1 pin the banner to its parent's right edge, so its positions are the
        // left one's with the sign turned.
        EXPECT_EQ(rightRect->anchorMin().x, 1.0f);
        EXPECT_EQ(rightRect->anchorMax().x, 1.0f);

        // In from out of sight to their places in 0.3 s.
        battle.RunUntil([&] { return X(left) == left._openPosition && X(right) == right._openPosition; }, 30);
        EXPECT_EQ(X(left), left._openPosition);
        EXPECT_EQ(X(right), right._openPosition);
        EXPECT_EQ(left._openPosition, -right._openPosition);
        EXPECT_EQ(left._hiddenPosition, -right._hiddenPosition);

        // A notice: the strip comes out in 0.25 s, stays its 1.5 s, and goes back in 0.1 s.
        EXPECT_FALSE(left.IsNotificationVisible());
        EXPECT_EQ(left._notificationBanner->color().a, 0.0f);
        left.HandleClientStateChanged(Vexlings::Game::IoTHubProxy::ClientStatus::Connected);
        // No frame runs in between: the notice must count as visible as soon as the state change
        // is handled.
        ASSERT_TRUE(left.IsNotificationVisible());
        EXPECT_EQ(left._notificationText->text(), "Connection restored");
        // Both the appearing and the whole stay are timed from here, so the 1.5 s include the 0.25
        // s slide, leaving about 1.25 s fully out.
        const double shown = Engine::Time::unscaledTimeAsDouble();
        ASSERT_TRUE(battle.RunUntil([&] { return left._notificationBanner->color().a == 1.0f; }, 30));
        EXPECT_NEAR(Engine::Time::unscaledTimeAsDouble() - shown, IngamePlayerBannerControl::NOTIFICATION_APPEAR_TIME, 0.07);
        EXPECT_EQ(StripX(left), left._notificationOpenPosition);
        ASSERT_TRUE(battle.RunUntil([&] { return !left.IsNotificationVisible(); }, 90));
        EXPECT_NEAR(Engine::Time::unscaledTimeAsDouble() - shown, 1.5, 0.07);
        // The notice stops counting as visible when the strip starts back, not when it is gone, so
        // the disappearing is timed from here and ends about 1.6 s after the notice came.
        const double hidden = Engine::Time::unscaledTimeAsDouble();
        ASSERT_TRUE(battle.RunUntil([&] { return left._notificationBanner->color().a == 0.0f; }, 30));
        EXPECT_NEAR(Engine::Time::unscaledTimeAsDouble() - hidden, IngamePlayerBannerControl::NOTIFICATION_DISAPPEAR_TIME, 0.07);
        EXPECT_EQ(StripX(left), left._notificationClosedPosition);

        // Leaving: each slides 400 units towards its own edge in half a second.
        const float leftFrom = left.transform().localPosition().x;
        const float rightFrom = right.transform().localPosition().x;
        const double leaving = Engine::Time::unscaledTimeAsDouble();
        ui.GetEndgameBanner().QuitMatch();
        ASSERT_TRUE(battle.RunUntil([&] { return left.transform().localPosition().x == leftFrom - 400.0f; }, 30));
        EXPECT_NEAR(Engine::Time::unscaledTimeAsDouble() - leaving, IngamePlayerBannerControl::HIDE_TIME, 0.07);
        // There is no second wait, so the right banner must arrive in the same update as the left.
        EXPECT_FLOAT_EQ(right.transform().localPosition().x, rightFrom + 400.0f);
    }
    // Outside the block, so the battle is destroyed while the player is still logged in, and later
    // tests in the process start without one.
    AuthenticationManager::SetLoggedInPlayer(nullptr);
}

} // namespace
