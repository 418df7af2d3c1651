#pragma once
// An item drawn with a weight.

namespace Vexlings::Models {

class IProbabilityBased {
public:
    virtual ~IProbabilityBased() = default;
    virtual float Probability() const = 0;
};

} // namespace Vexlings::Models
