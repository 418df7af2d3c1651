#pragma once
// Anything that can be selected and deselected as a whole (exclusive panels, animated toggles).

namespace Vexlings::Game::Battlefield::GUI {

class ISelectableUi {
public:
    virtual ~ISelectableUi() = default;
    virtual bool Selected() const = 0;
    virtual void SetSelected(bool value) = 0;
};

} // namespace Vexlings::Game::Battlefield::GUI
