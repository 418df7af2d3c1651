/*
 * Turns messages into frames and frames back into messages. On the way out, ToStream and ToBase64
 * both build on ToBytes, which puts the type byte before the body the message writes itself. On
 * the way in, the ToBinaryMessage overloads end in ReadFrame, which checks the type byte, lets
 * Create build the matching class and has that object read its own body. ToPlayerInput and
 * ConsumeTurn deal with the inputs of a turn. No state is kept between calls.
 */
#include "lobby/codec/BinaryMessagesExtensions.h"

#include "battle/core/Opponent.h"
#include "battle/entities/behaviours/BaseSpecialMove.h"
#include "lobby/codec/BinaryReader.h"
#include "lobby/codec/BinaryWriter.h"
#include "lobby/messages/AckMessage.h"
#include "lobby/messages/BattlefieldStatusMessage.h"
#include "lobby/messages/DisqualifiedMessage.h"
#include "lobby/messages/EmptyMessage.h"
#include "lobby/messages/FriendshipAcceptedMessage.h"
#include "lobby/messages/IdListMessage.h"
#include "lobby/messages/IdMessage.h"
#include "lobby/messages/IngameChatMessage.h"
#include "lobby/messages/InvitationMessage.h"
#include "lobby/messages/JsonDataMessage.h"
#include "lobby/messages/MatchCreationMessage.h"
#include "lobby/messages/PlayerStatusChangeMessage.h"
#include "lobby/messages/RandomMatchInvitationMessage.h"
#include "lobby/messages/RunningMatchRelatedMessage.h"
#include "lobby/messages/ShootMessage.h"
#include "lobby/messages/SkipTurnMessage.h"
#include "lobby/messages/SpecialMoveMessage.h"
#include "lobby/messages/StringMessage.h"
#include "lobby/messages/VocalMessage.h"
#include "runtime/ValueHelpers.h"
#include "models/match/Attack.h"

#include "base/codec/Base64.h"

#include <sstream>

