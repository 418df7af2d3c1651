#include "battle/presentation/SpecialEffectManager.h"

#include "assets/ResourceManager.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

#include <cmath>

namespace Vexlings::Game::Battlefield {

void SpecialEffectManager::Play(const std::string& effectName, Engine::Vector3 position, Engine::Quaternion rotation, float intensity,
                                const vx::Object* caller) {
    auto effect = AssetsDatabase::ResourceManager::GetSpecialEffect(effectName, caller, position, rotation);
    if (!effect) return;
    // A strong blast looks bigger, without growing past what the screen can hold.
    const float scale = intensity > 0.0f && std::isfinite(intensity) ? std::fmin(1.0f + std::log10(1.0f + intensity) * 0.5f, 4.0f) : 1.0f;
    effect->transform().SetLocalScale(Engine::Vector3(scale, scale, 1.0f));
    effect->SetActive(true);
    Engine::Destroy(effect, EFFECT_LIFETIME);
}

} // namespace Vexlings::Game::Battlefield
