#include "battle/core/tweens/PhysicsUpdatedTweens.h"

#include "battle/core/PhysicWorld.h"
#include "battle/core/tweens/FrameBasedFixedUpdateTweens.h"
#include "runtime/ExecutionFlow.h"
#include "battle/core/Opponent.h"
#include "tests/support/battle/BattleBodies.h"

#include "base/errors/Exception.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using Vexlings::Game::Battlefield::Core::FrameBasedFixedUpdateTweens;
using Vexlings::Game::Battlefield::Core::PhysicsUpdatedTweens;
using Vexlings::Game::Battlefield::Core::PhysicWorld;

class PhysicsUpdatedTweensTest : public Vexlings::Testing::BattleBodiesTest {
protected:
    struct Applied {
        int time;
        float value;
    };
    // Records every application of the named tween with the world's clock.
    std::function<void(float)> Record(const std::string& name) {
        return [this, name](float value) { applied[name].push_back({PhysicWorld::Time(), value}); };
    }
    std::map<std::string, std::vector<Applied>> applied;
    std::vector<std::string> completed;
};

// Each tween is applied once per awake step from its start, linearly, and ends with its end value
// and its completion at the step its clock reaches the end; later tweens on one value win.
TEST_F(PhysicsUpdatedTweensTest, AppliesInStepsFromStartToEnd) {
    struct Case {
        std::string name;
        float from, to;
        int frames;
        int delay; // start frames after now
    };
    const std::vector<Case> cases{
        {"one frame", 0.0f, 1.0f, 1, 0},
        {"four frames, delayed by 2", 0.0f, 10.0f, 4, 2},
        {"same value, started later", 5.0f, 5.0f, 3, 0},
    };
    auto* tweens = PhysicsUpdatedTweens::Singleton();
    KeepAwake(2);
    const int now = PhysicWorld::Time();
    for (const Case& c : cases)
        tweens->StartTween<float>(c.from, c.to, c.frames, Record(c.name), now + c.delay, [this, c] { completed.push_back(c.name); });
    KeepAwake(10);

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto& values = applied[c.name];
        ASSERT_EQ(values.size(), static_cast<std::size_t>(c.frames + 1));
        const int start = now + c.delay;
        EXPECT_GE(values.front().time, start);
        for (std::size_t i = 0; i < values.size(); ++i) {
            EXPECT_EQ(values[i].time, values.front().time + static_cast<int>(i));
            const float t = static_cast<float>(values[i].time - start) / static_cast<float>(c.frames);
            EXPECT_FLOAT_EQ(values[i].value, c.from + (c.to - c.from) * std::min(t, 1.0f));
        }
        EXPECT_EQ(values.back().time, start + c.frames);
    }
    EXPECT_EQ(completed, (std::vector<std::string>{"one frame", "same value, started later", "four frames, delayed by 2"}));
    EXPECT_EQ(tweens->ActiveTweenCount(), 0u);
}

// The world's tweens count awake steps only; the frame-based ones every fixed step.
TEST_F(PhysicsUpdatedTweensTest, ASleepingWorldHoldsItsTweensOnly) {
    auto* tweens = PhysicsUpdatedTweens::Singleton();
    auto* frames = FrameBasedFixedUpdateTweens::Singleton();
    KeepAwake(1);
    game->RunUntil([&] { return !world->IsWorldAwake(); }, 200);
    ASSERT_FALSE(world->IsWorldAwake());
    const int start = PhysicWorld::Time();
    tweens->StartTween<float>(0.0f, 1.0f, 3, Record("world"));
    frames->StartTween<float>(0.0f, 1.0f, 3, Record("frames"));
    game->RunFrames(10);
    EXPECT_TRUE(applied["world"].empty());
    ASSERT_FALSE(applied["frames"].empty());
    EXPECT_FLOAT_EQ(applied["frames"].back().value, 1.0f) << "the fixed steps went on";
    EXPECT_EQ(PhysicWorld::Time(), start);
    KeepAwake(6);
    ASSERT_FALSE(applied["world"].empty());
    EXPECT_EQ(applied["world"].back().time, start + 3) << "three awake steps";
    EXPECT_FLOAT_EQ(applied["world"].back().value, 1.0f);
}

TEST_F(PhysicsUpdatedTweensTest, StartErrorsAndFailingTweens) {
    auto* tweens = PhysicsUpdatedTweens::Singleton();
    auto noop = [](float) {};
    EXPECT_THROW(tweens->StartTween<float>(0.0f, 1.0f, 3, nullptr), vx::ArgumentNullException);
    EXPECT_THROW(tweens->StartTween<float>(0.0f, 1.0f, 0, noop), vx::InvalidOperationException);
    EXPECT_THROW(tweens->StartTween<double>(0.0, 1.0, 3, [](double) {}), vx::ArgumentException);
    EXPECT_THROW(tweens->StartTween<float>(0.0f, 1.0f, 0.02f, noop), vx::InvalidOperationException) << "below one step";
    EXPECT_EQ(tweens->ActiveTweenCount(), 0u);

    // A failing application drops its tween (it would fail at every step) and the walk goes on; a
    // finished tween is unlinked before its completion, which may start one that runs in this walk
    // and may fail without keeping the finished one.
    tweens->StartTween<float>(0.0f, 1.0f, 5, [](float) { throw vx::InvalidOperationException("broken look"); });
    tweens->StartTween<float>(0.0f, 1.0f, 1, Record("first"), std::nullopt, [this, tweens] {
        completed.push_back("first done with " + std::to_string(tweens->ActiveTweenCount()) + " left");
        tweens->StartTween<float>(2.0f, 3.0f, 1, Record("chained"), PhysicWorld::Time());
        throw vx::InvalidOperationException("broken completion");
    });
    KeepAwake(4);
    EXPECT_EQ(game->Log().Count("broken look"), 1);
    EXPECT_EQ(game->Log().Count("broken completion"), 1);
    EXPECT_EQ(completed, (std::vector<std::string>{"first done with 0 left"}));
    ASSERT_FALSE(applied["first"].empty());
    ASSERT_EQ(applied["chained"].size(), 2u);
    EXPECT_EQ(applied["chained"].front().time, applied["first"].back().time) << "in the same walk";
    EXPECT_EQ(tweens->ActiveTweenCount(), 0u);
}

} // namespace
