#pragma once
// The binary frame codec: a message's frame (its type byte, then its body) as bytes, Base64 or
// into a stream, and the message of a frame, whose class the type byte chooses; the cast of a
// received message to its class; the input rebuilt from a stored attack; whether an input ends its
// side's turn. Stateless; any thread.

#include "lobby/codec/IPlayerInput.h"

#include "base/errors/Exception.h"
#include "base/text/Format.h"
#include "base/types/TypeName.h"

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace Vexlings::Models {
class Attack;
}

namespace Vexlings::Game::Battlefield::Core {
class Opponent;
}

namespace Vexlings::Models::Proxy::BinaryMessages {

class BinaryReader;

class BinaryMessagesExtensions {
public:
    BinaryMessagesExtensions() = delete;

    // Writes the frame at the stream's position and flushes; a new in-memory stream when none is
    // given; with `resetStreamPosition` the stream is moved back to its start afterwards.
    // ArgumentNullException "message" for none.
    static std::shared_ptr<std::iostream> ToStream(const IBinaryMessage* message, std::shared_ptr<std::iostream> stream,
                                                   bool resetStreamPosition);
    // The type byte followed by the body. ArgumentNullException "message" for none.
    static std::vector<std::uint8_t> ToBytes(const IBinaryMessage* message);
    // The frame in standard Base64 with padding.
    static std::string ToBase64(const IBinaryMessage* message);

    // The message of the frame at the stream's position (at its start with `resetStreamPosition`,
    // when the stream can seek); the stream is left just after the frame. ArgumentNullException
    // "stream" for none; the errors of ReadFrame.
    static std::shared_ptr<IBinaryMessage> ToBinaryMessage(std::istream* stream, bool resetStreamPosition);
    // The message of the frame the bytes begin with; bytes after it are ignored.
    static std::shared_ptr<IBinaryMessage> ToBinaryMessage(std::span<const std::uint8_t> bytes);
    // The frame of a Base64 text, which may stand between double quotes (a JSON string answer).
    // ArgumentNullException "message" for an empty text; FormatException for a text that is no Base64.
    static std::shared_ptr<IBinaryMessage> ToBinaryMessage(std::string_view message);
    // Reads one frame: NotImplementedException "Binary message type '{0}' has no mapping defined
    // yet." for a type byte above 27 (nothing more is read), the reader's errors for a body that
    // ends early or carries a text too long for the bytes left.
    static std::shared_ptr<IBinaryMessage> ReadFrame(BinaryReader& reader);

    // The message as TMessage; ArgumentNullException "message" for none, ArgumentException "This
    // IBinaryMessage ({0} - {1}) should have been of type {2}" for a message of another class.
    template <class TMessage>
    static std::shared_ptr<TMessage> CastMessage(const std::shared_ptr<IBinaryMessage>& message) {
        if (!message) throw vx::ArgumentNullException("message");
        if (auto cast = std::dynamic_pointer_cast<TMessage>(message)) return cast;
        const IBinaryMessage& held = *message;
        throw vx::ArgumentException(vx::Format("This IBinaryMessage ({0} - {1}) should have been of type {2}",
                                               message->MessageType(), vx::ShortTypeName(typeid(held)),
                                               vx::FullTypeName(typeid(TMessage))),
                                    "message");
    }

    // The input of a stored attack for the match: a shot (angle, power and animal copied), a skip or a
    // special move for the attack's turn, with the attack's id as action id.
    static std::shared_ptr<IPlayerInput> ToPlayerInput(const Models::Attack& action, std::int32_t matchId);

    // Whether the input ends its side's turn: shots and skips do, a special move as the side's move
    // says. ArgumentNullException "input", then "opponent"; NotSupportedException for other types.
    static bool ConsumeTurn(const IPlayerInput* input, const Game::Battlefield::Core::Opponent* opponent);

    // Every byte in decimal, joined by "|" (10|0|255); for logs.
    static std::string ToHumanReadableString(std::span<const std::uint8_t> bytes);
};

} // namespace Vexlings::Models::Proxy::BinaryMessages
