#pragma once
// A test fixture for code that keeps files in the data folder: a headless game over a data folder
// of the test's own (named by pid and test), emptied before and removed after, with the preference
// stores reloaded from it.

#include "tests/support/ShownErrorsTest.h"

#include <filesystem>
#include <functional>
#include <string>

namespace Vexlings::Testing {

class DataFolderTest : public ShownErrorsTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs frames, letting the workers finish between them, until `done` holds.
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 600);
    // A path inside the data folder.
    std::filesystem::path DataPath(const std::string& relative) const { return dir / relative; }

    std::filesystem::path dir;
};

} // namespace Vexlings::Testing
