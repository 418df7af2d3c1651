#pragma once
// A control that picks a set of targets in a mutual group when clicked.

#include "base/types/Event.h"

#include <string>

namespace Vexlings::Game::Battlefield::GUI {

class ISelectorUi {
public:
    virtual ~ISelectorUi() = default;
    // Raised with the selector at every click.
    virtual vx::Event<ISelectorUi*>& Clicked() = 0;
    // A second click on the selected selector clears the group's selection.
    virtual bool DeselectOnSecondClick() const = 0;
    virtual std::string Name() const = 0;
};

} // namespace Vexlings::Game::Battlefield::GUI
