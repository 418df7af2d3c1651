/*
 * Checks the driver that runs the engine without a window: what its end resets, how its virtual
 * clock advances and what a failed start leaves behind. Engine state such as scenes, time scale
 * and listeners is global, so a test changes it under one driver and looks at it again under the
 * next. Time moves by the set frame duration per frame, which makes frame counts exact.
 */
#include "engine/core/HeadlessDriver.h"

#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Loop.h"
#include "engine/core/scene/SceneManager.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"

#include "base/errors/Exception.h"
#include "base/time/DateTime.h"

#include <gtest/gtest.h>

namespace {

struct Ticker : Engine::ComponentBase<Ticker> {
    static inline int destroyed = 0;
    int updates = 0;
    void Update() override { ++updates; }
    void OnDestroy() override { ++destroyed; }
};

TEST(HeadlessDriverTest, TeardownResetsEverythingForTheNextRun) {
    Ticker::destroyed = 0;
    vx::ObjectRef<Engine::SceneObject> leftover;
    vx::ObjectRef<Engine::SceneObject> prefab;
    {
        Engine::SceneManager::RegisterScene("One", [](Engine::Scene) { Engine::SceneObject::Create("Thing")->AddComponent<Ticker>(); });
        Engine::HeadlessDriver driver("One");
        leftover = Engine::SceneObject::Find("Thing");
        prefab = Engine::SceneObject::CreateTemplate("Prefab");
        prefab->AddComponent<Ticker>();
        Engine::DontDestroyOnLoad(Engine::SceneObject::Create("Keeper"));
        Engine::Time::SetTimeScale(0.5f);
        Engine::Screen::SetResolution(640, 480, true);
        Engine::Application::SetTargetFrameRate(60);
        // A leftover of this listener would refuse the Quit near the end of the test.
        Engine::Application::wantsToQuit.Add([] { return false; });
        // Added after scene One has loaded, so it would fire only if it survived until scene Two
        // loads.
        Engine::SceneManager::sceneLoaded.Add([](Engine::Scene, Engine::LoadSceneMode) { FAIL(); });
        EXPECT_EQ(driver.RunFrames(3), 3);
        EXPECT_EQ(leftover->GetComponent<Ticker>()->updates, 3);
    }
    EXPECT_FALSE(leftover.alive());
    EXPECT_FALSE(prefab.alive());
    EXPECT_EQ(Ticker::destroyed, 1); // the template's component never awoke
    EXPECT_FALSE(Engine::SceneManager::IsSceneRegistered("One"));

    Engine::SceneManager::RegisterScene("Two", [](Engine::Scene) {});
    Engine::HeadlessDriver driver("Two");
    EXPECT_EQ(Engine::SceneManager::GetActiveScene().name(), "Two");
    // Index 0 shows that numbering starts afresh and does not continue after scene One.
    EXPECT_EQ(Engine::SceneManager::GetActiveScene().buildIndex(), 0);
    EXPECT_EQ(Engine::SceneObject::Find("Keeper"), nullptr);
    EXPECT_EQ(Engine::Time::frameCount(), 0);
    EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(Engine::Screen::width(), 1280);
    EXPECT_EQ(Engine::Application::targetFrameRate(), -1);
    Engine::Application::Quit();
    EXPECT_FALSE(driver.RunFrame());
    EXPECT_TRUE(driver.HasQuit());
}

TEST(HeadlessDriverTest, RunUntilAndRunSecondsUseVirtualTime) {
    Engine::HeadlessDriver driver;
    driver.SetFrameDuration(0.5);
    double start = Engine::Clock::RealtimeSeconds();
    // A 30 s wait passes in no real time.
    EXPECT_TRUE(driver.RunUntil([&] { return Engine::Clock::RealtimeSeconds() - start >= 30.0; }, 100));
    // 30 s in frames of 0.5 s makes 60, well under the limit of 100 frames.
    EXPECT_EQ(Engine::Time::frameCount(), 60);
    // The condition never holds, so the limit of 10 frames ends the run and the result is false.
    EXPECT_FALSE(driver.RunUntil([] { return false; }, 10));
    EXPECT_EQ(driver.RunSeconds(2.0), 4);
    EXPECT_THROW(driver.SetFrameDuration(0.0), vx::ArgumentOutOfRangeException);
}

TEST(HeadlessDriverTest, ManualClockDrivesTheDate) {
    Engine::HeadlessDriver driver;
    vx::DateTime start(2024, 3, 1, 12, 0, 0, vx::DateTimeKind::Utc);
    Engine::Clock::SetUtcNow(start);
    driver.SetFrameDuration(1.0);
    driver.RunFrames(90);
    // A tick is 100 ns, so a second has 10,000,000 of them. The 90 frames of 1 s lead from
    // 12:00:00 to 12:01:30, hence minute 1.
    EXPECT_EQ(vx::DateTime::UtcNow().Ticks(), start.Ticks() + 90 * 10'000'000LL);
    EXPECT_EQ(Engine::Clock::UtcNow().Minute(), 1);
}

TEST(HeadlessDriverTest, UnknownFirstSceneThrowsAndLeavesNothingBehind) {
    // No destructor runs for an object whose constructor throws, so the constructor has to undo
    // its own setup. The second driver would meet whatever it left.
    EXPECT_THROW(Engine::HeadlessDriver("Missing"), vx::ArgumentException);
    Engine::HeadlessDriver driver;
    EXPECT_EQ(Engine::SceneManager::sceneCount(), 0);
    EXPECT_TRUE(driver.RunFrame());
}

} // namespace
