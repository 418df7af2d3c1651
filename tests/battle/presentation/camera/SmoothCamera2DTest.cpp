/*
 * Exercises the camera that runs one mode at a time and keeps the others queued, on the shipped
 * rig except for the last test, which builds bare cameras. A mode is bound when it is handed over,
 * is aimed afterwards, and then takes effect as the rig steps: its target passes through the
 * bounds in force, and a rest report may end it and let the next one in. Shake is added on top of
 * the position and has to leave no trace once it has decayed.
 */
#include "battle/presentation/camera/SmoothCamera2D.h"

#include "battle/presentation/camera/BackgroundParallax.h"
#include "battle/presentation/camera/SimpleCamera.h"
#include "tests/support/HeadlessGame.h"
#include "tests/support/battle/CameraRig.h"

#include "base/errors/Exception.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

using Vexlings::Game::Battlefield::BackgroundParallax;
using Vexlings::Game::Battlefield::CameraStopAction;
using Vexlings::Game::Battlefield::EnqueueingMode;
using Vexlings::Game::Battlefield::ICameraMode;
using Vexlings::Game::Battlefield::SimpleCamera;
using Vexlings::Game::Battlefield::SmoothCamera2D;
using Vexlings::Testing::CameraRig;
using Bounds = Engine::Bounds;

// A still mode of the shipped rig heading for a point, without smoothing.
std::shared_ptr<SimpleCamera> StillMode() { return std::make_shared<SimpleCamera>(std::nullopt, std::nullopt); }

// Counts the reports of a mode; `remove` is what the callback answers.
struct Reports {
    int count = 0;
    bool remove = true;
    // The callable captures this object, so it must stay in place for as long as the camera may
    // report to it. The answer is read at the time of the call, not when the action is made.
    CameraStopAction Action() {
        return CameraStopAction::FromCallable("counted", [this](bool& shouldBeRemoved) {
            ++count;
            shouldBeRemoved = remove;
        });
    }
};

// Call this after SetCameraMode: binding overwrites both fields with the camera's own position and
// size.
void Aim(const std::shared_ptr<SimpleCamera>& mode, float x, float y, float size) {
    mode->TargetPosition = Engine::Vector3(x, y, 0.0f);
    mode->TargetOrthoSize = size;
}

TEST(SmoothCamera2DTest, TheQueueFollowsTheEnqueueingModes) {
    CameraRig rig;
    SmoothCamera2D& camera = rig.Camera();
    const auto a = StillMode(), b = StillMode(), c = StillMode(), d = StillMode();
    camera.SetCameraMode(a, EnqueueingMode::InsertAtEnd, {});
    EXPECT_EQ(camera.CurrentCameraMode(), a) << "at once with nothing current and nothing queued";
    camera.SetCameraMode(b, EnqueueingMode::InsertAtEnd, {});
    EXPECT_EQ(camera.CurrentCameraMode(), a);
    EXPECT_EQ(camera.QueuedModes(), 1u);
    // Inserting at the beginning makes the new mode current and pushes the interrupted one to the
    // head of the queue. With b waiting, c leaves a, b in the queue and d then leaves c, a, b.
    camera.SetCameraMode(c, EnqueueingMode::InsertAtBeginning, {});
    camera.SetCameraMode(d, EnqueueingMode::InsertAtBeginning, {});
    EXPECT_EQ(camera.CurrentCameraMode(), d);
    EXPECT_EQ(camera.QueuedModes(), 3u) << "c, a and b wait; c is not pushed twice";
    // Taking a out of the middle leaves c, b, which is the order the two terminations below bring
    // up.
    camera.RemoveCameraMode(a);
    EXPECT_EQ(camera.QueuedModes(), 2u);
    // Terminating the current mode (forced) takes the queue's head: the last pushed back first.
    camera.TerminateCurrentCameraMode(true);
    EXPECT_EQ(camera.CurrentCameraMode(), c);
    camera.TerminateCurrentCameraMode(true);
    EXPECT_EQ(camera.CurrentCameraMode(), b);
    const auto e = StillMode();
    camera.SetCameraMode(e, EnqueueingMode::ClearAndReplace, {});
    // The queue was already empty here, so this shows that the replaced b is not pushed back the
    // way an interrupted mode is.
    EXPECT_EQ(camera.QueuedModes(), 0u);
    EXPECT_EQ(camera.CurrentCameraMode(), e);
    camera.SetCameraMode(nullptr, EnqueueingMode::ClearAndReplace, {});
    EXPECT_EQ(camera.CurrentCameraMode(), e) << "a missing mode is ignored";
    // Leaving the queue did not unbind a, so it cannot be handed over a second time. The failed
    // call must not disturb the current mode.
    EXPECT_THROW(camera.SetCameraMode(a, EnqueueingMode::InsertAtEnd, {}), vx::InvalidOperationException) << "bound twice";
    EXPECT_EQ(camera.CurrentCameraMode(), e);
    camera.ResetCameraModes();
    EXPECT_EQ(camera.CurrentCameraMode(), nullptr);
}

