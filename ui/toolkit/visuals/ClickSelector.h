#pragma once
// A selector of a mutual group: every click reports the selector, and the group decides what the
// click means.

#include "ui/toolkit/exclusion/ISelectorUi.h"

#include "engine/core/Component.h"
#include "engine/ui/events/EventInterfaces.h"

#include <string>

namespace Vexlings::Game::Battlefield::GUI {

class ClickSelector : public Engine::ComponentBase<ClickSelector>, public ISelectorUi, public Engine::IPointerClickHandler {
public:
    bool _deselectOnSecondClick = true;
    std::string _customName;

    template <class V>
    static void Fields(V& v) {
        v.Value("DeselectOnSecondClick", &ClickSelector::_deselectOnSecondClick);
        v.Value("CustomName", &ClickSelector::_customName);
    }

    ClickSelector() = default;

    vx::Event<ISelectorUi*>& Clicked() override { return _clicked; }
    bool DeselectOnSecondClick() const override { return _deselectOnSecondClick; }
    // The custom name when set, else the object's name.
    std::string Name() const override;

    void OnPointerClick(Engine::PointerEventData& eventData) override;
    void ReleaseReferences() override;

private:
    vx::Event<ISelectorUi*> _clicked;
};

} // namespace Vexlings::Game::Battlefield::GUI
