/*
 * Shows a particle effect on a block, spread over its sprites by collider area.
 * SetParticlesIntensity drives everything: the first positive value creates the systems, later
 * ones rescale their emission, and zero or less lets them die out. The list of systems and the
 * total area belong together and are rebuilt together.
 */
#include "battle/entities/behaviours/ParticleBasedBlockBehaviour.h"

#include "assets/ResourceLoaderExtensions.h"
#include "assets/ResourceManager.h"
#include "battle/entities/damage/DamageableEntity.h"
#include "utils/geometry/ColliderOutlineExtensions.h"

#include "engine/core/Debug.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/colliders/Collider2DComponent.h"
#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <set>

namespace Vexlings::Game::Battlefield::Core {

ParticleBasedBlockBehaviour::ParticleBasedBlockBehaviour() = default;
ParticleBasedBlockBehaviour::~ParticleBasedBlockBehaviour() = default;

void ParticleBasedBlockBehaviour::Initialize() {
    if (_material.alive()) _material->Destroyed.Add(VX_BIND(this, &ParticleBasedBlockBehaviour::DisableParticlesOnDestruction));
}

void ParticleBasedBlockBehaviour::SetParticlesIntensity(float value) {
    if (value == _particlesIntensity) return;
    _particlesIntensity = value;
    if (value <= 0.0f) {
        DisableParticles();
        return;
    }
    if (!_particles) CreateParticles();
    for (const ParticleElement& element : *_particles) {
        if (!element.Particles.alive()) continue;
        // Each system gets its share of the area. With areas 3 and 1 and an effect rate of 8, the
        // standard intensities are 24 and 8 and the total area is 4, so a value of 1 gives rates 6
        // and 2, and 0.5 gives 3 and 1.
        element.Particles->emission().rateOverTimeMultiplier = value * element.StandardIntensity / _totalArea;
        AdjustParticleEffect(*element.Particles);
    }
}

void ParticleBasedBlockBehaviour::CreateParticles() {
    // Set before anything can fail: an empty list means creation was tried, so further intensity
    // changes do not load a missing effect again until DisableParticles resets it.
    _particles.emplace();
    _totalArea = 0.0f;
    vx::ObjectRef<Engine::SceneObject> effect;
    try {
        effect = AssetsDatabase::ResourceManager::GetSpecialEffect(ParticleSystemName(), this);
    } catch (...) {
        // Looks only: a block without its effect still burns or sparks alike on every device.
        Engine::Debug::LogWarning("No " + ParticleSystemName() + " effect to show on " + gameObjectPtr()->name(), this);
        return;
    }
    if (!effect.alive()) return;
    bool effectUsed = false;
    std::set<const Engine::Collider2DComponent*> counted;
    for (const auto& sprite : GetComponentsInChildren<Engine::SpriteRenderer>(true)) {
        Engine::SceneObject* holder = sprite->gameObjectPtr();
        if (holder->name().find("Joint") != std::string::npos) continue;
        // The colliders are looked for on the sprite's parent; a sprite at the root uses its own
        // object.
        Engine::SceneObject* parent = holder->parent().get();
        if (parent == nullptr) parent = holder;
        float area = 0.0f;
        for (const auto& collider : parent->GetComponents<Engine::Collider2DComponent>()) {
            // A collider counts once. When two sprites share a parent, the first takes the whole
            // area and the second, left with 0, gets no effect.
            if (collider->isTrigger() || !counted.insert(collider.get()).second) continue;
            area += Utils::Geometry2dExtensions::Area(collider.get(), true);
        }
        if (area == 0.0f) continue;
        // The first sprite takes the loaded effect itself and only further ones need a copy.
        auto copy = effectUsed ? Utils::ResourceLoaderExtensions::CreateCopy(effect.get(), holder) : effect;
        effectUsed = true;
        copy->SetParent(holder, false);
        copy->transform().SetLocalPosition(Engine::Vector3(0.0f, 0.0f, -1.0f));
        copy->transform().SetLocalRotation(Engine::Quaternion::identity());
        auto system = copy->GetComponent<Engine::ParticleSystem>();
        if (!system.alive()) continue;
        _particles->push_back(ParticleElement{system, area * system->emission().rateOverTime});
        _totalArea += area;
        // Listeners are told before Play, so they can adjust the system before it starts.
        ParticleSystemCreated(system.get());
        system->Play();
    }
    // No sprite took the effect, so nothing else would remove it.
    if (!effectUsed) Engine::Destroy(effect.get());
}

void ParticleBasedBlockBehaviour::DisableParticles() {
    if (IsDestroyed() || !_particles) return;
    for (const ParticleElement& element : *_particles) {
        if (!element.Particles.alive()) continue;
        for (const auto& system : element.Particles->GetComponentsInChildren<Engine::ParticleSystem>(true)) {
            if (system->shape().shapeType == Engine::ParticleSystemShapeType::Rectangle)
                system->shape().shapeType = Engine::ParticleSystemShapeType::Circle;
            system->main().loop = false;
            // Speeds up the fading: at a former speed of 1, particles with 5 seconds left are gone
            // in 2.
            system->main().simulationSpeed *= 2.5f;
            system->main().stopAction = Engine::ParticleSystemStopAction::Destroy;
        }
        // Detached so that the fading particles outlive the block; from here the stop action set
        // above removes them.
        element.Particles->gameObjectPtr()->SetParent(static_cast<Engine::SceneObject*>(nullptr), true);
        element.Particles->Stop(false);
    }
    // Forgetting the systems makes the next positive intensity create new ones.
    _particles.reset();
}

void ParticleBasedBlockBehaviour::ReleaseReferences() {
    BaseBlockBehaviour::ReleaseReferences();
    _particles.reset();
    ParticleSystemCreated.Clear();
}

} // namespace Vexlings::Game::Battlefield::Core
