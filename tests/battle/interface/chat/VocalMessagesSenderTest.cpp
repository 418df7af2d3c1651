// The hold-to-record button against a friend, through the development backend on loopback and the
// synthetic microphone, pressed with the mouse through the engine's input queue and the real frame
// loop: a short press asks for a longer one and uploads nothing, a release on the cancel area
// drops the recording, and a hold longer than the limit records for 5 s, uploads that clip under a
// GUID to the vocal-message folder of the blob store and announces it. The buttons follow the
// friend's presence; a received message shows its waves and can be replayed for 10 s.

#include "battle/interface/chat/VocalMessagesSender.h"

#include "backend/AuthenticationManager.h"
#include "backend/RestClient.h"
#include "battle/interface/chat/BattleChatControls.h"
#include "battle/interface/chat/VocalMessagesReceiver.h"
#include "lobby/messages/VocalMessage.h"
#include "ui/toolkit/controls/AnimatedActivationControl.h"
#include "battle/interface/chat/ChatMessagesSendingControl.h"
#include "lobby/ChatManager.h"
#include "lobby/LobbyClient.h"
#include "lobby/MatchSetup.h"
#include "models/match/Match.h"
#include "models/player/FriendshipStatus.h"
#include "models/player/PlayerFull.h"
#include "models/player/PlayerStatusUpdate.h"
#include "tests/support/servers/BackendTest.h"
#include "tools/devserver/DevServer.h"
#include "tools/devserver/blob/BlobStore.h"
#include "tools/devserver/control/Capture.h"
#include "tools/devserver/state/ServerState.h"
#include "utils/audio/ClipToWavConverter.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/scene/SceneManager.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

namespace Controls = Vexlings::Game::Battlefield::GUI::Controls;
using Controls::VocalMessagesSender;
using Engine::Vector2;
using Vexlings::Game::ApiProxy::ChatManager;
using Vexlings::Game::ApiProxy::MatchSetup;

constexpr std::int32_t kMatchId = 5001;

