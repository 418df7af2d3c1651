#pragma once
// The binary frame codec's entry points that the battle uses: the frame of a message, the cast of a
// received message to its class, the input rebuilt from a stored attack, and whether an input ends
// its side's turn.

#include "lobby/IPlayerInput.h"

#include "base/errors/Exception.h"
#include "base/text/Format.h"
#include "base/types/TypeName.h"

#include <cstdint>
#include <memory>
#include <typeinfo>
#include <vector>

namespace Vexlings::Models {
class Attack;
}

namespace Vexlings::Game::Battlefield::Core {
class Opponent;
}

namespace Vexlings::Models::Proxy::BinaryMessages {

class BinaryMessagesExtensions {
public:
    BinaryMessagesExtensions() = delete;

    // The type byte followed by the body. ArgumentNullException "message" for none.
    static std::vector<std::uint8_t> ToBytes(const IBinaryMessage* message);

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
};

} // namespace Vexlings::Models::Proxy::BinaryMessages
