#pragma once
// The token endpoint's answer: the bearer token of every API call, the refresh token, and the
// message hub's access signature (Base64). Member names are the OAuth answer's own.

#include <cstdint>
#include <optional>
#include <string>

namespace Vexlings::Models {
class TypeDescriptor;
}

namespace Vexlings::Game::ApiProxy {

class LocalToken {
public:
    std::string access_token;
    std::string token_type;
    std::int32_t expires_in = 0;
    // Absent in an answer that does not renew it.
    std::optional<std::string> refresh_token;
    std::optional<std::string> iot_token;
    std::string userName;

    static const Models::TypeDescriptor& Describe();
};

} // namespace Vexlings::Game::ApiProxy
