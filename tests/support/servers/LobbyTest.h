#pragma once
// A test fixture for the lobby client: the development backend with its hub over TLS, a network
// the device sees as reachable, the menu and battle scenes registered empty, a seed account logged
// in through the game's own log-in, and the game's own scene change.

#include "tests/support/servers/BackendTest.h"

#include "runtime/GameScene.h"

#include <functional>

namespace Vexlings::Game::ApiProxy {
class LobbyClient;
}

namespace Vexlings::Testing {

class LobbyTest : public BackendTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The seed account logged in, and the lobby client it brings.
    void LogInGame(std::size_t account = 0);
    // A new engine in place of the old one, as a fresh start of the app finds the device: the
    // backend and the files stay.
    void RestartGame();
    // The game's own scene change, to its end: the scene is loaded and its load announced.
    void EnterScene(Game::Utils::Scene scene);
    // The hub's threads work in real time: frames leave them some.
    bool RunUntilReal(const std::function<bool()>& done, int maxFrames = 15000);

    Game::ApiProxy::LobbyClient* lobby = nullptr;

private:
    void RegisterScenes();
};

} // namespace Vexlings::Testing
