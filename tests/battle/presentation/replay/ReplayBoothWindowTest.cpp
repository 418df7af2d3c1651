// The replay booth in a real window, with the mouse: the sample recorded match is played to its end,
// the end-of-match banner's Replay button opens the booth, a click on a thumbnail re-simulates the
// match to that turn, "Next turn" plays it on, "Save video" exports it and "Finish video" closes the
// video, which then lies in the app's Recordings folder. A second export is dropped from the booth's
// turns button and its message box, and its file goes. Disabled: it runs on an X server of its own
// (scripts/check-replay-window, under Xvfb); the pictures are kept when VX_SCREENSHOT_DIR names a
// folder.

#include "battle/presentation/replay/ReplayManager.h"
#include "battle/presentation/replay/ReplayTurn.h"
#include "battle/presentation/replay/VideoRecorder.h"

#include "assets/ResourceManager.h"
#include "battle/core/BattlefieldScene.h"
#include "battle/core/Match.h"
#include "battle/core/RecordedMatch.h"
#include "battle/interface/endgame/EndgameBanner.h"
#include "data/StaticDataFolder.h"
#include "runtime/logging/MatchLogger.h"
#include "tests/support/WindowedGameTest.h"
#include "tests/support/data/SampleData.h"
#include "ui/toolkit/buttons/VexlingsButton.h"
#include "ui/toolkit/popups/PopupManager.h"
#include "utils/settings/RemoteConfig.h"

#include "engine/core/Screen.h"
#include "engine/core/ThreadPool.h"
#include "engine/core/Time.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/platform/MediaGallery.h"
#include "engine/platform/WindowedDriver.h"
#include "engine/ui/automation/UiAutomation.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace Core = Vexlings::Game::Battlefield::Core;
using Vexlings::Game::Battlefield::ReplayManager;
using Vexlings::Game::Battlefield::VideoRecorder;

std::vector<std::filesystem::path> Recordings() {
    std::vector<std::filesystem::path> found;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(VideoRecorder::RecordingsFolder(), error))
        if (entry.path().extension() == ".mp4") found.push_back(entry.path());
    return found;
}

