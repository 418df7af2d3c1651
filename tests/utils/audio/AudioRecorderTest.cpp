// The recorder's one recording at a time: a second start while one runs fails its own handler and
// leaves the first one's alone, a missing handler is refused, and stopping when nothing runs does nothing.

#include "utils/audio/AudioRecorder.h"

#include "runtime/callbacks/Callbacks.h"
#include "tests/support/HeadlessGame.h"
#include "utils/audio/AudioPlayer.h"

#include "base/errors/Exception.h"
#include "engine/audio/AudioClip.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using Vexlings::Game::Utils::AudioPlayer;
using Vexlings::Game::Utils::AudioRecorder;

TEST(AudioRecorderTest, OneRecordingAtATime) {
    Vexlings::Testing::HeadlessGame game;
    AudioRecorder* recorder = AudioRecorder::Singleton();
    recorder->StopRecording(false);
    EXPECT_FALSE(recorder->IsRecording()) << "stopping with nothing started does nothing";
    EXPECT_THROW(recorder->StartRecording(nullptr), vx::ArgumentNullException);

    auto first = std::make_shared<AudioRecorder::RecordingCallbacks>();
    std::optional<AudioRecorder::VocalMessageRecording> result;
    first->AddSuccessWithResultHandler([&result](AudioRecorder::VocalMessageRecording recording) { result = recording; });
    recorder->StartRecording(first);
    ASSERT_TRUE(recorder->IsRecording());

    auto second = std::make_shared<AudioRecorder::RecordingCallbacks>();
    std::string failure;
    second->AddFailureHandler([&failure](std::string message, std::exception_ptr) { failure = message; });
    recorder->StartRecording(second);
    EXPECT_EQ(failure, "Cannot start recording");

    game.RunFrames(30);
    EXPECT_TRUE(recorder->IsRecording()) << "the refused start leaves the recording under way alone";
    recorder->StopRecording(true);
    EXPECT_FALSE(recorder->IsRecording());
    EXPECT_FALSE(AudioPlayer::Singleton()->Muted());
    EXPECT_TRUE(first->IsEnded());
    ASSERT_TRUE(result.has_value());
    EXPECT_TRUE(result->ShouldBeDiscarded);
    EXPECT_TRUE(result->Recording.alive());
}

} // namespace
