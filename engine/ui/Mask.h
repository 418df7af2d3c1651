#pragma once
// Clips what its object's children draw (and which of them pointers can hit) to its rectangle. The
// mask's own image draws unless showMaskGraphic is off. Clipping is rectangular, along the
// canvas's axes.

#include "engine/core/Component.h"

namespace Engine {

class Mask final : public ComponentBase<Mask> {
public:
    bool showMaskGraphic() const { return _showMaskGraphic; }
    void SetShowMaskGraphic(bool value) { _showMaskGraphic = value; }

private:
    bool _showMaskGraphic = true;
};

// Clips children to the rectangle without a graphic of its own (scroll view viewports).
class RectMask2D final : public ComponentBase<RectMask2D> {};

} // namespace Engine
