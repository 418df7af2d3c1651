/*
 * Runs a VibratingAction on the block while the behaviour is enabled and passes the action's end
 * on to its own VibrationEnded listeners, such as an ApplianceBlock.
 */
#include "battle/entities/reactive/VibratingBlock.h"

#include "battle/entities/damage/DamageableEntity.h"
#include "runtime/events/SafeInvoke.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/FieldListCopy.h"
#include "engine/physics/Rigidbody2D.h"

namespace Vexlings::Game::Battlefield::Core {

void VibratingBlock::Initialize() {}

void VibratingBlock::ForwardVibrationEnded() { Utils::ExtensionMethods::SafeInvoke(VibrationEnded); }

bool VibratingBlock::UpdateEntity() {
    // Held back while disabled: the wait before the shaking counts from the first enabled step.
    if (!enabled()) return false;
    // Built on the first enabled step rather than in Initialize, so the settings are read at that
    // moment and a block held back has no action at all.
    if (!_vibrating) {
        _vibrating = std::make_unique<VibratingAction>(_material.get(), Intensity, TimeBeforeActivating, Duration, Sound);
        _vibrating->VibrationEnded.Add(VX_BIND(this, &VibratingBlock::ForwardVibrationEnded));
    }
    _vibrating->UpdateEntity();
    return false;
}

void VibratingBlock::ReleaseReferences() {
    BaseBlockBehaviour::ReleaseReferences();
    _vibrating.reset();
    VibrationEnded.Clear();
}

} // namespace Vexlings::Game::Battlefield::Core

VX_COMPONENT_FIELDS(Vexlings::Game::Battlefield::Core::VibratingBlock);
