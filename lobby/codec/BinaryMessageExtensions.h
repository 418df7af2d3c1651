#pragma once
// The JSON side of the binary messages: a forwarded-data message made from a model value, and the
// model value a forwarded-data message carries, both in the model's shared JSON form.

#include "lobby/messages/JsonDataMessage.h"
#include "models/json/Json.h"

#include "base/errors/Exception.h"

#include <cstdint>
#include <memory>

namespace Vexlings::Game::ApiProxy {

class BinaryMessageExtensions {
public:
    BinaryMessageExtensions() = delete;

    // A message of the type with the id and the value as compact JSON. ArgumentNullException "data"
    // for none.
    template <class T>
    static std::shared_ptr<Models::Proxy::BinaryMessages::JsonDataMessage> CreateJsonDataMessage(
        Models::Proxy::BinaryMessages::BinaryMessageType type, std::int32_t id, const std::shared_ptr<T>& data) {
        if (!data) throw vx::ArgumentNullException("data");
        auto message = std::make_shared<Models::Proxy::BinaryMessages::JsonDataMessage>(type);
        message->Id = id;
        message->JsonData = Models::Extensions::ToJson(*data);
        return message;
    }

    // The value the message's JSON holds; the empty value of T when it holds none.
    template <class T>
    static T GetData(const Models::Proxy::BinaryMessages::JsonDataMessage& message) {
        if (!message.JsonData) return T{};
        return Models::Extensions::ParseJson<T>(*message.JsonData);
    }
};

} // namespace Vexlings::Game::ApiProxy
