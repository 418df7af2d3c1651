#pragma once
// The answers of the social-network SDK that the game reads: an error text (empty on success) and,
// for invitations, the cancelled flag and the invited ids.

#include <string>
#include <vector>

namespace Engine {

// The answer to a graph query; `Error` is empty when it succeeded.
struct SocialGraphResult {
    std::string Error;
    std::string RawResult;
};

// The answer of an app-request (invitation) dialog.
struct SocialAppRequestResult {
    std::string Error;
    bool Cancelled = false;
    std::vector<std::string> To;
};

} // namespace Engine
