#include "lobby/BinaryMessagesExtensions.h"

#include "battle/core/Opponent.h"
#include "battle/entities/behaviours/BaseSpecialMove.h"
#include "lobby/BinaryWriter.h"
#include "lobby/EmptyMessage.h"
#include "lobby/IdMessage.h"
#include "lobby/ShootMessage.h"
#include "lobby/SkipTurnMessage.h"
#include "lobby/SpecialMoveMessage.h"
#include "runtime/ValueHelpers.h"
#include "models/match/Attack.h"

namespace Vexlings::Models::Proxy::BinaryMessages {

void IdMessage::Serialize(BinaryWriter& writer) const { writer.Write(Id); }

std::string IdMessage::ToString() const { return vx::Format("{0} (Id: {1})", _type, Id); }

std::string EmptyMessage::ToString() const { return vx::Format("{0}", _type); }

std::vector<std::uint8_t> BinaryMessagesExtensions::ToBytes(const IBinaryMessage* message) {
    if (message == nullptr) throw vx::ArgumentNullException("message");
    BinaryWriter writer;
    writer.Write(static_cast<std::uint8_t>(message->MessageType()));
    message->Serialize(writer);
    return writer.TakeBytes();
}

std::shared_ptr<IPlayerInput> BinaryMessagesExtensions::ToPlayerInput(const Models::Attack& action,
                                                                      std::int32_t matchId) {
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
    default:
        throw Models::Extensions::ExtensionMethods::ThrowNotSupportedException(action.Type);
    }
    input->SetActionId(action.Id());
    return input;
}

bool BinaryMessagesExtensions::ConsumeTurn(const IPlayerInput* input, const Game::Battlefield::Core::Opponent* opponent) {
    if (input == nullptr) throw vx::ArgumentNullException("input");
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

} // namespace Vexlings::Models::Proxy::BinaryMessages
