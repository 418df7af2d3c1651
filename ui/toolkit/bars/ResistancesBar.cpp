/*
 * Splits one bar into thirds by passing scaled values with their colour meanings to SetValue, in a
 * fixed order.
 */
#include "ui/toolkit/bars/ResistancesBar.h"

#include "engine/core/FieldListCopy.h"

namespace Vexlings::Game::Battlefield::GUI {

void ResistancesBar::SetResistances(float fire, float shock, float explosion, bool refreshColor) {
    struct Third {
        float value;
        ProgressBarMeaning filled, empty;
    };
    for (const Third& third : {Third{fire, ProgressBarMeaning::Fire, ProgressBarMeaning::EmptyFire},
                               Third{shock, ProgressBarMeaning::Electric, ProgressBarMeaning::EmptyElectric},
                               Third{explosion, ProgressBarMeaning::Explosion, ProgressBarMeaning::EmptyExplosion}}) {
        // A resistance of 0.6 gives a share of 0.2 and a rest of about 0.133, so both parts always
        // add up to one third.
        const float share = third.value / 3.0f;
        SetValue(share, third.filled, refreshColor);
        if (_useEmptyBars) SetValue(GAP - share, third.empty, refreshColor);
    }
}

} // namespace Vexlings::Game::Battlefield::GUI

VX_COMPONENT_FIELDS(Vexlings::Game::Battlefield::GUI::ResistancesBar);
