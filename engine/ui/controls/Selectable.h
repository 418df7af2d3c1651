#pragma once
// Base of the interface controls a pointer can use: whether it is interactable (its own flag and
// the canvas groups above it), its selection state from the pointer (inside, pressed) and the event
// system's selection, and the state transition that tints its target image.

#include "engine/core/math/Color.h"
#include "engine/core/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/events/EventInterfaces.h"

#include "base/types/ObjectRef.h"

namespace Engine {

struct ColorBlock {
    Color normalColor = Color::white();
    Color highlightedColor{0.9607843f, 0.9607843f, 0.9607843f, 1.0f};
    Color pressedColor{0.7843137f, 0.7843137f, 0.7843137f, 1.0f};
    Color selectedColor{0.9607843f, 0.9607843f, 0.9607843f, 1.0f};
    Color disabledColor{0.7843137f, 0.7843137f, 0.7843137f, 0.5f};
    float colorMultiplier = 1.0f;
    float fadeDuration = 0.1f;
};

// The sprites a sprite-swap transition shows in each state (none: the image's own sprite).
struct SpriteState {
    vx::ObjectRef<Sprite> highlightedSprite;
    vx::ObjectRef<Sprite> pressedSprite;
    vx::ObjectRef<Sprite> selectedSprite;
    vx::ObjectRef<Sprite> disabledSprite;
};

class Selectable : public ComponentBase<Selectable>,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    enum class SelectionState : int { Normal = 0, Highlighted = 1, Pressed = 2, Selected = 3, Disabled = 4 };
    // Animation states are not driven by this layer: such a control shows no state change.
    enum class Transition : int { None = 0, ColorTint = 1, SpriteSwap = 2, Animation = 3 };

    bool interactable() const { return _interactable; }
    void SetInteractable(bool value);
    Transition transition() const { return _transition; }
    void SetTransition(Transition value);
    const ColorBlock& colors() const { return _colors; }
    void SetColors(const ColorBlock& value);
    const SpriteState& spriteState() const { return _spriteState; }
    void SetSpriteState(const SpriteState& value);
    // The image the transition tints.
    const vx::ObjectRef<Image>& targetGraphic() const { return _targetGraphic; }
    void SetTargetGraphic(vx::ObjectRef<Image> value);
    const vx::ObjectRef<Image>& image() const { return _targetGraphic; }

    template <class V>
    static void Fields(V& v) {
        v.Value("interactable", &Selectable::_interactable);
        v.Value("transition", &Selectable::_transition);
        v.Kept("colors", &Selectable::_colors);
        v.Kept("spriteState", &Selectable::_spriteState);
        v.Link("targetGraphic", &Selectable::_targetGraphic);
    }

    // The own flag, and no enabled canvas group above turns interaction off.
    bool IsInteractable() const;
    SelectionState currentSelectionState() const;
    bool IsPressed() const { return isActiveAndEnabled() && IsInteractable() && _isPointerDown; }
    bool IsHighlighted() const { return isActiveAndEnabled() && IsInteractable() && _isPointerInside; }
    // Makes this the event system's selected object.
    void Select();

    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnSelect(BaseEventData& eventData) override;
    void OnDeselect(BaseEventData& eventData) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    Selectable() = default;

    // Shows a state; the base tints the target image (at once: states change in whole frames).
    virtual void DoStateTransition(SelectionState state, bool instant);
    void EvaluateAndTransitionToSelectionState();

private:
    bool _interactable = true;
    Transition _transition = Transition::ColorTint;
    ColorBlock _colors;
    SpriteState _spriteState;
    vx::ObjectRef<Image> _targetGraphic;
    bool _isPointerInside = false;
    bool _isPointerDown = false;
    bool _hasSelection = false;
};

} // namespace Engine
