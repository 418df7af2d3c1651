#include "ui/toolkit/rewards/CrateRewardReceiver.h"

#include "backend/AuthenticationManager.h"
#include "menus/bazaar/Crate.h"
#include "menus/bazaar/recap/RecapMenu.h"
#include "ui/toolkit/rewards/RewardManager.h"
#include "models/economy/Reward.h"
#include "models/player/PlayerFull.h"
#include "tests/ui/toolkit/ToolkitTestScene.h"

#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

namespace GUI = Vexlings::Game::Battlefield::GUI;
using Vexlings::Game::ApiProxy::AuthenticationManager;
using Vexlings::Game::Menu::Crate;
using Vexlings::Game::Menu::RecapMenu;
using Vexlings::Game::Menu::RewardManager;
using Vexlings::Models::CrateType;
using Vexlings::Models::Reward;
using Vexlings::Models::RewardCause;
using Vexlings::Models::RewardType;
using Panels = RecapMenu::RecapMenuPanels;

Reward CrateOf(int crateType) { return Reward(RewardType::Crate, RewardCause::MatchWon, crateType, std::nullopt, "test"); }

// The top banner with its balance panel holding a silver crate card, for a logged-in player.
class CrateRewardReceiverTest : public Vexlings::Testing::ToolkitTestScene {
protected:
    void SetUp() override {
        ToolkitTestScene::SetUp();
        RewardManager::ResetForNewRun();
        player = std::make_shared<Vexlings::Models::PlayerFull>();
        player->AvailableCrates.emplace();
        AuthenticationManager::SetLoggedInPlayer(player);

        auto banner = Element("RecapMenu");
        banner->gameObject()->SetActive(false);
        recap = banner->gameObject()->AddComponent<RecapMenu>();
        recap->_draggableBanner = Element("Banner", banner->gameObjectPtr())->gameObject();
        for (int i = 0; i < 4; ++i) {
            recap->_panels[i] = Element("Panel" + std::to_string(i), recap->_draggableBanner.get())->gameObject();
            recap->_panels[i]->SetActive(false);
        }
        auto card = Element("SilverCrate", recap->_panels[1].get());
        crate = card->gameObject()->AddComponent<Crate>();
        crate->Type = CrateType::Silver;
        crate->_amountText = Element("Amount", card->gameObjectPtr())->gameObject()->AddComponent<Engine::RichText>();
        crate->_cratePicture = Panel("Picture", card->gameObjectPtr());
        receiver = card->gameObject()->AddComponent<GUI::CrateRewardReceiver>();
        // The card sits on a closed panel: it registers before it first wakes.
        receiver->Initialize();
        banner->gameObject()->SetActive(true);
        game->RunFrame();
    }
    void TearDown() override {
        AuthenticationManager::SetLoggedInPlayer(nullptr);
        ToolkitTestScene::TearDown();
        RewardManager::ResetForNewRun();
    }
    // The show's side of a reception: prepare, wait, deliver; then the real seconds until the card reports.
    double Receive(const Reward& reward) {
        float wait = 0.0f;
        receiver->InitializeReception(wait);
        EXPECT_FLOAT_EQ(wait, 0.3f);
        ++(*player->AvailableCrates)[CrateType::Silver];
        EXPECT_EQ(RewardManager::DeliverToReceivers(reward), 1);
        const double start = Engine::Time::unscaledTimeAsDouble();
        game->RunUntil([&] { return !RewardManager::IsPending(receiver.get()); }, 600);
        return Engine::Time::unscaledTimeAsDouble() - start;
    }

    std::shared_ptr<Vexlings::Models::PlayerFull> player;
    vx::ObjectRef<RecapMenu> recap;
    vx::ObjectRef<Crate> crate;
    vx::ObjectRef<GUI::CrateRewardReceiver> receiver;
};

// A won crate opens the closed banner on the balance panel, shows the new count and closes the
// banner again; with the banner already open it closes only the balance panel.
TEST_F(CrateRewardReceiverTest, ShowsTheCrateOnTheBalancePanelAndClosesWhatItOpened) {
    ASSERT_EQ(RewardManager::GetAllRewardReceivers(RewardType::Crate).front(), receiver.get());
    EXPECT_FALSE(RecapMenu::IsVisible());
    float wait = 0.0f;
    receiver->InitializeReception(wait);
    EXPECT_TRUE(RecapMenu::IsVisible());
    EXPECT_TRUE(recap->IsPanelOpen(Panels::Balance));
    ++(*player->AvailableCrates)[CrateType::Silver];
    ASSERT_EQ(RewardManager::DeliverToReceivers(CrateOf(static_cast<int>(CrateType::Silver))), 1);
    EXPECT_EQ(crate->_amountText->text(), "x 1");
    EXPECT_TRUE(crate->_amountText->gameObject()->activeSelf());
    EXPECT_EQ(crate->_cratePicture->color(), Crate::_unaffordableColor);
    game->RunUntil([&] { return !RewardManager::IsPending(receiver.get()); }, 600);
    EXPECT_FALSE(RecapMenu::IsVisible());

    recap->OpenPanel(Panels::Options);
    EXPECT_NEAR(Receive(CrateOf(static_cast<int>(CrateType::Silver))), GUI::CrateRewardReceiver::kShowTime, 0.1);
    EXPECT_TRUE(RecapMenu::IsVisible());
    EXPECT_FALSE(recap->IsPanelOpen(Panels::Balance));
    EXPECT_EQ(crate->_amountText->text(), "x 2");
}

// Only a crate of the card's kind is taken: another kind, a zero-based kind of another card or a
// content that names no kind leaves nothing pending, so the show never waits on this card.
TEST_F(CrateRewardReceiverTest, RefusesCratesOfOtherKinds) {
    for (int content : {static_cast<int>(CrateType::Gold), static_cast<int>(CrateType::Wood), -1, 99}) {
        SCOPED_TRACE(content);
        EXPECT_FALSE(receiver->CanReceiveReward(CrateOf(content)));
        EXPECT_EQ(RewardManager::DeliverToReceivers(CrateOf(content)), 0);
        EXPECT_EQ(RewardManager::PendingReceiversCount(), 0);
    }
    EXPECT_FALSE(receiver->CanReceiveReward(Reward(RewardType::Keys, RewardCause::MatchWon,
                                                   static_cast<int>(CrateType::Silver), std::nullopt, "test")));

    // A card destroyed while it shows the crate still reports, so the show goes on.
    float wait = 0.0f;
    receiver->InitializeReception(wait);
    ASSERT_EQ(RewardManager::DeliverToReceivers(CrateOf(static_cast<int>(CrateType::Silver))), 1);
    Engine::Destroy(vx::ObjectRef<Engine::SceneObject>(crate->gameObjectPtr()));
    EXPECT_TRUE(game->RunUntil([] { return RewardManager::PendingReceiversCount() == 0; }, 600));
    game->RunFrames(120);
    EXPECT_FALSE(RecapMenu::IsVisible());
}

} // namespace
