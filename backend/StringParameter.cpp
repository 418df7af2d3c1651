/*
 * Builds the JSON description of the one-text request body on first use and returns that same
 * object afterwards.
 */
#include "backend/StringParameter.h"

#include "models/json/TypeDescriptor.h"

namespace Vexlings::Game::ApiProxy {

const Models::TypeDescriptor& StringParameter::Describe() {
    static const Models::TypeDescriptor descriptor =
        Models::TypeDescriptor::For<StringParameter>("StringParameter").Field("Value", &StringParameter::Value).Build();
    return descriptor;
}

} // namespace Vexlings::Game::ApiProxy
