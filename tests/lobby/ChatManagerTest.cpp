// Vocal messages between two players through the development backend: a recording of the
// synthetic microphone is encoded, uploaded with one signature and announced; the other player's
// chat downloads it and plays the same samples. Files and ids the other player sends that are not
// a recording or a plain GUID play nothing and reach no address.

#include "lobby/ChatManager.h"

#include "backend/CloudStorage.h"
#include "backend/RestClient.h"
#include "lobby/LobbyClient.h"
#include "lobby/MatchSetup.h"
#include "lobby/messages/VocalMessage.h"
#include "runtime/callbacks/Callbacks.h"
#include "tests/support/servers/BackendTest.h"
#include "tools/devserver/DevServer.h"
#include "tools/devserver/blob/BlobStore.h"
#include "tools/devserver/control/Capture.h"
#include "tools/devserver/state/ServerState.h"
#include "utils/audio/AudioPlayer.h"
#include "utils/audio/AudioRecorder.h"

#include "base/codec/Deflate.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/Microphone.h"
#include "engine/core/scene/SceneManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using Vexlings::Game::ApiProxy::ChatManager;
using Vexlings::Game::ApiProxy::LobbyClient;
using Vexlings::Game::ApiProxy::MatchSetup;
using Vexlings::Game::ApiProxy::RestClient;
using Vexlings::Game::Battlefield::GUI::Callbacks;
using Vexlings::Game::Utils::AudioPlayer;
using Vexlings::Game::Utils::AudioRecorder;
using Vexlings::Models::Proxy::BinaryMessages::VocalMessage;

// Both sides of the exchange run in one game instance: a test logs in as account 0 to record and
// send, then as account 1 to receive. The helpers drive the recorder and the chat, and read from
// the development backend what reached the server.
class ChatManagerTest : public Vexlings::Testing::BackendTest {
protected:
    void TearDown() override {
        // The current set-up is static, so it is dropped while the base fixture's game and backend
        // still exist; otherwise one test's set-up would carry over into the next.
        MatchSetup::SetCurrent(nullptr);
        BackendTest::TearDown();
    }

    // Records for about `seconds` of the engine's unscaled clock.
    AudioRecorder::VocalMessageRecording Record(double seconds) {
        // The handler writes to this local by reference, so the recording has to end before the
        // method returns.
        AudioRecorder::VocalMessageRecording result;
        auto recorded = std::make_shared<AudioRecorder::RecordingCallbacks>();
        recorded->AddSuccessWithResultHandler([&result](AudioRecorder::VocalMessageRecording recording) { result = recording; });
        AudioRecorder::Singleton()->StartRecording(recorded);
        EXPECT_TRUE(AudioRecorder::Singleton()->IsRecording());
        EXPECT_TRUE(AudioPlayer::Singleton()->Muted()) << "the game is silent while the player speaks";
        // The cast drops any part frame, so the recorded length can fall slightly short of
        // `seconds`; callers compare it with a tolerance.
        game->RunFrames(static_cast<int>(seconds / game->Driver().frameDuration()));
        AudioRecorder::Singleton()->StopRecording(false);
        // No frame runs after StopRecording, so this also requires the result to be delivered
        // within that call. A later delivery would leave `result` empty.
        EXPECT_TRUE(recorded->IsEnded());
        EXPECT_FALSE(AudioPlayer::Singleton()->Muted());
        return result;
    }

    // The other player's side: a set-up being configured, in a set-up scene, with its chat.
    ChatManager* OpponentsChat() {
        // An empty scene is registered under this name so that the load finds one; the frames
        // after it let the load take effect.
        Engine::SceneManager::RegisterScene("RaceSkinSelection", [](Engine::Scene) {});
        Engine::SceneManager::LoadScene("RaceSkinSelection");
        game->RunFrames(2);
        // Called for its effect alone: the lobby is there before the set-up becomes current.
        LobbyClient::Singleton();
        // The set-up of the match the messages are about: the lobby takes no message about another.
        auto setup = std::make_shared<MatchSetup>(nullptr, nullptr);
        // The same id as in the VocalMessage objects the tests hand to the lobby; with another one
        // those messages would not reach this chat.
        setup->MatchId = 5001;
        MatchSetup::SetCurrent(std::move(setup));
        return MatchSetup::Chat();
    }

