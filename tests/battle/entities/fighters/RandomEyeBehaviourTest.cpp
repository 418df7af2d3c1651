#include "battle/entities/fighters/RandomEyeBehaviour.h"

#include "assets/ResourceManager.h"
#include "battle/core/AiVsAiMatch.h"
#include "battle/core/Match.h"
#include "battle/core/Opponent.h"
#include "battle/entities/fighters/Animal.h"
#include "lobby/MatchSetup.h"
#include "tests/support/battle/HeadlessBattle.h"
#include "tests/support/data/SampleStaticData.h"
#include "utils/extensions/HierarchyExtensions.h"

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/core/Transform.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using Vexlings::Game::Battlefield::Core::AiVsAiMatch;
using Vexlings::Game::Battlefield::Core::Animal;
using Vexlings::Game::Battlefield::Core::RandomEyeBehaviour;
using Vexlings::Testing::HeadlessBattle;

// The pace of a live animal's idle and eyes: 0.5 in full health, up to 1.5 with none left.
float EyePace(const Animal& animal) { return 1.5f - animal.CurrentHealthPercentage(); }

// The animals of a seeded computer match, from the shipped templates: the animator each carries
// plays its two eye layers over the idle base layer, each eye's behaviour drawing its next
// animation (never the one just played) into its layer's integer, which leads the layer through
// the eye's animations; the eyes blink and glance on the heads, keep out of the physical layers,
// and close for good when their animal dies; they move faster as it is hurt, and stop with it.
TEST(RandomEyeBehaviourTest, TheShippedAnimalsBlinkAndGlanceOnTheirEyeLayersUntilTheyDie) {
    HeadlessBattle battle;
    battle.StartAiVsAiMatch(1);
    ASSERT_TRUE(battle.RunToLiveTurn(1));

    struct Watched {
        vx::ObjectRef<Animal> animal;
        vx::ObjectRef<Engine::Animator> animator;
        vx::ObjectRef<Engine::SceneObject> eyes;
        // Per eye layer: the integers seen in turn, the states played, the smallest eye height.
        std::map<int, std::vector<int>> draws;
        std::map<int, std::set<std::string>> states;
        float lowestLid = 1.0f;
        float furthestGlance = 0.0f;
    };
    std::vector<Watched> watched;
    for (const auto& side : battle.Match()->Sides())
        for (const auto& [type, animal] : side->Animals) {
            SCOPED_TRACE(ToString(side->Side) + " " + ToString(type));
            Engine::SceneObject& root = *animal->gameObjectPtr();
            const auto animator = root.GetComponent<Engine::Animator>();
            ASSERT_TRUE(animator.alive());
            ASSERT_TRUE(animator->runtimeAnimatorController().alive()) << "the template's controller comes from the bundle";
            ASSERT_EQ(animator->layerCount(), 3);
            EXPECT_EQ(animator->GetLayerWeight(1), 1.0f);
            EXPECT_EQ(animator->GetLayerWeight(2), 1.0f);
            const auto eyes = root.FindChild(std::string("Head/") + Animal::EYES);
            ASSERT_TRUE(eyes.alive());
            for (const char* eye : {"LeftEye", "RightEye", "LeftEye/Pupil", "RightEye/Pupil"})
                EXPECT_NE(eyes->FindChild(eye)->layer(), root.layer()) << eye << " keeps out of the animal's physical layer";
            EXPECT_NEAR(animator->speed(), EyePace(*animal), 1e-6f) << "0.5 in full health";
            watched.push_back({animal, animator, eyes, {}, {}});
        }
    ASSERT_EQ(watched.size(), 6u);

    // Twenty seconds of play at the headless pace.
    for (int frame = 0; frame < 600; ++frame) {
        battle.RunFrame();
        for (auto& w : watched) {
            if (!w.animal.alive() || w.animal->IsDead()) continue;
            EXPECT_NEAR(w.animator->speed(), EyePace(*w.animal), 1e-6f) << "a hurt animal's eyes move faster";
            for (int layer : {1, 2}) {
                const int drawn = w.animator->GetInteger(RandomEyeBehaviour::PARAMETER_NAMES[layer]);
                auto& draws = w.draws[layer];
                if (draws.empty() || draws.back() != drawn) draws.push_back(drawn);
                w.states[layer].insert(std::string(w.animator->currentStateName(layer)));
            }
            for (const char* eye : {"LeftEye", "RightEye"}) {
                const auto object = w.eyes->FindChild(eye);
                w.lowestLid = std::min(w.lowestLid, object->transform().localScale().y);
                const auto pupil = object->FindChild("Pupil")->transform().localPosition();
                w.furthestGlance = std::max({w.furthestGlance, std::abs(pupil.x), std::abs(pupil.y)});
            }
        }
    }
    for (const auto& w : watched) {
        if (!w.animal.alive() || w.animal->IsDead()) continue;
        SCOPED_TRACE(w.animal->gameObjectPtr()->name());
        for (int layer : {1, 2}) {
            const auto& draws = w.draws.at(layer);
            EXPECT_GE(draws.size(), 3u) << "layer " << layer << " chose again and again";
            for (const int drawn : draws) {
                EXPECT_GE(drawn, 0);
                EXPECT_LT(drawn, RandomEyeBehaviour::ANIMATION_COUNTS[layer]);
            }
            EXPECT_GE(w.states.at(layer).size(), 3u) << "the open eye and the animations drawn";
            EXPECT_TRUE(w.states.at(layer).contains("Open"));
        }
        EXPECT_LT(w.lowestLid, 0.5f) << "the eyes blinked";
        EXPECT_GT(w.furthestGlance, 0.01f) << "the eyes glanced about";
    }

    // The match goes on until an animal dies: its eyes close on the dead face.
    const auto dead = [&]() -> const Watched* {
        for (const auto& w : watched)
            if (w.animal.alive() && w.animal->IsDead()) return &w;
        return nullptr;
    };
    ASSERT_TRUE(battle.RunUntil([&] { return dead() != nullptr || battle.Match()->IsGameEnded(); }, 400000));
    ASSERT_NE(dead(), nullptr);
    EXPECT_FALSE(dead()->eyes->activeSelf());
    EXPECT_EQ(dead()->animator->speed(), 0.0f) << "the dead stop idling";
}

} // namespace
