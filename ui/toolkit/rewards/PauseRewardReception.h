#pragma once
// A token that holds the reward show: while it is active the show starts no other card; Unpause
// lets it go on.

#include "ui/toolkit/rewards/IRewardReceiver.h"

#include "base/types/ObjectRef.h"
#include "engine/ui/RectTransform.h"

namespace Vexlings::Game::Battlefield::GUI {

class PauseRewardReception final : public IRewardReceiver {
public:
    explicit PauseRewardReception(vx::ObjectRef<Engine::RectTransform> transform) : _transform(std::move(transform)) {}

    bool IsActive() const override { return _active; }
    bool CanReceiveReward(const Models::Reward&) const override { return true; }
    bool ReceiveReward(const Models::Reward&) override { return false; }
    Engine::RectTransform* ReceivingZone() const override { return _transform.alive() ? _transform.get() : nullptr; }
    void InitializeReception(float& timeNeededForInit) override { timeNeededForInit = 0.0f; }

    // Reports to the show, then stops holding it.
    void Unpause();

private:
    vx::ObjectRef<Engine::RectTransform> _transform;
    bool _active = true;
};

} // namespace Vexlings::Game::Battlefield::GUI
