#pragma once
// A radio button grouped by name among the children of its parent (the tabs of a tabbed panel):
// selecting it deselects the other active buttons of the same name below that parent, leaving
// their panels to their own exclusion group, and can bring it in front of them.

#include "ui/toolkit/selection/RadioButton.h"

#include <string>

namespace Vexlings::Game::Battlefield::GUI {

class NamedRadioButton : public Engine::ComponentBase<NamedRadioButton, RadioButton> {
public:
    // Set on the template.
    std::string RadioGroup;
    bool BringForward = false;

    template <class V>
    static void Fields(V& v) {
        RadioButton::Fields(v);
        v.Value("RadioGroup", &NamedRadioButton::RadioGroup);
        v.Value("BringForward", &NamedRadioButton::BringForward);
    }

    NamedRadioButton() = default;

    bool Selected() const override { return _selected; }
    void SetSelected(bool value) override;
};

} // namespace Vexlings::Game::Battlefield::GUI
