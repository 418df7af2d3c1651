// The display covering a match re-simulated after it lost sync, in real battles: it reports the
// share of the turns caught up (complete, never undefined or negative, with one turn or none to
// load), hides when the catching up is over, and the match starts only when it has closed.

#include "battle/interface/ReSyncLoadingAnimation.h"

#include "battle/core/Match.h"
#include "battle/core/MatchStatus.h"
#include "battle/interface/MatchUiManager.h"
#include "lobby/MatchSetup.h"
#include "tests/support/battle/HeadlessBattle.h"

#include "engine/core/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

namespace Core = Vexlings::Game::Battlefield::Core;
namespace GUI = Vexlings::Game::Battlefield::GUI;
using Vexlings::Game::ApiProxy::MatchSetup;
using Vexlings::Testing::HeadlessBattle;

TEST(ReSyncLoadingAnimationTest, TheProgressIsTheShareOfTurnsCaughtUpAndCompleteWithOneTurnOrNone) {
    HeadlessBattle battle;
    battle.Start(HeadlessBattle::HotseatRecord());
    ASSERT_TRUE(battle.RunToLiveTurn(1));
    Engine::SceneObject* canvas = GUI::MatchUiManager::Of(*battle.Match()).BattleCanvas().gameObjectPtr();
    struct Case {
        int current, total;
        float progress;
        bool shown;
    };
    // The expected share is current / (total - 1), capped at 1: 1 of 5 gives 1/4 = 0.25, and 5 of
    // 5 gives 5/4, cut to 1. With a total of 1 or 0 that divisor would be zero or negative, so 1
    // is expected outright. The display hides where the two numbers are equal, so 3 of 0 is
    // complete yet still shown.
    const Case cases[] = {{0, 5, 0.0f, true},  {1, 5, 0.25f, true}, {2, 5, 0.5f, true}, {3, 5, 0.75f, true}, {4, 5, 1.0f, true},
                          {5, 5, 1.0f, false}, {0, 1, 1.0f, true},  {1, 0, 1.0f, true}, {3, 0, 1.0f, true},  {0, 0, 1.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.current) + " of " + std::to_string(c.total));
        // A new display per case, so no progress or hidden state carries over from the case
        // before.
        auto loader = GUI::ReSyncLoadingAnimation::Create(canvas);
        loader->Initialize();
        loader->StartAnimation(nullptr);
        // Before the first report the bar already stands at a tenth while the text still reads
        // zero.
        EXPECT_FLOAT_EQ(loader->Progress(), 0.1f);
        EXPECT_EQ(loader->PercentText()->text(), "0 %");
        loader->SetLoadingPercent(static_cast<std::int16_t>(c.current), static_cast<std::int16_t>(c.total));
        EXPECT_TRUE(std::isfinite(loader->Progress()));
        EXPECT_FLOAT_EQ(loader->Progress(), c.progress);
        EXPECT_EQ(loader->gameObjectPtr()->activeSelf(), c.shown);
        int ended = 0;
        loader->LoadingEnded.Add([&] { ++ended; });
        // Ends the loading once, within the call, even in the cases where the display is already
        // hidden.
        loader->ActivatePlayButton();
        EXPECT_EQ(ended, 1);
    }
}

TEST(ReSyncLoadingAnimationTest, AResimulatedMatchShowsItsCatchingUpAndStartsWhenTheDisplayCloses) {
    HeadlessBattle battle;
    battle.Start(HeadlessBattle::SkippedTurnsRecord(4, 100));
    // Set before the first frame is run, as RunUntil below is what plays the match.
    MatchSetup::Current()->SetReSyncCount(1);
    std::vector<float> progress;
    ASSERT_TRUE(battle.RunUntil(
        [&] {
            Core::Match* match = battle.Match();
            // The predicate can be asked before there is a match.
            if (match == nullptr) return false;
            if (auto* loader = dynamic_cast<GUI::ReSyncLoadingAnimation*>(match->LoadingAnimation())) {
                // Keeps a value only when it differs from the last one, so the size counts
                // changes, not frames. The list outlives the display, which is gone by the time it
                // is checked.
                if (progress.empty() || progress.back() != loader->Progress()) progress.push_back(loader->Progress());
            }
            // Four turns are on record as skipped, so the first one to play live is turn 5.
            return match->FullyInitialized() && match->Status()->Current() == Core::MatchStatuses::Turn && match->CurrentTurnNumber() == 5;
        },
        20000));
    ASSERT_GE(progress.size(), 3u) << "the display showed the turns caught up";
    for (std::size_t i = 1; i < progress.size(); ++i) EXPECT_GE(progress[i], progress[i - 1]);
    EXPECT_FLOAT_EQ(progress.back(), 1.0f);
    EXPECT_EQ(battle.Match()->LoadingAnimation(), nullptr) << "closed when the play button was offered";
    int starting = 0;
    for (const std::string& line : battle.MatchLogLines()) starting += line.find("MatchStarting") != std::string::npos ? 1 : 0;
    EXPECT_GE(starting, 1) << "its end started the match";
}

} // namespace
