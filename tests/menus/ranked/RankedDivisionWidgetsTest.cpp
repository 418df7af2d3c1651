// The ranked division bar as the Ranked scene lays it out, with the shipped rank art: the next
// division's icon, the points label, when a standing counts as changed, the fill a change starts
// from, the animation of points across a division boundary on the real frame loop, and the
// edge-fight dots of its zones.

#include "menus/ranked/RankedDivisionBar.h"
#include "menus/ranked/RankedDivisionBarTemplate.h"
#include "menus/ranked/RankedDivisionIcon.h"
#include "menus/ranked/RankedPromotionDots.h"

#include "assets/ResourceManager.h"
#include "data/Cache.h"
#include "models/extensions/RankExtensions.h"
#include "models/ranking/RankedStatus.h"
#include "models/ranking/RankedStatusDifference.h"
#include "models/ranking/SeasonDetails.h"
#include "tests/support/LogCapture.h"
#include "tests/support/data/SampleStaticData.h"
#include "tests/ui/toolkit/ToolkitTestScene.h"
#include "ui/toolkit/extensions/GuiExtensions.h"
#include "utils/graphics/HsbColor.h"

#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "engine/ui/UiMaterial.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Vexlings::Game::AssetsDatabase::ResourceManager;
using Vexlings::Game::Battlefield::GUI::GuiExtensions;
using Vexlings::Game::Battlefield::GUI::Controls::EntityMapped::RankedDivisionBar;
using Vexlings::Game::Battlefield::GUI::Controls::EntityMapped::RankedDivisionBarTemplate;
using Vexlings::Game::Menu::RankedPromotionDots;
using Vexlings::Models::Rank;
using Vexlings::Models::RankedStatus;
using Vexlings::Models::RankedStatusDifference;
using Vexlings::Models::SeasonDetails;
namespace Ext = Vexlings::Models::Extensions::ExtensionMethods;

// A standing of the season under way.
RankedStatus Standing(Rank rank, int division, float points, std::uint8_t edgeFight = 0) {
    // Carries the current season's index, so SeasonDetails::Current() must be available before a
    // test builds a standing; the fixture fills the cache for that in SetUp. Points run up to
    // 99.99 within a division, and an edge fight of 0 means none is under way.
    RankedStatus status;
    Ext::ApplySeasonIndex(&status, SeasonDetails::Current()->Index());
    status.SetRank(rank);
    status.SetDivision(static_cast<std::uint8_t>(division));
    status.SetDivisionPoints(points);
    status.SetEdgeFightStatus(edgeFight);
    return status;
}

// Each test gets a newly built bar that has shown no standing yet. Tests pass false to
// SetAppearance() to place a standing at once, and true to animate from the one shown before.
class RankedDivisionWidgetsTest : public Vexlings::Testing::ToolkitTestScene {
protected:
    void SetUp() override {
        ToolkitTestScene::SetUp();
        Vexlings::Testing::FillCacheWithSampleStaticData();
        ResourceManager::EnsureFullInitialization();
        bar = RankedDivisionBarTemplate::Build(SceneCanvas().get(), {});
        game->RunFrames(2);
    }
    // The widgets go down with the scene before the cache is emptied.
    void TearDown() override {
        ToolkitTestScene::TearDown();
        Vexlings::Models::Caching::Cache::Clear();
    }
    static Engine::Vector3 HsvOf(const vx::ObjectRef<Engine::Image>& image) {
        return image->material().alive() ? GuiExtensions::GetHsvShaderValues(*image->material()) : Engine::Vector3{};
    }
    static Engine::Vector3 HsvFor(Engine::Color color) { return GuiExtensions::ToHsv(Vexlings::Game::Utils::HsbColor(color)); }
    // Divisions are shown as letters, 1 as "A" down to 5 as "E".
    std::string Current() const { return bar->_currentRankIcon->CurrentDivision(); }
    std::string Next() const { return bar->_nextRankIcon->CurrentDivision(); }

    vx::ObjectRef<RankedDivisionBar> bar;
};

