#include "battle/interface/StarringHead.h"

#include "tests/support/HeadlessGame.h"

#include "engine/core/scene/SceneObject.h"
#include "engine/ui/Canvas.h"

#include <gtest/gtest.h>

namespace {

using Vexlings::Game::Battlefield::GUI::StarringHead;

// A starring head draws above its surroundings while presented, and no longer once reset.
TEST(StarringHeadTest, APortraitSortsOnItsOwnWhilePresented) {
    Vexlings::Testing::HeadlessGame game;
    auto portrait = Engine::SceneObject::Create("Portrait");
    auto head = portrait->AddComponent<StarringHead>();
    head->_head = portrait->AddComponent<Engine::Canvas>();
    head->PopUp();
    EXPECT_TRUE(head->_head->overrideSorting());
    head->Reset();
    EXPECT_FALSE(head->_head->overrideSorting());
}

} // namespace
