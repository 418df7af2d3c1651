#pragma once
// A folder of the test's own in the temporary folder ("vx-" + name + "-" + pid), emptied when made
// and removed with all it holds when it goes, also when the test stops early.

#include <filesystem>
#include <string>

namespace Vexlings::Testing {

struct TestFolder {
    explicit TestFolder(const std::string& name);
    ~TestFolder();
    TestFolder(const TestFolder&) = delete;
    TestFolder& operator=(const TestFolder&) = delete;

    std::filesystem::path path;
};

} // namespace Vexlings::Testing
