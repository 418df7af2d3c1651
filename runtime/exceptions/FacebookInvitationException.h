#pragma once
// A failed invitation (app-request dialog) of the social network, carrying the SDK's result with
// its cancelled flag and invited ids; its message is the result's error text.

#include "base/errors/Exception.h"
#include "engine/platform/SocialSdkResults.h"

#include <string>

namespace Vexlings::Exceptions {

class FacebookInvitationException : public vx::Exception {
public:
    explicit FacebookInvitationException(Engine::SocialAppRequestResult result)
        : vx::Exception(result.Error), Result(std::move(result)) {}
    std::string TypeName() const override { return "Vexlings.Exceptions.FacebookInvitationException"; }

    Engine::SocialAppRequestResult Result;
};

} // namespace Vexlings::Exceptions
