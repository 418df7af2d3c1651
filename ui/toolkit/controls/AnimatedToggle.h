#pragma once
// An element that slides along one axis between an off and an on position, by a click, a key or
// its state being set. Its first state is taken in full once the layout has given the sizing
// rectangle a size (slide, event and label), so a toggle set before it could start still ends up
// where it should; the slides run on unscaled time.

#include "runtime/events/AutoUnsubscribingEvent.h"

#include "base/types/Enum.h"
#include "base/types/Event.h"
#include "base/types/ObjectRef.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/math/Vector2.h"
#include "engine/input/KeyCode.h"
#include "engine/ui/RichText.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/events/EventInterfaces.h"

#include <cstdint>
#include <string>

// Copies of the toggle (templates) copy its references, which needs the referenced types whole.
namespace Vexlings::Game::Menu {

class AnimatedToggle : public Engine::ComponentBase<AnimatedToggle>, public Engine::IPointerClickHandler {
public:
    VX_ENUM_IN_CLASS(ToggleDirection, std::uint8_t, (Top, 0), (Left, 1), (Bottom, 2), (Right, 3));

    // Scene-data values.
    vx::ObjectRef<Engine::RectTransform> _draggedElement;
    vx::ObjectRef<Engine::RectTransform> _draggingSize;
    vx::ObjectRef<Engine::AudioClip> _onSound, _offSound;
    vx::ObjectRef<Engine::RichText> _label;
    std::string _toggledText;
    float OffPos = 0.0f;
    float OnPos = 0.0f;
    ToggleDirection Direction = ToggleDirection::Top;
    Engine::KeyCode ToggleButton = Engine::KeyCode::None;
    bool ActivableByClick = true;
    float AnimationTime = 0.2f;

    AnimatedToggle();
    ~AnimatedToggle() override;

    // A copy has no listeners of its own and starts uninitialised.
    template <class V>
    static void Fields(V& v) {
        v.Kept("Toggled", &AnimatedToggle::_toggled);
        v.Kept("IsInitiallyToggled", &AnimatedToggle::_isInitiallyToggled);
        v.Link("DraggedElement", &AnimatedToggle::_draggedElement);
        v.Link("DraggingSize", &AnimatedToggle::_draggingSize);
        v.Asset("OnSound", &AnimatedToggle::_onSound);
        v.Asset("OffSound", &AnimatedToggle::_offSound);
        v.Link("Label", &AnimatedToggle::_label);
        v.Value("ToggledText", &AnimatedToggle::_toggledText);
        v.Value("OffPos", &AnimatedToggle::OffPos);
        v.Value("OnPos", &AnimatedToggle::OnPos);
        v.Value("Direction", &AnimatedToggle::Direction);
        v.Value("ActivableByClick", &AnimatedToggle::ActivableByClick);
        v.Value("AnimationTime", &AnimatedToggle::AnimationTime);
    }

    // The state once initialised, the stored initial state before.
    bool Toggled() const noexcept { return _initialized ? _toggled : _isInitiallyToggled; }
    void SetToggled(bool value);
    // Sets the opposite state.
    virtual void Toggle();
    bool HorizontalToggle() const noexcept { return Direction == ToggleDirection::Left || Direction == ToggleDirection::Right; }
    // True once initialised; postpones itself while the sizing rectangle has no size.
    virtual bool EnsureInitialization(bool calledByStart);
    // Starts the slide to the position of the state; the distance still to travel.
    virtual float TerminateDrag();
    float Travel() const noexcept { return OnPos > OffPos ? OnPos - OffPos : OffPos - OnPos; }
    bool IsInitialized() const noexcept { return _initialized; }
    Engine::Vector2 InitialPosition() const noexcept { return _initialPosition; }

    // Raised with the new state at every switch.
    vx::Event<bool>& ToggleChange() { return _toggleChange; }
    Utils::AutoUnsubscribingEvent<>& ShowAnimationCompleted() { return _showAnimationCompleted; }
    Utils::AutoUnsubscribingEvent<>& HideAnimationCompleted() { return _hideAnimationCompleted; }

    void OnPointerClick(Engine::PointerEventData& eventData) override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void ReleaseReferences() override;

protected:
    // Runs once during initialisation, before the first state is taken.
    virtual void Initialize() {}
    Engine::RectTransform* Element() const;
    // The point `offset` along the axis from the initial position.
    Engine::Vector2 AlongAxis(float offset) const;
    // Moves the recorded initial position along the axis.
    void MoveInitialPosition(float offset) { _initialPosition = AlongAxis(offset); }

private:
    bool _initialized = false;
    bool _isInitiallyToggled = false;
    bool _startCalled = false;
    std::string _untoggledText;
    bool _toggled = false;
    Engine::Vector2 _initialPosition{};
    vx::Event<bool> _toggleChange;
    Utils::AutoUnsubscribingEvent<> _showAnimationCompleted{true};
    Utils::AutoUnsubscribingEvent<> _hideAnimationCompleted{true};
};

} // namespace Vexlings::Game::Menu
