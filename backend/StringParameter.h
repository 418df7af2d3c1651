#pragma once
// A request body made of one text: JSON {"Value": text}.

#include <string>

namespace Vexlings::Models {
class TypeDescriptor;
}

namespace Vexlings::Game::ApiProxy {

class StringParameter {
public:
    std::string Value;

    static const Models::TypeDescriptor& Describe();
};

} // namespace Vexlings::Game::ApiProxy