    // Gives the id of the newest chat message, or an empty string if there is none or it is not
    // vocal. Each send moves the newest entry on, so a test reads the id before it sends again.
    std::string AnnouncedGuid() {
        // `messages` refers into the server's own state, so the lock is held until the id has been
        // copied out.
        auto lock = backend->State().Lock();
        const auto& messages = backend->State().ChatMessages;
        if (messages.empty() || messages.back()["Kind"] != "vocal") return {};
        return messages.back()["Value"].get<std::string>();
    }

    // Counts the downloads asked of the blob store since the backend's capture began. The total
    // never restarts within a test, so tests compare it with an earlier reading.
    std::size_t StoreReads() {
        std::size_t reads = 0;
        for (const auto& request : backend->Captured().Requests())
            if (request.Method == "GET" && request.Path.rfind("/user-data/", 0) == 0) ++reads;
        return reads;
    }
};

TEST_F(ChatManagerTest, ARecordedVoiceReachesTheOtherPlayerWithTheSameSamples) {
    ASSERT_TRUE(LogIn(backend->Account(0)));
    const auto recording = Record(1.5);
    ASSERT_TRUE(recording.Recording.alive());
    EXPECT_FALSE(recording.ShouldBeDiscarded);
    EXPECT_NEAR(recording.RecordingLength, 1.5, 0.1);
    EXPECT_EQ(recording.Recording->frequency(), 8000);
    EXPECT_EQ(recording.Recording->samples(), 40000) << "a 5 s clip, filled as far as the player spoke";

    // Upload and announcement finish over later frames; the announced id can be read only once
    // these callbacks have ended.
    auto sent = std::make_shared<Callbacks<>>();
    ChatManager::SendRecording(recording, sent);
    ASSERT_TRUE(RunUntil([&] { return sent->IsEnded(); }));
    EXPECT_FALSE(sent->HasFailed());
    const std::string guid = AnnouncedGuid();
    ASSERT_TRUE(RestClient::IsCanonicalGuid(guid)) << guid;
    EXPECT_TRUE(backend->Server().Blobs().Get("vocal-message/" + guid).has_value());
    EXPECT_EQ(backend->Captured().Requests("GET", "/api/player/getblobsas").size(), 1u);

    // A second message reuses the signature.
    auto again = std::make_shared<Callbacks<>>();
    ChatManager::SendRecording(Record(0.8), again);
    ASSERT_TRUE(RunUntil([&] { return again->IsEnded(); }));
    EXPECT_EQ(backend->Captured().Requests("GET", "/api/player/getblobsas").size(), 1u);
    const std::string secondGuid = AnnouncedGuid();
    EXPECT_NE(secondGuid, guid);

    // The other player receives the first message's announcement.
    ASSERT_TRUE(LogIn(backend->Account(1)));
    ChatManager* chat = OpponentsChat();
    ASSERT_NE(chat, nullptr);
    // The announcement is handed straight to the lobby client, without the hub. Accepted says only
    // that the message was taken; the download comes later, hence the wait on the clip.
    ASSERT_EQ(LobbyClient::Singleton()->HandleMessageReceived(std::make_shared<VocalMessage>(5001, guid)),
              Vexlings::Game::IoTHubProxy::MessageProcessingOutcome::Accepted);
    ASSERT_TRUE(RunUntil([&] { return chat->LastReceivedVocalMessage().alive(); }));
    const auto& clip = chat->LastReceivedVocalMessage();
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_EQ(clip->frequency(), 8000);
    // The share of the 5 s clip that was spoken, at most all of it: 1.5 s gives 0.3 x 40000, about
    // 12000 samples. The measured length is used, since the requested one may differ by a frame.
    const int count = static_cast<int>(std::min(1.0, recording.RecordingLength / 5.0) * 40000);
    ASSERT_EQ(clip->samples(), count) << "the silent rest of the clip is not sent";
    std::vector<float> spoken(static_cast<std::size_t>(count));
    recording.Recording->GetData(spoken);
    std::vector<float> heard(static_cast<std::size_t>(count));
    clip->GetData(heard);
    for (int i = 0; i < count; ++i) {
        // Samples travel as 16-bit integers, cut toward zero: 0.5 becomes 16383.5, is sent as
        // 16383 and is heard as about 0.49998. Repeating the same arithmetic here allows an exact
        // comparison.
        const float expected = static_cast<float>(static_cast<std::int16_t>(spoken[i] * 32767.0f)) / 32767.0f;
        ASSERT_EQ(heard[static_cast<std::size_t>(i)], expected) << "sample " << i;
    }
    // At 8000 samples a second, sample 800 lies 0.1 s into the recording.
    EXPECT_NEAR(spoken[800], Engine::Microphone::SyntheticSample(0.1), 1e-6) << "the synthetic voice was recorded";
    EXPECT_EQ(AudioPlayer::Singleton()->VocalSource()->clip().get(), clip.get()) << "it plays at once";
}

