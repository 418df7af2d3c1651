/*
 * Plays a burst of particles, a sound and a pulse on an interface element, using one shared
 * instance that moves from target to target. The static Play checks the target, creates the
 * instance if needed and schedules PlayEffect, which attaches the object to the target and fits
 * the emission shape to it. When the particles stop, the object is deactivated until the next
 * play. A template built in code is registered for when none is shipped.
 */
#include "ui/toolkit/visuals/UiUnlockEffect.h"

#include "assets/AssetBundleManager.h"
#include "assets/AssetsDb.h"
#include "assets/PlaceholderArt.h"
#include "utils/audio/AudioPlayer.h"
#include "runtime/routines/Async.h"
#include "ui/toolkit/extensions/GuiExtensions.h"
#include "utils/extensions/HierarchyExtensions.h"

#include "engine/core/FieldListCopy.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiParticles.h"

namespace Vexlings::Game::Battlefield::GUI {

namespace {

// Placeholder art: a short burst of warm sparks flying out of the item's outline.
vx::ObjectRef<Engine::SceneObject> BuildTemplate() {
    auto root = Engine::SceneObject::CreateTemplate(UiUnlockEffect::TEMPLATE_NAME);
    root->AddComponent<Engine::RectTransform>();
    auto particles = root->AddComponent<Engine::ParticleSystem>();
    auto& main = particles->main();
    main.duration = 0.5f;
    // The system must be able to end by itself, because its stop callback is what hides the object
    // again.
    main.loop = false;
    main.playOnAwake = false;
    main.startLifetime = Engine::ParticleRange(0.4f, 0.8f);
    main.startSpeed = Engine::ParticleRange(2.0f, 5.0f);
    main.startSize = Engine::ParticleRange(0.3f, 0.6f);
    main.maxParticles = 60;
    main.stopAction = Engine::ParticleSystemStopAction::Callback;
    auto& emission = particles->emission();
    // With no steady rate, the sparks all come from the burst.
    emission.rateOverTime = 0.0f;
    emission.bursts = {{0.0f, 40, 1, 0.01f}};
    particles->SetSprite(AssetsDatabase::PlaceholderArt::Solid(Engine::Color32(255, 226, 120, 255), 4));
    auto ui = root->AddComponent<Engine::UiParticles>();
    auto effect = root->AddComponent<UiUnlockEffect>();
    // One particle unit covers as many canvas units as the emission shape's ratio gives it.
    ui->SetScale(1.0f / effect->_pixelToShapeScaleRatio);
    // The template's links are set by hand here, since PlayEffect skips the particle steps when
    // they are empty.
    effect->_particles = particles;
    effect->_uiParticles = ui;
    return root;
}

} // namespace

UiUnlockEffect* UiUnlockEffect::Singleton() {
    // Registration comes before the base class is asked for the instance, so that the template is
    // there to create it from; with an instance present it is skipped.
    if (!IsCurrentlyInstanced())
        Utils::AssetBundleManager::AddTemplateUnlessShipped(AssetsDatabase::AssetsDb::GUI_ELEMENTS_BUNDLE, ASSET_PATH,
                                                            [] { return BuildTemplate(); });
    return SingletonBehaviour<UiUnlockEffect>::Singleton();
}

void UiUnlockEffect::Play(Engine::RectTransform* target, Shape shape) {
    // An element that is hidden, itself or through a parent, gets no effect, and no instance is
    // created for it.
    if (!target || target->IsDestroyed() || !target->gameObjectPtr() || !target->gameObjectPtr()->activeInHierarchy()) return;
    float delay = 0.0f;
    if (!IsCurrentlyInstanced()) {
        // A new instance needs a moment to settle before its first burst.
        if (UiUnlockEffect* instance = Singleton()) instance->gameObjectPtr()->SetActive(true);
        delay = 0.1f;
    }
    // The target may be destroyed during the delay, so the callback holds a reference it can test
    // instead of the raw pointer.
    vx::ObjectRef<Engine::RectTransform> targetRef(target);
    using Utils::Coroutines::Async;
    Async::Call(delay, Async::Action::FromCallable("UiUnlockEffect.Play", [targetRef, shape] {
                    // Checking for the instance first also keeps a late callback from creating a
                    // new one through Singleton().
                    if (!targetRef.alive() || targetRef->IsDestroyed() || !IsCurrentlyInstanced()) return;
                    Singleton()->PlayEffect(targetRef.get(), shape);
                }),
                Async::AsyncTimeMode::UnscaledTime);
}

void UiUnlockEffect::PlayEffect(Engine::RectTransform* target, Shape shape) {
    Engine::SceneObject* object = gameObjectPtr();
    if (!target || target->IsDestroyed() || !target->gameObjectPtr() || !object || IsDestroyed()) return;
    // The object may still be inactive from the end of the last burst, so it is activated before
    // anything plays.
    object->SetActive(true);
    // The instance is shared, so a new play cuts the previous one short. Clearing before the move
    // keeps old sparks from showing up at the new target.
    if (_particles.alive()) _particles->Stop(true, Engine::ParticleSystemStopBehavior::StopEmittingAndClear);
    Utils::ExtensionMethods::SetParent(object, target->gameObjectPtr(), false);
    object->transform().SetLocalPosition(Engine::Vector3());
    if (_particles.alive()) {
        auto& emitter = _particles->shape();
        const Engine::Vector2 size = target->rect().size();
        // The shape follows the target's size: at a ratio of 0.01, a 200 by 100 target gets a 2 by
        // 1 shape. The template's particle scale is the inverse, 100, which brings it back to 200
        // by 100 canvas units.
        emitter.scale = Engine::Vector3(size.x * _pixelToShapeScaleRatio, size.y * _pixelToShapeScaleRatio, 1.0f);
        emitter.shapeType = shape == Shape::Circle ? Engine::ParticleSystemShapeType::Circle : Engine::ParticleSystemShapeType::Rectangle;
    }
    if (_uiParticles.alive()) _uiParticles->Play();
    if (_sound.alive()) Utils::AudioPlayer::Play(_sound, std::nullopt, 1.0f, 10);
    GuiExtensions::Pulse(target->gameObjectPtr(), 0.2f, 1.2f);
}

// Reached through the stop action set in the template; the object stays attached to its last
// target, inactive.
void UiUnlockEffect::OnParticleSystemStopped(Engine::ParticleSystem&) {
    if (Engine::SceneObject* object = gameObjectPtr()) object->SetActive(false);
}

void UiUnlockEffect::ReleaseReferences() {
    Utils::SingletonBehaviour<UiUnlockEffect>::ReleaseReferences();
    _particles.reset();
    _uiParticles.reset();
    _sound.reset();
}

} // namespace Vexlings::Game::Battlefield::GUI

VX_COMPONENT_FIELDS(Vexlings::Game::Battlefield::GUI::UiUnlockEffect);
