#pragma once
// The closed set of behaviour names the game knows how to build. Behaviour names arrive in static
// data; only names in this set ever select code, every other name is logged and ignored.

#include <string>
#include <string_view>
#include <vector>

namespace Vexlings::Models {

class IBehaviourRegistry {
public:
    virtual ~IBehaviourRegistry() = default;
    virtual bool IsKnown(std::string_view fullName) const = 0;

    // The known names in their order; each unknown one is logged as a warning naming it and `owner`
    // (the record that carries the list) and left out.
    std::vector<std::string> FilterKnown(const std::vector<std::string>& names, std::string_view owner) const;
};

} // namespace Vexlings::Models
