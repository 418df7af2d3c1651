#pragma once
// The overlay of the battle canvas that shows the damage boost of a shot falling from a great
// height: the multiplier, growing with the boost, over a looping boost sound, and the impact sound
// when the shot lands. It pops out a while after the last boost. Looks only: whether and how it
// shows never reaches the simulation.

#include "base/types/ObjectRef.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"

#include <limits>

namespace Vexlings::Game::Battlefield::GUI {

class DeathFromAboveOverlay : public Engine::ComponentBase<DeathFromAboveOverlay> {
public:
    // Whether this device's player knows the boost: false without a logged-in player, true from
    // level 2, below that whether the tutorial showed its hint here. A yes is kept for the run.
    static bool HasTutorialBeenShown();

    // Seconds on screen after Play, and the more each boost update gives.
    float Duration = 1.0f;
    // Real seconds of the shrinking that hides it.
    static constexpr float POP_OUT_TIME = 0.3f;
    float DurationExtension = 1.0f;
    vx::ObjectRef<Engine::Text> Title;
    vx::ObjectRef<Engine::Text> Multiplier;
    vx::ObjectRef<Engine::AudioSource> BoostSound;
    vx::ObjectRef<Engine::AudioClip> ImpactClip;

    // Shows the overlay: the multiplier hidden, the boost sound started silent.
    void Play();
    // Shows the boost ("{0:0.0}x", larger for a stronger ratio, the boost sound louder) and keeps
    // the overlay a while longer; plays it first when hidden.
    void SetCurrentBoost(float boost, float intensityRatio);
    // The overlay stays at least that many real seconds from now.
    void ExtendLifetime(float secondsFromNow);
    // The impact at that volume; the boost sound stops.
    void PlayImpactSound(float intensity);
    // Game time at which it hides; infinite while hidden.
    float Expiry() const noexcept { return _expiry; }

    void Awake() override;
    void Update() override;
    void ReleaseReferences() override;

private:
    float _expiry = std::numeric_limits<float>::infinity();
    // The shrinking that hides it; a new boost stops it.
    vx::ObjectRef<Engine::Tween> _popOut;
};

} // namespace Vexlings::Game::Battlefield::GUI
