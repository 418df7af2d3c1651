#pragma once
// The player's count of crates per kind (JSON member "_availability", five counts by CrateType).

#include <cstdint>
#include <string>
#include <vector>

#include "models/economy/CrateType.h"

namespace Vexlings::Models {

class TypeDescriptor;

class Crates {
public:
    Crates() : _availability(5, 0) {}

    // IndexOutOfRangeException for a kind beyond the counts the server sent.
    std::int32_t& operator[](CrateType type);
    std::int32_t operator[](CrateType type) const;

    // "Wood: {0} | Iron: {1} | Bronze: {2} | Silver: {3} | Gold: {4}".
    std::string ToString() const;

    static const TypeDescriptor& Describe();

private:
    std::vector<std::int32_t> _availability;
};

} // namespace Vexlings::Models
