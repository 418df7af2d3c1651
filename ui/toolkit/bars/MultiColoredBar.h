#pragma once
// A bar made of stacked coloured segments, one per meaning: each segment ends where the next one
// begins, the first one in front, and each takes the tint its meaning has in the bar art.

#include "ui/toolkit/bars/ProgressBarBounds.h"
#include "assets/looks/ProgressBarMeaning.h"
#include "assets/looks/ProgressBarSize.h"

#include "base/types/ObjectRef.h"
#include "engine/core/Component.h"
#include "engine/ui/Image.h"

#include <vector>

namespace Vexlings::Game::Battlefield::GUI {

class MultiColoredBar : public Engine::ComponentBase<MultiColoredBar> {
public:
    class Part {
    public:
        // Every argument is required (an argument-null error naming it); the colour is refreshed at once.
        Part(vx::ObjectRef<Engine::Image> mask, vx::ObjectRef<Engine::Image> fill, ProgressBarMeaning meaning,
             MultiColoredBar* bar);

        vx::ObjectRef<Engine::Image> Mask;
        vx::ObjectRef<Engine::Image> Fill;
        // The segment's share of the fill span.
        float Amount = 0.0f;
        ProgressBarMeaning Meaning = ProgressBarMeaning::None;

        // The meaning's tint through the HSV colour shader with the size's HSV fill sprite; white
        // takes the material away and uses the plain sprite. A meaning or size missing from the bar
        // art is an error.
        void RefreshColor();

    private:
        MultiColoredBar* _bar;
    };

    ProgressBarSize _size = ProgressBarSize::Large;
    ProgressBarBounds _customMargins;
    float BarUpdateTime = 0.5f;

    // A copy finds its parts again.
    template <class V>
    static void Fields(V& v) {
        v.Value("Size", &MultiColoredBar::_size);
        v.Kept("CustomMargins", &MultiColoredBar::_customMargins);
        v.Value("BarUpdateTime", &MultiColoredBar::BarUpdateTime);
    }

    MultiColoredBar() = default;

    // Sets the segment of `meaning` to `percentage` of the fill span and animates the whole bar.
    void SetValue(float percentage, ProgressBarMeaning meaning, bool refreshColor);
    // Re-stacks and animates every segment.
    void Refresh();

    // The segments in creation order (their stacking order).
    const std::vector<Part>& Parts() const noexcept { return _parts; }
    const Part* FindPart(ProgressBarMeaning meaning) const;
    // The mask's fill for a share of the span, within the margins of the size class.
    float GetFillAmount(float percentage);

    void Awake() override { EnsureInitialized(); }
    void ReleaseReferences() override;

protected:
    void EnsureInitialized();

private:
    std::vector<Part> _parts;
    vx::ObjectRef<Engine::Image> _mainProgressMask;
    vx::ObjectRef<Engine::Image> _mainFilledBarImage;
    bool _isInitialized = false;
};

} // namespace Vexlings::Game::Battlefield::GUI
