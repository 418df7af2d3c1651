#pragma once
// An exclusive member shown and hidden by sliding its appearing toggle in and out instead of
// switching its object; a switch of the toggle itself becomes the member's selection.

#include "ui/toolkit/controls/AppearingToggle.h"
#include "ui/toolkit/exclusion/MutuallyExclusive.h"

namespace Vexlings::Game::Battlefield::GUI {

class AppearingMutuallyExclusive : public Engine::ComponentBase<AppearingMutuallyExclusive, MutuallyExclusive> {
public:
    // Required once the member is shown or hidden.
    vx::ObjectRef<Menu::AppearingToggle> _animatedToggle;

    template <class V>
    static void Fields(V& v) {
        MutuallyExclusive::Fields(v);
        v.Link("AnimatedToggle", &AppearingMutuallyExclusive::_animatedToggle);
    }

    AppearingMutuallyExclusive() = default;

    void ReleaseReferences() override;

protected:
    void Initialize() override;
    void Show() override;
    void Hide() override;

private:
    vx::Delegate<void(bool)> _toggleHandler;
};

} // namespace Vexlings::Game::Battlefield::GUI
