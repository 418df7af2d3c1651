/*
 * Moves a material's texture offset by the same delta every fixed step. Awake gives the sprite
 * renderer its own material, Start picks the delta, and FixedUpdate adds it to the offset and
 * writes the result to the material. With BasedOnWind and a match present, WindSpeedChanged
 * replaces the delta until OnDestroy unsubscribes.
 */
#include "battle/presentation/scenery/TextureAnimator.h"

#include "battle/core/Match.h"

#include "engine/core/FieldListCopy.h"
#include "engine/core/math/Mathf.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"

#include <cmath>

namespace Vexlings::Game::Battlefield {

void TextureAnimator::Awake() {
    const auto renderer = GetComponent<Engine::SpriteRenderer>();
    if (!renderer.alive()) return;
    const auto shared = renderer->sharedMaterial();
    _material = shared.alive() ? shared->Copy(shared->name + " (Instance)") : Engine::UiMaterial::Create(gameObjectPtr()->name() + " (Instance)");
    renderer->SetSharedMaterial(_material);
}

void TextureAnimator::Start() {
    if (BasedOnWind && Core::Match::IsCurrentlyInstanced()) {
        Core::Match::Singleton()->WindSpeedChanged += VX_BIND(this, &TextureAnimator::UpdateCloudSpeed);
        _listening = true;
        // Scrolls at MinSpeed until the first wind event arrives.
        UpdateCloudSpeed(0.0f);
    } else {
        // Without wind the speed is the midpoint: the defaults give 0.00035 in x per step.
        _delta = (MinSpeed + MaxSpeed) * 0.5f;
    }
}

void TextureAnimator::UpdateCloudSpeed(float windSpeed) {
    _delta = Engine::Vector2(Engine::Mathf::Lerp(MinSpeed.x, MaxSpeed.x, windSpeed), Engine::Mathf::Lerp(MinSpeed.y, MaxSpeed.y, windSpeed));
}

void TextureAnimator::FixedUpdate() {
    if (Engine::Time::timeScale() == 0.0f || (_delta.x == 0.0f && _delta.y == 0.0f)) return;
    // 0.9998 plus 0.0006 is 1.0004, which wraps to 0.0004; negative offsets wrap as well, -0.0001
    // becoming 0.9999.
    _currentOffset = _currentOffset + _delta;
    // Whole turns change nothing of the picture; dropping them keeps the offset precise.
    _currentOffset = Engine::Vector2(_currentOffset.x - std::floor(_currentOffset.x), _currentOffset.y - std::floor(_currentOffset.y));
    // Without a renderer Awake leaves no material, yet the offset still advances.
    if (_material.alive()) _material->mainTextureOffset = _currentOffset;
}

void TextureAnimator::OnDestroy() {
    if (_listening && Core::Match::IsCurrentlyInstanced())
        Core::Match::Singleton()->WindSpeedChanged -= VX_BIND(this, &TextureAnimator::UpdateCloudSpeed);
    _listening = false;
}

} // namespace Vexlings::Game::Battlefield

VX_COMPONENT_FIELDS(Vexlings::Game::Battlefield::TextureAnimator);
