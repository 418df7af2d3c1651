#pragma once
// A test fixture: a headless game booted for each test, with every text the error display shows
// recorded in `shownErrors`. Fixtures that need more call SetUp/TearDown from their own.

#include "tests/support/HeadlessGame.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Vexlings::Testing {

class ShownErrorsTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::unique_ptr<HeadlessGame> game;
    std::vector<std::string> shownErrors;
};

} // namespace Vexlings::Testing
