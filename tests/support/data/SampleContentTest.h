#pragma once
// A fixture over a headless game with the sample static data in the cache and the resource
// manager through both of its start-up phases, as the battle and the screens find them.

#include "tests/support/HeadlessGame.h"

#include <gtest/gtest.h>

#include <memory>

namespace Vexlings::Testing {

class SampleContentTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::unique_ptr<HeadlessGame> game;
};

} // namespace Vexlings::Testing
