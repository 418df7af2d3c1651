/*
 * Checks that two clicks close together in unscaled time raise one double click carrying the
 * clicked object. Each case uses its own panel and handler, so no click carries over to the next
 * case.
 */
#include "ui/toolkit/visuals/DoubleClickHandler.h"

#include "tests/ui/toolkit/ToolkitTestScene.h"

#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Vexlings::Game::Battlefield::GUI::DoubleClickHandler;

class DoubleClickHandlerTest : public Vexlings::Testing::ToolkitTestScene {};

TEST_F(DoubleClickHandlerTest, TwoClicksWithinHalfARealSecondMakeOneDoubleClick) {
    struct Case {
        const char* name;
        std::vector<double> clickTimes;
        std::vector<int> doubleClicksAfterEach;
    };
    int index = 0;
    // In the third case the clicks at 0.0 and 0.4 make a pair and use up both. The click at 0.8
    // only opens a new window, and the one at 1.1, 0.3 later, completes the second pair.
    for (const Case& c : {Case{"two quick clicks", {0.0, 0.4}, {0, 1}},
                          Case{"three quick clicks: the third opens a new window", {0.0, 0.4, 0.8}, {0, 1, 1}},
                          Case{"a new window after the third", {0.0, 0.4, 0.8, 1.1}, {0, 1, 1, 2}},
                          Case{"too slow", {0.0, 0.6}, {0, 0}}}) {
        SCOPED_TRACE(c.name);
        auto target = Panel("Target " + std::to_string(index), nullptr, {100, 100}, {-300.0f + 150.0f * static_cast<float>(index), 0});
        ++index;
        auto handler = target->gameObject()->AddComponent<DoubleClickHandler>();
        int doubleClicks = 0;
        handler->DoubleClicked().Add(vx::Delegate<void(Engine::SceneObject*)>::FromCallable(
            "count", [&, object = target->gameObjectPtr()](Engine::SceneObject* clicked) {
                EXPECT_EQ(clicked, object);
                ++doubleClicks;
            }));
        // With scaled time stopped, a handler measuring scaled time would count the slow pair, 0.6
        // apart, as a double click.
        Engine::Time::SetTimeScale(0);
        const double start = Engine::Time::unscaledTimeAsDouble();
        for (std::size_t i = 0; i < c.clickTimes.size(); ++i) {
            // Waits are measured from the common start, so time spent on clicking does not add up.
            const double wait = start + c.clickTimes[i] - Engine::Time::unscaledTimeAsDouble();
            if (wait > 0) RunSeconds(wait);
            ui->Click(*target->gameObject());
            EXPECT_EQ(doubleClicks, c.doubleClicksAfterEach[i]) << "after click " << i;
        }
        Engine::Time::SetTimeScale(1);
        RunSeconds(1.0);
    }
}

} // namespace
