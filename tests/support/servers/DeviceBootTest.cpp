/*
 * Adds a device account and a restartable game to the backend fixture. The account name and the
 * remote configuration flag are set before the base setup, which acts on the flag, and Boot then
 * replaces the game with a freshly started one. Waiting mixes game frames with short real sleeps.
 */
#include "tests/support/servers/DeviceBootTest.h"

#include "backend/AuthenticationManager.h"
#include "data/Cache.h"
#include "data/GameData.h"
#include "data/versioned/LoadingStatus.h"
#include "tests/support/HeadlessGame.h"

#include "engine/platform/BuildSettings.h"

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>

namespace Vexlings::Testing {

namespace {

std::string DeviceAccountVariable() {
    return Engine::BuildSettings::EnvironmentVariableName(Game::ApiProxy::AuthenticationManager::kDeviceAccountNameSetting);
}

} // namespace

void DeviceBootTest::SetUp() {
    ::setenv(DeviceAccountVariable().c_str(), _accountName.c_str(), 1);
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
    // Without this the new game would be constructed while the old one still lived, as an
    // assignment destroys the old value last.
    game.reset();
    backend->Captured().Clear();
    game = std::make_unique<HeadlessGame>(std::function<void()>(), true);
}

bool DeviceBootTest::Wait(const std::function<bool()>& done, int frames) {
    return RunUntil(
        [&] {
            if (done()) return true;
            // Frames can pass faster than real time, so each unsuccessful check gives the server's
            // threads a millisecond; 3000 checks last at least 3 s.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return false;
        },
        frames);
}

bool DeviceBootTest::WaitForLogInAndStaticData() {
    return Wait([] {
        return Game::ApiProxy::AuthenticationManager::IsLoggedIn() &&
               Game::Data::GameData::Singleton()->StaticDataStatus() == Game::Data::LoadingStatus::FullyLoaded;
    });
}

} // namespace Vexlings::Testing
