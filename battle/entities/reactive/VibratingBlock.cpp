#include "battle/entities/reactive/VibratingBlock.h"

#include "battle/entities/damage/DamageableEntity.h"
#include "runtime/events/SafeInvoke.h"

#include "engine/assets/AssetFields.h"
#include "engine/audio/AudioClip.h"
#include "engine/physics/Rigidbody2D.h"

namespace Vexlings::Game::Battlefield::Core {

VibratingBlock::VibratingBlock(const VibratingBlock& other)
    : ComponentBase(other), Intensity(other.Intensity), TimeBeforeActivating(other.TimeBeforeActivating),
      Duration(other.Duration), Sound(other.Sound) {}

void VibratingBlock::Initialize() {}

void VibratingBlock::ForwardVibrationEnded() { Utils::ExtensionMethods::SafeInvoke(VibrationEnded); }

bool VibratingBlock::UpdateEntity() {
    // Held back while disabled: the wait before the shaking counts from the first enabled step.
    if (!enabled()) return false;
    if (!_vibrating) {
        _vibrating = std::make_unique<VibratingAction>(_material.get(), Intensity, TimeBeforeActivating, Duration, Sound);
        _vibrating->VibrationEnded.Add(VX_BIND(this, &VibratingBlock::ForwardVibrationEnded));
    }
    _vibrating->UpdateEntity();
    return false;
}

void VibratingBlock::ReadAssetFields(Engine::AssetFields& fields) {
    fields.Read("Intensity", [this](const Engine::AssetField& v) { Intensity = v.AsFloat(); });
    fields.Read("TimeBeforeActivating", [this](const Engine::AssetField& v) { TimeBeforeActivating = v.AsFloat(); });
    fields.Read("Duration", [this](const Engine::AssetField& v) { Duration = v.AsFloat(); });
    fields.Read("Sound", [this](const Engine::AssetField& v) { Sound = v.AsAsset<Engine::AudioClip>(); });
}

} // namespace Vexlings::Game::Battlefield::Core
