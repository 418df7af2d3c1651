/*
 * Checks the random helpers by replacing chance with known draws, so the chosen element and the
 * number of draws used can be asserted exactly. Synchronised choices find their generator through
 * the static current MatchRandom, while other calls receive a generator directly or none at all.
 * Tests that need a battle install that shared state first and clear it afterwards, because one
 * test relies on finding no current generator. One test runs a real Match component instead and
 * compares its choices with an independent generator of the same seed.
 */
#include "utils/extensions/RandomExtensions.h"
#include "utils/extensions/SeededRandom.h"

#include "battle/core/Match.h"
#include "battle/core/MatchRandom.h"
#include "lobby/MatchSetup.h"
#include "runtime/logging/MatchLogger.h"
#include "tests/support/HeadlessGame.h"

#include "base/errors/Exception.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <deque>
#include <list>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace Ext = Vexlings::Game::Utils::ExtensionMethods;
using Vexlings::Game::Battlefield::Core::MatchRandom;
using Vexlings::Game::Utils::SeededRandom;

// Hands out the given draws in [0, 1) one after another.
class ScriptedRandom final : public SeededRandom {
public:
    explicit ScriptedRandom(std::deque<double> draws) : _draws(std::move(draws)) {}
    std::size_t Remaining() const { return _draws.size(); }

protected:
    // The script must hold a draw for each call, since front() on an empty deque is undefined.
    double Sample() override {
        const double draw = _draws.front();
        _draws.pop_front();
        return draw;
    }

private:
    std::deque<double> _draws;
};

// The battle controller's generator with a scripted sequence, current for the test's duration.
struct ScriptedMatch {
    explicit ScriptedMatch(std::deque<double> draws) {
        auto generator = std::make_unique<ScriptedRandom>(std::move(draws));
        // The plain pointer is taken before ownership moves on; moving a unique_ptr leaves the
        // object where it is, so Remaining() can still be asked through it.
        scripted = generator.get();
        random = std::make_unique<MatchRandom>(1, std::move(generator));
        MatchRandom::SetCurrent(random.get());
    }
    // The body runs before the members are destroyed, so the current pointer is cleared while the
    // generator it refers to still exists.
    ~ScriptedMatch() { MatchRandom::SetCurrent(nullptr); }
    ScriptedRandom* scripted;
    std::unique_ptr<MatchRandom> random;
};

// Below 1 as a double, but it becomes exactly 1 when rounded to float, which makes it the edge
// case for scaling in single precision.
constexpr double kHighestSample = 2147483646.0 / 2147483647.0;

TEST(RandomExtensionsTest, SynchronisedChoiceGivesEveryElementTheSameChance) {
    const std::vector<std::string> three = {"first", "second", "third"};
    struct Case {
        double draw;
        const char* expected;
    };
    // The index is the draw times 3, rounded down: 0.333 gives 0.999 and index 0, 0.34 gives 1.02
    // and index 1, 0.67 gives 2.01 and index 2.
    const Case cases[] = {
        {0.0, "first"},         {0.2, "first"},  {0.333, "first"},
        {0.34, "second"},       {0.6, "second"}, {0.67, "third"},
        // Draws near the top: times 3 they round to 3 in single precision; still the last element.
        {0.99999999, "third"},  {kHighestSample, "third"},
    };
    for (const Case& c : cases) {
        ScriptedMatch match({c.draw});
        EXPECT_EQ(Ext::GetRandomElement(three, true), c.expected) << c.draw;
    }

    // Over evenly spread draws each of n elements is chosen equally often.
    for (int n : {1, 2, 3, 7}) {
        // Divisible by 1, 2, 3 and 7, so the expected counts are exact; for n = 7 each element
        // must come up 600 times.
        constexpr int kDraws = 4200;
        std::deque<double> draws;
        for (int k = 0; k < kDraws; ++k) draws.push_back(static_cast<double>(k) / kDraws);
        ScriptedMatch match(draws);
        std::vector<int> elements(n);
        // Each element holds its own index, so the returned value can serve directly as the
        // position in counts.
        for (int i = 0; i < n; ++i) elements[i] = i;
        std::vector<int> counts(n, 0);
        for (int k = 0; k < kDraws; ++k) ++counts[Ext::GetRandomElement(elements, true)];
        for (int i = 0; i < n; ++i) EXPECT_EQ(counts[i], kDraws / n) << "n=" << n << " index " << i;
        EXPECT_EQ(match.scripted->Remaining(), 0u); // one draw per choice, also for one element
    }
}

TEST(RandomExtensionsTest, SynchronisedChoiceNeedsABattle) {
    const std::array<int, 2> values = {1, 2};
    try {
        Ext::GetRandomElement(values, true);
        FAIL() << "expected the battle controller's error";
    } catch (const vx::InvalidOperationException& error) {
        EXPECT_EQ(error.Message(), "Match Singleton cannot be used outside Battlefield scene!");
    }
    const std::vector<int> empty;
    // With a generator now current, the empty collection is the only reason left for the call to
    // fail.
    ScriptedMatch match({0.5});
    EXPECT_THROW(Ext::GetRandomElement(empty, true), vx::ArgumentException);
    EXPECT_EQ(match.scripted->Remaining(), 1u); // refused before any draw
}

