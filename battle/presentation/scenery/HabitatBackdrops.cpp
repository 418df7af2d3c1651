/*
 * Waits for the match's MatchReady event, then gives each opponent's race assets the sprite
 * renderer of its side and instantiates the decorations they return. Start subscribes and
 * OnDestroy unsubscribes, with _listening recording whether there is a subscription to undo.
 * ShowSides can also be called directly and does nothing without a match.
 */
#include "battle/presentation/scenery/HabitatBackdrops.h"

#include "assets/database/RaceAssets.h"
#include "battle/core/Match.h"
#include "battle/core/Opponent.h"

#include "base/errors/Exception.h"
#include "engine/core/Debug.h"
#include "engine/core/FieldListCopy.h"
#include "engine/core/scene/SceneObject.h"

namespace Vexlings::Game::Battlefield {

namespace {

void Dress(const vx::ObjectRef<Engine::SpriteRenderer>& backdrop, const vx::ObjectRef<Core::Opponent>& side) {
    if (!backdrop.alive() || !side.alive() || !side->RaceAssets) return;
    try {
        const auto details = side->RaceAssets->SetHabitat(backdrop);
        // Details without children would add nothing to see. Each call that gets this far
        // instantiates another copy.
        if (details.alive() && !details->children().empty()) Engine::Instantiate(*details, backdrop->gameObjectPtr());
    } catch (const vx::Exception& e) {
        // Scenery that cannot be shown is no reason to stop a battle.
        Engine::Debug::LogWarning("A habitat backdrop stays empty: " + e.Message());
    }
}

} // namespace

void HabitatBackdrops::Start() {
    if (!Core::Match::IsCurrentlyInstanced()) return;
    Core::Match::Singleton()->MatchReady += VX_BIND(this, &HabitatBackdrops::ShowSides);
    _listening = true;
}

void HabitatBackdrops::ShowSides() {
    if (!Core::Match::IsCurrentlyInstanced()) return;
    const Core::Match& match = *Core::Match::Singleton();
    Dress(LeftHabitat, match.LeftOpponent());
    Dress(RightHabitat, match.RightOpponent());
}

void HabitatBackdrops::OnDestroy() {
    // The match can be gone before this component is, and Singleton() is dereferenced here.
    if (_listening && Core::Match::IsCurrentlyInstanced()) Core::Match::Singleton()->MatchReady -= VX_BIND(this, &HabitatBackdrops::ShowSides);
    _listening = false;
}

} // namespace Vexlings::Game::Battlefield

VX_COMPONENT_FIELDS(Vexlings::Game::Battlefield::HabitatBackdrops);
