/*
 * Writes the given values as "key = value" lines into a folder that belongs to the object, and
 * points the platform's service at that file once Install is called.
 */
#include "tests/support/servers/RemoteConfigFile.h"

#include "engine/platform/RemoteConfigService.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <system_error>
#include <unistd.h>

namespace Vexlings::Testing {

RemoteConfigFile::RemoteConfigFile(std::map<std::string, std::string> values, std::filesystem::path folder) {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string name = test ? std::string(test->test_suite_name()) + "-" + test->name() : std::string("no-test");
    _folder = !folder.empty() ? std::move(folder)
                              : std::filesystem::temp_directory_path() / ("vx-remoteconfig-" + std::to_string(::getpid()) + "-" + name);
    // Clears what an earlier run left, and so also empties a folder passed in by the caller.
    std::filesystem::remove_all(_folder);
    std::filesystem::create_directories(_folder);
    _file = _folder / "remote.conf";
    std::ofstream out(_file);
    for (const auto& [key, value] : values) out << key << " = " << value << "\n";
}

RemoteConfigFile::~RemoteConfigFile() {
    // The service is taken out before its file goes.
    Engine::RemoteConfigService::SetInstance(nullptr);
    // The error code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(_folder, ignored);
}

void RemoteConfigFile::Install() const {
    Engine::RemoteConfigService::SetInstance(std::make_shared<Engine::LocalRemoteConfigService>(_file));
}

} // namespace Vexlings::Testing
