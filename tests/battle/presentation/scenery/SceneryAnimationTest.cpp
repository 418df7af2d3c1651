// The scenery's own movements on the shipped rig: the clouds' picture drifts through its sprite (and
// drawn frames show it move), the windmill's sails turn, the other way round when mirrored.

#include "battle/presentation/scenery/AnimatedRotation.h"
#include "battle/presentation/scenery/TextureAnimator.h"
#include "tests/support/battle/CameraRig.h"

#include "engine/core/scene/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SpriteRenderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace {

using Vexlings::Game::Battlefield::AnimatedRotation;
using Vexlings::Game::Battlefield::TextureAnimator;

// Draws one frame and returns a copy of its pixels, so a frame taken earlier keeps its content
// after later draws and two can be compared with ==.
std::vector<Engine::Color32> Frame() {
    Engine::Renderer::RenderNow();
    const auto& screen = *Engine::Renderer::screenTexture();
    // The width is widened before the multiplication, so the pixel count is computed as size_t.
    return std::vector<Engine::Color32>(screen.data(), screen.data() + static_cast<std::size_t>(screen.width()) * screen.height());
}

TEST(SceneryAnimationTest, TheCloudsDriftThroughTheirSprite) {
    Vexlings::Testing::CameraRig rig;
    const auto clouds = Engine::SceneObject::Find("Clouds");
    ASSERT_TRUE(clouds.alive());
    const auto animator = clouds->GetComponent<TextureAnimator>();
    ASSERT_TRUE(animator.alive());
    const auto material = clouds->GetComponent<Engine::SpriteRenderer>()->sharedMaterial();
    ASSERT_TRUE(material.alive());
    // The drift is written to the material's offset, so a material shared with other sprites would
    // move their pictures too.
    EXPECT_NE(material->name.find("(Instance)"), std::string::npos) << "a material of its own";
    // Without a battle's wind, at the mean of its speeds.
    const Engine::Vector2 speed = (animator->MinSpeed + animator->MaxSpeed) * 0.5f;
    EXPECT_FLOAT_EQ(animator->Speed().x, speed.x);
    const auto before = Frame();
    const float start = material->mainTextureOffset.x;
    // The steps are counted from the engine's own clock rather than taken as the 400 asked for, so
    // the expected drift matches the steps that really ran.
    const std::int64_t first = Engine::Time::fixedStepCount();
    rig.RunSteps(400);
    const auto steps = static_cast<float>(Engine::Time::fixedStepCount() - first);
    // This plain difference holds only while the offset does not wrap in between, since it is kept
    // from 0 up to but not including 1.
    EXPECT_NEAR(material->mainTextureOffset.x - start, speed.x * steps, 1e-4f);
    EXPECT_NE(Frame(), before) << "the drawn clouds moved";
    EXPECT_GE(material->mainTextureOffset.x, 0.0f);
    EXPECT_LT(material->mainTextureOffset.x, 1.0f);
}

TEST(SceneryAnimationTest, TheSailsTurnTheOtherWayWhenMirrored) {
    Vexlings::Testing::CameraRig rig;
    const auto sails = Engine::SceneObject::Find("Sails");
    ASSERT_TRUE(sails.alive());
    const auto rotation = sails->GetComponent<AnimatedRotation>();
    ASSERT_TRUE(rotation.alive());
    // Without a battle's wind: full wind at once.
    EXPECT_FLOAT_EQ(rotation->DegreesPerStep(), rotation->MaxSpeed);
    const float before = sails->transform().localEulerAngles().z;
    rig.RunSteps(4);
    // Adding 360 before fmod keeps the difference right across the wrap: from 358 to 2 degrees is
    // -356, then 4. It needs a positive MaxSpeed and a total turn under 360 degrees.
    EXPECT_NEAR(std::fmod(sails->transform().localEulerAngles().z - before + 360.0f, 360.0f), 4.0f * rotation->MaxSpeed, 0.01f);

    auto mirrored = Engine::SceneObject::Create("Mirrored windmill");
    mirrored->transform().SetLocalScale(Engine::Vector3(-1.0f, 1.0f, 1.0f));
    // The sails keep their own scale; the mirroring comes from the parent alone, so the component
    // has to look beyond its own object. The parent is flipped before the component is added.
    auto turning = Engine::SceneObject::Create("Sails", mirrored)->AddComponent<AnimatedRotation>();
    // A step runs first so that the component has been updated before its direction is read.
    rig.RunSteps(1);
    EXPECT_TRUE(turning->Inverted());
    EXPECT_FLOAT_EQ(turning->DegreesPerStep(), -turning->MaxSpeed);
}

} // namespace
