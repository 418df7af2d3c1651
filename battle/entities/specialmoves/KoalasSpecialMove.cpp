/*
 * Runs a timed sequence of sound, darkness, a kill and a camera move, all queued at the activation
 * as actions with fixed step numbers. KillVictim picks the animal and stores it in _victim, which
 * ShowVictim reads much later, so the kill has to stay ahead of the camera step.
 */
#include "battle/entities/specialmoves/KoalasSpecialMove.h"

#include "battle/core/Match.h"
#include "battle/core/Opponent.h"
#include "battle/entities/damage/DamageableEntity.h"
#include "battle/entities/fighters/Animal.h"
#include "battle/core/BattleDisplays.h"
#include "utils/audio/AudioPlayer.h"
#include "utils/extensions/RandomExtensions.h"

#include "base/errors/Exception.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/FieldListCopy.h"

#include <vector>

namespace Vexlings::Game::Battlefield::Core {

KoalasSpecialMove::KoalasSpecialMove() = default;
KoalasSpecialMove::~KoalasSpecialMove() = default;

vx::ObjectRef<Animal> KoalasSpecialMove::Victim() const { return _victim; }

void KoalasSpecialMove::Initialize() {
    SecondsToEnsureAwake = 13.0f;
    CameraTake = Core::CameraTake::AttackedAnimalsOnly;
}

// The kill at step 61 falls 13 steps after dark, and the light returns at 148, so the death itself
// is hidden. A change to one step number must keep it between the two.
void KoalasSpecialMove::ActivateSpecialAbility() {
    Actions().AddAction(CLICK_STEP, Utils::ScheduledActivities::Action([this] {
                            Utils::AudioPlayer::Play(ClickSound, Engine::Vector3(), 1.0f, 10);
                        }));
    Actions().AddAction(DARKNESS_STEP, Utils::ScheduledActivities::Action(
                                           [] { BattleDisplays::SetTint(Engine::Color(0.0f, 0.0f, 0.0f, 1.0f)); }));
    Actions().AddAction(KILL_STEP, VX_BIND(this, &KoalasSpecialMove::KillVictim));
    Actions().AddAction(AMBIENT_STEP, Utils::ScheduledActivities::Action([this] { PlayAmbientSound(); }));
    Actions().AddAction(LIGHT_STEP, Utils::ScheduledActivities::Action([] { BattleDisplays::SetTintVisible(false); }));
    // ShowVictim uses the match without checking it, so it is queued only when there is one.
    if (Match::IsCurrentlyInstanced()) Actions().AddAction(CAMERA_STEP, VX_BIND(this, &KoalasSpecialMove::ShowVictim));
}

// Runs 195 steps after the kill and needs the animal object itself to be still there, even though
// its Material was destroyed; otherwise it throws.
void KoalasSpecialMove::ShowVictim() {
    if (!_victim.alive()) throw vx::InvalidOperationException("The koalas' special move has no victim to show");
    Match::Singleton()->FrameCameraTake(Core::CameraTake::CustomTarget, 2.0f, EnqueueingMode::ClearAndReplace,
                                        Match::CustomTargetParameters(_victim->GetBodyPointOfInterest(1.0f, 4.0f), false));
}

void KoalasSpecialMove::KillVictim() {
    // Dead animals are left out before the draw. The order of this list matters as much as the
    // generator: the same draw from a differently ordered list would give another victim.
    std::vector<vx::ObjectRef<Animal>> living;
    for (const auto& [type, animal] : Rival()->Animals)
        if (animal.alive() && !animal->IsDead()) living.push_back(animal);
    // Both devices choose the same victim: the draw comes from the match's generator.
    _victim = Utils::ExtensionMethods::GetRandomElement(living, true);
    // Set before the destruction, so the animal is already muted when its body goes.
    _victim->Mute = true;
    if (_victim->Material.alive()) _victim->Material->Destroy();
}

void KoalasSpecialMove::ReleaseReferences() {
    BaseSpecialMove::ReleaseReferences();
    ClickSound = {};
    _victim = {};
}

} // namespace Vexlings::Game::Battlefield::Core

VX_COMPONENT_FIELDS(Vexlings::Game::Battlefield::Core::KoalasSpecialMove);
