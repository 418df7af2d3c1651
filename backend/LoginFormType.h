#pragma once
// The account forms of the authentication panel.

#include "base/types/Enum.h"

#include <cstdint>

namespace Vexlings::Game::Menu {

VX_ENUM(LoginFormType, std::uint8_t, (None, 0), (Register, 1), (SecureAccount, 2), (NicknameLogin, 3),
        (UserPasswordLogin, 4), (AssignPassword, 5), (ChangePassword, 6));

} // namespace Vexlings::Game::Menu
