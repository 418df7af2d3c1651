/*
 * Heals the owner's weakest living animal. IsReady offers the move only when healing is
 * worthwhile, ActivateSpecialAbility chooses the animal and queues the work, and HealAnimal does
 * it some steps later. The choice is kept in _animalToHeal in between, so it is checked again
 * before use.
 */
#include "battle/entities/specialmoves/PandasSpecialMove.h"

#include "battle/core/Opponent.h"
#include "battle/entities/damage/DamageableEntity.h"
#include "battle/entities/fighters/Animal.h"

#include "base/errors/Exception.h"
#include "base/text/Format.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/FieldListCopy.h"
#include "engine/core/math/Color.h"
#include "engine/core/Debug.h"

namespace Vexlings::Game::Battlefield::Core {

PandasSpecialMove::PandasSpecialMove() = default;
PandasSpecialMove::~PandasSpecialMove() = default;

vx::ObjectRef<Animal> PandasSpecialMove::AnimalToHeal() const { return _animalToHeal; }

namespace {

// Material is part of the test because the callers read the maximum durability from it and heal
// through it.
bool IsLiving(const vx::ObjectRef<Animal>& animal) { return animal.alive() && !animal->IsDead() && animal->Material.alive(); }

} // namespace

void PandasSpecialMove::Initialize() {
    SecondsToEnsureAwake = 6.0f;
    FadeOutMusic = false;
    CameraTake = Core::CameraTake::CustomTarget;
    CameraTakeWhenNoWeaponsAvailable = Core::CameraTake::AttackingAnimalsOnly;
    CameraSpeed = 2.0f;
}

bool PandasSpecialMove::IsReady() const {
    if (!BaseSpecialMove::IsReady() || !Owner().alive()) return false;
    // One animal below 90 percent is enough: with a maximum of 100, a health of 89 makes the move
    // ready and 95 does not.
    for (const auto& [type, animal] : Owner()->Animals)
        if (IsLiving(animal) && animal->CurrentHealth() < animal->Material->MaxDurability * 0.9f) return true;
    return false;
}

void PandasSpecialMove::ActivateSpecialAbility() {
    // Cleared first, or the animal of an earlier activation would compete with the present ones.
    _animalToHeal = {};
    for (const auto& [type, animal] : Owner()->Animals) {
        if (!IsLiving(animal)) continue;
        // Only a strictly lower share replaces the choice: the first of equals is healed.
        if (!_animalToHeal.alive() || animal->CurrentHealthPercentage() < _animalToHeal->CurrentHealthPercentage()) _animalToHeal = animal;
    }
    if (!_animalToHeal.alive()) throw vx::InvalidOperationException("The pandas' special move has no living animal to heal");
    // Looks only: an animal that cannot be measured for the camera is healed all the same.
    try {
        SetCameraTargets({_animalToHeal->GetBodyPointOfInterest(1.0f, 4.0f)});
    } catch (...) {
        Engine::Debug::LogException(std::current_exception(), this);
    }
    Actions().AddAction(AMBIENT_STEP, Utils::ScheduledActivities::Action([this] { PlayAmbientSound(); }));
    Actions().AddAction(HEAL_STEP, VX_BIND(this, &PandasSpecialMove::HealAnimal));
}

void PandasSpecialMove::HealAnimal() {
    // The animal may have died between the activation and this step. That is an ordinary outcome,
    // so it is logged and not thrown.
    if (!IsLiving(_animalToHeal)) {
        Engine::Debug::Log("The animal the pandas were to heal is gone: nothing healed", this);
        return;
    }
    DamageableEntity& body = *_animalToHeal->Material;
    // The amount is worked out now, so damage taken since the choice is healed too: an animal with
    // a maximum of 200, chosen at 80 and since hit down to 50, gets 150.
    body.Damage(body.MaxDurability - _animalToHeal->CurrentHealth(), Models::DamageType::Heal);
    // Green there and back once, 0.6 s each way.
    _animalToHeal->FlashColor(Engine::Color::green(), 1.2f, 2);
}

void PandasSpecialMove::ReleaseReferences() {
    BaseSpecialMove::ReleaseReferences();
    _animalToHeal = {};
}

} // namespace Vexlings::Game::Battlefield::Core

VX_COMPONENT_FIELDS(Vexlings::Game::Battlefield::Core::PandasSpecialMove);
