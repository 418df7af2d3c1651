// The replay booth on a finished headless match: thumbnails per turn, choosing a turn, playing on,
// exporting the watched turn as an MP4 (checked with the codec library itself), cancelling an export,
// and the booth's files going when it closes.

#include "battle/presentation/replay/ReplayManager.h"
#include "battle/presentation/replay/ReplayTurn.h"
#include "battle/presentation/replay/VideoRecorder.h"

#include "backend/AuthenticationManager.h"
#include "battle/core/Match.h"
#include "battle/core/Opponent.h"
#include "battle/core/PhysicWorld.h"
#include "battle/entities/damage/DamageableEntity.h"
#include "battle/entities/fighters/Animal.h"
#include "lobby/messages/ShootMessage.h"
#include "models/player/PlayerFull.h"
#include "tests/support/battle/HeadlessBattle.h"

#include "engine/platform/MediaGallery.h"
#include "engine/render/Texture2D.h"

#include <gtest/gtest.h>

extern "C" {
#include <libavformat/avformat.h>
}

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <thread>
#include <cstdlib>

#include <unistd.h>

namespace {

namespace Core = Vexlings::Game::Battlefield::Core;
using Vexlings::Game::ApiProxy::AuthenticationManager;
using Vexlings::Game::Battlefield::ReplayManager;
using Vexlings::Game::Battlefield::VideoRecorder;
using Vexlings::Testing::HeadlessBattle;

// Sets the process-wide logged-in player for the length of a scope and clears it at the end. The
// name matters: the booth's first thumbnail is expected to show it as the attacker.
class LoggedIn {
public:
    LoggedIn() {
        auto player = std::make_shared<Vexlings::Models::PlayerFull>();
        player->SetId(1);
        player->SetName("Lefty");
        AuthenticationManager::SetLoggedInPlayer(player);
    }
    ~LoggedIn() { AuthenticationManager::SetLoggedInPlayer(nullptr); }
};

// Odd turns belong to the left side and even ones to the right, whose 135 degrees mirror the
// left's 45 (180 - 45).
void Shoot(Core::Match& match, std::int16_t turn) {
    auto shot = std::make_shared<Vexlings::Models::Proxy::BinaryMessages::ShootMessage>(4242, turn);
    shot->ShootingAnimal = Vexlings::Models::AnimalType::Tall;
    shot->Angle = turn % 2 == 1 ? 45 : 135;
    shot->Power = 180;
    (turn % 2 == 1 ? match.LeftOpponent() : match.RightOpponent())->NotifyInput(shot);
}

// Lists the exported videos by their file name prefix. With the error code, a folder that does not
// exist yet gives an empty list instead of an exception.
std::vector<std::filesystem::path> Recordings() {
    std::vector<std::filesystem::path> found;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(VideoRecorder::RecordingsFolder(), error))
        if (entry.path().filename().string().starts_with("recording_")) found.push_back(entry.path());
    return found;
}

// The defaults describe a file that could not be opened: the sizes and counts stay 0 while the
// order flag stays true, so the flag means something only together with the other checks.
struct StreamFacts {
    int width = 0, height = 0, channels = 0, videoPackets = 0, audioPackets = 0;
    bool increasing = true;
};

// What libavformat reads back from the file.
StreamFacts ReadBack(const std::filesystem::path& file) {
    StreamFacts facts;
    AVFormatContext* format = nullptr;
    if (avformat_open_input(&format, file.string().c_str(), nullptr, nullptr) < 0) return facts;
    // Reads ahead to complete the stream parameters; libavformat buffers those packets, so the
    // loop below still counts them.
    avformat_find_stream_info(format, nullptr);
    // The last decoding time of each stream, kept apart because the streams are interleaved and
    // each has its own time base.
    std::map<int, std::int64_t> last;
    for (unsigned i = 0; i < format->nb_streams; ++i) {
        const AVCodecParameters* p = format->streams[i]->codecpar;
        if (p->codec_type == AVMEDIA_TYPE_VIDEO) facts.width = p->width, facts.height = p->height;
        if (p->codec_type == AVMEDIA_TYPE_AUDIO) facts.channels = p->ch_layout.nb_channels;
    }
    AVPacket* packet = av_packet_alloc();
    while (av_read_frame(format, packet) >= 0) {
        const auto type = format->streams[packet->stream_index]->codecpar->codec_type;
        (type == AVMEDIA_TYPE_VIDEO ? facts.videoPackets : facts.audioPackets)++;
        // Times must rise strictly: 0, 512, 512 already clears the flag. A stream's first packet
        // has nothing to be compared with and passes.
        if (last.contains(packet->stream_index) && packet->dts <= last[packet->stream_index]) facts.increasing = false;
        last[packet->stream_index] = packet->dts;
        // Releases the packet's data so that the same packet can take the next read.
        av_packet_unref(packet);
    }
    av_packet_free(&packet);
    avformat_close_input(&format);
    return facts;
}

