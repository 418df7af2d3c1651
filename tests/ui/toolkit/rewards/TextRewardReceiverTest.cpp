/*
 * Checks how a reward reaches the things that show it: a text counter, a silent receiver and a
 * pause token. RewardManager is called through static functions, so its receivers and pending
 * entries outlive a scene and are reset around each test. DeliverToReceivers hands a reward over
 * and returns how many receivers it counted; a counter then stays pending while its number runs,
 * and game frames must pass before it reports the end. The fixture builds a counter for a given
 * starting text and measures that pending time.
 */
#include "ui/toolkit/rewards/TextRewardReceiver.h"

#include "ui/toolkit/rewards/RewardManager.h"
#include "ui/toolkit/rewards/PauseRewardReception.h"
#include "ui/toolkit/rewards/SilentRewardReceiver.h"

#include "tests/support/LogCapture.h"
#include "tests/ui/toolkit/ToolkitTestScene.h"

#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "models/economy/Reward.h"

#include <gtest/gtest.h>

#include <string>

namespace {

namespace GUI = Vexlings::Game::Battlefield::GUI;
using Vexlings::Game::Menu::RewardManager;
using Vexlings::Models::Reward;
using Vexlings::Models::RewardCause;
using Vexlings::Models::RewardType;

Reward Of(RewardType type, int content) { return Reward(type, RewardCause::MatchWon, content, std::nullopt, "test"); }

class TextRewardReceiverTest : public Vexlings::Testing::ToolkitTestScene {
protected:
    void SetUp() override {
        ToolkitTestScene::SetUp();
        RewardManager::ResetForNewRun();
    }
    void TearDown() override {
        // The scene goes first and the reset follows, so that nothing left in RewardManager by the
        // scene's end reaches the next test.
        ToolkitTestScene::TearDown();
        RewardManager::ResetForNewRun();
    }

    vx::ObjectRef<GUI::TextRewardReceiver> Counter(const std::string& shown, RewardType type = RewardType::Gems) {
        auto rect = Element("Gems");
        // The object is inactive while it is put together, so type, icon and pulse colour are
        // already set when the receiver becomes active.
        rect->gameObject()->SetActive(false);
        rect->gameObject()->AddComponent<Engine::RichText>()->SetText(shown);
        auto receiver = rect->gameObject()->AddComponent<GUI::TextRewardReceiver>();
        receiver->RewardType = type;
        icon = Panel("Icon");
        receiver->_iconImage = icon;
        receiver->_iconPulseColor = Engine::Color::green();
        rect->gameObject()->SetActive(true);
        return receiver;
    }
    static std::string Shown(const vx::ObjectRef<GUI::TextRewardReceiver>& receiver) {
        return receiver->gameObject()->GetComponent<Engine::RichText>()->text();
    }
    // Seconds of game time until the receiver stops being pending.
    double CountInTime(GUI::TextRewardReceiver* receiver) {
        const double start = Engine::Time::timeAsDouble();
        // The limit of 600 frames ends the loop for a receiver that never reports; the caller's
        // check that it is no longer pending then fails instead of the test hanging.
        for (int frame = 0; frame < 600 && RewardManager::IsPending(receiver); ++frame) game->RunFrames(1);
        return Engine::Time::timeAsDouble() - start;
    }

    vx::ObjectRef<Engine::Image> icon;
};

TEST_F(TextRewardReceiverTest, CountsTheRewardInOverATimeThatGrowsWithTheAmountAndReportsTheEnd) {
    // Gains follow a line from 1.5 s at 0 to a cap of 4 s: 150 gives 1.5 + 2.5 x 150 / 300 = 2.75,
    // and 600 is past the cap. The loss of 20 is expected to take 3 s, not the 1.67 s of that
    // line. The first row also needs the thousands separator read and written back.
    const struct {
        const char* shown;
        int content;
        double seconds;
        const char* result;
    } cases[] = {{"1,250", 600, 4.0, "1,850"}, {"100", 150, 2.75, "250"}, {"100", -20, 3.0, "80"}, {"7", 0, 1.5, "7"}};
    for (const auto& c : cases) {
        auto receiver = Counter(c.shown);
        ASSERT_EQ(RewardManager::GetAllRewardReceivers(RewardType::Gems).front(), receiver.get());
        EXPECT_EQ(RewardManager::DeliverToReceivers(Of(RewardType::Gems, c.content)), 1) << c.content;
        EXPECT_NEAR(CountInTime(receiver.get()), c.seconds, 0.1) << c.content;
        EXPECT_FALSE(RewardManager::IsPending(receiver.get()));
        EXPECT_EQ(Shown(receiver), c.result);
        // The counter must be gone before the next case, which expects its own counter at the
        // front of the list for gems.
        Engine::Destroy(vx::ObjectRef<Engine::SceneObject>(receiver->gameObjectPtr()));
        game->RunFrames(1);
    }
}

TEST_F(TextRewardReceiverTest, ALossPulsesTheIconRedAndAnotherTypeOrWordsAreNotCountedIn) {
    auto receiver = Counter("50");
    EXPECT_FALSE(receiver->CanReceiveReward(Of(RewardType::Coins, 10)));
    EXPECT_TRUE(receiver->ReceiveReward(Of(RewardType::Gems, -5)));
    // A few frames bring the pulse under way. The configured pulse colour is green, so more red
    // than green shows that a loss does not use it.
    game->RunFrames(8);
    EXPECT_GT(icon->color().r, icon->color().g);
    EXPECT_LT(icon->color().g, 1.0f);

    Vexlings::Testing::ScopedLogCapture log;
    auto words = Counter("lots of gems");
    EXPECT_FALSE(words->ReceiveReward(Of(RewardType::Gems, 5)));
    EXPECT_TRUE(log->Contains("Cannot properly parse current TextRewardReceiver text (Gems): lots of gems"));
    EXPECT_EQ(RewardManager::DeliverToReceivers(Of(RewardType::Coins, 5)), 0);
}

TEST_F(TextRewardReceiverTest, SilentReceiversAndPauseTokensNeverKeepTheShowWaitingOnTheirOwn) {
    auto rect = Element("Silent");
    rect->gameObject()->SetActive(false);
    auto silent = rect->gameObject()->AddComponent<GUI::SilentRewardReceiver>();
    silent->RewardTypes = {RewardType::Keys, RewardType::Crate};
    rect->gameObject()->SetActive(true);
    EXPECT_EQ(RewardManager::GetAllRewardReceivers(RewardType::Crate).size(), 1u);
    // The receiver is registered for keys, yet the delivery counts 0 and leaves nothing pending,
    // so a show with only silent receivers has nothing to wait for.
    EXPECT_EQ(RewardManager::DeliverToReceivers(Of(RewardType::Keys, 3)), 0);
    EXPECT_EQ(RewardManager::PendingReceiversCount(), 0);

    GUI::PauseRewardReception pause(rect);
    RewardManager::AddPendingReceiver(&pause);
    EXPECT_TRUE(pause.IsActive());
    EXPECT_EQ(pause.ReceivingZone(), rect.get());
    // The token was added by hand above and has no animation to end it; Unpause is what takes it
    // off the pending list.
    pause.Unpause();
    EXPECT_FALSE(pause.IsActive());
    EXPECT_EQ(RewardManager::PendingReceiversCount(), 0);

    // A destroyed receiver is dropped from the table.
    Engine::Destroy(vx::ObjectRef<Engine::SceneObject>(rect->gameObjectPtr()));
    game->RunFrames(1);
    EXPECT_TRUE(RewardManager::GetAllRewardReceivers(RewardType::Crate).empty());
}

} // namespace
