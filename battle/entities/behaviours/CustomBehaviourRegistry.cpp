/*
 * Maps behaviour names found in static data to factories that put the matching component on an
 * object. Shared builds the process-wide table and fills it on first use; after that AddTo looks a
 * name up and runs its factory, while IsKnown and Names only read. One mutex guards the map in all
 * of these, but factories run outside it. The table only grows: a name, once registered, can be
 * neither replaced nor removed.
 */
#include "battle/entities/behaviours/CustomBehaviourRegistry.h"

#include "battle/entities/projectiles/Boomerang.h"
#include "battle/entities/projectiles/DropFromTheSky.h"
#include "battle/entities/projectiles/ElectricShock.h"
#include "battle/entities/projectiles/ExplodeOnStop.h"
#include "battle/entities/projectiles/ExplosiveCoconut.h"
#include "battle/entities/projectiles/Firestarter.h"
#include "battle/entities/projectiles/RandomElementalDamage.h"
#include "battle/entities/projectiles/VibratingProjectile.h"
#include "battle/entities/specialmoves/HipposSpecialMove.h"
#include "battle/entities/specialmoves/LionsSpecialMove.h"
#include "battle/entities/specialmoves/SharksSpecialMove.h"
#include "battle/entities/specialmoves/TurtlesSpecialMove.h"
#include "battle/entities/damage/DamageableEntity.h"
#include "battle/entities/specialmoves/ChameleonsSpecialMove.h"
#include "battle/entities/specialmoves/GoatsSpecialMove.h"
#include "battle/entities/specialmoves/KoalasSpecialMove.h"
#include "battle/entities/specialmoves/PandasSpecialMove.h"
#include "battle/entities/specialmoves/PigsSpecialMove.h"
#include "battle/entities/specialmoves/WolvesSpecialMove.h"
#include "battle/entities/fighters/Projectile.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/physics/colliders/Collider2DComponent.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"

#include "base/errors/Exception.h"
#include "base/text/Format.h"
#include "engine/core/Component.h"
#include "engine/core/Debug.h"

namespace Vexlings::Game::Battlefield::Core {

namespace {

// A behaviour the object's template already carries, with its template values, is the one named:
// a second of the same kind would act twice on the same projectile.
template <class T>
CustomBehaviourRegistry::Factory AddComponentOf() {
    // The lambda captures nothing, so one factory serves any number of targets. Calling it twice
    // on the same object gives the same component both times, as the second call finds the one the
    // first added.
    return [](Engine::SceneObject& target) {
        if (const auto carried = target.GetComponent<T>(); carried.alive()) return vx::ObjectRef<Engine::Component>(carried);
        return vx::ObjectRef<Engine::Component>(target.AddComponent<T>());
    };
}

// The behaviours that static data may name (a projectile's behaviour list, a race's special move).
void RegisterBuiltInBehaviours(CustomBehaviourRegistry& registry) {
    // The keys are plain strings, not derived from the C++ types. Renaming a class leaves its key
    // as it was, while changing a key cuts off the static data that still uses the old name.
    const std::string projectiles = "Vexlings.Scripts.Battlefield.ProjectileBehaviours.";
    registry.Register(projectiles + "Boomerang", AddComponentOf<Boomerang>());
    registry.Register(projectiles + "DropFromTheSky", AddComponentOf<DropFromTheSky>());
    registry.Register(projectiles + "ElectricShock", AddComponentOf<ElectricShock>());
    registry.Register(projectiles + "ExplodeOnStop", AddComponentOf<ExplodeOnStop>());
    registry.Register(projectiles + "ExplosiveCoconut", AddComponentOf<ExplosiveCoconut>());
    registry.Register(projectiles + "Firestarter", AddComponentOf<Firestarter>());
    registry.Register(projectiles + "RandomElementalDamage", AddComponentOf<RandomElementalDamage>());
    registry.Register(projectiles + "VibratingProjectile", AddComponentOf<VibratingProjectile>());
    // The races' special moves, found by race name.
    const std::string moves = "Vexlings.Scripts.Battlefield.SpecialMoves.";
    registry.Register(moves + "ChameleonsSpecialMove", AddComponentOf<ChameleonsSpecialMove>());
    registry.Register(moves + "GoatsSpecialMove", AddComponentOf<GoatsSpecialMove>());
    registry.Register(moves + "HipposSpecialMove", AddComponentOf<HipposSpecialMove>());
    registry.Register(moves + "KoalasSpecialMove", AddComponentOf<KoalasSpecialMove>());
    registry.Register(moves + "LionsSpecialMove", AddComponentOf<LionsSpecialMove>());
    registry.Register(moves + "PandasSpecialMove", AddComponentOf<PandasSpecialMove>());
    registry.Register(moves + "PigsSpecialMove", AddComponentOf<PigsSpecialMove>());
    registry.Register(moves + "SharksSpecialMove", AddComponentOf<SharksSpecialMove>());
    registry.Register(moves + "TurtlesSpecialMove", AddComponentOf<TurtlesSpecialMove>());
    registry.Register(moves + "WolvesSpecialMove", AddComponentOf<WolvesSpecialMove>());
}

} // namespace

CustomBehaviourRegistry& CustomBehaviourRegistry::Shared() {
    static CustomBehaviourRegistry registry;
    // The initialiser of a local static runs once even when several threads arrive together, so
    // the built-in names are registered a single time. The comma expression only turns the void
    // call into a value that can initialise the flag. Callers get the registry after the filling
    // is complete.
    static const bool filled = (RegisterBuiltInBehaviours(registry), true);
    (void)filled;
    return registry;
}

void CustomBehaviourRegistry::Register(std::string fullName, Factory factory) {
    if (fullName.empty()) throw vx::ArgumentException("A behaviour needs a name", "fullName");
    // AddTo relies on this check: it reads an empty factory as "name not found".
    if (!factory) throw vx::ArgumentException("A behaviour needs a factory", "factory");
    std::lock_guard lock(_mutex);
    // Tested explicitly because emplace would silently keep the first factory and drop the new
    // one.
    if (_factories.contains(fullName))
        throw vx::InvalidOperationException(vx::Format("Behaviour \"{0}\" is already registered", fullName));
    _factories.emplace(std::move(fullName), std::move(factory));
}

bool CustomBehaviourRegistry::IsKnown(std::string_view fullName) const {
    std::lock_guard lock(_mutex);
    // The map's transparent comparator lets a string_view be looked up without building a string.
    return _factories.find(fullName) != _factories.end();
}

std::vector<std::string> CustomBehaviourRegistry::Names() const {
    // The names are copied under the lock, so the caller holds a snapshot that later registrations
    // do not change.
    std::lock_guard lock(_mutex);
    std::vector<std::string> names;
    names.reserve(_factories.size());
    for (const auto& [name, factory] : _factories) names.push_back(name);
    return names;
}

vx::ObjectRef<Engine::Component> CustomBehaviourRegistry::AddTo(std::string_view fullName, Engine::SceneObject& target) const {
    // The factory is copied out under the lock and called after its release. The mutex is not
    // recursive, so a component whose creation came back to this registry would otherwise block on
    // itself.
    Factory factory;
    {
        std::lock_guard lock(_mutex);
        const auto found = _factories.find(fullName);
        if (found != _factories.end()) factory = found->second;
    }
    if (!factory) {
        Engine::Debug::LogWarning(vx::Format("Ignoring unknown behaviour \"{0}\"", fullName));
        return {};
    }
    return factory(target);
}

} // namespace Vexlings::Game::Battlefield::Core
