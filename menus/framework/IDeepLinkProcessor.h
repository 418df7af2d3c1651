#pragma once
// A screen element that takes the next sections of a deep link (the top banner, a tabbed panel, an
// account panel): the scene hands the link on to it once it has read its own sections.

namespace Vexlings::Game::Menu {

class DeepLink;

class IDeepLinkProcessor {
public:
    virtual ~IDeepLinkProcessor() = default;
    virtual void ProcessDeepLink(DeepLink& deepLink) = 0;
};

} // namespace Vexlings::Game::Menu
