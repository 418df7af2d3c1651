#pragma once
// A message that belongs to one match.

#include <cstdint>

namespace Vexlings::Models::Proxy::BinaryMessages {

class IMatchRelatedMessage {
public:
    virtual ~IMatchRelatedMessage() = default;
    virtual std::int32_t MatchId() const = 0;
};

} // namespace Vexlings::Models::Proxy::BinaryMessages
