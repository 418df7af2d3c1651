// A test that boots the game in a real window at its first scene (SDL's windowed driver; CTest runs
// it on an X server of its own) and keeps pictures of the screen when VX_SCREENSHOT_DIR names a folder.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Engine {
class WindowedDriver;
}

namespace Vexlings::Testing {

// Writes the screen as "<name>.png" into VX_SCREENSHOT_DIR when it is set.
void KeepScreenshot(const std::string& name);
// A left click at the window point (origin top-left) as the window's own events: the pointer moves
// there, then the button goes down and up, a frame each.
void ClickInWindow(Engine::WindowedDriver& driver, int x, int y);

// The logged-in player has played the tutorial through and the mascot's welcome is closed, as for a
// returning player: the hub then runs its start-up pop-ups (news, free races and the like).
void PlayAsReturningPlayer();
// Answers the start-up pop-ups with their proceed (or confirmation) button, as a player would, until none has shown
// for two seconds (at most `maxFrames`); false when one could not be pressed.
bool AnswerStartUpPopUps(Engine::WindowedDriver& driver, int maxFrames = 1800);
// The level-up celebration that follows a level-up shows, and the player clicks it away; false
// when it never showed or did not go.
bool CloseLevelUpCelebration(Engine::WindowedDriver& driver);

class WindowedGameTest : public ::testing::Test {
protected:
    WindowedGameTest();
    ~WindowedGameTest() override;

    // Skips the test where no window can be opened; a fixture that adds to SetUp checks IsSkipped().
    void SetUp() override;
    void TearDown() override;

    static void KeepScreenshot(const std::string& name) { Vexlings::Testing::KeepScreenshot(name); }

    std::unique_ptr<Engine::WindowedDriver> driver;
};

} // namespace Vexlings::Testing
