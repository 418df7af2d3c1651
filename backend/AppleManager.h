#pragma once
// Sign in with Apple: whether this device offers it. It exists on Apple's own systems only, so the
// account screens hide its buttons and leave it out of their texts everywhere else.

namespace Vexlings::Game::ApiProxy {

class AppleManager {
public:
    AppleManager() = delete;

    // False on this build: it runs on no Apple system.
    static bool IsAppleLoginSupported() noexcept;
};

} // namespace Vexlings::Game::ApiProxy
