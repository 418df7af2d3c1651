#include "lobby/ChatManager.h"

#include "backend/ApiConfig.h"
#include "backend/AuthenticationManager.h"
#include "backend/BlobCategory.h"
#include "backend/CloudStorage.h"
#include "backend/RequestParametersWithData.h"
#include "backend/RestClient.h"
#include "lobby/LobbyClient.h"
#include "lobby/MatchSetup.h"
#include "lobby/messages/IngameChatMessage.h"
#include "lobby/messages/VocalMessage.h"
#include "utils/extensions/PlayerExtensions.h"
#include "models/player/PlayerFull.h"
#include "models/player/PlayerStatusUpdate.h"
#include "runtime/GameScene.h"
#include "runtime/callbacks/Callbacks.h"
#include "runtime/callbacks/CallbacksExtensions.h"
#include "runtime/events/SafeInvoke.h"
#include "utils/analytics/AnalyticsExtensions.h"
#include "utils/audio/AudioPlayer.h"
#include "utils/audio/ClipToWavConverter.h"
#include "utils/extensions/RestExtensions.h"

#include "base/errors/Exception.h"
#include "base/text/Format.h"
#include "base/types/Guid.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Debug.h"
#include "engine/core/Loop.h"

#include <algorithm>

namespace Vexlings::Game::ApiProxy {

namespace {

using Battlefield::GUI::Callbacks;
using Models::Proxy::BinaryMessages::BinaryMessageType;
using Utils::CallbacksExtensions;
using Recording = Utils::AudioRecorder::VocalMessageRecording;

constexpr Utils::Scene kChatScenes = Utils::Scene::RaceSkinSelection | Utils::Scene::FortressSelection |
                                     Utils::Scene::WeaponsSelection | Utils::Scene::Battlefield;

std::string MessageOf(const std::exception_ptr& failure) {
    try {
        if (failure) std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
    }
    return "unknown failure";
}

} // namespace

bool ChatManager::IsAllowed(MatchSetupStatus status) {
    return std::find(AllowedStatuses.begin(), AllowedStatuses.end(), status) != AllowedStatuses.end();
}

ChatManager::ChatManager() : _self(std::make_shared<ChatManager*>(this)) {
    _lastReceivedVocalMessage = {};
    // Against the online bot, the bot answers in the other player's place.
    if (vx::HasFlag(MatchSetup::OpponentType(), Models::OpponentType::RandomOnlineBot))
        if (auto opponent = RemoteOpponent()) _aiChat = std::make_unique<AiChat>(std::move(opponent));
    if (const auto opponent = RemoteOpponent())
        opponent->PlayerStatusChanged += VX_BIND(this, &ChatManager::HandleOpponentStatusChanged);
    if (Utils::AudioPlayer::IsCurrentlyInstanced()) {
        Utils::AudioPlayer::Singleton()->VocalMessagesSettingChanged += VX_BIND(this, &ChatManager::RefreshAvailability);
        _followsVocalSetting = true;
    }
    RefreshAvailability();
    if (!LobbyClient::IsCurrentlyInstanced()) return;
    LobbyClient::Singleton()->AddMessageHandler(BinaryMessageType::VocalMessage, VX_BIND(this, &ChatManager::HandleVocalMessage),
                                                kChatScenes);
    LobbyClient::Singleton()->AddMessageHandler(BinaryMessageType::IngameChatMessage,
                                                VX_BIND(this, &ChatManager::HandleIngameChatMessage), kChatScenes);
    _registered = true;
}

std::shared_ptr<Models::Player> ChatManager::RemoteOpponent() {
    if (_remoteOpponent) return _remoteOpponent;
    const auto left = MatchSetup::LeftPlayer();
    const auto right = MatchSetup::RightPlayer();
    _remoteOpponent = left && !Utils::ExtensionMethods::IsLoggedInUser(left.get()) ? left : right;
    return _remoteOpponent;
}

bool ChatManager::IsAgainstComputer() const {
    return vx::HasFlag(MatchSetup::OpponentType(), Models::OpponentType::IsAgainstAi);
}

bool ChatManager::IsChatAvailable() {
    const auto opponent = RemoteOpponent();
    if (!opponent) return false;
    if (IsAgainstComputer()) return true;
    // Two people at one device talk face to face.
    if (!vx::HasFlag(MatchSetup::OpponentType(), Models::OpponentType::IsOnline)) return false;
    // Before any presence is known the opponent counts as present; a presence elsewhere (another
    // match, the menus, offline) means they left.
    if (!opponent->LastStatusUpdate()) return true;
    const auto setup = MatchSetup::Current();
    return setup && setup->MatchId && opponent->MatchId() == setup->MatchId;
}

bool ChatManager::AreVocalMessagesEnabled() {
    const auto player = AuthenticationManager::LoggedInPlayer();
    const auto opponent = RemoteOpponent();
    return player && player->AreVocalMessagesEnabled() && opponent && opponent->CanReceiveVocalMessages() && IsChatAvailable();
}

void ChatManager::RefreshAvailability() {
    const bool chat = IsChatAvailable();
    const bool vocal = AreVocalMessagesEnabled();
    const auto opponent = RemoteOpponent();
    const bool opponentVocal = opponent && opponent->CanReceiveVocalMessages();
    const bool chatChanged = chat != _chatAvailable;
    const bool vocalChanged = vocal != _vocalMessagesEnabled;
    const bool opponentChanged = opponentVocal != _opponentVocalMessages;
    _chatAvailable = chat;
    _vocalMessagesEnabled = vocal;
    _opponentVocalMessages = opponentVocal;
    if (chatChanged) Utils::ExtensionMethods::SafeInvoke(ChatAvailabilityChanged);
    if (vocalChanged) Utils::ExtensionMethods::SafeInvoke(VocalMessagesAvailabilityChanged);
    if (opponentChanged) Utils::ExtensionMethods::SafeInvoke(OpponentVocalMessagesSettingsChanged);
}

void ChatManager::HandleOpponentStatusChanged(std::shared_ptr<Models::Player> /*player*/,
                                              std::shared_ptr<const Models::PlayerStatusUpdate> /*previous*/) {
    RefreshAvailability();
}

void ChatManager::SendChatMessage(Vexlings::IngameChatMessages chatMessage, std::shared_ptr<Callbacks<void>> callbacks) {
    const auto player = AuthenticationManager::LoggedInPlayer();
    const std::int32_t sender = player ? player->Id() : 0;
    if (IsAgainstComputer()) {
        auto handler = CallbacksExtensions::WrapNew(callbacks);
        CallbacksExtensions::Start(handler);
        ChatMessageReceived.Invoke(chatMessage, sender);
        if (_aiChat) _aiChat->NotifyChatMessageSent(chatMessage);
        CallbacksExtensions::Succeed(handler);
        return;
    }
    const auto setup = MatchSetup::Current();
    if (!setup || !setup->MatchId) throw vx::InvalidOperationException("A chat message needs the match's id");
    auto handler = CallbacksExtensions::WrapNew(callbacks);
    const std::shared_ptr<ChatManager*> self = _self;
    // The sender sees the message only once the server took it.
    handler->AddSuccessHandler([self, chatMessage, sender] {
        if (*self) (*self)->ChatMessageReceived.Invoke(chatMessage, sender);
    });
    Utils::ExtensionMethods::CallAsync(std::make_shared<RequestParametersWithData>(ApiConfig::Urls::SendChatMessage(),
                                                                                   static_cast<std::int32_t>(chatMessage)),
                                       handler);
    Utils::AnalyticsExtensions::Log(Utils::VexlingsAnalyticsEvent::ChatMessageSent);
}

void ChatManager::ShowAiChatMessage(Vexlings::IngameChatMessages message) {
    const auto opponent = RemoteOpponent();
    ChatMessageReceived.Invoke(message, opponent ? opponent->Id() : 0);
}

void ChatManager::NotifyChatEvent(ChatTriggeringEvent chatEvent) {
    if (_aiChat) _aiChat->NotifyChatEvent(chatEvent);
}

void ChatManager::HandleIngameChatMessage(std::shared_ptr<Models::Proxy::BinaryMessages::IBinaryMessage> message,
                                          std::shared_ptr<Callbacks<void>> /*callbacks*/) {
    if (const auto* chat = dynamic_cast<const Models::Proxy::BinaryMessages::IngameChatMessage*>(message.get()))
        ChatMessageReceived.Invoke(chat->ChatMessageType, chat->SenderId);
}

ChatManager::~ChatManager() {
    // A set-up still current when the process ends outlives the engine: there is no lobby left to
    // leave then.
    // The other player's record may outlive the manager.
    if (_remoteOpponent) _remoteOpponent->PlayerStatusChanged -= VX_BIND(this, &ChatManager::HandleOpponentStatusChanged);
    if (Engine::Loop::IsRunning()) Deregister();
    *_self = nullptr;
}

void ChatManager::Deregister() {
    if (_registered && LobbyClient::IsCurrentlyInstanced())
    {
        LobbyClient::Singleton()->RemoveMessageHandler(BinaryMessageType::VocalMessage,
                                                       VX_BIND(this, &ChatManager::HandleVocalMessage));
        LobbyClient::Singleton()->RemoveMessageHandler(BinaryMessageType::IngameChatMessage,
                                                       VX_BIND(this, &ChatManager::HandleIngameChatMessage));
    }
    _registered = false;
    if (_remoteOpponent) _remoteOpponent->PlayerStatusChanged -= VX_BIND(this, &ChatManager::HandleOpponentStatusChanged);
    if (_followsVocalSetting && Utils::AudioPlayer::IsCurrentlyInstanced())
        Utils::AudioPlayer::Singleton()->VocalMessagesSettingChanged -= VX_BIND(this, &ChatManager::RefreshAvailability);
    _followsVocalSetting = false;
    ForgetLastReceivedVocalMessage();
}

void ChatManager::ForgetLastReceivedVocalMessage() {
    if (_lastReceivedVocalMessage.alive()) _lastReceivedVocalMessage->DestroyNow();
    _lastReceivedVocalMessage = {};
}

void ChatManager::HandleVocalMessage(std::shared_ptr<Models::Proxy::BinaryMessages::IBinaryMessage> message,
                                     std::shared_ptr<Callbacks<void>> /*callbacks*/) {
    const auto vocal = std::dynamic_pointer_cast<Models::Proxy::BinaryMessages::VocalMessage>(message);
    if (!vocal || !vocal->FileGuid) return;
    auto download = std::make_shared<Callbacks<std::vector<std::uint8_t>>>();
    std::weak_ptr<ChatManager*> self = _self;
    download->AddSuccessWithResultHandler([self](std::vector<std::uint8_t> bytes) {
        const auto owner = self.lock();
        if (owner && *owner) (*owner)->PlayDownloadedMessage(bytes);
    });
    download->AddFailureHandler([](std::string text, std::exception_ptr failure) {
        Engine::Debug::LogWarning(vx::Format("The vocal message cannot be downloaded: {0} {1}", text, MessageOf(failure)));
    });
    // The file id is checked there before it becomes part of an address.
    RestClient::Singleton()->GetVocalMessage(*vocal->FileGuid, download);
}

void ChatManager::PlayDownloadedMessage(const std::vector<std::uint8_t>& bytes) {
    vx::ObjectRef<Engine::AudioClip> clip;
    try {
        clip = Utils::ClipToWavConverter::ConvertToAudioClip(bytes);
    } catch (...) {
        // The other player's file: a bad one plays nothing and changes nothing.
        Engine::Debug::LogWarning("The vocal message received cannot be played: " + MessageOf(std::current_exception()));
        return;
    }
    if (_lastReceivedVocalMessage.alive()) _lastReceivedVocalMessage->DestroyNow();
    _lastReceivedVocalMessage = clip;
    Utils::AudioPlayer::Singleton()->PlayVocalMessage(clip);
}

void ChatManager::SendRecording(const Recording& recording, std::shared_ptr<Callbacks<void>> callbacks) {
    auto handler = CallbacksExtensions::WrapNew(callbacks);
    const auto dropped = [handler] {
        CallbacksExtensions::Start(handler);
        CallbacksExtensions::Succeed(handler);
    };
    if (recording.ShouldBeDiscarded || !recording.Recording.alive()) {
        dropped();
        return;
    }
    if (recording.RecordingLength < kMinimumRecordingLength) {
        Engine::Debug::Log("The vocal message is too short to be sent: press longer to record it");
        dropped();
        return;
    }
    const std::string fileGuid = vx::Guid::NewGuid().ToString();
    std::vector<std::uint8_t> bytes;
    try {
        // The silent rest of the 5 s clip is cut.
        bytes = Utils::ClipToWavConverter::ConvertToBytes(*recording.Recording, recording.RecordingLength);
    } catch (...) {
        CallbacksExtensions::Start(handler);
        CallbacksExtensions::Fail(handler, "Unable to send the vocal message", std::current_exception());
        return;
    }
    // The upload starts the handler; the announcement that follows it only tells how it ends.
    auto uploaded = CallbacksExtensions::WrapNew(handler);
    uploaded->AddSuccessHandler(
        [fileGuid, handler] {
            auto announced = std::make_shared<Callbacks<void>>();
            announced->AddSuccessHandler([handler] { CallbacksExtensions::Succeed(handler); });
            announced->AddFailureHandler(
                [handler](std::string text, std::exception_ptr failure) { CallbacksExtensions::Fail(handler, text, failure); });
            Utils::ExtensionMethods::CallAsync(
                std::make_shared<RequestParametersWithData>(ApiConfig::Urls::SendVocalMessage(), fileGuid), announced);
        },
        true);
    CloudStorage::UploadBlob(fileGuid, BlobCategory::VocalMessage, std::move(bytes), uploaded);
    Utils::AnalyticsExtensions::Log(Utils::VexlingsAnalyticsEvent::VocalMessageSent);
}

} // namespace Vexlings::Game::ApiProxy
