/*
 * Drives the application's quit, focus and pause notices through a headless driver and checks who
 * hears of them and in which order. Listener components and the hooks of the quit test write into
 * one shared list of calls, which is then compared as a whole. The last test needs no driver: it
 * sets environment variables and checks the data folder that follows from them.
 */
#include "engine/core/Application.h"

#include "engine/core/HeadlessDriver.h"
#include "engine/core/scene/SceneObject.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include <string>
#include <vector>

namespace {

// Shared by the tests of this process, so each test that uses it clears it first.
std::vector<std::string> g_calls;

struct Listener : Engine::ComponentBase<Listener> {
    void OnApplicationFocus(bool focus) override { g_calls.push_back(focus ? "focus" : "blur"); }
    void OnApplicationPause(bool paused) override { g_calls.push_back(paused ? "pause" : "resume"); }
    void OnApplicationQuit() override { g_calls.push_back("OnApplicationQuit"); }
};

TEST(ApplicationTest, QuitRefusedByHookThenAccepted) {
    g_calls.clear();
    Engine::HeadlessDriver driver;
    Engine::SceneObject::Create("L")->AddComponent<Listener>();
    driver.RunFrame(); // Start: the listener joins the notification lists
    bool allow = false;
    Engine::Application::wantsToQuit.Add([&] {
        g_calls.push_back("asked");
        return allow;
    });
    Engine::Application::quitting.Add([] { g_calls.push_back("quitting"); });

    // Quit merely asks. The hook is consulted when the frame ends, so IsQuitting holds until then,
    // and a refusal takes it back with no component told.
    Engine::Application::Quit();
    EXPECT_TRUE(driver.IsQuitting());
    EXPECT_TRUE(driver.RunFrame()); // refused at the end of the frame
    EXPECT_FALSE(driver.IsQuitting());
    EXPECT_FALSE(driver.HasQuit());
    EXPECT_EQ(g_calls, (std::vector<std::string>{"asked"}));

    allow = true;
    Engine::Application::Quit(3);
    EXPECT_FALSE(driver.RunFrame());
    EXPECT_TRUE(driver.HasQuit());
    EXPECT_EQ(Engine::Application::exitCode(), 3);
    // The hook is asked once per Quit, hence twice in all. After it agrees, the components hear of
    // the end before the quitting event.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"asked", "asked", "OnApplicationQuit", "quitting"}));
    // Once the application has quit, none of the five frames is run.
    EXPECT_EQ(driver.RunFrames(5), 0);
}

TEST(ApplicationTest, FocusAndPauseReachComponentsOnChangeOnly) {
    g_calls.clear();
    Engine::HeadlessDriver driver;
    Engine::SceneObject::Create("L")->AddComponent<Listener>();
    driver.RunFrame();
    int changes = 0;
    Engine::Application::focusChanged.Add([&](bool) { ++changes; });
    EXPECT_TRUE(Engine::Application::isFocused());
    Engine::Application::SimulateFocus(true); // no change
    Engine::Application::SimulateFocus(false);
    Engine::Application::SimulatePause(true);
    Engine::Application::SimulatePause(false);
    Engine::Application::SimulateFocus(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));
    // The event counts the loss and the return of focus; pausing and resuming do not raise it.
    EXPECT_EQ(changes, 2);
}

TEST(ApplicationTest, DataFolderComesFromTheEnvironmentAndIsCreated) {
    auto dir = std::filesystem::temp_directory_path() / ("vx-app-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    ::setenv("VEXLINGS_DATA_DIR", (dir / "data").c_str(), 1);
    // The first variable names the data folder itself, which the call creates: the parent was
    // removed just above, so nothing was there before.
    EXPECT_EQ(Engine::Application::persistentDataPath(), (dir / "data").string());
    EXPECT_TRUE(std::filesystem::is_directory(dir / "data"));
    ::unsetenv("VEXLINGS_DATA_DIR");
    ::setenv("XDG_DATA_HOME", dir.c_str(), 1);
    // XDG_DATA_HOME names a parent folder, and the application's own folder is added below it.
    EXPECT_EQ(Engine::Application::persistentDataPath(), (dir / "vexlings").string());
    ::unsetenv("XDG_DATA_HOME");
    std::filesystem::remove_all(dir);
    EXPECT_FALSE(Engine::Application::isEditor());
    EXPECT_EQ(Engine::Application::platformName(), "LinuxPlayer");
}

} // namespace
