/*
 * Checks that a canvas scaler uses the recorder's video size during a video pass and the screen
 * size otherwise. Each case sets the scaler, starts a pass if it needs one, reads the canvas scale
 * and pauses the recorder, which brings the mode back to None for the next case.
 */
#include "ui/toolkit/visuals/RecordingSafeCanvasScaler.h"

#include "battle/presentation/replay/VideoRecorder.h"

#include "tests/ui/toolkit/ToolkitTestScene.h"

#include <gtest/gtest.h>

namespace {

using Vexlings::Game::Battlefield::VideoRecorder;
using Vexlings::Game::Battlefield::GUI::RecordingSafeCanvasScaler;
using Mode = Engine::CanvasScaler::ScreenMatchMode;

class RecordingSafeCanvasScalerTest : public Vexlings::Testing::ToolkitTestScene {};

TEST_F(RecordingSafeCanvasScalerTest, AVideoPassScalesTheInterfaceForTheVideoWhateverTheScreen) {
    auto object = Engine::SceneObject::Create("RecordedCanvas");
    object->AddComponent<Engine::RectTransform>();
    auto canvas = object->AddComponent<Engine::Canvas>();
    auto scaler = object->AddComponent<RecordingSafeCanvasScaler>();
    scaler->SetUiScaleMode(Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    auto recorder = Engine::SceneObject::Create("Video Recorder")->AddComponent<VideoRecorder>();
    EXPECT_EQ(VideoRecorder::Instance(), recorder.get());
    EXPECT_EQ(recorder->VideoWidth, 960) << "measured on the 960 x 540 screen";
    EXPECT_EQ(recorder->VideoHeight, 540);
    // A video size different from the 960 x 540 screen shows which one was used: against a
    // reference width of 1920 the video gives 0.6667 and the screen 0.5.
    recorder->VideoWidth = 1280;
    recorder->VideoHeight = 720;

    struct Case {
        const char* name;
        Mode mode;
        float match;
        Engine::Vector2 reference;
        VideoRecorder::RecordingMode recording;
        float expected;
    };
    // For the halfway case the ratios are 1280 / 640 = 2 and 720 / 1440 = 0.5; their logarithms
    // cancel out to a scale of 1, where a plain average would give 1.25. Expand takes the smaller
    // of 1 and 0.5, Shrink the larger. An unknown mode gives 0 although both ratios are 1.
    const Case cases[] = {
        {"video, match width", Mode::MatchWidthOrHeight, 0.0f, {1920, 1080}, VideoRecorder::RecordingMode::Video, 0.6667f},
        {"screen, match width", Mode::MatchWidthOrHeight, 0.0f, {1920, 1080}, VideoRecorder::RecordingMode::None, 0.5f},
        {"sound pass uses the screen", Mode::MatchWidthOrHeight, 1.0f, {1920, 1080}, VideoRecorder::RecordingMode::Audio, 0.5f},
        {"video, halfway in log space", Mode::MatchWidthOrHeight, 0.5f, {640, 1440}, VideoRecorder::RecordingMode::Video, 1.0f},
        {"video, expand", Mode::Expand, 0.0f, {1280, 1440}, VideoRecorder::RecordingMode::Video, 0.5f},
        {"video, shrink", Mode::Shrink, 0.0f, {1280, 1440}, VideoRecorder::RecordingMode::Video, 1.0f},
        {"unknown mode", static_cast<Mode>(3), 0.0f, {1280, 720}, VideoRecorder::RecordingMode::Video, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scaler->SetScreenMatchMode(c.mode);
        scaler->SetMatchWidthOrHeight(c.match);
        scaler->SetReferenceResolution(c.reference);
        // A pass is either sound or pictures; no pass runs at all for the screen's own layout.
        if (c.recording != VideoRecorder::RecordingMode::None) recorder->StartRecording(c.recording);
        EXPECT_EQ(VideoRecorder::CurrentRecordingMode(), c.recording);
        // No frame runs between the changes and this reading, so the scale has to follow them at
        // once.
        EXPECT_NEAR(canvas->scaleFactor(), c.expected, 1e-4f);
        recorder->PauseRecording();
    }
    EXPECT_EQ(VideoRecorder::CurrentRecordingMode(), VideoRecorder::RecordingMode::None);
    Engine::DestroyImmediate(recorder->gameObject());
    EXPECT_EQ(VideoRecorder::Instance(), nullptr);
}

} // namespace
