#pragma once
// A push button: a click (or the return key while it is selected) on an active, interactable button
// invokes its click event.

#include "engine/ui/InterfaceEvent.h"
#include "engine/ui/controls/Selectable.h"

namespace Engine {

class Button : public ComponentBase<Button, Selectable>, public IPointerClickHandler, public ISubmitHandler {
public:
    InterfaceEvent<>& onClick() { return _onClick; }

    // A copy has no listeners of its own.
    template <class V>
    static void Fields(V& v) {
        Selectable::Fields(v);
    }

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSubmit(BaseEventData& eventData) override;
    void ReleaseReferences() override {
        Selectable::ReleaseReferences();
        _onClick.RemoveAllListeners();
    }

protected:
    // Invokes the click event when the button is active and interactable.
    void Press();

private:
    InterfaceEvent<> _onClick;
};

} // namespace Engine
