#pragma once
// Implemented by components that want to know when a particle system on their object with the
// Callback stop action has stopped (emission over and the last particle gone).

namespace Engine {

class ParticleSystem;

class IParticleSystemStoppedReceiver {
public:
    virtual ~IParticleSystemStoppedReceiver() = default;
    virtual void OnParticleSystemStopped(ParticleSystem& system) = 0;
};

} // namespace Engine
