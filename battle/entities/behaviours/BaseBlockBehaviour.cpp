/*
 * Ties a fortress block to its fortress, match and damageable entity, and enters or leaves the
 * match's events on its behalf. Initialization finds the links and registers the hooks that
 * EventsToReact asks for; disabling walks the same hooks to remove them. EventsToReact and
 * AfterTurnEffect should therefore answer the same at both times.
 */
#include "battle/entities/behaviours/BaseBlockBehaviour.h"

#include "battle/core/Match.h"
#include "battle/core/Opponent.h"
#include "battle/entities/blocks/Fortress.h"
#include "battle/entities/damage/DamageableEntity.h"

#include "base/errors/Exception.h"
#include "base/text/Format.h"
#include "engine/core/scene/SceneObject.h"

namespace Vexlings::Game::Battlefield::Core {

namespace {

Match::AfterTurnEffectsFocus FocusOf(const Fortress& fortress) {
    // A fortress without a living owner counts as the left one.
    const bool right = fortress.Owner.alive() && fortress.Owner->Side == Models::ScreenSide::RightSide;
    return right ? Match::AfterTurnEffectsFocus::RightFortress : Match::AfterTurnEffectsFocus::LeftFortress;
}

} // namespace

BaseBlockBehaviour::BaseBlockBehaviour() = default;
BaseBlockBehaviour::~BaseBlockBehaviour() = default;

void BaseBlockBehaviour::BaseBehaviourInitialization() {
    if (IsDestroyed()) return;
    _fortress = gameObjectPtr()->GetComponentInParent<Core::Fortress>();
    // Without a running match the reference stays empty, and neither this method nor OnDisable
    // touches any hook.
    if (Match::IsCurrentlyInstanced()) _currentMatch = vx::ObjectRef<Match>(Match::Singleton());
    if (_currentMatch.alive()) SetMatchHooks(true);
    _material = GetComponent<DamageableEntity>();
    if (!_material.alive())
        throw vx::Exception(vx::Format("Unable to link related block material ({0})", gameObjectPtr()->name()));
}

void BaseBlockBehaviour::OnDisable() {
    if (_currentMatch.alive() && _fortress.alive()) SetMatchHooks(false);
}

void BaseBlockBehaviour::SetMatchHooks(bool subscribe) {
    const MatchEvents events = EventsToReact();
    // The turn hook needs a living fortress because its side selects the focus; the end-of-match
    // hook does not. Flags are tested one by one, so StartingTurn and Endgame together (1 + 2 = 3)
    // take both branches.
    if ((events & MatchEvents::StartingTurn) == MatchEvents::StartingTurn && _fortress.alive()) {
        const auto hook = VX_BIND(this, &BaseBlockBehaviour::OnBeforeStartingTurn);
        if (subscribe)
            _currentMatch->RegisterAfterTurnEffect(FocusOf(*_fortress), hook, AfterTurnEffect());
        else
            _currentMatch->DeregisterAfterTurnEffect(FocusOf(*_fortress), hook, AfterTurnEffect());
    }
    if ((events & MatchEvents::Endgame) == MatchEvents::Endgame) {
        const auto hook = VX_BIND(this, &BaseBlockBehaviour::OnGameEnded);
        if (subscribe)
            _currentMatch->GameEnded.Subscribe(hook);
        else
            _currentMatch->GameEnded.Unsubscribe(hook);
    }
}

void BaseBlockBehaviour::ReleaseReferences() {
    CustomBehaviour::ReleaseReferences();
    _fortress = {};
    _material = {};
    _currentMatch = {};
}

} // namespace Vexlings::Game::Battlefield::Core
