#pragma once
// A window that can be closed (the modal window, the news pop-up), so that something inside it, such
// as a link in its text, can close whichever window holds it.

namespace Vexlings::Game::Battlefield::GUI {

class IClosable {
public:
    virtual ~IClosable() = default;
    virtual void Close() = 0;
};

} // namespace Vexlings::Game::Battlefield::GUI
