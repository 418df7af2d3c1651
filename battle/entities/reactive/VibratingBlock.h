#pragma once
// A block that shakes itself apart: from its first enabled world step it waits, pushes its body with
// turning impulses for a while and then destroys it. An appliance holds it back (disabled) until
// the appliance breaks.

#include "battle/entities/behaviours/BaseBlockBehaviour.h"
#include "battle/entities/behaviours/VibratingAction.h"

#include "base/types/Event.h"
#include "base/types/ObjectRef.h"

#include <memory>

namespace Engine {
class AudioClip;
}

namespace Vexlings::Game::Battlefield::Core {

class VibratingBlock final : public Engine::ComponentBase<VibratingBlock, BaseBlockBehaviour> {
public:
    VibratingBlock() = default;

    float Intensity = 15.0f;
    float TimeBeforeActivating = 0.0f;
    float Duration = 3.0f;
    vx::ObjectRef<Engine::AudioClip> Sound;

    template <class V>
    static void Fields(V& v) {
        BaseBlockBehaviour::Fields(v);
        v.Value("Intensity", &VibratingBlock::Intensity);
        v.Value("TimeBeforeActivating", &VibratingBlock::TimeBeforeActivating);
        v.Value("Duration", &VibratingBlock::Duration);
        v.Asset("Sound", &VibratingBlock::Sound);
    }

    // Raised once the shaking has destroyed the block.
    vx::Event<> VibrationEnded;

    Utils::AfterTurnEffectTypes AfterTurnEffect() const override { return Utils::AfterTurnEffectTypes::None; }
    MatchEvents EventsToReact() const override { return MatchEvents::None; }
    bool RequiresPhysicWorldUpdateProcessing() const override { return true; }
    bool UpdateEntity() override;
    // The shaking it runs and those told of its end go with the block: the action's handler points
    // back at the block, so keeping either would hold a finished battle's blocks for good.
    void ReleaseReferences() override;
    const VibratingAction* Vibration() const noexcept { return _vibrating.get(); }

protected:
    void Initialize() override;

private:
    void ForwardVibrationEnded();
    std::unique_ptr<VibratingAction> _vibrating;
};

} // namespace Vexlings::Game::Battlefield::Core
