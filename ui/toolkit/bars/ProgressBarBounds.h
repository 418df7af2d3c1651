#pragma once
// The fill fractions of a bar's mask at 0 % and at 100 %: set on the template, or derived from the
// horizontal border of the bar's size class when 0 or less.

#include "assets/looks/ProgressBarSize.h"

namespace Engine {
class RectTransform;
}

namespace Vexlings::Game::Battlefield::GUI {

struct ProgressBarBounds {
    float MinFill = 0.0f;
    float MaxFill = 0.0f;

    // The borders of a size class in pixels of the bar's own rectangle (horizontal, vertical); an
    // unknown size is NotSupportedException.
    static float HorizontalBorder(ProgressBarSize size);
    static float VerticalBorder(ProgressBarSize size);

    // Derives the missing bounds from the rectangle's width (its layout forced first). The bounds
    // count as initialised only once both are finite; otherwise they are worked out again at the
    // next use (bounds already above 0 stay).
    void EnsureInitialized(ProgressBarSize size, Engine::RectTransform* rectTransform);
    bool Initialized() const noexcept { return _initialized; }
    // Places `transformToAdjust` inside the bar's margins of `container`.
    void AdjustToFillBorders(ProgressBarSize size, Engine::RectTransform* container, Engine::RectTransform* transformToAdjust);

private:
    bool _initialized = false;
};

} // namespace Vexlings::Game::Battlefield::GUI
