/*
 * Animates the two halves of a shell through tweens that run on after each call returns. Enabling
 * the object starts the entrance and an endless pulse; Disable replaces them with an exit and
 * switches the object off a second later. Movement is tweened on each half's object and opacity on
 * its sprite, so both targets must be cleared before new tweens start.
 */
#include "battle/entities/specialmoves/Carapace.h"

#include "runtime/routines/Async.h"
#include "utils/extensions/HierarchyExtensions.h"

#include "engine/core/FieldListCopy.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"

namespace Vexlings::Game::Battlefield::Core {

namespace {

void SetOpacity(Engine::SpriteRenderer& sprite, float alpha) {
    Engine::Color color = sprite.color();
    color.a = alpha;
    sprite.SetColor(color);
}

Engine::SpriteRenderer* SpriteOf(Engine::SceneObject& shield) {
    auto sprite = shield.GetComponent<Engine::SpriteRenderer>();
    return sprite.alive() ? sprite.get() : nullptr;
}

} // namespace

// Looks a half up by name only while its reference is dead, so a linked or earlier found one is
// kept. Callers skip a half that is still missing.
void Carapace::FindShields() {
    if (!_leftShield.alive()) _leftShield = Utils::ExtensionMethods::GetChild(gameObjectPtr(), "LeftShield", false, false);
    if (!_rightShield.alive()) _rightShield = Utils::ExtensionMethods::GetChild(gameObjectPtr(), "RightShield", false, false);
}

void Carapace::OnEnable() {
    FindShields();
    gameObjectPtr()->transform().SetLocalScale(Engine::Vector3(1.0f, 1.0f, 1.0f));
    gameObjectPtr()->transform().SetLocalRotation(Engine::Quaternion::identity());
    for (const auto& [shield, startX] : {std::pair{_leftShield, -1.5f}, std::pair{_rightShield, 1.5f}}) {
        if (!shield.alive()) continue;
        Engine::Tweens::Kill(shield.get());
        Engine::Vector3 local = shield->transform().localPosition();
        local.x = startX;
        shield->transform().SetLocalPosition(local);
        Engine::Tweens::LocalMoveTo(*shield, Engine::Vector3(0.0f, local.y, local.z), 1.25f)->SetEase(Engine::Ease::InExpo);
        if (Engine::SpriteRenderer* sprite = SpriteOf(*shield)) {
            Engine::Tweens::Kill(sprite);
            SetOpacity(*sprite, 0.0f);
            Engine::Tweens::FadeTo(*sprite, 1.0f, 0.75f)->SetEase(Engine::Ease::InExpo);
            Engine::Tweens::FadeTo(*sprite, 0.25f, 0.5f)->SetDelay(1.75f).SetEase(Engine::Ease::OutSine);
            Engine::Tweens::FadeTo(*sprite, 0.75f, 1.0f)->SetDelay(2.25f).SetEase(Engine::Ease::OutQuad).SetLoops(-1, Engine::LoopType::Yoyo);
        }
    }
}

void Carapace::Disable() {
    FindShields();
    for (const auto& [shield, endX] : {std::pair{_leftShield, -1.5f}, std::pair{_rightShield, 1.5f}}) {
        if (!shield.alive()) continue;
        Engine::Tweens::Kill(shield.get());
        const Engine::Vector3 local = shield->transform().localPosition();
        Engine::Tweens::LocalMoveTo(*shield, Engine::Vector3(endX, local.y, local.z), 0.75f)->SetDelay(0.3f).SetEase(Engine::Ease::OutExpo);
        if (Engine::SpriteRenderer* sprite = SpriteOf(*shield)) {
            // Without this the endless pulse would go on writing the opacity against the fade-out.
            Engine::Tweens::Kill(sprite);
            Engine::Tweens::FadeTo(*sprite, 1.0f, 0.25f)->SetEase(Engine::Ease::InExpo);
            Engine::Tweens::FadeTo(*sprite, 0.0f, 0.5f)->SetDelay(0.8f).SetEase(Engine::Ease::OutExpo);
        }
    }
    // The callback holds a reference to the object instead of this component and checks it, as the
    // shell may be destroyed within the second.
    const vx::ObjectRef<Engine::SceneObject> object(gameObjectPtr());
    Utils::Coroutines::Async::Call(1.0f, [object] {
        if (object.alive()) object->SetActive(false);
    });
}

void Carapace::ReleaseReferences() {
    ComponentBase::ReleaseReferences();
    _leftShield = {};
    _rightShield = {};
}

} // namespace Vexlings::Game::Battlefield::Core

VX_COMPONENT_FIELDS(Vexlings::Game::Battlefield::Core::Carapace);
