#pragma once
// A failed graph query of the social network, carrying the SDK's result; its message is the
// result's error text.

#include "base/errors/Exception.h"
#include "engine/platform/SocialSdkResults.h"

#include <string>

namespace Vexlings::Exceptions {

class FacebookGraphException : public vx::Exception {
public:
    explicit FacebookGraphException(Engine::SocialGraphResult result)
        : vx::Exception(result.Error), Result(std::move(result)) {}
    std::string TypeName() const override { return "Vexlings.Exceptions.FacebookGraphException"; }

    Engine::SocialGraphResult Result;
};

} // namespace Vexlings::Exceptions
