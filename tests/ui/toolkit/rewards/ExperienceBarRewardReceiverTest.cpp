#include "ui/toolkit/rewards/ExperienceBarRewardReceiver.h"

#include "backend/AuthenticationManager.h"
#include "ui/toolkit/rewards/RewardManager.h"
#include "ui/toolkit/bars/ProgressBar.h"

#include "tests/ui/toolkit/ToolkitTestScene.h"

#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RichText.h"
#include "models/economy/Reward.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

namespace GUI = Vexlings::Game::Battlefield::GUI;
using GUI::ExperienceBarRewardReceiver;
using Steps = std::vector<std::pair<int, int>>;
using Vexlings::Game::ApiProxy::AuthenticationManager;
using Vexlings::Game::Menu::RewardManager;
using Vexlings::Models::Reward;
using Vexlings::Models::RewardCause;
using Vexlings::Models::RewardType;

Reward Experience(int content, int before) {
    Reward reward(RewardType::Experience, RewardCause::MatchWon, content, std::nullopt, "test");
    reward.AdditionalInfo = before;
    return reward;
}

class ExperienceBarRewardReceiverTest : public Vexlings::Testing::ToolkitTestScene {
protected:
    void SetUp() override {
        ToolkitTestScene::SetUp();
        RewardManager::ResetForNewRun();
    }
    void TearDown() override {
        ToolkitTestScene::TearDown();
        RewardManager::ResetForNewRun();
    }

    // The experience bar: a progress bar with its filled mask, its label and the level label.
    vx::ObjectRef<ExperienceBarRewardReceiver> MakeBar() {
        auto background = Panel("ExperienceBar", nullptr, {300, 40});
        auto object = background->gameObject();
        object->SetActive(false);
        auto maskRect = Element("Mask", object.get(), {300, 40});
        auto mask = maskRect->gameObject()->AddComponent<Engine::Image>();
        mask->SetType(Engine::Image::Type::Filled);
        mask->SetFillMethod(Engine::Image::FillMethod::Horizontal);
        maskRect->gameObject()->AddComponent<Engine::Mask>();
        auto fill = Element("Fill", maskRect->gameObjectPtr(), {300, 40})->gameObject()->AddComponent<Engine::Image>();
        auto bar = object->AddComponent<GUI::ProgressBar>();
        bar->_filledBar = fill;
        bar->_innerText = Element("Label", object.get())->gameObject()->AddComponent<Engine::RichText>();
        auto receiver = object->AddComponent<ExperienceBarRewardReceiver>();
        receiver->_currentLevelLabel = Element("Level", object.get())->gameObject()->AddComponent<Engine::RichText>();
        receiver->_currentLevelLabel->SetText("Level {0}");
        object->SetActive(true);
        return receiver;
    }
    static Steps Of(const std::vector<ExperienceBarRewardReceiver::ChangeDetails>& details) {
        Steps steps;
        for (const auto& d : details) steps.emplace_back(d.StartingXp, d.EndingXp);
        return steps;
    }
};

// A reward is cut at every level threshold (levels start at 0, 100 and 283 experience); nothing,
// or a loss, gives no step.
TEST_F(ExperienceBarRewardReceiverTest, StepsNeverCrossALevel) {
    const struct {
        int content;
        int before;
        Steps steps;
    } cases[] = {
        {100, 95, {{95, 100}, {100, 195}}},
        {188, 95, {{95, 100}, {100, 283}}},
        {5, 0, {{0, 5}}},
        {300, 0, {{0, 100}, {100, 283}, {283, 300}}},
        {0, 50, {}},
        {-20, 50, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.content);
        const auto details = ExperienceBarRewardReceiver::ChangeDetails::Get(c.content, 1.5f, 4.0f, 300.0f, c.before);
        EXPECT_EQ(Of(details), c.steps);
        for (std::size_t i = 0; i < details.size(); ++i) EXPECT_EQ(details[i].IsTheLastOne, i + 1 == details.size());
    }
    // Times grow with the step: 1.5 s at nothing, 4 s from 300 on.
    const auto one = ExperienceBarRewardReceiver::ChangeDetails::Get(150, 1.5f, 4.0f, 300.0f, 100);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_FLOAT_EQ(one[0].UpdateTime, 2.75f);
    // A total that just reached a level shows the full bar of the level before when asked to.
    EXPECT_FLOAT_EQ(ExperienceBarRewardReceiver::GetBarRatio(100, true), 1.0f);
    EXPECT_FLOAT_EQ(ExperienceBarRewardReceiver::GetBarRatio(100, false), 0.0f);
    EXPECT_FLOAT_EQ(ExperienceBarRewardReceiver::GetBarRatio(50, false), 0.5f);
}

