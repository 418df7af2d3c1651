#pragma once
// The question to the server for the last attack of a match's turn, asked when the other device's
// input seems to have been missed.

#include <cstdint>

namespace Vexlings::Models {

class TypeDescriptor;

class MissingActionRequest {
public:
    std::int32_t MatchId = 0;
    std::int16_t Turn = 0;

    MissingActionRequest() = default;
    MissingActionRequest(std::int32_t matchId, std::int16_t turnNumber) : MatchId(matchId), Turn(turnNumber) {}

    static const TypeDescriptor& Describe();
};

} // namespace Vexlings::Models
