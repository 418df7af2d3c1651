// Compiled into every test executable that uses the shared fixtures (not into their library): the
// subsystems register what they register for each other (asset classes, start-up steps, hook
// answers) before the first test, as the program does from its first scene, so a test of one part
// meets the others as the program would.

#include "menus/framework/FirstScene.h"

#include <gtest/gtest.h>

namespace {

class RegisteredSubsystems final : public ::testing::Environment {
public:
    void SetUp() override { Vexlings::Game::Utils::FirstScene::RegisterSubsystems(); }
};

[[maybe_unused]] ::testing::Environment* const g_environment =
    ::testing::AddGlobalTestEnvironment(new RegisteredSubsystems);

} // namespace