TEST_F(RankedDivisionWidgetsTest, TheNextDivisionIsOneUpOrTheNextLeaguesLowest) {
    struct Case {
        Rank rank;
        int division;
        Rank nextRank;
        int nextDivision;
    };
    // Division numbers fall as the player rises, so Wood 5 leads to Wood 4, and from Bronze 1 the
    // count starts again at Silver 5. Gold 1 also wraps to 5 but keeps its rank.
    const Case cases[] = {
        {Rank::Wood, 5, Rank::Wood, 4},
        {Rank::Iron, 2, Rank::Iron, 1},
        {Rank::Bronze, 1, Rank::Silver, 5},
        {Rank::Gold, 1, Rank::Gold, 5},
    };
    for (const auto& c : cases) {
        const auto [rank, division] = RankedDivisionBar::NextDivision(c.rank, static_cast<std::uint8_t>(c.division));
        EXPECT_EQ(rank, c.nextRank) << ToString(c.rank) << " " << c.division;
        EXPECT_EQ(division, c.nextDivision) << ToString(c.rank) << " " << c.division;
    }
    const auto bronze = Standing(Rank::Bronze, 1, 20.0f);
    bar->SetAppearance(&bronze, false);
    EXPECT_EQ(bar->_nextRankIcon->CurrentRank(), Rank::Silver);
    EXPECT_EQ(Next(), "E");
    EXPECT_EQ(Current(), "A");
    // The bar is full at 99.99 points and not at 100, so 20 points fill slightly more than a
    // fifth, about 0.20002.
    EXPECT_FLOAT_EQ(bar->_progressBar->fillAmount(), 20.0f / 99.99f);
}

TEST_F(RankedDivisionWidgetsTest, PointsLabelsAndWhatCountsAsAChange) {
    // The label rounds to whole points, 42.6 to 43, and counts out of 100 although the fill uses
    // 99.99.
    EXPECT_EQ(RankedDivisionBar::PointsLabel(42.6f), "43/100");
    EXPECT_EQ(RankedDivisionBar::PointsLabel(0.0f), "0/100");
    const auto shown = Standing(Rank::Iron, 3, 50.0f);
    EXPECT_TRUE(bar->IsCurrentStatusDifferentThan(shown)) << "nothing shown yet";
    bar->SetAppearance(&shown, false);
    EXPECT_EQ(bar->_pointsLabel->text(), "50/100");
    struct Case {
        const char* name;
        RankedStatus other;
        bool different;
    };
    // The tolerance lies somewhere between 0.02 and 0.05 points. An edge fight counts by itself,
    // even with rank, division and points equal.
    const Case cases[] = {
        {"the same standing", Standing(Rank::Iron, 3, 50.0f), false},
        {"0.02 points more", Standing(Rank::Iron, 3, 50.02f), false},
        {"0.05 points more", Standing(Rank::Iron, 3, 50.05f), true},
        {"another edge fight", Standing(Rank::Iron, 3, 50.0f, 1), true},
    };
    for (const auto& c : cases) EXPECT_EQ(bar->IsCurrentStatusDifferentThan(c.other), c.different) << c.name;
}

TEST_F(RankedDivisionWidgetsTest, AChangeStartsFromAFullOrEmptyBarWhenItCrossesADivision) {
    struct Case {
        const char* name;
        RankedStatus from;
        RankedStatus to;
        // What ResetTarget() gives for true, with the value for false below it. Within a division
        // both are the new fill, 60 / 99.99. Across a boundary they are a full and an empty bar,
        // whichever way the standing moved: "down one division" expects the same pair as "up one
        // division".
        float risingTarget;
        float fallingTarget;
    };
    const Case cases[] = {
        {"within a division", Standing(Rank::Iron, 3, 20.0f), Standing(Rank::Iron, 3, 60.0f), 60.0f / 99.99f, 60.0f / 99.99f},
        {"up one division", Standing(Rank::Iron, 4, 90.0f), Standing(Rank::Iron, 3, 15.0f), 1.0f, 0.0f},
        {"up a league", Standing(Rank::Iron, 1, 95.0f), Standing(Rank::Bronze, 5, 5.0f), 1.0f, 0.0f},
        {"down one division", Standing(Rank::Iron, 3, 5.0f), Standing(Rank::Iron, 4, 80.0f), 1.0f, 0.0f},
    };
    for (const auto& c : cases) {
        const RankedStatusDifference difference(&c.from, &c.to);
        EXPECT_FLOAT_EQ(RankedDivisionBar::ResetTarget(difference, true), c.risingTarget) << c.name;
        EXPECT_FLOAT_EQ(RankedDivisionBar::ResetTarget(difference, false), c.fallingTarget) << c.name;
    }
}