// A new mode counts as moving for 20 steps whatever it does; a still mode then reports rest at its
// sixth still step. One whose callback keeps it runs on and is never reported again; one without a
// callback never rests.
TEST(SmoothCamera2DTest, AModeReportsRestOnceAfterSixStillSteps) {
    CameraRig rig;
    SmoothCamera2D& camera = rig.Camera();
    const Engine::Vector2 at = rig.Parallax().CameraPosition();
    // Answers false, so the camera keeps the mode after reporting it.
    Reports kept{0, false};
    const auto mode = StillMode();
    camera.SetCameraMode(mode, EnqueueingMode::ClearAndReplace, kept.Action());
    // Aims at the place and size the camera already has, so no real movement delays the rest
    // report.
    Aim(mode, at.x, at.y, rig.MainCamera().orthographicSize());
    rig.RunSteps(SmoothCamera2D::NEW_MODE_MOVING_STEPS);
    EXPECT_EQ(kept.count, 0) << "new: moving";
    // The still steps are counted only after the 20 new-mode steps, so the report falls due by
    // step 26.
    rig.RunSteps(SmoothCamera2D::FRAMES_TO_CONSIDER_STOPPED + 1);
    EXPECT_EQ(kept.count, 1);
    EXPECT_EQ(camera.CurrentCameraMode(), mode) << "kept by its callback";
    // The mode stops reacting once it has been reported, which is why the 100 further steps add no
    // second report.
    EXPECT_FALSE(mode->ReactsOnStop());
    rig.RunSteps(100);
    EXPECT_EQ(kept.count, 1);

    Reports removed;
    const auto next = StillMode();
    std::vector<std::pair<ICameraMode*, ICameraMode*>> terminated;
    // Subscribed before the kept mode is replaced, so that a termination wrongly raised by the
    // replacement would show up in the list.
    camera.CameraModeTerminated += vx::Delegate<void(std::shared_ptr<ICameraMode>, std::shared_ptr<ICameraMode>)>::FromCallable(
        "terminated", [&](std::shared_ptr<ICameraMode> ended, std::shared_ptr<ICameraMode> current) {
            // Raw pointers are enough, since the entries are only compared by address and next is
            // held by the test.
            terminated.emplace_back(ended.get(), current.get());
        });
    camera.SetCameraMode(next, EnqueueingMode::ClearAndReplace, removed.Action());
    Aim(next, at.x, at.y, rig.MainCamera().orthographicSize());
    rig.RunSteps(SmoothCamera2D::NEW_MODE_MOVING_STEPS + SmoothCamera2D::FRAMES_TO_CONSIDER_STOPPED + 1);
    EXPECT_EQ(removed.count, 1);
    EXPECT_EQ(camera.CurrentCameraMode(), nullptr);
    ASSERT_EQ(terminated.size(), 1u) << "a replaced mode is not terminated, a removed one is";
    EXPECT_EQ(terminated[0].first, next.get());
    // Nothing was queued, so no mode follows the removed one.
    EXPECT_EQ(terminated[0].second, nullptr);

    const auto silent = StillMode();
    camera.SetCameraMode(silent, EnqueueingMode::ClearAndReplace, {});
    Aim(silent, at.x, at.y, rig.MainCamera().orthographicSize());
    // Far beyond the 26 steps after which the two modes above had been reported.
    rig.RunSteps(200);
    EXPECT_EQ(camera.CurrentCameraMode(), silent) << "without a callback it never rests";
}

// A mode made current after another may start from where the camera was heading.
TEST(SmoothCamera2DTest, AnInheritingModeStartsFromTheCurrentTarget) {
    CameraRig rig;
    SmoothCamera2D& camera = rig.Camera();
    const auto first = StillMode(), second = StillMode();
    // Has to be set before the mode becomes current, because the target is taken over at that
    // moment.
    second->InheritsTargetOnStart = true;
    camera.SetCameraMode(first, EnqueueingMode::ClearAndReplace, {});
    camera.SetCameraMode(second, EnqueueingMode::InsertAtEnd, {});
    Aim(first, 3.0f, 9.0f, 8.0f);
    // A target far from the first one, so that a mode keeping its own values could not pass the
    // checks below.
    Aim(second, -50.0f, -50.0f, 20.0f);
    rig.RunSteps(5);
    // Forced, as the first mode has no callback and would never end by resting. The second then
    // takes over 3, 9 and size 8 in place of its own -50, -50 and 20.
    camera.TerminateCurrentCameraMode(true);
    EXPECT_EQ(camera.CurrentCameraMode(), second);
    EXPECT_EQ(second->TargetPosition, Engine::Vector3(3.0f, 9.0f, 0.0f));
    EXPECT_FLOAT_EQ(second->TargetOrthoSize, 8.0f);
}

