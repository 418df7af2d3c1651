/*
 * Hangs a damage modifier on the owner's living animals and gives them shells that are only
 * decoration. While the power lasts, hits pass through ProtectAnimal, which charges them to the
 * power bar; HandlePowerDeactivation then takes back the modifiers, bar colours and shells. Shells
 * are kept in a map by animal type and reused while they exist, so activation and deactivation
 * find the same one.
 */
#include "battle/entities/specialmoves/TurtlesSpecialMove.h"

#include "assets/ResourceLoaderExtensions.h"
#include "battle/core/Match.h"
#include "battle/core/Opponent.h"
#include "battle/entities/damage/DamageableEntity.h"
#include "battle/entities/fighters/Animal.h"
#include "battle/entities/specialmoves/Carapace.h"
#include "battle/core/BattleDisplays.h"
#include "runtime/ExecutionFlow.h"
#include "utils/extensions/HierarchyExtensions.h"
#include "runtime/NumberExtensions.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Debug.h"
#include "engine/core/FieldListCopy.h"
#include "engine/core/scene/SceneObject.h"

namespace Vexlings::Game::Battlefield::Core {

void TurtlesSpecialMove::Initialize() {
    SecondsToEnsureAwake = 6.0f;
    FadeOutMusic = false;
    CameraTake = CameraTakeWhenNoWeaponsAvailable = Core::CameraTake::AttackingAnimalsOnly;
}

Damage TurtlesSpecialMove::ProtectAnimal(DamageableEntity*, Damage damage) {
    // Zero and negative amounts go through untouched and cost no power.
    if (damage.Amount <= 0.0f) return damage;
    // The call returns the unpaid part: if the bar pays 20 of a hit of 30, the animal takes 10 of
    // the same damage type.
    return Damage(ConsumePowerForUsingActions(damage.Amount), damage.Type);
}

vx::ObjectRef<Carapace> TurtlesSpecialMove::CarapaceOf(const Animal* animal) const {
    if (animal == nullptr) return {};
    const auto found = _carapaces.find(static_cast<int>(animal->Type));
    return found != _carapaces.end() ? found->second : vx::ObjectRef<Carapace>();
}

vx::ObjectRef<Carapace> TurtlesSpecialMove::GetOrCreateCarapace(Animal& animal) {
    // Reusing a living shell keeps a repeated activation from stacking a second one on the body; a
    // dead entry is replaced below.
    if (auto existing = CarapaceOf(&animal); existing.alive()) return existing;
    // The shell sits on the body: an animal without one fails here.
    const auto body = Utils::ExtensionMethods::GetChild(animal.gameObjectPtr(), "Body");
    if (!CarapacePrefab.alive()) return {};
    const auto shell = Utils::ResourceLoaderExtensions::CreateCopy(CarapacePrefab.get(), body.get());
    shell->transform().SetLocalPosition(Engine::Vector3(0.0f, 0.66f, -0.8f));
    shell->transform().SetLocalScale(Engine::Vector3(1.0f, 1.0f, 1.0f));
    // Stays hidden until the delayed call in ActivateSpecialAbility shows it.
    shell->SetActive(false);
    auto carapace = shell->GetComponent<Carapace>();
    if (!carapace.alive()) carapace = shell->AddComponent<Carapace>();
    _carapaces[static_cast<int>(animal.Type)] = carapace;
    return carapace;
}

void TurtlesSpecialMove::ActivateSpecialAbility() {
    const auto owner = Owner();
    if (!owner.alive()) return;
    if (owner->Ui) owner->Ui->SetPowerbarColor(ConsumingPowerbarColor);
    // The timescale multiplies the seconds before the conversion: at a timescale of 2 the shells
    // would wait 3.5 seconds' worth of frames.
    const int shellDelay = Utils::ExtensionMethods::SecondsToFrames(1.75f * Match::INGAME_TIMESCALE);
    for (const auto& [type, animal] : owner->Animals) {
        if (!animal.alive() || animal->IsDead() || !animal->Material.alive()) continue;
        animal->Material->AddDamageModifier(VX_BIND(this, &TurtlesSpecialMove::ProtectAnimal));
        if (owner->Ui) owner->Ui->SetHealthbarColor(type, InvincibleHealtbarColor);
        // The shell is looks only: an animal that cannot wear one is still protected, and the
        // activation goes on so that the bar starts paying.
        vx::ObjectRef<Carapace> shell;
        try {
            shell = GetOrCreateCarapace(*animal);
        } catch (...) {
            Engine::Debug::LogException(std::current_exception(), this);
        }
        if (!shell.alive()) continue;
        // The callback captures the shell's object and not the move, so it does not depend on the
        // move still existing; its alive() check covers a shell destroyed during the delay.
        const vx::ObjectRef<Engine::SceneObject> shellObject(shell->gameObjectPtr());
        Utils::ExecutionFlow::CallAfterFrames(
            Utils::ExecutionCycle::FixedUpdate,
            [shellObject] {
                if (shellObject.alive()) shellObject->SetActive(true);
            },
            shellDelay);
    }
}

void TurtlesSpecialMove::HandlePowerDeactivation() {
    const auto owner = Owner();
    if (!owner.alive()) return;
    if (owner->Ui) owner->Ui->SetPowerbarColor(std::nullopt);
    for (const auto& [type, animal] : owner->Animals) {
        // Unlike at activation, dead animals are not skipped: one that died while protected still
        // has a modifier and a bar colour to undo.
        if (!animal.alive()) continue;
        // Binds the same object and method as at activation, so that the modifier added there is
        // the one removed.
        if (animal->Material.alive()) animal->Material->RemoveDamageModifier(VX_BIND(this, &TurtlesSpecialMove::ProtectAnimal));
        if (owner->Ui) owner->Ui->SetHealthbarColor(type, std::nullopt);
        if (const auto shell = CarapaceOf(animal.get()); shell.alive()) shell->Disable();
    }
}

void TurtlesSpecialMove::ReleaseReferences() {
    GradualConsumptionSpecialMove::ReleaseReferences();
    CarapacePrefab = {};
    _carapaces.clear();
}

} // namespace Vexlings::Game::Battlefield::Core

VX_COMPONENT_FIELDS(Vexlings::Game::Battlefield::Core::TurtlesSpecialMove);
