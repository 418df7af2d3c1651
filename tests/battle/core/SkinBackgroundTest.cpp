// Each side of a computer match dresses its habitat backdrop under the scene's backgrounds: the
// skin's habitat picture, a copy of the habitat's details at 1/1.28 on the backdrop's layer, its
// signpost reading the right way round on the mirrored right backdrop too, every picture faded.

#include "assets/ResourceManager.h"
#include "battle/core/Match.h"
#include "battle/core/Opponent.h"
#include "tests/support/battle/HeadlessBattle.h"

#include "engine/core/scene/SceneObject.h"
#include "engine/render/SpriteRenderer.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Vexlings::Testing::HeadlessBattle;

TEST(SkinBackgroundTest, EachSideDressesItsHabitatBackdropWithItsDetails) {
    HeadlessBattle battle;
    battle.StartAiVsAiMatch(1);
    ASSERT_TRUE(battle.RunToLiveTurn(1));
    const auto backgrounds = Engine::SceneObject::Find("Backgrounds");
    ASSERT_TRUE(backgrounds.alive());
    const auto fade = Vexlings::Game::AssetsDatabase::ResourceManager::Singleton()->HabitatFadeMaterial;
    ASSERT_TRUE(fade.alive());
    for (const char* name : {"LeftRace Habitat", "RightRace Habitat"}) {
        SCOPED_TRACE(name);
        const auto habitat = backgrounds->FindChild(name);
        ASSERT_TRUE(habitat);
        const bool right = std::string(name).starts_with("Right");
        EXPECT_EQ(habitat->transform().localScale().x < 0.0f, right) << "the right backdrop is mirrored";
        ASSERT_TRUE(habitat->GetComponent<Engine::SpriteRenderer>()->sprite().alive()) << "the skin's habitat picture";
        ASSERT_EQ(habitat->childCount(), 1) << "one copy of the details";
        const auto details = habitat->GetChild(0);
        EXPECT_NEAR(details->transform().localScale().x, 1.0f / 1.28f, 1e-6f);
        EXPECT_EQ(details->transform().localPosition(), Engine::Vector3());
        EXPECT_EQ(details->layer(), habitat->layer());
        const auto signpost = details->FindChild("Signpost NOFLIP");
        ASSERT_TRUE(signpost) << "the details carry their signpost";
        EXPECT_EQ(signpost->layer(), habitat->layer());
        // The copy's own x scale, times the mirrored backdrop's on the right: it reads as on the left.
        EXPECT_GT(signpost->transform().localScale().x * (right ? -1.0f : 1.0f), 0.0f) << "turned back on the right only";
        EXPECT_GT(signpost->transform().lossyScale().x, 0.0f);
        for (const auto& sprite : habitat->GetComponentsInChildren<Engine::SpriteRenderer>(true)) {
            EXPECT_EQ(sprite->sharedMaterial().get(), fade.get()) << sprite->gameObjectPtr()->name();
            EXPECT_TRUE(sprite->sprite().alive()) << sprite->gameObjectPtr()->name();
        }
    }
}

} // namespace
