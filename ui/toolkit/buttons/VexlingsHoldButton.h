#pragma once
// A standard button that also reports being pressed and released (the fortress designer holds it to
// repeat an action) and can take a double press; its click comes at the press or at the release.

#include "ui/toolkit/buttons/VexlingsButtonWithHotkey.h"

#include "base/types/Enum.h"
#include "base/types/Event.h"

#include <cstdint>
#include <functional>
#include <limits>

namespace Vexlings::Game::Battlefield::GUI {

class VexlingsHoldButton : public Engine::ComponentBase<VexlingsHoldButton, VexlingsButtonWithHotkey> {
public:
    VX_ENUM_IN_CLASS(TriggerChoices, std::uint8_t, (DoNotTrigger, 0), (OnPointerDown, 1), (OnPointerUp, 2));

    vx::Event<VexlingsHoldButton*> ButtonPressed;
    vx::Event<VexlingsHoldButton*> ButtonReleased;
    TriggerChoices TriggerOnPointerClick = TriggerChoices::OnPointerUp;
    // Asked at a second press within half a second; true consumes the press.
    std::function<bool()> DoubleClick;

    template <class V>
    static void Fields(V& v) {
        VexlingsButtonWithHotkey::Fields(v);
        v.Value("TriggerOnPointerClick", &VexlingsHoldButton::TriggerOnPointerClick);
        v.Kept("DoubleClick", &VexlingsHoldButton::DoubleClick);
    }

    bool IsHold() const noexcept { return _isHold; }

    void OnPointerDown(Engine::PointerEventData& eventData) override;
    void OnPointerUp(Engine::PointerEventData& eventData) override;
    void OnPointerClick(Engine::PointerEventData& eventData) override;

    VexlingsHoldButton() = default;

protected:
    void CheckForHotkeys() override;

private:
    bool _isHold = false;
    float _lastClickTime = -std::numeric_limits<float>::infinity();
};

} // namespace Vexlings::Game::Battlefield::GUI
