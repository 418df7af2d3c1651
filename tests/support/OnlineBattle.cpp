/*
 * Gives a test a temporary folder named after its process, and logs a battle in once the sample
 * records and the resource manager are in place.
 */
#include "tests/support/OnlineBattle.h"

#include "assets/ResourceManager.h"
#include "tests/support/SampleStaticData.h"

#include <system_error>
#include <unistd.h>

namespace Vexlings::Testing {

OnlineBattle::Folder::Folder(const std::string& name)
    : path(std::filesystem::temp_directory_path() / ("vx-" + name + "-" + std::to_string(::getpid()))) {
    // Process numbers are reused, so files of an earlier run may lie here.
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
}

OnlineBattle::Folder::~Folder() {
    // With an error code the removal reports a file error instead of throwing out of the
    // destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

bool OnlineBattle::LogInWithSampleData(std::size_t index) {
    FillCacheWithSampleStaticData();
    Game::AssetsDatabase::ResourceManager::EnsureFullInitialization();
    return battle.LogIn(backend.Account(index));
}

} // namespace Vexlings::Testing