class VocalMessagesSenderTest : public Vexlings::Testing::BackendTest {
protected:
    void SetUp() override {
        BackendTest::SetUp();
        ASSERT_TRUE(LogIn(backend->Account(0)));
        // The player the tokens are for, with vocal messages on in the device settings.
        auto me = std::make_shared<Vexlings::Models::PlayerFull>();
        me->SetId(backend->Account(0).PlayerId);
        Vexlings::Game::ApiProxy::AuthenticationManager::SetLoggedInPlayer(me);
        me->SetAreVocalMessagesEnabled(true);
        // A set-up scene with the match against an accepted friend who allows vocal messages.
        Engine::SceneManager::RegisterScene("RaceSkinSelection", [](Engine::Scene) {});
        Engine::SceneManager::LoadScene("RaceSkinSelection");
        game->RunFrames(2);
        Vexlings::Game::ApiProxy::LobbyClient::Singleton();
        auto friendPlayer = std::make_shared<Vexlings::Models::Player>();
        friendPlayer->SetId(backend->Account(1).PlayerId);
        friendPlayer->SetFriendship(Vexlings::Models::FriendshipStatus::Accepted);
        auto status = std::make_shared<Vexlings::Models::PlayerStatusUpdate>();
        status->PlayerId = friendPlayer->Id();
        status->Status = Vexlings::PlayerStatus::MatchSetup;
        status->MatchId = kMatchId;
        status->AreVocalMessagesEnabled = true;
        status->LastStatusUpdateUtc = vx::DateTime::UtcNow();
        friendPlayer->ConsiderStatusUpdate(status, false);
        auto record = std::make_shared<Vexlings::Models::Match>();
        record->SetId(kMatchId);
        record->LeftPlayer = me;
        record->LeftPlayerId = me->Id();
        record->RightPlayer = friendPlayer;
        record->RightPlayerId = friendPlayer->Id();
        record->OpponentType = Vexlings::Models::OpponentType::FriendUponInvite;
        auto setup = std::make_shared<MatchSetup>(record);
        setup->MatchId = kMatchId;
        MatchSetup::SetCurrent(std::move(setup));
        ASSERT_NE(MatchSetup::Chat(), nullptr);
        ASSERT_TRUE(MatchSetup::Chat()->AreVocalMessagesEnabled());

        auto root = Engine::SceneObject::Create("Canvas");
        root->AddComponent<Engine::RectTransform>();
        auto canvas = root->AddComponent<Engine::Canvas>();
        auto scaler = root->AddComponent<Engine::CanvasScaler>();
        scaler->SetUiScaleMode(Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
        scaler->SetReferenceResolution({1920.0f, 1080.0f});
        canvas->UpdateLayout();
        sender = Controls::BattleChatControls::CreateVocalSender(root.get());
        game->RunFrames(2);
        ASSERT_TRUE(sender.alive());
        ASSERT_TRUE(sender->gameObjectPtr()->activeInHierarchy()) << "both players allow vocal messages";
    }
    void TearDown() override {
        MatchSetup::SetCurrent(nullptr);
        Vexlings::Game::ApiProxy::AuthenticationManager::SetLoggedInPlayer(nullptr);
        BackendTest::TearDown();
    }

    static Vector2 ScreenOf(const Engine::Component& element) {
        const auto position = element.transform().position();
        return {position.x, position.y};
    }
    void Mouse(Vector2 at, std::optional<bool> down) {
        Engine::Input::QueueMouseMove(at);
        if (down) Engine::Input::QueueMouseButton(0, *down);
        Engine::Input::QueueFrameBreak();
        game->RunFrame();
    }
    // Holds the button for `seconds` of frames, going to `releaseAt` (the button when none) at the end.
    void Hold(double seconds, std::optional<Vector2> releaseAt = std::nullopt) {
        const Vector2 button = ScreenOf(*sender);
        Mouse(button, true);
        game->RunFrames(static_cast<int>(seconds / game->Driver().frameDuration()) - 2);
        if (releaseAt) Mouse(*releaseAt, std::nullopt);
        Mouse(releaseAt.value_or(button), false);
    }
    std::size_t Uploads() {
        std::size_t uploads = 0;
        for (const auto& request : backend->Captured().Requests())
            if (request.Method == "PUT" && request.Path.rfind("/user-data/vocal-message/", 0) == 0) ++uploads;
        return uploads;
    }
    std::size_t Announcements() {
        auto lock = backend->State().Lock();
        std::size_t count = 0;
        for (const auto& message : backend->State().ChatMessages)
            if (message["Kind"] == "vocal") ++count;
        return count;
    }
    std::string AnnouncedGuid() {
        auto lock = backend->State().Lock();
        const auto& messages = backend->State().ChatMessages;
        if (messages.empty() || messages.back()["Kind"] != "vocal") return {};
        return messages.back()["Value"].get<std::string>();
    }
    // Frames with the sound device pulling what a frame plays (headless, nothing else pulls it).
    bool RunHearingUntil(const std::function<bool()>& done, int maxFrames) {
        const int frames = static_cast<int>(Engine::AudioEngine::sampleRate() * game->Driver().frameDuration());
        std::vector<float> out(static_cast<std::size_t>(frames) * 2);
        return RunUntil(
            [&] {
                Engine::AudioEngine::Mix(out.data(), frames);
                return done();
            },
            maxFrames);
    }
    static std::string State(const vx::ObjectRef<Engine::Animator>& hint) { return std::string(hint->currentStateName()); }

    vx::ObjectRef<VocalMessagesSender> sender;
};

TEST_F(VocalMessagesSenderTest, AShortPressAsksForALongerOneAndACancelledOneIsDropped) {
    Hold(0.3);
    RunUntil([&] { return !sender->IsRecording(); }, 30);
    game->RunFrames(3);
    EXPECT_EQ(State(sender->_longerPressWarning), "Show") << "the hint asks for a longer press";
    EXPECT_FALSE(sender->_recordTimer->gameObject()->parentPtr()->activeSelf()) << "the timer is gone";

    // Slid onto the cancel area and released there after 2 s.
    const Vector2 cancel = ScreenOf(*sender->_cancelCross);
    Hold(2.0, cancel);
    game->RunFrames(3);
    EXPECT_EQ(State(sender->_recordingCancelled), "Show") << "the recording was cancelled";
    EXPECT_EQ(State(sender->_longerPressWarning), "Hide");
    EXPECT_FALSE(sender->IsCancelHovered());
    game->RunFrames(30);
    EXPECT_EQ(Uploads(), 0u) << "neither press uploads anything";
    EXPECT_EQ(Announcements(), 0u);
}

TEST_F(VocalMessagesSenderTest, AHoldBeyondTheLimitSendsAFiveSecondClipUnderANewGuid) {
    const Vector2 button = ScreenOf(*sender);
    Mouse(button, true);
    game->RunFrames(10);
    ASSERT_TRUE(sender->IsRecording());
    EXPECT_TRUE(sender->_recordTimer->gameObject()->parentPtr()->activeSelf()) << "the timer runs";
    // Held for 6 s in all: the recording stops by itself at 5 s.
    game->RunFrames(static_cast<int>(5.0 / game->Driver().frameDuration()));
    EXPECT_FALSE(sender->IsRecording());
    EXPECT_FALSE(sender->_recordTimer->gameObject()->parentPtr()->activeSelf());
    game->RunFrames(static_cast<int>(1.0 / game->Driver().frameDuration()) - 10);
    Mouse(button, false);
    ASSERT_TRUE(RunUntil([&] { return Announcements() == 1; }));
    EXPECT_EQ(Uploads(), 1u);

    const std::string guid = AnnouncedGuid();
    EXPECT_TRUE(Vexlings::Game::ApiProxy::RestClient::IsCanonicalGuid(guid)) << guid;
    EXPECT_EQ(guid.size(), 36u);
    const auto stored = backend->Server().Blobs().Get("vocal-message/" + guid);
    ASSERT_TRUE(stored.has_value()) << "uploaded under its GUID";
    const std::vector<std::uint8_t> bytes(stored->Content.begin(), stored->Content.end());
    const auto clip = Vexlings::Game::Utils::ClipToWavConverter::ConvertToAudioClip(bytes);
    ASSERT_TRUE(clip.alive());
    EXPECT_EQ(clip->frequency(), 8000);
    // 5 s at 8000 Hz (within a frame's worth of samples), not 6.
    EXPECT_LE(clip->samples(), 40000);
    EXPECT_GE(clip->samples(), 40000 - static_cast<int>(8000 * game->Driver().frameDuration()));
    EXPECT_EQ(State(sender->_longerPressWarning), "Hide");
}

TEST_F(VocalMessagesSenderTest, WhenTheFriendLeavesTheMatchTheChatAndVocalButtonsGo) {
    auto chatButton = Controls::BattleChatControls::CreateSendingControl(sender->gameObjectPtr()->parentPtr());
    game->RunFrames(2);
    ASSERT_TRUE(chatButton.alive());
    EXPECT_TRUE(chatButton->gameObjectPtr()->activeSelf()) << "the friend is in this match";
    // The friend's presence moves to the menus, out of this match.
    const auto friendPlayer = MatchSetup::RemoteOpponent();
    auto left = std::make_shared<Vexlings::Models::PlayerStatusUpdate>(*friendPlayer->LastStatusUpdate());
    left->Status = Vexlings::PlayerStatus::Menu;
    left->MatchId.reset();
    left->LastStatusUpdateUtc = friendPlayer->LastStatusUpdateUtc().AddSeconds(5);
    friendPlayer->ConsiderStatusUpdate(left, true);
    game->RunFrames(2);
    EXPECT_FALSE(MatchSetup::IsChatAvailable());
    EXPECT_FALSE(chatButton->gameObjectPtr()->activeSelf()) << "nobody to talk to";
    EXPECT_FALSE(sender->gameObjectPtr()->activeSelf());
    // Back in the match, with vocal messages off: chat again, no vocal button.
    auto back = std::make_shared<Vexlings::Models::PlayerStatusUpdate>(*left);
    back->Status = Vexlings::PlayerStatus::Ingame;
    back->MatchId = kMatchId;
    back->AreVocalMessagesEnabled = false;
    back->LastStatusUpdateUtc = left->LastStatusUpdateUtc.AddSeconds(5);
    friendPlayer->ConsiderStatusUpdate(back, true);
    game->RunFrames(2);
    EXPECT_TRUE(chatButton->gameObjectPtr()->activeSelf());
    EXPECT_FALSE(sender->gameObjectPtr()->activeSelf());
}

TEST_F(VocalMessagesSenderTest, AReceivedMessageCanBeReplayedForTenSecondsAfterItPlayed) {
    auto receiver = Controls::BattleChatControls::CreateVocalReceiver(sender->gameObjectPtr()->parentPtr(), true);
    game->RunFrames(2);
    ASSERT_TRUE(receiver.alive());
    EXPECT_FALSE(receiver->_replayLastButton->IsVisible()) << "nothing to replay yet";
    // A recording of 1 s, uploaded, and its announcement as the other player's lobby receives it.
    Hold(1.0);
    ASSERT_TRUE(RunUntil([&] { return Announcements() == 1; }));
    ChatManager* chat = MatchSetup::Chat();
    Vexlings::Game::ApiProxy::LobbyClient::Singleton()->HandleMessageReceived(
        std::make_shared<Vexlings::Models::Proxy::BinaryMessages::VocalMessage>(kMatchId, AnnouncedGuid()));
    ASSERT_TRUE(RunUntil([&] { return receiver->_vocalWaves->gameObject()->activeSelf(); })) << "the waves show while it plays";
    EXPECT_FALSE(receiver->_replayLastButton->IsVisible());
    ASSERT_TRUE(RunHearingUntil([&] { return !receiver->_vocalWaves->gameObject()->activeSelf(); }, 300));
    EXPECT_TRUE(receiver->_replayLastButton->IsVisible()) << "then it can be replayed";
    // Replayed: it plays again, and the ten seconds start over after that playback.
    receiver->ReplayLastReceivedMessage();
    ASSERT_TRUE(RunUntil([&] { return receiver->_vocalWaves->gameObject()->activeSelf(); }, 30));
    ASSERT_TRUE(RunHearingUntil([&] { return !receiver->_vocalWaves->gameObject()->activeSelf(); }, 300));
    game->RunFrames(static_cast<int>(9.5 / game->Driver().frameDuration()));
    EXPECT_TRUE(receiver->_replayLastButton->IsVisible());
    EXPECT_TRUE(chat->LastReceivedVocalMessage().alive());
    game->RunFrames(static_cast<int>(1.0 / game->Driver().frameDuration()));
    EXPECT_FALSE(receiver->_replayLastButton->IsVisible()) << "ten seconds on, the button goes";
    EXPECT_FALSE(chat->LastReceivedVocalMessage().alive()) << "and the clip is forgotten";
}

} // namespace
