/*
 * Answers that Sign in with Apple is not offered here.
 */
#include "backend/AppleManager.h"

namespace Vexlings::Game::ApiProxy {

bool AppleManager::IsAppleLoginSupported() noexcept { return false; }

} // namespace Vexlings::Game::ApiProxy