class ReplayBoothWindowTest : public Vexlings::Testing::WindowedGameTest {
protected:
    void SetUp() override {
        // The app's data folder of this process alone: its thumbnails and recordings are its own.
        folder = std::filesystem::temp_directory_path() / ("vx-booth-window-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        ::setenv("VEXLINGS_DATA_DIR", (folder / "data").c_str(), 1);
        gallery = std::make_shared<Engine::LocalMediaGallery>(folder / "gallery");
        Engine::MediaGallery::SetInstance(gallery);
        Core::BattlefieldScene::Register();
        WindowedGameTest::SetUp();
        if (IsSkipped()) return;
        for (int frame = 0; frame < 300 && !Vexlings::Game::Utils::RemoteConfig::IsLoadingCompleted(); ++frame) driver->RunFrame();
        Vexlings::Game::Data::StaticDataFolder::Load(Vexlings::Testing::SampleDataDirectory());
        Vexlings::Game::AssetsDatabase::ResourceManager::EnsureFullInitialization();
    }
    void TearDown() override {
        if (log) log->DisposeLogger();
        WindowedGameTest::TearDown();
        Engine::MediaGallery::SetInstance(nullptr);
        ::unsetenv("VEXLINGS_DATA_DIR");
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    bool RunUntil(const std::function<bool()>& done, int frames, std::optional<float> timeScale = std::nullopt) {
        for (int i = 0; i < frames; ++i) {
            Engine::ThreadPool::Shared().WaitIdle();
            if (done()) return true;
            if (timeScale) Engine::Time::SetTimeScale(*timeScale);
            if (!driver->RunFrame()) return false;
        }
        return done();
    }

    // A click where the element shows, through the window's own mouse events; false when a press
    // there would not reach it (hidden or covered).
    bool Click(const Engine::SceneObject& element) {
        if (!Engine::UiAutomation::IsHittable(element)) return false;
        const auto centre = Engine::UiAutomation::ScreenCenter(element).value_or(Engine::Vector2{});
        Vexlings::Testing::ClickInWindow(*driver, static_cast<int>(centre.x), Engine::Screen::height() - 1 - static_cast<int>(centre.y));
        driver->RunFrames(2);
        return true;
    }
    template <class Control>
    bool Click(const vx::ObjectRef<Control>& control) {
        return control.alive() && Click(*control->gameObjectPtr());
    }

    // The message box's proceed button, once the box has popped in.
    bool ProceedInMessageBox() {
        vx::ObjectRef<Engine::SceneObject> button;
        const bool shown = RunUntil(
            [&] {
                button = Engine::UiAutomation::Find("PopupManager/Panel/Content/Buttons/ProceedButton");
                return button.alive() && ::Ostrel::PopupManager::Singleton()->IsVisible();
            },
            300);
        if (!shown) return false;
        driver->RunFrames(20);
        return Click(*button);
    }

    std::filesystem::path folder;
    std::shared_ptr<Engine::LocalMediaGallery> gallery;
    std::shared_ptr<Vexlings::Game::Utils::MatchLogger> log;
};

TEST_F(ReplayBoothWindowTest, DISABLED_AThumbnailPlayedOnAndSavedIsAnMp4InTheRecordingsFolderAndACancelledOneGoes) {
    const auto record = Core::RecordedMatch::Read(Vexlings::Testing::SampleDataDirectory() / "RecordedMatch.json");
    log = Core::RecordedMatch::Start(Core::RecordedMatch::PlayedHere(*record));
    // The match itself at a quicker pace: its steps are the same, fewer frames are drawn.
    ASSERT_TRUE(RunUntil([] { return Core::RecordedMatch::IsOver(); }, 20000, 6.0f)) << "the recorded match ended";
    Engine::Time::SetTimeScale(1.0f);

    // The end-of-match banner's Replay button opens the booth on the match's thumbnails.
    vx::ObjectRef<Engine::SceneObject> replayButton;
    ASSERT_TRUE(RunUntil(
        [&] {
            for (const auto& button : Engine::UiAutomation::FindAll("**/Replay"))
                if (Engine::UiAutomation::IsHittable(*button)) replayButton = button;
            return replayButton.alive();
        },
        1200))
        << "the banner offers the replay";
    ASSERT_TRUE(Click(*replayButton));
    ASSERT_TRUE(RunUntil([] { return ReplayManager::IsActive() && ReplayManager::Singleton()->ThumbnailsShown(); }, 60));
    ReplayManager* booth = ReplayManager::Singleton();
    ASSERT_GE(booth->Thumbnails().size(), 3u);
    driver->RunFrames(10);
    KeepScreenshot("replay-booth");
    for (const auto& thumbnail : booth->Thumbnails()) EXPECT_TRUE(thumbnail->HasPicture()) << "turn " << thumbnail->TurnNumber();

    const auto restsOn = [&](std::int16_t turn) {
        return [&, turn] {
            return ReplayManager::IsActive() && booth->IsRestingOnTurn() && !booth->IsLoadingReplay() && Core::Match::CurrentTurnNumber() == turn;
        };
    };
    const auto chooseAndPlayOn = [&](std::int16_t turn) {
        const auto& second = *std::next(booth->Thumbnails().begin());
        ASSERT_EQ(second->TurnNumber(), turn);
        ASSERT_TRUE(Click(*second->gameObjectPtr())) << "the thumbnail takes the click";
        ASSERT_TRUE(RunUntil(restsOn(turn), 20000)) << "the booth rests on turn " << turn;
        EXPECT_FALSE(booth->ThumbnailsShown());
        ASSERT_TRUE(Click(booth->Interface().NextTurnButton)) << "next turn";
        ASSERT_TRUE(RunUntil([&] { return booth->IsRestingOnTurn() && booth->StartRecordingButtonVisible(); }, 20000));
        KeepScreenshot("replay-booth-playback");
    };

    chooseAndPlayOn(2);
    ASSERT_TRUE(Click(booth->Interface().StartRecordingButton)) << "save video";
    ASSERT_TRUE(RunUntil([&] { return ReplayManager::CurrentEncodingStep() != ReplayManager::EncodingStep::None; }, 10));
    driver->RunFrames(30);
    KeepScreenshot("replay-booth-encoding");
    ASSERT_TRUE(RunUntil([&] { return booth->IsRestingOnTurn() && booth->FinalizeButtonVisible(); }, 30000)) << "the turn is recorded";
    ASSERT_TRUE(Click(booth->Interface().FinalizeRecordingButton)) << "finish video";
    ASSERT_TRUE(RunUntil([&] { return !booth->LastReplayPath().empty(); }, 20000)) << "the video is finished";
    const std::filesystem::path video = booth->LastReplayPath();
    EXPECT_EQ(video.parent_path(), VideoRecorder::RecordingsFolder());
    EXPECT_TRUE(std::filesystem::exists(video));
    EXPECT_GT(std::filesystem::file_size(video), 10000u);
    EXPECT_EQ(gallery->SavedFiles().size(), 1u);
    EXPECT_TRUE(booth->ThumbnailsShown()) << "the thumbnails open again after an export";

    // A second export dropped from the turns button: its file goes, the first export stays.
    chooseAndPlayOn(2);
    ASSERT_TRUE(Click(booth->Interface().StartRecordingButton));
    ASSERT_TRUE(RunUntil([&] { return booth->IsRestingOnTurn() && booth->FinalizeButtonVisible(); }, 30000));
    ASSERT_EQ(Recordings().size(), 2u) << "the first export and the one under way";
    ASSERT_TRUE(Click(booth->Interface().BackToRecapButton)) << "turns";
    ASSERT_TRUE(ProceedInMessageBox()) << "Yes, abort it";
    ASSERT_TRUE(RunUntil([&] { return booth->ThumbnailsShown(); }, 60));
    EXPECT_FALSE(VideoRecorder::IsCurrentlyRecordingAVideo());
    const auto left = Recordings();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left.front(), video);
}

} // namespace
