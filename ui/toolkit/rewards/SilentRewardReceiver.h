#pragma once
// Swallows rewards of the chosen types without any animation, so that the reward show has a place
// to send them on screens that do not show that kind of balance.

#include "ui/toolkit/rewards/IRewardReceiver.h"

#include "engine/core/Component.h"
#include "models/economy/RewardType.h"

#include <vector>

namespace Vexlings::Game::Battlefield::GUI {

class SilentRewardReceiver final : public Engine::ComponentBase<SilentRewardReceiver>, public IRewardReceiver {
public:
    std::vector<Models::RewardType> RewardTypes;

    bool IsActive() const override;
    bool CanReceiveReward(const Models::Reward&) const override { return true; }
    bool ReceiveReward(const Models::Reward&) override { return false; }
    Engine::RectTransform* ReceivingZone() const override;
    void InitializeReception(float& timeNeededForInit) override { timeNeededForInit = 0.0f; }

    void Awake() override;
};

} // namespace Vexlings::Game::Battlefield::GUI