// 95 + 100: the bar fills to the level, the level-up is announced and holds the show, the bar
// empties 3 s later and the rest plays; the reward is reported once its last step ended.
TEST_F(ExperienceBarRewardReceiverTest, ALevelUpIsAnnouncedAndTheBarEmptiesBeforeTheNextStep) {
    auto receiver = MakeBar();
    receiver->SetExperience(95);
    EXPECT_EQ(receiver->_currentLevelLabel->text(), "Level 1");
    EXPECT_EQ(receiver->Bar()->_innerText->text(), "95 / 100");

    std::vector<std::pair<int, int>> levelUps;
    AuthenticationManager::LevelUp.Add([&](std::int16_t from, std::int16_t to) { levelUps.emplace_back(from, to); });
    ASSERT_EQ(RewardManager::DeliverToReceivers(Experience(100, 95)), 1);
    ASSERT_TRUE(game->RunUntil([&] { return !levelUps.empty(); }, 300));
    EXPECT_EQ(levelUps, (std::vector<std::pair<int, int>>{{1, 2}}));
    EXPECT_EQ(receiver->CurrentlyDisplayedXp(), 100);
    EXPECT_FLOAT_EQ(receiver->Bar()->Percentage(), 1.0f);
    // The level-up's pause and the receiver both hold the show.
    EXPECT_EQ(RewardManager::PendingReceiversCount(), 2);

    game->Driver().RunSeconds(2.0);
    EXPECT_FLOAT_EQ(receiver->Bar()->Percentage(), 1.0f);
    ASSERT_TRUE(game->RunUntil([&] { return !RewardManager::IsPending(receiver.get()); }, 600));
    EXPECT_EQ(RewardManager::PendingReceiversCount(), 0);
    EXPECT_EQ(receiver->CurrentlyDisplayedXp(), 195);
    EXPECT_EQ(receiver->_currentLevelLabel->text(), "Level 2");
    EXPECT_NEAR(receiver->Bar()->Percentage(), 95.0f / 183.0f, 1e-4f);
    EXPECT_FALSE(receiver->IsBusy());
}

// A reward without experience is refused at once when idle; handed over while steps play, it is
// reported when they have all played, so it never holds the show.
TEST_F(ExperienceBarRewardReceiverTest, EmptyRewardsNeverHoldTheShow) {
    auto receiver = MakeBar();
    receiver->SetExperience(10);
    EXPECT_FALSE(receiver->ReceiveReward(Experience(0, 10)));
    EXPECT_FALSE(receiver->ReceiveReward(Experience(-5, 10)));

    EXPECT_TRUE(receiver->ReceiveReward(Experience(20, 10)));
    EXPECT_TRUE(receiver->ReceiveReward(Experience(0, 30)));
    RewardManager::AddPendingReceiver(receiver.get());
    ASSERT_TRUE(game->RunUntil([&] { return !receiver->IsBusy(); }, 300));
    EXPECT_FALSE(RewardManager::IsPending(receiver.get()));
    EXPECT_EQ(receiver->CurrentlyDisplayedXp(), 30);
}

} // namespace
