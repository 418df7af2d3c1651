#pragma once
// A control that can display the error of the operation it follows by itself; that display can be
// switched off when somebody else shows the error.

namespace Vexlings::Game::Battlefield::GUI {

class IErrorMessageHandler {
public:
    virtual ~IErrorMessageHandler() = default;
    virtual void SetErrorMessageHandlingEnabled(bool displayErrorMessages) = 0;
};

} // namespace Vexlings::Game::Battlefield::GUI