TEST_F(ChatManagerTest, WhatTheOtherPlayerSendsThatIsNotAGuidOrNotARecordingPlaysNothing) {
    ASSERT_TRUE(LogIn(backend->Account(1)));
    ChatManager* chat = OpponentsChat();
    ASSERT_NE(chat, nullptr);
    const std::size_t readsBefore = StoreReads();
    // In turn: a path out of the folder, upper-case digits, missing hyphens, a query added to a
    // valid id, and nothing at all.
    for (const char* id : {"../fortress-image/12.png", "3F2C1E5A-8B7D-4C6E-9F01-23456789ABCD", "3f2c1e5a8b7d4c6e9f0123456789abcd",
                           "3f2c1e5a-8b7d-4c6e-9f01-23456789abcd?sig=x", ""}) {
        LobbyClient::Singleton()->HandleMessageReceived(std::make_shared<VocalMessage>(5001, id));
        game->RunFrames(3);
        EXPECT_EQ(StoreReads(), readsBefore) << "no address was made of " << id;
    }

    // Files stored under a plain GUID that are no recording: not inflatable, or announcing more
    // samples than they carry.
    const std::vector<std::pair<std::string, std::string>> files = {
        {"0d9e8f7a-6b5c-4d3e-8f21-fedcba987654", "not a vocal message"},
        {"1d9e8f7a-6b5c-4d3e-8f21-fedcba987654", [] {
             // Really deflated, so it gets past inflation and has to be refused for its content,
             // unlike the plain text above. The string is built from a range because packed bytes
             // may include zeros.
             const std::vector<std::uint8_t> raw = {0, 0, 0x9C, 0x40, 0, 0, 0x1F, 0x40, 1, 2};
             const auto packed = vx::DeflateRaw(raw);
             return std::string(packed.begin(), packed.end());
         }()},
    };
    for (const auto& [guid, content] : files) {
        backend->Server().Blobs().Put("vocal-message/" + guid, {content, "application/octet-stream", "", 1'700'000'000});
        // Read afresh for each file, as the previous file's download is already in the total.
        const std::size_t reads = StoreReads();
        LobbyClient::Singleton()->HandleMessageReceived(std::make_shared<VocalMessage>(5001, guid));
        // Waiting for the download proves the file was fetched; without it, the missing clip below
        // could merely mean that nothing had arrived yet. The frames after it leave time for
        // decoding.
        ASSERT_TRUE(RunUntil([&] { return StoreReads() > reads; }));
        game->RunFrames(5);
        EXPECT_FALSE(chat->LastReceivedVocalMessage().alive()) << guid;
    }
    EXPECT_TRUE(game->Log().Contains("The vocal message received cannot be played"));
    EXPECT_FALSE(AudioPlayer::Singleton()->IsPlayingVocalMessage());
}

} // namespace
