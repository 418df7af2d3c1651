#pragma once
// Stands between a received lobby message and its handlers: hands it over at once when the lobby
// can process it now, keeps it waiting in arrival order otherwise (friend requests and friend match
// invitations in a file, so that they outlive the process), counts the messages being handled, and
// offers the waiting ones again whenever that may have become possible.

#include "lobby/codec/BinaryMessageType.h"

#include "base/types/Delegate.h"
#include "base/types/Event.h"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace Vexlings::Models::Proxy::BinaryMessages {
class IBinaryMessage;
}

namespace Vexlings::Game::ApiProxy {

class LobbyClient;

class BinaryMessageQueue {
public:
    using MessagePtr = std::shared_ptr<Models::Proxy::BinaryMessages::IBinaryMessage>;
    using MessageType = Models::Proxy::BinaryMessages::BinaryMessageType;
    using CompletionAction = vx::Delegate<void(MessageType)>;

    // The file's name in the app's persistent data folder.
    static constexpr const char* kFileName = "BinaryMessageQueue.cache";

    // `lobby` owns the queue and decides what can be processed now.
    explicit BinaryMessageQueue(LobbyClient& lobby);
    ~BinaryMessageQueue();
    BinaryMessageQueue(const BinaryMessageQueue&) = delete;
    BinaryMessageQueue& operator=(const BinaryMessageQueue&) = delete;

    // Makes the waiting list and the in-progress counts and follows the scene loads. Made when the
    // lobby client wakes, so that no message finds the queue missing, however early it comes.
    void Initialize();
    // Reads the persisted messages of the logged-in player on this device, once: they join the
    // waiting list ahead of what came since and are first offered at the next retry pass. Frames
    // another account left are discarded, and a file that does not decode to its end keeps what was
    // read before the fault and is written again.
    void ReadMessagesFromPersistentStorage();
    bool Initialized() const noexcept { return _initialized; }

    // The dispatcher's offer of a received message: handed over, kept waiting, or dropped when it
    // is a message that may not wait. Throws while the queue is not initialised.
    void MessageArrived(const MessagePtr& newMessage);
    // A retry pass over the waiting messages, of one type or of all.
    void CheckForPendingMessagesToProcess(std::optional<MessageType> specificType = std::nullopt);
    // The completion of a message of `messageType`, against the counts of now.
    void MessageHandlingComplete(MessageType messageType);
    // After each scene load: the in-progress counts start again from nothing, then a retry pass.
    void OnSceneLoaded();

    // How many messages of each type are being handled; a type with none is absent.
    std::map<MessageType, std::uint8_t> CurrentlyHandledMessages() const;
    // How many messages of `type` are being handled.
    int HandledCount(MessageType type) const;
    // The waiting messages, oldest first.
    std::vector<MessagePtr> WaitingMessages() const;

    // Raised to hand a message over, with the completion to call once its handling has ended.
    vx::Event<MessagePtr, CompletionAction> NewMessageToProcess;

    // The file's full path.
    static std::string StoragePath();
    // The file goes with the account at log-out: no later account sees its frames.
    static void RemovePersistedMessages();

private:
    void ProcessMessage(const MessagePtr& message);
    void CompleteHandling(MessageType messageType, std::uint64_t generation);
    void SaveMessagesToPersistentStorage();
    static bool IsPersisted(MessageType type);

    LobbyClient& _lobby;
    bool _initialized = false;
    bool _storageRead = false;
    // Taken again by the same thread when a handled message completes inside a retry pass.
    mutable std::recursive_mutex _waitingMutex;
    std::optional<std::vector<MessagePtr>> _waiting;
    mutable std::recursive_mutex _countsMutex;
    std::optional<std::map<MessageType, std::uint8_t>> _counts;
    // Raised at each clearing of the counts.
    std::uint64_t _countsGeneration = 0;
};

} // namespace Vexlings::Game::ApiProxy
