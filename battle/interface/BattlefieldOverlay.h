#pragma once
// The full-screen tint over the battlefield (below the battle interface) that special moves darken
// the scene with. Looks only: it changes when a battle interface is there to show it, and nothing of
// the simulation reads it.

#include "base/types/ObjectRef.h"
#include "engine/core/math/Color.h"
#include "engine/core/Component.h"
#include "engine/ui/Image.h"

namespace Vexlings::Game::Battlefield::GUI {

class BattlefieldOverlay : public Engine::ComponentBase<BattlefieldOverlay> {
public:
    // The battle's overlay, or none where no battle interface is there (nothing to change then).
    static BattlefieldOverlay* Current();
    // A battle is there and fully initialised: before that the tint is left alone.
    static bool CanBeChangedNow();
    // Sets the tint and shows the overlay exactly when the tint is not fully transparent.
    static void SetOverlayColor(Engine::Color color);
    static void SetVisible(bool visible);

    Engine::Color OverlayColor() const;
    bool Visible() const;

    vx::ObjectRef<Engine::Image> Image;

    void ReleaseReferences() override;
};

} // namespace Vexlings::Game::Battlefield::GUI
