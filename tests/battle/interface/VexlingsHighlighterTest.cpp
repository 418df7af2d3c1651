#include "battle/interface/VexlingsHighlighter.h"

#include "battle/core/Match.h"
#include "battle/core/Opponent.h"
#include "battle/entities/fighters/Animal.h"
#include "tests/support/HeadlessGame.h"
#include "tests/support/battle/HeadlessBattle.h"

#include "engine/core/scene/SceneObject.h"
#include "engine/render/SpriteRenderer.h"

#include <gtest/gtest.h>

namespace {

using Vexlings::Game::Battlefield::GUI::VexlingsHighlighter;
using Vexlings::Models::AnimalType;
using Vexlings::Models::ScreenSide;

// A highlight template whose sprite lies one level down, as an artist would make it.
vx::ObjectRef<Engine::SceneObject> HighlightTemplate() {
    auto highlight = Engine::SceneObject::CreateTemplate("Highlight");
    Engine::SceneObject::Create("Glow", highlight.get())->AddComponent<Engine::SpriteRenderer>();
    return highlight;
}

// The highlighter made as a scene holds it: its fields set before it wakes.
vx::ObjectRef<VexlingsHighlighter> MakeHighlighter(ScreenSide side) {
    auto object = Engine::SceneObject::Create("Highlighter");
    object->SetActive(false);
    auto highlighter = object->AddComponent<VexlingsHighlighter>();
    highlighter->_highlight = HighlightTemplate();
    highlighter->_color = Engine::Color(1.0f, 0.8f, 0.1f, 1.0f);
    highlighter->_side = side;
    object->SetActive(true);
    return highlighter;
}

TEST(VexlingsHighlighterTest, OutsideABattleItRemovesItselfAndCreatesNothing) {
    Vexlings::Testing::HeadlessGame game;
    auto highlighter = MakeHighlighter(ScreenSide::LeftSide);
    game.RunFrames(2);
    EXPECT_FALSE(highlighter.alive());
}

// Each of the side's three animals gets a highlight as the first child of its "Body", coloured;
// the highlights go with the highlighter, even when an animal went first.
TEST(VexlingsHighlighterTest, EveryAnimalOfTheSideGetsAHighlightBehindItsBody) {
    Vexlings::Testing::HeadlessBattle battle;
    battle.Start(Vexlings::Testing::HeadlessBattle::HotseatRecord());
    ASSERT_TRUE(battle.RunToLiveTurn(1));
    auto highlighter = MakeHighlighter(ScreenSide::RightSide);
    ASSERT_TRUE(highlighter.alive());
    const auto& animals = battle.Match()->GetOpponent(ScreenSide::RightSide)->Animals;
    ASSERT_EQ(animals.size(), 3u);
    const auto highlights = highlighter->AppliedHighlights();
    ASSERT_EQ(highlights.size(), 3u);
    std::size_t i = 0;
    for (const auto& [type, animal] : animals) {
        const auto body = animal->gameObject()->FindChild("Body");
        ASSERT_TRUE(body.alive());
        EXPECT_EQ(body->GetChild(0), highlights[i]) << ToString(type);
        const auto sprite = highlights[i]->GetComponentInChildren<Engine::SpriteRenderer>(true);
        EXPECT_FLOAT_EQ(sprite->color().g, 0.8f);
        ++i;
    }
    Engine::Destroy(animals.at(AnimalType::Small)->gameObject());
    battle.RunFrame();
    Engine::Destroy(highlighter->gameObject());
    battle.RunFrame();
    for (const auto& highlight : highlights) EXPECT_FALSE(highlight.alive());
}

} // namespace
