#include "tests/support/servers/DeviceBootTest.h"

#include "backend/AuthenticationManager.h"
#include "data/Cache.h"
#include "tests/support/HeadlessGame.h"

#include "engine/platform/BuildSettings.h"

#include <cstdlib>
#include <functional>
#include <string>

namespace Vexlings::Testing {

namespace {

std::string DeviceAccountVariable() {
    return Engine::BuildSettings::EnvironmentVariableName(Game::ApiProxy::AuthenticationManager::kDeviceAccountNameSetting);
}

} // namespace

void DeviceBootTest::SetUp() {
    ::setenv(DeviceAccountVariable().c_str(), "Headless", 1);
    withRemoteConfig = true;
    BackendTest::SetUp();
    Boot();
}

void DeviceBootTest::TearDown() {
    Models::Caching::Cache::Clear();
    BackendTest::TearDown();
    ::unsetenv(DeviceAccountVariable().c_str());
}

void DeviceBootTest::Boot() {
    game.reset();
    backend->Captured().Clear();
    game = std::make_unique<HeadlessGame>(std::function<void()>(), true);
}

} // namespace Vexlings::Testing