// Switching between extended and standard bounds glides each corner 0.75 units a step; the
// parallax keeps the view inside the bounds in force.
TEST(SmoothCamera2DTest, TheBoundsGlideBetweenStandardAndExtended) {
    CameraRig rig;
    SmoothCamera2D& camera = rig.Camera();
    const Bounds standard = camera.StandardCameraBounds(), extended = camera.ExtendedCameraBounds();
    ASSERT_GT(extended.size.x, standard.size.x) << "the shipped extended box is wider";
    const auto wide = StillMode();
    wide->ExtendedBounds = true;
    camera.SetCameraMode(wide, EnqueueingMode::ClearAndReplace, {});
    // The target lies far to the right so that the bounds, not the target, decide where the view
    // ends. The small size keeps the view narrower than the box, since a wider one would sit on
    // its centre.
    Aim(wide, 100.0f, 5.0f, 6.0f);
    float previous = camera.CurrentCameraBounds().min().x;
    int steps = 0;
    // The exact comparison can end the loop because the last step lands on the corner itself. The
    // limit of 200 stops a glide that never arrives.
    while (camera.CurrentCameraBounds().min().x != extended.min().x && steps < 200) {
        rig.RunSteps(1);
        const float now = camera.CurrentCameraBounds().min().x;
        // The left edge moves outwards, to smaller x, so the distance covered in a step is
        // previous minus now.
        EXPECT_LE(previous - now, SmoothCamera2D::BOUNDS_BLEND_STEP + 1e-4f);
        previous = now;
        ++steps;
    }
    EXPECT_GT(steps, 5) << "glides, does not jump";
    // The loop watched only the left edge; these steps give the right edge and the camera time to
    // arrive too.
    rig.RunSteps(60);
    const Engine::Rect view = rig.MainCamera().data().ViewBounds();
    EXPECT_NEAR(view.xMax(), extended.max().x, 0.01f) << "as far right as the extended box lets it";
}

TEST(SmoothCamera2DTest, ClampedAreasOfEachBoxAndAnUnknownType) {
    CameraRig rig;
    SmoothCamera2D& camera = rig.Camera();
    // Larger than each of the boxes on every side, so clamping it must return the box itself.
    const Bounds huge(Engine::Vector3(0.0f, 0.0f, 0.0f), Engine::Vector3(1000.0f, 1000.0f, 0.0f));
    using Type = SmoothCamera2D::ScreenBoundsType;
    EXPECT_EQ(camera.GetClampedArea(huge, Type::Standard), camera.StandardCameraBounds());
    EXPECT_EQ(camera.GetClampedArea(huge, Type::Extended), camera.ExtendedCameraBounds());
    // Dynamic means the bounds in force at the time of the call, which may lie anywhere along a
    // glide.
    EXPECT_EQ(camera.GetClampedArea(huge, Type::Dynamic), camera.CurrentCameraBounds());
    try {
        // A value outside the enumeration is refused rather than treated as one of the boxes, and
        // the message carries its number.
        camera.GetClampedArea(huge, static_cast<Type>(7));
        FAIL() << "an unknown type";
    } catch (const vx::NotSupportedException& e) {
        EXPECT_EQ(e.Message(), "7 constraint type is not supported in EnforceConstraints");
    }
}

// Focusing a world point on a screen position moves the view and widens it on the far side: the
// point lands where asked along the axis that sets the zoom, and close to it along the other (the
// view keeps the screen's aspect).
TEST(SmoothCamera2DTest, FocusObjectOnPositionBringsThePointToTheScreenPosition) {
    CameraRig rig;
    SmoothCamera2D& camera = rig.Camera();
    const Engine::Vector3 point(0.0f, 12.0f, 0.0f);
    const Engine::Vector2 destination(540.0f, 300.0f);
    // Taken before focusing, as the horizontal check measures progress against this starting
    // distance.
    const Engine::Vector3 before = rig.MainCamera().WorldToScreenPoint(point);
    const float sizeBefore = rig.MainCamera().orthographicSize();
    camera.FocusObjectOnPosition(point, destination, 0.1f, 0.1f, true);
    rig.RunSteps(200);
    const Engine::Vector3 shown = rig.MainCamera().WorldToScreenPoint(point);
    EXPECT_NEAR(shown.y, destination.y, 3.0f);
    // The horizontal distance only has to shrink below 60 % of what it was: a point that began 100
    // pixels off must end less than 60 off.
    EXPECT_LT(std::fabs(shown.x - destination.x), std::fabs(before.x - destination.x) * 0.6f);
    EXPECT_GT(rig.MainCamera().orthographicSize(), sizeBefore) << "widened";
}

