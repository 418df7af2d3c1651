/*
 * Looks up the particle system on its own object at each call and forwards start and stop; without
 * one, both do nothing.
 */
#include "engine/ui/UiParticles.h"

#include "engine/core/scene/SceneObject.h"
#include "engine/particles/ParticleSystem.h"

namespace Engine {

vx::ObjectRef<ParticleSystem> UiParticles::particles() const { return GetComponent<ParticleSystem>(); }

void UiParticles::Play() {
    if (auto system = particles()) system->Play();
}

void UiParticles::Stop() {
    if (auto system = particles()) system->Stop();
}

} // namespace Engine
