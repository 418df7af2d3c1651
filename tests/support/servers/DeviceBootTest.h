#pragma once
// A fixture for a start of the game as the main job makes it: the development backend, a device
// account that registers itself under the fixture's name ("Headless" unless it says), the remote configuration answered at
// once, and a headless game whose splash logs in and loads the static data.

#include "tests/support/servers/BackendTest.h"

#include <functional>
#include <string>

namespace Vexlings::Testing {

class DeviceBootTest : public BackendTest {
protected:
    explicit DeviceBootTest(std::string accountName = "Headless") : _accountName(std::move(accountName)) {}

    void SetUp() override;
    void TearDown() override;

    // A fresh start of the game (a restart when one runs), the server's captures cleared; SetUp
    // makes the first. A test that adds to each start overrides it and calls this one first.
    virtual void Boot();

    // Runs frames, letting the backend's threads answer between them, until `done` holds.
    bool Wait(const std::function<bool()>& done, int frames = 3000);
    // Waits until the splash has logged the device account in and the static data are fully loaded.
    bool WaitForLogInAndStaticData();

private:
    std::string _accountName;
};

} // namespace Vexlings::Testing
