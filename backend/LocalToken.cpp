/*
 * Ties the six keys of the token answer to the members of LocalToken, through one descriptor that
 * the first call of Describe builds and every later call returns by reference.
 */
#include "backend/LocalToken.h"

#include "models/json/TypeDescriptor.h"

namespace Vexlings::Game::ApiProxy {

const Models::TypeDescriptor& LocalToken::Describe() {
    // The strings are the keys of the answer, so renaming a member must leave its string as it is.
    static const Models::TypeDescriptor descriptor = Models::TypeDescriptor::For<LocalToken>("LocalToken")
                                                         .Field("access_token", &LocalToken::access_token)
                                                         .Field("token_type", &LocalToken::token_type)
                                                         .Field("expires_in", &LocalToken::expires_in)
                                                         .Field("refresh_token", &LocalToken::refresh_token)
                                                         .Field("iot_token", &LocalToken::iot_token)
                                                         .Field("userName", &LocalToken::userName)
                                                         .Build();
    return descriptor;
}

} // namespace Vexlings::Game::ApiProxy