// The app's data folder of this process alone, so that other battles running beside it neither see
// nor touch its thumbnails and recordings.
class OwnDataFolder {
public:
    OwnDataFolder() : _folder(std::filesystem::temp_directory_path() / ("vx-replay-booth-" + std::to_string(::getpid()))) {
        // Copied before setenv, which may invalidate the pointer from getenv. An empty optional
        // means the variable was not set, so the destructor removes it rather than leaving it
        // blank.
        if (const char* previous = std::getenv("VEXLINGS_DATA_DIR")) _previous = previous;
        ::setenv("VEXLINGS_DATA_DIR", _folder.c_str(), 1);
    }
    ~OwnDataFolder() {
        if (_previous) ::setenv("VEXLINGS_DATA_DIR", _previous->c_str(), 1);
        else ::unsetenv("VEXLINGS_DATA_DIR");
        // The error code keeps the removal from throwing, which would end the process inside a
        // destructor.
        std::error_code ignored;
        std::filesystem::remove_all(_folder, ignored);
    }

private:
    std::filesystem::path _folder;
    std::optional<std::string> _previous;
};

// The folder and the login are declared before the battle, so they are destroyed after it and stay
// in force while it shuts down.
TEST(ReplayBoothTest, AWatchedTurnBecomesAnMp4WithSoundAndTheBoothCleansUpAfterItself) {
    OwnDataFolder folder;
    LoggedIn me;
    auto gallery = std::make_shared<Engine::LocalMediaGallery>(std::filesystem::temp_directory_path() /
                                                              ("vx-gallery-" + std::to_string(::getpid())));
    Engine::MediaGallery::SetInstance(gallery);
    HeadlessBattle battle;
    battle.Start(HeadlessBattle::HotseatRecord());
    double liveDamageAtTurn3 = 0.0;
    for (std::int16_t turn = 1; turn <= 3; ++turn) {
        ASSERT_TRUE(battle.RunToLiveTurn(turn)) << "turn " << turn;
        // Taken before the third shot, so it holds the damage of turns 1 and 2 only, which is what
        // the replay has done when it rests on turn 3.
        if (turn == 3) liveDamageAtTurn3 = battle.Match()->TotalDamage();
        Shoot(*battle.Match(), turn);
    }
    ASSERT_TRUE(battle.RunToLiveTurn(4));
    Core::Match* match = battle.Match();
    // Removing the right side's animals gives the match a winner, but it does not count as ended
    // yet: turn 4 still gets its input before the test waits for the end.
    battle.Game().InFixedStep([&] {
        Core::PhysicWorld::EnsureAwake(10, "test");
        for (const auto& [type, animal] : match->RightOpponent()->Animals) animal->Material->Destroy();
    });
    ASSERT_TRUE(battle.RunUntil([&] { return match->Winner().alive(); }, 300));
    Shoot(*match, 4);
    ASSERT_TRUE(battle.RunUntil([&] { return match->IsGameEnded(); }, 2000));

    // One thumbnail per turn of the live match.
    VideoRecorder::Singleton()->WaitForThumbnails();
    for (std::int16_t turn = 1; turn <= 4; ++turn)
        EXPECT_TRUE(std::filesystem::exists(ReplayManager::GetTurnImagePath(turn))) << "turn " << turn;
    // The path is worked out from the number alone, padded to three digits; turn 7 was never
    // played.
    EXPECT_EQ(ReplayManager::GetTurnImagePath(7).filename(), "Turn_007.screenshot");

    ReplayManager* booth = ReplayManager::Singleton();
    booth->ShowTurnsThumbnails();
    ASSERT_GE(booth->Thumbnails().size(), 3u) << "one per turn played with an action";
    const auto& first = booth->Thumbnails().front();
    EXPECT_EQ(first->TurnNumber(), 1);
    EXPECT_TRUE(first->HasPicture());
    EXPECT_EQ(first->Picture()->width(), VideoRecorder::kThumbnailWidth);
    EXPECT_EQ(first->AttackerName(), "Lefty");
    EXPECT_EQ((*std::next(booth->Thumbnails().begin()))->AttackerName(), "Righty");
    EXPECT_TRUE((*std::next(booth->Thumbnails().begin()))->AttackerOnRightSide());

    // The first choice reloads the match and fast-forwards to the turn; the booth rests there.
    ReplayManager::LoadTurn(2);
    // Builds a condition for RunUntil. The turn is captured by copy because the returned lambda
    // outlives this call's parameter. The turn number is read through the static accessor, since
    // loading a turn replaces the match that `match` points to.
    auto restsOn = [&](std::int16_t turn) {
        return [&, turn] { return ReplayManager::IsActive() && booth->IsRestingOnTurn() && Core::Match::CurrentTurnNumber() == turn; };
    };
    ASSERT_TRUE(battle.RunUntil(restsOn(2), 20000));
    EXPECT_TRUE(booth->NextTurnButtonVisible());
    EXPECT_FALSE(booth->StartRecordingButtonVisible());

    // Played on, the turn is captured as sound; then exported with an intro and a closure.
    booth->PlayNextTurn();
    // Resting on turn 3 means that turn 2 has been played through, and only then is recording
    // offered.
    ASSERT_TRUE(battle.RunUntil(restsOn(3), 20000));
    // Replaying moved nothing of the simulation: turns 1 and 2 did the same damage as when played.
    EXPECT_EQ(Core::Match::Singleton()->TotalDamage(), liveDamageAtTurn3);
    EXPECT_TRUE(booth->StartRecordingButtonVisible());
    booth->SaveReplay();
    // The text streamed after the condition is evaluated only on failure, so the log is not
    // gathered on a passing run.
    ASSERT_TRUE(battle.RunUntil([&] { return booth->IsRestingOnTurn() && booth->FinalizeButtonVisible(); }, 40000))
        << "step " << ToString(ReplayManager::CurrentEncodingStep()) << ", turn " << Core::Match::CurrentTurnNumber() << ", resting "
        << booth->IsRestingOnTurn() << ", loading " << booth->IsLoadingReplay() << ", mode "
        << ToString(VideoRecorder::CurrentRecordingMode()) << ", video steps " << VideoRecorder::Singleton()->RecordedVideoFixedUpdates()
        << ", audio steps " << VideoRecorder::Singleton()->RecordedAudioFixedUpdates() << "\n" << [&] {
               std::string all;
               for (const auto& line : battle.Log().Messages({Engine::LogType::Error, Engine::LogType::Exception, Engine::LogType::Warning}))
                   all += line.substr(0, 300) + "\n";
               return all;
           }();
    EXPECT_EQ(Core::Match::CurrentTurnNumber(), 3);
    booth->Finalize();
    ASSERT_TRUE(battle.RunUntil([&] { return !booth->LastReplayPath().empty(); }, 20000));
    const std::filesystem::path video = booth->LastReplayPath();
    EXPECT_EQ(video.parent_path(), VideoRecorder::RecordingsFolder());
    const StreamFacts facts = ReadBack(video);
    EXPECT_GT(facts.width, 0);
    EXPECT_LE(facts.width, 1280);
    EXPECT_LE(facts.height, 720);
    // Even sides, as needed by video that stores its colour at half the width and height.
    EXPECT_EQ(facts.width % 2, 0);
    EXPECT_EQ(facts.height % 2, 0);
    EXPECT_EQ(facts.channels, 2);
    // The bound is 648 packets, and passing it takes more than exactly that many.
    EXPECT_GT(facts.videoPackets, 330 + 318) << "intro, turn and closure";
    EXPECT_GT(facts.audioPackets, 0);
    EXPECT_TRUE(facts.increasing);
    ASSERT_EQ(gallery->SavedFiles().size(), 1u);
    EXPECT_EQ(gallery->SavedFiles().front().parent_path().filename(), "Vexlings");
    ASSERT_EQ(gallery->ShareRequests().size(), 1u);
    EXPECT_EQ(gallery->ShareRequests().front().Title, "Share this replay");

    // A second export cancelled midway leaves no file behind.
    const auto before = Recordings();
    ReplayManager::LoadTurn(2);
    ASSERT_TRUE(battle.RunUntil(restsOn(2), 20000));
    booth->PlayNextTurn();
    ASSERT_TRUE(battle.RunUntil(restsOn(3), 20000));
    booth->SaveReplay();
    battle.RunFrames(30);
    ASSERT_TRUE(VideoRecorder::IsCurrentlyRecordingAVideo());
    // The file already exists while the export runs; without this check, the equal count after
    // cancelling could also mean that nothing had been written.
    ASSERT_EQ(Recordings().size(), before.size() + 1);
    // Going back to the thumbnails during an export brings up a question instead of dropping the
    // recording; the call below answers it.
    booth->ShowTurnsThumbnails();
    EXPECT_TRUE(booth->CancelPromptShown());
    booth->CancelRecording(true);
    // No frame runs after the cancel, so the recording has to stop and its file has to go within
    // that call.
    EXPECT_FALSE(VideoRecorder::IsCurrentlyRecordingAVideo());
    EXPECT_EQ(Recordings().size(), before.size());

    // Closing the booth deletes the thumbnails and the export.
    ReplayManager::Destroy();
    battle.RunFrames(3);
    const auto anyThumbnailLeft = [] {
        for (std::int16_t turn = 1; turn <= 4; ++turn)
            if (std::filesystem::exists(ReplayManager::GetTurnImagePath(turn))) return true;
        return false;
    };
    // The files go on a thread of their own once the booth is gone.
    for (int wait = 0; wait < 300 && anyThumbnailLeft(); ++wait) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // Checked again turn by turn, so that a failure names the thumbnail that stayed.
    for (std::int16_t turn = 1; turn <= 4; ++turn)
        EXPECT_FALSE(std::filesystem::exists(ReplayManager::GetTurnImagePath(turn))) << "turn " << turn;
    EXPECT_FALSE(std::filesystem::exists(video));
    Engine::MediaGallery::SetInstance(nullptr);
    // The gallery lies outside the data folder, so OwnDataFolder does not remove it. The test's
    // own pointer still gives its path after the instance has been reset.
    std::filesystem::remove_all(gallery->Folder());
}

} // namespace
