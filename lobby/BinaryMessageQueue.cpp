#include "lobby/BinaryMessageQueue.h"

#include "backend/AuthenticationManager.h"
#include "lobby/LobbyClient.h"
#include "lobby/codec/BinaryMessagesExtensions.h"
#include "lobby/codec/BinaryReader.h"
#include "lobby/codec/IBinaryMessage.h"
#include "lobby/codec/ILobbyProcessingCompatibilityChecker.h"
#include "models/player/PlayerFull.h"
#include "runtime/events/SafeInvoke.h"
#include "runtime/events/SceneChangeEvents.h"

#include "base/errors/Exception.h"
#include "base/text/Format.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace Vexlings::Game::ApiProxy {

using Models::Proxy::BinaryMessages::BinaryMessagesExtensions;
using Models::Proxy::BinaryMessages::BinaryReader;
using Models::Proxy::BinaryMessages::ILobbyProcessingCompatibilityChecker;

namespace {

// The file opens with the account it belongs to: a mark, the player's id and the device's id
// (little-endian), then the frames back to back. Frames of another account are never offered.
constexpr std::array<std::uint8_t, 4> kMark{'V', 'X', 'Q', '1'};
constexpr std::size_t kHeaderSize = kMark.size() + 8;

struct Owner {
    std::int32_t PlayerId = 0;
    std::int32_t DeviceId = 0;
    bool operator==(const Owner&) const = default;
};

std::optional<Owner> CurrentOwner() {
    const auto player = AuthenticationManager::IsLoggedIn() ? AuthenticationManager::LoggedInPlayer() : nullptr;
    if (!player || AuthenticationManager::DeviceId() == 0) return std::nullopt;
    return Owner{player->Id(), AuthenticationManager::DeviceId()};
}

void AppendInt32(std::vector<std::uint8_t>& bytes, std::int32_t value) {
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>((static_cast<std::uint32_t>(value) >> (8 * i)) & 0xFF));
}

std::int32_t Int32At(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) value |= static_cast<std::uint32_t>(bytes[at + i]) << (8 * i);
    return static_cast<std::int32_t>(value);
}

} // namespace

BinaryMessageQueue::BinaryMessageQueue(LobbyClient& lobby) : _lobby(lobby) {}

BinaryMessageQueue::~BinaryMessageQueue() {
    if (_initialized)
        Utils::ExecutionFlow::SceneChangeEvents::FullyInitialized.Remove(VX_BIND(this, &BinaryMessageQueue::OnSceneLoaded));
}

std::string BinaryMessageQueue::StoragePath() {
    return (std::filesystem::path(Engine::Application::persistentDataPath()) / kFileName).string();
}

bool BinaryMessageQueue::IsPersisted(MessageType type) {
    return type == MessageType::FriendRequestAccepted || type == MessageType::FriendRequestReceived ||
           type == MessageType::MatchInvitationDeclined || type == MessageType::MatchInvitation;
}

void BinaryMessageQueue::Initialize() {
    if (_initialized) return;
    {
        std::lock_guard lock(_waitingMutex);
        _waiting.emplace();
    }
    {
        std::lock_guard lock(_countsMutex);
        _counts.emplace();
    }
    Utils::ExecutionFlow::SceneChangeEvents::FullyInitialized.Add(VX_BIND(this, &BinaryMessageQueue::OnSceneLoaded));
    _initialized = true;
}

