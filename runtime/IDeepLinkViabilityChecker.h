#pragma once
// Asked before the current scene is left to open a deep link: every menu scene's controller answers,
// and so does the battle, which lets its scene go only once its game has ended. It lives with the
// runtime because the battle answers it and the battle stands below the menus.

#include <functional>

namespace Vexlings::Game::Menu {

class DeepLink;

class IDeepLinkViabilityChecker {
public:
    virtual ~IDeepLinkViabilityChecker() = default;
    // The answer goes to `callback`: true when the scene may be left for the link's scene.
    virtual void CheckIfDeepLinkCanChangeScene(const DeepLink& deepLink, std::function<void(bool)> callback) = 0;
};

} // namespace Vexlings::Game::Menu
