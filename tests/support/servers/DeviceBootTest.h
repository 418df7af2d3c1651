#pragma once
// A fixture for a start of the game as the main job makes it: the development backend, a device
// account that registers itself under the name "Headless", the remote configuration answered at
// once, and a headless game whose splash logs in and loads the static data.

#include "tests/support/servers/BackendTest.h"

namespace Vexlings::Testing {

class DeviceBootTest : public BackendTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A fresh start of the game (a restart when one runs), the server's captures cleared; SetUp
    // makes the first. A test that adds to each start overrides it and calls this one first.
    virtual void Boot();
};

} // namespace Vexlings::Testing
