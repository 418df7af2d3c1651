#include "battle/entities/reactive/ExplodeOnDestroyBlock.h"

#include "battle/entities/blocks/Explosive.h"
#include "battle/entities/damage/DamageableEntity.h"

#include "engine/assets/AssetFields.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/scene/SceneObject.h"

namespace Vexlings::Game::Battlefield::Core {

ExplodeOnDestroyBlock::ExplodeOnDestroyBlock(const ExplodeOnDestroyBlock& other)
    : ComponentBase(other), _power(other._power), _radiusModifier(other._radiusModifier), _sound(other._sound),
      _showExplosionVfx(other._showExplosionVfx), _delay(other._delay) {}

void ExplodeOnDestroyBlock::Initialize() {
    if (_material.alive()) _material->Destroyed.Add(VX_BIND(this, &ExplodeOnDestroyBlock::ExplodeOnDestroy));
}

void ExplodeOnDestroyBlock::ExplodeOnDestroy(DamageableEntity*) {
    if (_material.alive()) _material->Destroyed.Remove(VX_BIND(this, &ExplodeOnDestroyBlock::ExplodeOnDestroy));
    Explode();
}

void ExplodeOnDestroyBlock::Explode() {
    if (_power <= 0.0f || IsDestroyed() || gameObjectPtr() == nullptr) return;
    const Engine::Vector3 at = transform().position();
    Explosive::Explode(_power, Engine::Vector2(at.x, at.y), _delay, _sound, _radiusModifier, _showExplosionVfx);
}

void ExplodeOnDestroyBlock::ReadAssetFields(Engine::AssetFields& fields) {
    fields.Read("Power", [this](const Engine::AssetField& v) { _power = v.AsFloat(); });
    fields.Read("RadiusModifier", [this](const Engine::AssetField& v) { _radiusModifier = v.AsFloat(); });
    fields.Read("Sound", [this](const Engine::AssetField& v) { _sound = v.AsAsset<Engine::AudioClip>(); });
    fields.Read("ShowExplosionVfx", [this](const Engine::AssetField& v) { _showExplosionVfx = v.AsBool(); });
    fields.Read("Delay", [this](const Engine::AssetField& v) { _delay = v.AsInt(); });
}

} // namespace Vexlings::Game::Battlefield::Core
