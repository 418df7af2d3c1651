#pragma once
// The fire, electric and explosion resistances of a block or an animal as three thirds of one bar,
// each third filled by its resistance and, with empty bars, its rest drawn in the empty colour.

#include "ui/toolkit/bars/MultiColoredBar.h"

namespace Vexlings::Game::Battlefield::GUI {

class ResistancesBar : public Engine::ComponentBase<ResistancesBar, MultiColoredBar> {
public:
    static constexpr float GAP = 1.0f / 3.0f;

    bool _useEmptyBars = false;

    template <class V>
    static void Fields(V& v) {
        MultiColoredBar::Fields(v);
        v.Value("UseEmptyBars", &ResistancesBar::_useEmptyBars);
    }

    ResistancesBar() = default;

    // Each resistance (0 to 1) fills its third, in the order fire, electric, explosion.
    void SetResistances(float fire, float shock, float explosion, bool refreshColor);
};

} // namespace Vexlings::Game::Battlefield::GUI
