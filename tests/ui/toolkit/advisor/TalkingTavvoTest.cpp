#include "ui/toolkit/advisor/TalkingTavvo.h"

#include "ui/toolkit/advisor/Riruva.h"
#include "tests/support/HeadlessGame.h"

#include "base/errors/Exception.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using Vexlings::Game::Battlefield::GUI::Hint;
using Vexlings::Game::Battlefield::GUI::Riruva;
using Vexlings::Game::Battlefield::GUI::TalkingTavvo;

// The mascot of the advisor's interface template, in a headless game whose frames play its animator.
class TalkingTavvoTest : public ::testing::Test {
protected:
    void SetUp() override { game = std::make_unique<Vexlings::Testing::HeadlessGame>(); }
    void TearDown() override { game.reset(); }
    bool Displayed() {
        return game->RunUntil(
            [] {
                const auto hint = Riruva::HintCurrentlyShown();
                return hint.alive() && hint->CurrentStatus == Hint::HintDisplayStatus::CurrentlyDisplayed;
            },
            60);
    }
    std::unique_ptr<Vexlings::Testing::HeadlessGame> game;
};

// The mascot plans its mouth from the shown letters: characters inside tags and letters without a
// shape take no time; each letter's time is divided by the chat speed; the beak closes at the end.
TEST_F(TalkingTavvoTest, TheMouthPlanFollowsTheLettersAndSkipsTags) {
    const auto tavvo = Riruva::Singleton()->_tavvo;
    ASSERT_TRUE(tavvo.alive());
    struct Case {
        const char* text;
        std::vector<TalkingTavvo::PlannedLetter> plan;
    };
    const std::vector<Case> cases = {
        {"<b>ah</b>", {{10.0, 1.0f, 1.0f}, {0.0, 0.0f, 0.0f}}},
        {"a.", {{10.0, 1.0f, 1.0f}, {10.5, 0.0f, 1.0f}, {0.0, 0.0f, 0.0f}}},
        {"<sprite name=Timer>Mo", {{10.0, 0.05f, 0.0f}, {10.15, 1.0f, 0.8f}, {0.0, 0.0f, 0.0f}}},
        {"", {{0.0, 0.0f, 0.0f}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        tavvo->PlanMouth(c.text, 10.0);
        const auto& plan = tavvo->LettersToSpell();
        ASSERT_EQ(plan.size(), c.plan.size());
        for (std::size_t i = 0; i < plan.size(); ++i) {
            EXPECT_NEAR(plan[i].DueAt, c.plan[i].DueAt, 1e-6) << i;
            EXPECT_FLOAT_EQ(plan[i].BeakOpening, c.plan[i].BeakOpening) << i;
            EXPECT_FLOAT_EQ(plan[i].Tongue, c.plan[i].Tongue) << i;
        }
    }
    TalkingTavvo::LetterTiming timing;
    EXPECT_FALSE(TalkingTavvo::TryGetLetterTiming('h', timing));
    EXPECT_THROW(tavvo->SetIsHintVisible(true), vx::InvalidOperationException);

    // While a part is said, the beak follows the plan and closes after the last letter.
    Riruva::Show("Aaaa", "", Hint::HintType::Info, false, nullptr, {});
    ASSERT_TRUE(Displayed());
    EXPECT_TRUE(game->RunUntil([&] { return tavvo->CurrentBeakOpening() > 0.5f; }, 60));
    EXPECT_TRUE(game->RunUntil([&] { return tavvo->LettersToSpell().empty() && tavvo->CurrentBeakOpening() < 0.01f; }, 200));
    // An empty message shown at once hides the balloon.
    EXPECT_TRUE(tavvo->IsHintVisible());
    tavvo->ShowHint("", "", true);
    EXPECT_FALSE(tavvo->IsHintVisible());
}

// A message in two parts: the first with the title, the second without; then no part is left.
TEST_F(TalkingTavvoTest, AMessageShowsItsPartsOneAfterAnother) {
    const auto tavvo = Riruva::Singleton()->_tavvo;
    Riruva::Singleton()->gameObject()->SetActive(true);
    tavvo->ShowHint("<em>Hello</em>\n||There", "Tavvo", true);
    EXPECT_TRUE(game->RunUntil([&] { return tavvo->IsHintVisible(); }, 30));
    EXPECT_EQ(tavvo->CurrentMessageShown(), "<style=EM>Hello</style>");
    EXPECT_EQ(tavvo->_title->text(), "Tavvo");
    EXPECT_TRUE(tavvo->ShowRemainingMessageParts());
    EXPECT_EQ(tavvo->CurrentMessageShown(), "There");
    EXPECT_EQ(tavvo->_title->text(), "");
    EXPECT_FALSE(tavvo->ShowRemainingMessageParts());
}

} // namespace