void BinaryMessageQueue::ReadMessagesFromPersistentStorage() {
    if (_storageRead) return;
    const std::optional<Owner> owner = CurrentOwner();
    // Without an account the file cannot be told to be this player's: it waits for one.
    if (!owner) return;
    _storageRead = true;
    const std::string path = StoragePath();
    std::error_code missing;
    if (!std::filesystem::exists(path, missing)) {
        Engine::Debug::Log("No binary messages waiting to be processed were persisted");
        return;
    }
    std::vector<std::uint8_t> bytes;
    {
        std::ifstream file(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    std::vector<MessagePtr> read;
    bool rewrite = false;
    const bool marked = bytes.size() >= kHeaderSize && std::equal(kMark.begin(), kMark.end(), bytes.begin());
    const Owner fileOwner = marked ? Owner{Int32At(bytes, kMark.size()), Int32At(bytes, kMark.size() + 4)} : Owner{};
    if (!marked || !(fileOwner == *owner)) {
        Engine::Debug::LogWarning("The persisted binary messages belong to another account or device: discarded");
        rewrite = true;
    } else {
        BinaryReader reader(std::span<const std::uint8_t>(bytes).subspan(kHeaderSize));
        try {
            while (!reader.AtEnd()) read.push_back(BinaryMessagesExtensions::ReadFrame(reader));
        } catch (...) {
            // What decoded before the fault is kept; the file is written again without the rest.
            Engine::Debug::LogError(vx::Format("The persisted binary messages do not decode after {0} message(s): {1}",
                                               read.size(), vx::DescribeException(std::current_exception())));
            rewrite = true;
        }
    }
    Engine::Debug::Log(vx::Format("Recovered {0} persisted binary message(s) waiting to be processed", read.size()));
    {
        std::lock_guard lock(_waitingMutex);
        // Older than anything received in this run.
        _waiting->insert(_waiting->begin(), read.begin(), read.end());
    }
    if (rewrite) SaveMessagesToPersistentStorage();
}

void BinaryMessageQueue::MessageArrived(const MessagePtr& newMessage) {
    if (!newMessage) throw vx::ArgumentNullException("newMessage");
    if (!_initialized) throw vx::InvalidOperationException("The lobby message queue is not initialised yet");
    if (_lobby.CanBeProcessedNow(newMessage)) {
        ProcessMessage(newMessage);
        return;
    }
    if (const auto* checker = dynamic_cast<const ILobbyProcessingCompatibilityChecker*>(newMessage.get());
        checker != nullptr && !checker->CanIncompatibleProcessingBePostponed())
        return;
    // The file is read before it is written: what an earlier run left is never overwritten unread.
    ReadMessagesFromPersistentStorage();
    std::lock_guard lock(_waitingMutex);
    _waiting->push_back(newMessage);
    SaveMessagesToPersistentStorage();
}

void BinaryMessageQueue::ProcessMessage(const MessagePtr& message) {
    const MessageType type = message->MessageType();
    std::uint64_t generation = 0;
    {
        std::lock_guard lock(_countsMutex);
        std::uint8_t& count = (*_counts)[type];
        if (count < 255) ++count;
        generation = _countsGeneration;
    }
    // A completion that comes after a scene load cleared the counts belongs to the old counts: it
    // lowers none of the new ones, which would let a message of a mutual type through too early.
    Utils::ExtensionMethods::SafeInvoke(NewMessageToProcess, message,
                                        CompletionAction::FromCallable("BinaryMessageQueue::MessageHandlingComplete",
                                                                       [this, generation](MessageType completed) {
                                                                           CompleteHandling(completed, generation);
                                                                       }));
}

void BinaryMessageQueue::MessageHandlingComplete(MessageType messageType) {
    std::uint64_t generation = 0;
    {
        std::lock_guard lock(_countsMutex);
        generation = _countsGeneration;
    }
    CompleteHandling(messageType, generation);
}

void BinaryMessageQueue::CompleteHandling(MessageType messageType, std::uint64_t generation) {
    {
        std::lock_guard lock(_countsMutex);
        if (_counts && generation == _countsGeneration) {
            if (const auto found = _counts->find(messageType); found != _counts->end()) {
                if (found->second <= 1) _counts->erase(found);
                else --found->second;
            }
        }
    }
    CheckForPendingMessagesToProcess();
}

void BinaryMessageQueue::CheckForPendingMessagesToProcess(std::optional<MessageType> specificType) {
    std::vector<MessagePtr> copy;
    {
        std::lock_guard lock(_waitingMutex);
        if (!_waiting) return;
        copy = *_waiting;
    }
    if (copy.empty()) return;
    bool handedOver = false;
    for (const MessagePtr& message : copy) {
        if (specificType && message->MessageType() != *specificType) continue;
        {
            std::lock_guard lock(_waitingMutex);
            // A nested pass, started by a completion inside this one, may have handed it over.
            if (std::find(_waiting->begin(), _waiting->end(), message) == _waiting->end()) continue;
        }
        if (!_lobby.CanBeProcessedNow(message)) continue;
        {
            std::lock_guard lock(_waitingMutex);
            const auto found = std::find(_waiting->begin(), _waiting->end(), message);
            if (found == _waiting->end()) continue;
            _waiting->erase(found);
        }
        handedOver = true;
        ProcessMessage(message);
    }
    if (handedOver) {
        std::lock_guard lock(_waitingMutex);
        SaveMessagesToPersistentStorage();
    }
}

void BinaryMessageQueue::OnSceneLoaded() {
    {
        std::lock_guard lock(_countsMutex);
        if (_counts) _counts->clear();
        ++_countsGeneration;
    }
    CheckForPendingMessagesToProcess();
}

std::map<BinaryMessageQueue::MessageType, std::uint8_t> BinaryMessageQueue::CurrentlyHandledMessages() const {
    std::lock_guard lock(_countsMutex);
    return _counts.value_or(std::map<MessageType, std::uint8_t>{});
}

int BinaryMessageQueue::HandledCount(MessageType type) const {
    std::lock_guard lock(_countsMutex);
    if (!_counts) return 0;
    const auto found = _counts->find(type);
    return found == _counts->end() ? 0 : found->second;
}

std::vector<BinaryMessageQueue::MessagePtr> BinaryMessageQueue::WaitingMessages() const {
    std::lock_guard lock(_waitingMutex);
    return _waiting.value_or(std::vector<MessagePtr>{});
}

void BinaryMessageQueue::SaveMessagesToPersistentStorage() {
    std::lock_guard lock(_waitingMutex);
    const std::string path = StoragePath();
    std::vector<std::uint8_t> bytes;
    std::size_t persisted = 0;
    const std::optional<Owner> owner = CurrentOwner();
    if (owner) {
        bytes.assign(kMark.begin(), kMark.end());
        AppendInt32(bytes, owner->PlayerId);
        AppendInt32(bytes, owner->DeviceId);
        for (const MessagePtr& message : *_waiting) {
            if (!IsPersisted(message->MessageType())) continue;
            const auto frame = BinaryMessagesExtensions::ToBytes(message.get());
            bytes.insert(bytes.end(), frame.begin(), frame.end());
            ++persisted;
        }
    }
    if (persisted == 0) {
        if (_waiting->empty())
            Engine::Debug::Log("No binary messages waiting to be processed: removing " + path);
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
        return;
    }
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    Engine::Debug::Log(vx::Format("Persisting {0} binary message(s) waiting to be processed", _waiting->size()));
    // Written beside and moved over the old file: a write cut short never leaves half a queue.
    const std::string written = path + ".new";
    {
        std::ofstream file(written, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!file) throw vx::IOException("Unable to write the lobby message queue");
    }
    std::filesystem::permissions(written, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    std::filesystem::rename(written, path);
}

void BinaryMessageQueue::RemovePersistedMessages() {
    std::error_code ignored;
    std::filesystem::remove(StoragePath(), ignored);
}

} // namespace Vexlings::Game::ApiProxy
