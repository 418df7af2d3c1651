// A real window of the game from its first start to the main menu's island: the game boots from its
// splash after a registration at the development backend (run in-process, with its own data folder),
// then the tests click their way on with the mouse. The pictures of each stage are checked not to be
// blank and are kept when VX_SCREENSHOT_DIR names a folder.
#pragma once

#include "tests/support/WindowedGameTest.h"

#include "runtime/IslandSections.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace Engine {
class SceneObject;
}

namespace Vexlings::Testing {

class TestBackend;

class HubWindowTest : public WindowedGameTest {
protected:
    explicit HubWindowTest(std::string deviceAccountName);
    ~HubWindowTest() override;

    void SetUp() override;
    void TearDown() override;

    // Runs frames (letting the worker threads finish first) until `done`, at most `frames`.
    bool RunUntil(const std::function<bool()>& done, int frames);
    // Waits for the log-in and the static data.
    bool WaitForLogIn();
    // Opens the main menu and waits until its island is ready.
    bool OpenHub();
    // The sample fortresses become the logged-in player's designs at the backend, and the client
    // reloads them as it does a fortress just unlocked, so that they are his to play.
    bool GiveSampleFortressesAsDesigns();
    // The logged-in player reaches `level`; the island refreshes its locks, and the player clicks the
    // level-up celebration away.
    void RaiseToLevel(int level);
    // A left click at a window point (origin top-left), on an interface element's centre, or on
    // the centre of an island zone.
    void Click(int x, int y);
    void ClickOn(const std::string& elementPath);
    void ClickOn(const Engine::SceneObject& element);
    void ClickZone(Game::Menu::IslandSections section);
    // The picture on the screen holds more than a few colours, and is kept.
    static void ExpectNotBlankAndKeep(const std::string& name);

    std::filesystem::path dir;
    std::unique_ptr<TestBackend> backend;

private:
    std::string _deviceAccountName;
};

} // namespace Vexlings::Testing
