// Compiled into every test executable that uses the shared fixtures (not into their library): a
// failed assertion of the program fails the running test, as a debug build would stop on it. A test
// that means to trip one expects it with EXPECT_NONFATAL_FAILURE.

#include "engine/core/Debug.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

class FailTestsOnAssertions final : public ::testing::Environment {
public:
    void SetUp() override {
        Engine::Debug::SetAssertionHandler(
            [](std::string_view message) { ADD_FAILURE() << "Assertion failed: " << std::string(message); });
    }
};

[[maybe_unused]] ::testing::Environment* const g_environment =
    ::testing::AddGlobalTestEnvironment(new FailTestsOnAssertions);

} // namespace
