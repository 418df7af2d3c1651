#pragma once
// What the player typed to log in: the user name or e-mail address, and the password. Never written
// as such: its two fields fill the token request's form.

#include <string>

namespace Vexlings::Game::ApiProxy {

struct LoginCredentials {
    std::string Email;
    std::string Password;
};

} // namespace Vexlings::Game::ApiProxy
