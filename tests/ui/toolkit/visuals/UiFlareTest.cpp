/*
 * Checks that a flare colours its background directly, while its flare images take only red, green
 * and blue and keep their own alpha.
 */
#include "ui/toolkit/visuals/UiFlare.h"

#include "tests/ui/toolkit/ToolkitTestScene.h"

#include <gtest/gtest.h>

namespace {

using Vexlings::Game::Battlefield::GUI::UiFlare;

class UiFlareTest : public Vexlings::Testing::ToolkitTestScene {};

TEST_F(UiFlareTest, AFlareTakesItsColoursAndKeepsTheAlphaOfEachFlare) {
    auto flare = Element("Flare")->gameObject()->AddComponent<UiFlare>();
    flare->_background = Panel("Background", flare->gameObjectPtr());
    flare->_flares = {Panel("A", flare->gameObjectPtr()), Panel("B", flare->gameObjectPtr())};
    // Only the first flare gets a lower alpha, so the two can be told apart later.
    flare->_flares[0]->SetColor(Engine::Color(1, 1, 1, 0.25f));
    flare->SetColor(Engine::Color(0.2f, 0.3f, 0.4f, 1));
    EXPECT_EQ(flare->_background->color(), Engine::Color(0.2f, 0.3f, 0.4f, 1));
    EXPECT_EQ(flare->_flares[0]->color(), Engine::Color(1, 1, 1, 0.25f)) << "no flare colour given";
    flare->SetColor(Engine::Color(0, 0, 0, 1), Engine::Color(1, 0.5f, 0, 0.9f));
    // The 0.9 passed in is ignored: the flares stay at 0.25 and 1.
    EXPECT_EQ(flare->_flares[0]->color(), Engine::Color(1, 0.5f, 0, 0.25f));
    EXPECT_EQ(flare->_flares[1]->color(), Engine::Color(1, 0.5f, 0, 1));
}

} // namespace