namespace Vexlings::Models::Proxy::BinaryMessages {

namespace {

// The class the decoder builds for a type byte, with its type set to that byte.
std::shared_ptr<IBinaryMessage> Create(BinaryMessageType type) {
    using T = BinaryMessageType;
    // A class that serves several types is given the type, since the class alone would not tell
    // them apart: 0 and 2 both build an InvitationMessage. Every type from 0 to 27 needs a case
    // here, because ReadFrame uses the result without a null check.
    switch (type) {
    case T::MatchInvitation:
    case T::MatchInvitationDeclined: return std::make_shared<InvitationMessage>(type);
    case T::MatchmakingAck: return std::make_shared<AckMessage>();
    case T::MatchFound:
    case T::MatchResumed: return std::make_shared<MatchCreationMessage>(type);
    case T::MatchConfigurationFinished:
    case T::RematchProposed:
    case T::OpponentSurrended:
    case T::MatchAborted:
    case T::NeedToResync:
    case T::OpponentMatchConfigurationConfirmed:
    case T::DisqualifyOpponentPrompt: return std::make_shared<RunningMatchRelatedMessage>(type);
    case T::FriendRequestReceived: return std::make_shared<IdMessage>(type);
    case T::FriendRequestAccepted: return std::make_shared<FriendshipAcceptedMessage>();
    case T::Error: return std::make_shared<StringMessage>(type);
    case T::RandomMatchInvitation: return std::make_shared<RandomMatchInvitationMessage>();
    case T::PlayerStatusChange: return std::make_shared<PlayerStatusChangeMessage>();
    case T::Shoot: return std::make_shared<ShootMessage>();
    case T::SkipTurn: return std::make_shared<SkipTurnMessage>();
    case T::SpecialMove: return std::make_shared<SpecialMoveMessage>();
    case T::ForwardData: return std::make_shared<JsonDataMessage>(type);
    case T::BattlefieldStatus: return std::make_shared<BattlefieldStatusMessage>();
    case T::PingOpponent:
    case T::CheckForServerMaintenance: return std::make_shared<EmptyMessage>(type);
    case T::VocalMessage: return std::make_shared<VocalMessage>();
    case T::IngameChatMessage: return std::make_shared<IngameChatMessage>();
    case T::FreeRacesChanged: return std::make_shared<IdListMessage>(type);
    case T::Disqualified: return std::make_shared<DisqualifiedMessage>();
    }
    // Reached only for a value without a case; ReadFrame's range check keeps such values out.
    return nullptr;
}

} // namespace

std::shared_ptr<std::iostream> BinaryMessagesExtensions::ToStream(const IBinaryMessage* message,
                                                                  std::shared_ptr<std::iostream> stream,
                                                                  bool resetStreamPosition) {
    if (message == nullptr) throw vx::ArgumentNullException("message");
    if (!stream) stream = std::make_shared<std::stringstream>(std::ios::in | std::ios::out | std::ios::binary);
    // The whole frame is built before the stream is touched, so a message that throws while
    // serializing leaves no partial frame behind.
    const std::vector<std::uint8_t> frame = ToBytes(message);
    stream->write(reinterpret_cast<const char*>(frame.data()), static_cast<std::streamsize>(frame.size()));
    stream->flush();
    if (resetStreamPosition) {
        // A string stream keeps separate write and read positions, so both are moved.
        stream->seekp(0);
        stream->seekg(0);
    }
    return stream;
}

std::vector<std::uint8_t> BinaryMessagesExtensions::ToBytes(const IBinaryMessage* message) {
    if (message == nullptr) throw vx::ArgumentNullException("message");
    BinaryWriter writer;
    // The cast selects the one-byte overload of Write; the type must come first because ReadFrame
    // picks the class from it.
    writer.Write(static_cast<std::uint8_t>(message->MessageType()));
    message->Serialize(writer);
    return writer.TakeBytes();
}

std::string BinaryMessagesExtensions::ToBase64(const IBinaryMessage* message) { return vx::Base64Encode(ToBytes(message)); }

std::shared_ptr<IBinaryMessage> BinaryMessagesExtensions::ReadFrame(BinaryReader& reader) {
    const std::uint8_t type = reader.ReadByte();
    // Checked before the cast, so Create sees only known types: 27 passes, 28 throws with just the
    // type byte consumed. The bound is the last enumerator, so a type added after it needs this
    // line moved along with a case in Create.
    if (type > static_cast<std::uint8_t>(BinaryMessageType::DisqualifyOpponentPrompt))
        throw vx::NotImplementedException(vx::Format("Binary message type '{0}' has no mapping defined yet.", type));
    std::shared_ptr<IBinaryMessage> message = Create(static_cast<BinaryMessageType>(type));
    message->Deserialize(reader);
    return message;
}

std::shared_ptr<IBinaryMessage> BinaryMessagesExtensions::ToBinaryMessage(std::istream* stream, bool resetStreamPosition) {
    if (stream == nullptr) throw vx::ArgumentNullException("stream");
    if (resetStreamPosition) {
        // A stream that cannot tell its position reports -1 and is read from where it stands; one
        // already at 0 needs no seek. This has to happen before the reader is built, as its
        // constructor measures what is left from the current position.
        const auto position = stream->tellg();
        if (position != std::istream::pos_type(-1) && position != std::istream::pos_type(0)) stream->seekg(0);
    }
    BinaryReader reader(*stream);
    return ReadFrame(reader);
}

std::shared_ptr<IBinaryMessage> BinaryMessagesExtensions::ToBinaryMessage(std::span<const std::uint8_t> bytes) {
    BinaryReader reader(bytes);
    return ReadFrame(reader);
}

std::shared_ptr<IBinaryMessage> BinaryMessagesExtensions::ToBinaryMessage(std::string_view message) {
    if (message.empty()) throw vx::ArgumentNullException("message");
    while (!message.empty() && message.front() == '"') message.remove_prefix(1);
    while (!message.empty() && message.back() == '"') message.remove_suffix(1);
    // The quotes are gone by now, since they are not Base64 characters: "Dw==" decodes to the
    // single byte 15, the type PingOpponent.
    const std::vector<std::uint8_t> bytes = vx::Base64Decode(message);
    // The reader only views these bytes; the vector lives until the message has been read.
    return ToBinaryMessage(std::span<const std::uint8_t>(bytes));
}

std::shared_ptr<IPlayerInput> BinaryMessagesExtensions::ToPlayerInput(const Models::Attack& action,
                                                                      std::int32_t matchId) {
    // Inputs hold the turn in 16 bits, so it must lie between -32768 and 32767 to keep its value.
    const auto turn = static_cast<std::int16_t>(action.Turn);
    std::shared_ptr<PlayerInputMessage> input;
    switch (action.Type) {
    case AttackType::Shoot: {
        auto shot = std::make_shared<ShootMessage>(matchId, turn);
        shot->Angle = action.Angle;
        shot->Power = action.Power;
        shot->ShootingAnimal = action.ShootingAnimal;
        input = std::move(shot);
        break;
    }
    case AttackType::Skip:
        input = std::make_shared<SkipTurnMessage>(matchId, turn);
        break;
    case AttackType::SpecialMove:
        input = std::make_shared<SpecialMoveMessage>(matchId, turn);
        break;
    // Throwing here guarantees that the input is set when the action id is stored below.
    default:
        throw Models::Extensions::ExtensionMethods::ThrowNotSupportedException(action.Type);
    }
    input->SetActionId(action.Id());
    return input;
}

bool BinaryMessagesExtensions::ConsumeTurn(const IPlayerInput* input, const Game::Battlefield::Core::Opponent* opponent) {
    if (input == nullptr) throw vx::ArgumentNullException("input");
    // Checked ahead of the switch, so an opponent is required even for a shot or a skip, which
    // never look at it.
    if (opponent == nullptr) throw vx::ArgumentNullException("opponent");
    switch (input->MessageType()) {
    case BinaryMessageType::Shoot:
    case BinaryMessageType::SkipTurn:
        return true;
    case BinaryMessageType::SpecialMove:
        // A side without a special move cannot have used one; its turn is over either way.
        return !opponent->SpecialMove.alive() || opponent->SpecialMove->ConsumeTurn();
    default:
        throw Models::Extensions::ExtensionMethods::ThrowNotSupportedException(input->MessageType());
    }
}

std::string BinaryMessagesExtensions::ToHumanReadableString(std::span<const std::uint8_t> bytes) {
    std::string text;
    // Four characters a byte is the upper bound: three digits at most, as in 255, and a separator.
    // Empty input gives an empty text.
    text.reserve(bytes.size() * 4);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i != 0) text += '|';
        text += std::to_string(bytes[i]);
    }
    return text;
}

} // namespace Vexlings::Models::Proxy::BinaryMessages