// In a battle the choice draws from the battle controller's own generator, seeded with the match
// id, so both devices of the match choose alike; once the controller is gone the choice fails again.
TEST(RandomExtensionsTest, SynchronisedChoiceInABattleDrawsFromTheMatchGenerator) {
    using Vexlings::Game::ApiProxy::MatchSetup;
    using Vexlings::Game::Battlefield::Core::Match;
    const std::vector<std::string> names = {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"};
    std::vector<std::string> expected;
    // Seeded like the match, this separate generator predicts the choices: a sample of 0.37 would
    // scale to 3.7 and pick index 3, "d".
    SeededRandom reference(77);
    for (int i = 0; i < 5; ++i)
        expected.push_back(names[static_cast<std::size_t>(std::floor(static_cast<float>(reference.NextDouble() * 10.0)))]);

    auto setup = std::make_shared<MatchSetup>(nullptr, nullptr);
    // The id has to be in place before the component is added, because no frame runs between
    // AddComponent and the first synchronised choice.
    setup->MatchId = 77;
    MatchSetup::SetCurrent(setup);
    {
        Vexlings::Testing::HeadlessGame game;
        auto matchLog = Vexlings::Game::Utils::MatchLogger::StartMatchLog(77);
        auto battle = Engine::SceneObject::Create("Battle");
        auto match = battle->AddComponent<Match>();
        std::vector<std::string> chosen;
        for (int i = 0; i < 5; ++i) chosen.push_back(Ext::GetRandomElement(names, true));
        EXPECT_EQ(chosen, expected);
        EXPECT_EQ(match->LastRandomNumber(), MatchRandom::Current()->LastRandomNumber());
        // The controller's own start-up lines aside (it finds no battle scene here), the log holds
        // the seed and each draw.
        std::vector<std::string> lines;
        for (const auto& line : matchLog->PendingLines())
            if (line.find("Random") != std::string::npos) lines.push_back(line);
        // One seed line plus five draws. The assertion stops the test here on a mismatch, so
        // lines[0] is not read from an empty vector.
        ASSERT_EQ(lines.size(), 6u);
        EXPECT_EQ(lines[0], "Match Random initialized with seed: 77");

        Engine::Destroy(battle);
        // A frame runs after Destroy before the failure is expected, so the test doesn't require
        // the controller to vanish at once.
        game.RunFrame();
        EXPECT_THROW(Ext::GetRandomElement(names, true), vx::InvalidOperationException);
        matchLog->DisposeLogger();
    }
    MatchSetup::SetCurrent(nullptr);
}

TEST(RandomExtensionsTest, GivenGeneratorDrawsOncePerCall) {
    // Eight draws for the eight calls below, used in order; adding or removing a call shifts the
    // draw that later expectations depend on.
    ScriptedRandom generator({0.0, 0.5, kHighestSample, 0.25, 0.75, 0.1, 0.5, 0.6});
    EXPECT_EQ(Ext::Range(generator, 2.0f, 4.0f), 2.0f);
    EXPECT_EQ(Ext::Range(generator, 2.0f, 4.0f), 3.0f);
    // The upper bound itself is allowed, because 2 plus almost 2 rounds to 4 in single precision.
    EXPECT_LE(Ext::Range(generator, 2.0f, 4.0f), 4.0f);
    // -1 + 0.25 × 2 = -0.5.
    EXPECT_EQ(Ext::Range(generator, -1.0f, 1.0f), -0.5f);
    EXPECT_FALSE(Ext::IsRandomlyTrue(generator));         // 0.75
    EXPECT_TRUE(Ext::IsRandomlyTrue(generator, 0.2f));    // 0.1
    EXPECT_FALSE(Ext::IsRandomlyTrue(generator));         // 0.5 is not below 0.5
    // A std::list has no index operator, so this also covers collections that can only be walked.
    const std::list<char> letters = {'a', 'b', 'c'};
    EXPECT_EQ(Ext::GetRandomElement(letters, generator), 'b'); // 0.6 × 3
    EXPECT_EQ(generator.Remaining(), 0u);
    // The script is used up by now, so the empty collection has to be refused before a draw is
    // attempted.
    EXPECT_THROW(Ext::GetRandomElement(std::vector<int>{}, generator), vx::ArgumentException);
}

TEST(RandomExtensionsTest, LocalChoiceStaysInTheCollection) {
    const std::vector<int> values = {4, 8, 15};
    // The draws are unknown here, so only membership can be checked; repetition gives a wrong
    // index more chances to show.
    for (int i = 0; i < 200; ++i) {
        const int chosen = Ext::GetRandomElement(values);
        EXPECT_TRUE(chosen == 4 || chosen == 8 || chosen == 15) << chosen;
    }
    EXPECT_THROW(Ext::GetRandomElement(std::vector<int>{}), vx::ArgumentException);
}

} // namespace
