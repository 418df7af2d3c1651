/*
 * Boots a headless game for each test and collects the error texts shown while it runs.
 */
#include "tests/support/ShownErrorsTest.h"

#include "ui/toolkit/extensions/GuiExtensions.h"

namespace Vexlings::Testing {

void ShownErrorsTest::SetUp() {
    game = std::make_unique<HeadlessGame>();
    Game::Battlefield::GUI::GuiExtensions::ErrorMessageShown.Add(
        [this](std::string text, bool) { shownErrors.push_back(std::move(text)); });
}

void ShownErrorsTest::TearDown() {
    // The handler captures this fixture, so it must be gone before the fixture is. Clear() drops
    // all handlers, including those a test added.
    Game::Battlefield::GUI::GuiExtensions::ErrorMessageShown.Clear();
    game.reset();
}

} // namespace Vexlings::Testing