TEST_F(RankedDivisionWidgetsTest, GainedPointsAnimateAcrossTheDivisionBoundary) {
    const auto before = Standing(Rank::Iron, 4, 90.0f);
    const auto after = Standing(Rank::Iron, 3, 15.0f);
    // Places the starting point without animation; the animated call below needs it to have
    // something to move from.
    bar->SetAppearance(&before, false);
    EXPECT_EQ(Current(), "D");
    EXPECT_EQ(Next(), "C");
    // The points have 9.99 to go to the end of division 4 and then 15 more in division 3.
    bar->SetAppearance(&after, true);
    ASSERT_TRUE(bar->IsAnimating());
    EXPECT_TRUE(bar->_progressBarIncreaseMask->gameObject()->activeSelf());
    std::vector<std::string> labels;
    ASSERT_TRUE(game->RunUntil([&] {
        // Notes a label when it differs from the last one noted. This happens before the end is
        // tested, so the final label is in the list too.
        if (labels.empty() || labels.back() != bar->_pointsLabel->text()) labels.push_back(bar->_pointsLabel->text());
        return !bar->IsAnimating();
    }, 600));
    // The icons switched to division 3 and 2 when the points passed 99.99, and the label went on
    // from 0 up to 15.
    EXPECT_EQ(Current(), "C");
    EXPECT_EQ(Next(), "B");
    EXPECT_EQ(labels.back(), "15/100");
    // Either label will do, as one frame's step may pass over 0. Neither can come from the start
    // at 90 or from the final 15, so finding one shows that the count began anew.
    const auto restart = std::find(labels.begin(), labels.end(), "0/100") != labels.end() ||
                         std::find(labels.begin(), labels.end(), "1/100") != labels.end();
    EXPECT_TRUE(restart) << "the label starts the new division over";
    EXPECT_FALSE(bar->_progressBarIncreaseMask->gameObject()->activeSelf());
    // Stops the test here if no standing was remembered, as the next line dereferences it.
    ASSERT_TRUE(bar->LastDisplayedStatus());
    EXPECT_EQ(bar->LastDisplayedStatus()->Division(), 3);
}

TEST_F(RankedDivisionWidgetsTest, ATinyDifferenceAnimatesNothingButIsRemembered) {
    const auto before = Standing(Rank::Iron, 3, 50.0f);
    const auto after = Standing(Rank::Iron, 3, 50.05f);
    bar->SetAppearance(&before, false);
    // A gap of 0.05 points counts as a change, as the comparison test shows, but is too small to
    // animate. The new standing still has to be stored, or later comparisons would start from
    // 50.0.
    bar->SetAppearance(&after, true);
    EXPECT_FALSE(bar->IsAnimating());
    EXPECT_FALSE(bar->_progressBarIncreaseMask->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(bar->LastDisplayedStatus()->DivisionPoints(), 50.05f);
}

TEST_F(RankedDivisionWidgetsTest, EdgeFightDotsFillVictoriesFromTheStartAndDefeatsFromTheEnd) {
    // A league promotion fight: won, lost, won (bits 0-2 played, bits 4 and 6 won).
    const auto fight = Standing(Rank::Iron, 1, 99.99f, 0b0101'0111);
    bar->SetAppearance(&fight, false);
    const auto& dots = *bar->_promotionDots;
    ASSERT_TRUE(dots.gameObject()->activeSelf()) << "the promotion row shows";
    EXPECT_FALSE(bar->_retrogressionDots->gameObject()->activeSelf());
    // Three of the five dots are taken by played matches.
    EXPECT_EQ(dots.FreeDotsCount(), 2u);
    // The low half 0111 marks three matches as played. The high half 0101 marks the first and
    // third as won, so the second is lost. Victories take dots 0 and 1 from the start and the
    // defeat takes dot 4 from the end: the row shows the tally, not the order of play.
    const std::vector<Engine::Color> expected = {dots._victoryColor, dots._victoryColor, dots._notPlayedColor,
                                                 dots._notPlayedColor, dots._loseColor};
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(HsvOf(dots._allDots[i]), HsvFor(expected[i])) << "dot " << i;

    // A division retrogression fight uses two dots; a third outcome finds the row full.
    const auto falling = Standing(Rank::Iron, 3, 0.0f, 0b0000'0011);
    // Two matches played and no win bit set, so both dots of the row are used up by defeats.
    bar->SetAppearance(&falling, false);
    auto& retrogression = *bar->_retrogressionDots;
    EXPECT_TRUE(retrogression.gameObject()->activeSelf());
    EXPECT_FALSE(bar->_promotionDots->gameObject()->activeSelf()) << "the promotion row leaves";
    EXPECT_EQ(retrogression.FreeDotsCount(), 0u);
    EXPECT_FALSE(retrogression._allDots[2]->gameObject()->activeSelf()) << "the zone's other dots hide";
    // Has to exist before the call below, whose message it is meant to catch.
    Vexlings::Testing::ScopedLogCapture log;
    retrogression.AssignMatchOutcome(true, false);
    EXPECT_TRUE(log->Contains("Unable to assign another match outcome: this RankedPromotionDots control is already full"));
}

} // namespace
