#include "battle/presentation/camera/SmoothCamera2D.h"

#include "tests/support/HeadlessGame.h"

#include "engine/core/scene/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using Vexlings::Game::Battlefield::SmoothCamera2D;

TEST(SmoothCamera2DTest, ShakeBuildsUpThenDecaysAndTheCameraComesBack) {
    Vexlings::Testing::HeadlessGame game;
    auto object = Engine::SceneObject::Create("Main Camera");
    object->AddComponent<Engine::Camera>();
    object->transform().SetPosition(Engine::Vector3(3.0f, 4.0f, -10.0f));
    auto camera = object->AddComponent<SmoothCamera2D>();

    camera->AddShake(5.0f);
    camera->AddShake(5.0f);
    EXPECT_EQ(camera->ShakeAmount(), SmoothCamera2D::MAX_SHAKE_INTENSITY);

    // The shake in force chases the request over several steps, never past it, then falls to 0.
    float peak = 0.0f;
    int stepsToPeak = 0;
    int steps = 0;
    bool moved = false;
    float previous = 0.0f;
    game.RunUntil(
        [&] {
            const float actual = camera->ActualShakeAmount();
            if (actual != previous) {
                ++steps;
                if (actual > peak) {
                    peak = actual;
                    stepsToPeak = steps;
                }
                previous = actual;
            }
            moved = moved || object->transform().position() != Engine::Vector3(3.0f, 4.0f, -10.0f);
            return steps > 0 && actual == 0.0f;
        },
        2000);
    EXPECT_GT(stepsToPeak, 3);
    EXPECT_LE(peak, SmoothCamera2D::MAX_SHAKE_INTENSITY);
    EXPECT_GT(peak, 5.0f);
    EXPECT_TRUE(moved);
    EXPECT_EQ(camera->ShakeAmount(), 0.0f);
    EXPECT_EQ(camera->ActualShakeAmount(), 0.0f);
    EXPECT_EQ(object->transform().position(), Engine::Vector3(3.0f, 4.0f, -10.0f)) << "at rest the camera is back in place";
}

TEST(SmoothCamera2DTest, AZoomedInCameraShakesMoreThanAZoomedOutOne) {
    Vexlings::Testing::HeadlessGame game;
    // Zoomed in to 5 or closer the offset is 1.1 times the shake, zoomed out to 30 or farther 0.75
    // times: two cameras shaken alike in the same steps differ by exactly that ratio.
    const auto make = [](float size) {
        auto object = Engine::SceneObject::Create("Camera");
        object->AddComponent<Engine::Camera>()->SetOrthographicSize(size);
        auto camera = object->AddComponent<SmoothCamera2D>();
        camera->AddShake(7.0f);
        return camera;
    };
    const auto zoomedIn = make(2.0f);
    const auto zoomedOut = make(40.0f);
    int compared = 0;
    for (int frame = 0; frame < 200; ++frame) {
        game.RunFrame();
        const Engine::Vector3 in = zoomedIn->CurrentShake();
        const Engine::Vector3 out = zoomedOut->CurrentShake();
        if (out.x == 0.0f) continue;
        ++compared;
        EXPECT_NEAR(in.x / out.x, 1.1f / 0.75f, 1e-3f);
    }
    EXPECT_GT(compared, 10);
}

} // namespace
