#pragma once
// The unlock effect: a burst of interface particles around an item that has just been unlocked, with
// a sound and a pulse of the item. One instance moves from item to item and hides itself when its
// particles have died out.

#include "runtime/SingletonBehaviour.h"
#include "ui/toolkit/visuals/UnlockEffectShape.h"

#include "base/types/ObjectRef.h"
#include "engine/audio/AudioClip.h"
#include "engine/particles/IParticleSystemStoppedReceiver.h"


namespace Engine {
class ParticleSystem;
class RectTransform;
class UiParticles;
} // namespace Engine

namespace Vexlings::Game::Battlefield::GUI {

class UiUnlockEffect : public Utils::SingletonBehaviour<UiUnlockEffect>, public Engine::IParticleSystemStoppedReceiver {
public:
    static constexpr Utils::GuiPrefabAttribute kGuiPrefab{"UiUnlockEffect", 0, Utils::GuiPrefabCanvasMode::NoCanvas};

    using Shape = UnlockEffectShape;

    // The template's name and the asset path it is kept under.
    static constexpr const char* TEMPLATE_NAME = "UiUnlockEffect";
    static constexpr const char* ASSET_PATH = "assets/vexlings/gui/dynamicallyloaded/uiunlockeffect.prefab";

    // Particle-shape units per interface pixel.
    float _pixelToShapeScaleRatio = 0.03f;
    // Set on the template; the sound may be left out.
    vx::ObjectRef<Engine::ParticleSystem> _particles;
    vx::ObjectRef<Engine::UiParticles> _uiParticles;
    vx::ObjectRef<Engine::AudioClip> _sound;

    template <class V>
    static void Fields(V& v) {
        v.Value("PixelToShapeScaleRatio", &UiUnlockEffect::_pixelToShapeScaleRatio);
        v.Link("Particles", &UiUnlockEffect::_particles);
        v.Link("UiParticles", &UiUnlockEffect::_uiParticles);
        v.Asset("Sound", &UiUnlockEffect::_sound);
    }

    // The instance; the built-in template is put in place first when the interface bundle holds none.
    static UiUnlockEffect* Singleton();

    // Nothing for a missing or hidden target. The first effect starts 0.1 s after the instance is made
    // (real time), later ones at once.
    static void Play(Engine::RectTransform* target, Shape shape);
    // Moves to the target, sizes the emission to it, bursts, sounds and pulses the target.
    void PlayEffect(Engine::RectTransform* target, Shape shape);

    void OnParticleSystemStopped(Engine::ParticleSystem& system) override;

protected:
    // Once destroyed: lets go of its particles and its sound.
    void ReleaseReferences() override;
};

} // namespace Vexlings::Game::Battlefield::GUI
