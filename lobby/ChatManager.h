#pragma once
// The chat service of one match: it takes the vocal messages the other player sends from the
// lobby, downloads each file, decodes it and hands the clip to the audio player, and sends this
// player's recordings (upload to the blob store, then the announcement to the server). It tells
// whether chat and vocal messages can be used now (the other player still in this match, both
// allowing vocal messages) and raises a change of either. Made by the match set-up on first use
// while the match is being configured, played or has ended; its lobby handler lives until
// Deregister.

#include "lobby/MatchSetupStatus.h"
#include "lobby/chat/AiChat.h"
#include "models/match/IngameChatMessages.h"
#include "utils/audio/AudioRecorder.h"

#include "base/types/Event.h"
#include "base/types/ObjectRef.h"

#include <array>
#include <memory>

namespace Engine {
class AudioClip;
}

namespace Vexlings::Models {
class Player;
class PlayerStatusUpdate;
}

namespace Vexlings::Models::Proxy::BinaryMessages {
class IBinaryMessage;
}

namespace Vexlings::Game::ApiProxy {

class ChatManager {
public:
    // Recordings shorter than this are dropped: the player is asked to press longer.
    static constexpr double kMinimumRecordingLength = 0.5;
    static constexpr std::array<MatchSetupStatus, 4> AllowedStatuses{
        MatchSetupStatus::AwaitingRematch, MatchSetupStatus::Configuring, MatchSetupStatus::Ended, MatchSetupStatus::Playing};
    static bool IsAllowed(MatchSetupStatus status);

    // Registers the vocal message handler with the lobby client (the set-up scenes and the battle).
    ChatManager();
    ~ChatManager();
    ChatManager(const ChatManager&) = delete;
    ChatManager& operator=(const ChatManager&) = delete;

    // Removes the lobby handlers and destroys the last received message.
    void Deregister();

    // A canned message to show, with its sender's id.
    vx::Event<Vexlings::IngameChatMessages, std::int32_t> ChatMessageReceived;
    // Chat, vocal messages or the other player's vocal-message setting became usable or stopped being.
    // Components that subscribe remove their handlers when they go.
    vx::Event<> ChatAvailabilityChanged;
    vx::Event<> VocalMessagesAvailabilityChanged;
    vx::Event<> OpponentVocalMessagesSettingsChanged;

    // Someone to talk to: the computer (the local one or the online bot), or a person whose latest
    // known presence still places them in this match. Never on a device two people share.
    bool IsChatAvailable();
    // Chat is available, the logged-in player allows vocal messages, and so does the other player,
    // an accepted friend.
    bool AreVocalMessagesEnabled();
    // Outlives the manager: empty once it is gone, so a component can tell before unsubscribing.
    std::weak_ptr<ChatManager*> Handle() const { return _self; }
    // The other player of the set-up (not the logged-in one), taken on first use.
    std::shared_ptr<Models::Player> RemoteOpponent();
    // Against the computer the message shows at once (and the online bot may answer); otherwise it
    // goes to the server ("match/sendchat") and shows only once the server has accepted it.
    void SendChatMessage(Vexlings::IngameChatMessages chatMessage, std::shared_ptr<Battlefield::GUI::Callbacks<void>> callbacks);
    // The bot's answer shows as the other player's message.
    void ShowAiChatMessage(Vexlings::IngameChatMessages message);
    // A match event the bot may react to; nothing against a person.
    void NotifyChatEvent(ChatTriggeringEvent chatEvent);
    bool HasAiChat() const noexcept { return _aiChat != nullptr; }

    // The last vocal message received, set once downloaded and decoded.
    const vx::ObjectRef<Engine::AudioClip>& LastReceivedVocalMessage() const noexcept { return _lastReceivedVocalMessage; }
    // The last received message can no longer be replayed: its clip is destroyed.
    void ForgetLastReceivedVocalMessage();

    // Sends a finished recording: named by a new GUID, encoded for the length recorded, uploaded
    // to the vocal-message folder of the blob store and, once stored, announced to the server
    // ("match/sendvocal"), which tells the other player. A discarded recording, one without audio
    // or one shorter than 0.5 s is dropped. The handler (may be missing) hears how it ends.
    static void SendRecording(const Utils::AudioRecorder::VocalMessageRecording& recording,
                              std::shared_ptr<Battlefield::GUI::Callbacks<void>> callbacks);

private:
    void HandleVocalMessage(std::shared_ptr<Models::Proxy::BinaryMessages::IBinaryMessage> message,
                            std::shared_ptr<Battlefield::GUI::Callbacks<void>> callbacks);
    // Decodes the downloaded file and plays it; a file that does not decode plays nothing.
    void PlayDownloadedMessage(const std::vector<std::uint8_t>& bytes);

    void HandleIngameChatMessage(std::shared_ptr<Models::Proxy::BinaryMessages::IBinaryMessage> message,
                                 std::shared_ptr<Battlefield::GUI::Callbacks<void>> callbacks);

    // The other player's presence or this player's vocal setting changed: the availabilities are
    // worked out again and each change raised.
    void HandleOpponentStatusChanged(std::shared_ptr<Models::Player> player, std::shared_ptr<const Models::PlayerStatusUpdate> previous);
    void RefreshAvailability();
    bool IsAgainstComputer() const;

    bool _registered = false;
    bool _chatAvailable = false;
    bool _vocalMessagesEnabled = false;
    bool _opponentVocalMessages = false;
    bool _followsVocalSetting = false;
    std::shared_ptr<Models::Player> _remoteOpponent;
    std::unique_ptr<AiChat> _aiChat;
    vx::ObjectRef<Engine::AudioClip> _lastReceivedVocalMessage;
    // Outlives the manager in the download's handler, so a late answer to a gone manager is ignored.
    std::shared_ptr<ChatManager*> _self;
};

} // namespace Vexlings::Game::ApiProxy
