/*
 * Finds the named parts of an effect once, on waking, and replays them together through the main
 * particle system. Derived effects tune single parts through operator[] and then call PlayMain,
 * which places and restarts the effect and marks it busy. Awake must come first, since it fills
 * both the parts and the duration.
 */
#include "battle/presentation/effects/ParticleEffect.h"

#include "base/errors/Exception.h"
#include "engine/core/ReferenceMap.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

namespace Vexlings::Game::Battlefield {

namespace {

// Kept in the order of the enum's values, because operator[] uses the value as an index to name a
// missing part.
constexpr std::array<std::pair<ParticleEffect::EffectDetail, const char*>, 6> kDetailNames{{
    {ParticleEffect::EffectDetail::Dust, "Dust"},
    {ParticleEffect::EffectDetail::Sparks, "Sparks"},
    {ParticleEffect::EffectDetail::Flame, "Flame"},
    {ParticleEffect::EffectDetail::Pieces, "Pieces"},
    {ParticleEffect::EffectDetail::Parts, "Parts"},
    {ParticleEffect::EffectDetail::Symbols, "Symbols"},
}};

// Gives the first match below the root, or an empty reference; returning false from the visitor
// ends the search.
vx::ObjectRef<Engine::SceneObject> FindDescendant(Engine::SceneObject& root, const std::string& name) {
    vx::ObjectRef<Engine::SceneObject> found;
    root.VisitHierarchy([&](Engine::SceneObject& object) {
        if (&object == &root || object.name() != name) return true;
        found = vx::RefTo(&object);
        return false;
    });
    return found;
}

} // namespace

ParticleEffect::ParticleEffect() = default;
ParticleEffect::~ParticleEffect() = default;

Engine::ParticleSystem& ParticleEffect::operator[](EffectDetail detail) const {
    // An entry may outlive its particle system, so presence in the map is not enough.
    const auto found = _effects.find(detail);
    if (found == _effects.end() || !found->second.alive())
        throw vx::KeyNotFoundException("The effect " + gameObjectPtr()->name() + " has no part " +
                                       kDetailNames[static_cast<std::size_t>(detail)].second);
    return *found->second;
}

void ParticleEffect::Awake() {
    _mainEffect = GetComponentInChildren<Engine::ParticleSystem>(true);
    _effects.clear();
    _totalDuration = 0.0f;
    for (const auto& [detail, name] : kDetailNames) {
        const auto part = FindDescendant(*gameObjectPtr(), name);
        if (!part.alive()) continue;
        const auto system = part->GetComponent<Engine::ParticleSystem>();
        if (!system.alive()) continue;
        _effects[detail] = system;
        // The longest named part decides: 0.5 and 1.2 seconds give 1.2, and with no part found it
        // stays 0.
        _totalDuration = std::max(_totalDuration, system->main().duration);
    }
}

void ParticleEffect::PlayMain(Engine::Vector3 position, Engine::Quaternion rotation) {
    transform().SetPositionAndRotation(Engine::Vector3(position.x, position.y, -1.5f), rotation);
    // The object must be active before its particle systems can play.
    if (!gameObjectPtr()->activeSelf()) gameObjectPtr()->SetActive(true);
    if (_mainEffect.alive()) {
        // A pooled effect is replayed from its start, even while the previous play still shows.
        _mainEffect->Stop(true, Engine::ParticleSystemStopBehavior::StopEmittingAndClear);
        _mainEffect->Play(true);
    }
    SetTimeToFinish();
}

void ParticleEffect::ReleaseReferences() {
    const auto drop = Engine::ReferenceMap::DroppingDestroyed();
    drop.Remap(_mainEffect);
    for (auto& [detail, system] : _effects) drop.Remap(system);
}

} // namespace Vexlings::Game::Battlefield