TEST(SmoothCamera2DTest, ShakeBuildsUpThenDecaysAndTheCameraComesBack) {
    CameraRig rig;
    SmoothCamera2D& camera = rig.Camera();
    const auto mode = StillMode();
    camera.SetCameraMode(mode, EnqueueingMode::ClearAndReplace, {});
    Aim(mode, 2.0f, 8.0f, 10.0f);
    // Without smoothers ten steps are enough to arrive, so the position read next is a true
    // resting place to compare with later.
    rig.RunSteps(10);
    const Engine::Vector3 rest = camera.transform().position();

    camera.AddShake(5.0f);
    camera.AddShake(5.0f);
    // Shakes add up but are capped: 5 and 5 would make 10, and the maximum is what remains. This
    // is the requested amount, known at once, while the actual amount read in the loop climbs
    // towards it step by step.
    EXPECT_EQ(camera.ShakeAmount(), SmoothCamera2D::MAX_SHAKE_INTENSITY);
    float peak = 0.0f;
    int stepsToPeak = 0, steps = 0;
    bool moved = false;
    while (steps < 2000) {
        rig.RunSteps(1);
        ++steps;
        const float actual = camera.ActualShakeAmount();
        // Strictly greater, so the step recorded is the first one at which the peak was reached.
        if (actual > peak) {
            peak = actual;
            stepsToPeak = steps;
        }
        // Latched, because the camera is back at its resting place by the time this is checked.
        moved = moved || camera.transform().position() != rest;
        // A shake still at zero after the first step would also end the loop here, and the check
        // on the steps to the peak would then fail.
        if (actual == 0.0f) break;
    }
    EXPECT_GT(stepsToPeak, 3) << "builds up over several steps";
    EXPECT_LE(peak, SmoothCamera2D::MAX_SHAKE_INTENSITY);
    EXPECT_GT(peak, 5.0f);
    EXPECT_TRUE(moved);
    EXPECT_EQ(camera.ShakeAmount(), 0.0f);
    // One more step with no shake left, so that the position compared carries no offset. The
    // comparison is exact: the shake must not add up into the position.
    rig.RunSteps(1);
    EXPECT_EQ(camera.transform().position(), rest) << "at rest the camera is back in place";
}

TEST(SmoothCamera2DTest, AZoomedInCameraShakesMoreThanAZoomedOutOne) {
    Vexlings::Testing::HeadlessGame game;
    // Zoomed in to 5 or closer the offset is 1.1 times the shake, zoomed out to 30 or farther 0.75
    // times: two cameras shaken alike in the same steps differ by exactly that ratio.
    const auto make = [](float size) {
        auto object = Engine::SceneObject::Create("Camera");
        object->AddComponent<Engine::Camera>()->SetOrthographicSize(size);
        auto camera = object->AddComponent<SmoothCamera2D>();
        // Both cameras get the same shake before any frame runs, so they build up and decay in
        // step and only the zoom factor differs.
        camera->AddShake(7.0f);
        return camera;
    };
    // Sizes 2 and 40 lie beyond the ends of the range from 5 to 30, so each factor is at its
    // limit.
    const auto zoomedIn = make(2.0f);
    const auto zoomedOut = make(40.0f);
    int compared = 0;
    for (int frame = 0; frame < 200; ++frame) {
        game.RunFrame();
        const Engine::Vector3 in = zoomedIn->CurrentShake();
        const Engine::Vector3 out = zoomedOut->CurrentShake();
        // Avoids dividing by zero in frames where the offset is nil, such as those after the shake
        // has died away.
        if (out.x == 0.0f) continue;
        ++compared;
        // The ratio is about 1.467: an offset of 0.3 zoomed out goes with 0.44 zoomed in. It holds
        // only if both cameras are pushed in the same direction in the same frame.
        EXPECT_NEAR(in.x / out.x, 1.1f / 0.75f, 1e-3f);
    }
    // Guards against a loop that skipped nearly every frame and so proved nothing.
    EXPECT_GT(compared, 10);
}

} // namespace
