#pragma once
// Fades and switches a whole UI subtree: its alpha multiplies the alpha of every graphic below it
// (nested groups multiply), and it can make the subtree non-interactable or transparent to raycasts.

#include "engine/core/Component.h"

namespace Engine {

class CanvasGroup final : public ComponentBase<CanvasGroup> {
public:
    float alpha() const { return _alpha; }
    // Clamped to 0..1.
    void SetAlpha(float value);
    bool interactable() const { return _interactable; }
    void SetInteractable(bool value) { _interactable = value; }
    bool blocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool value) { _blocksRaycasts = value; }

private:
    float _alpha = 1.0f;
    bool _interactable = true;
    bool _blocksRaycasts = true;
};

} // namespace Engine
