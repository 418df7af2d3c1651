#pragma once
// A test that starts with a person's match against the computer (seed 1) headless, played to the
// person's first live turn, with the battle canvas and its displays in place.

#include "tests/support/battle/HeadlessBattle.h"

#include <gtest/gtest.h>

#include <memory>

namespace Vexlings::Testing {

class LiveComputerMatchTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::unique_ptr<HeadlessBattle> battle;
};

} // namespace Vexlings::Testing
