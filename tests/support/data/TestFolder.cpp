/*
 * Ties a temporary directory's life to an object's.
 */
#include "tests/support/data/TestFolder.h"

#include <system_error>
#include <unistd.h>

namespace Vexlings::Testing {

TestFolder::TestFolder(const std::string& name)
    : path(std::filesystem::temp_directory_path() / ("vx-" + name + "-" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
}

TestFolder::~TestFolder() {
    // Taking an error code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

} // namespace Vexlings::Testing
