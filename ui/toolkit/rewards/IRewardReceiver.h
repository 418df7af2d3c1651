#pragma once
// The contract between the reward show and the interface elements that count rewards in (a coin
// counter, the experience bar, a crate card): the show flies the reward card to a receiver's zone,
// then lets every receiver that takes the reward animate it and waits for their completion.

namespace Engine {
class RectTransform;
} // namespace Engine

namespace Vexlings::Models {
class Reward;
} // namespace Vexlings::Models

namespace Vexlings::Game::Battlefield::GUI {

class IRewardReceiver {
public:
    virtual ~IRewardReceiver() = default;
    // The receiver can be used now.
    virtual bool IsActive() const = 0;
    virtual bool CanReceiveReward(const Models::Reward& reward) const = 0;
    // True when the receiver animates and reports its end to the show (RewardManager::
    // NotifyReceiverCompletion); false when it is done at once or refused.
    virtual bool ReceiveReward(const Models::Reward& reward) = 0;
    // Where the reward card flies to.
    virtual Engine::RectTransform* ReceivingZone() const = 0;
    // Prepares the receiver as the card's destination; the show waits `timeNeededForInit` real
    // seconds before the card flies.
    virtual void InitializeReception(float& timeNeededForInit) = 0;
};

} // namespace Vexlings::Game::Battlefield::GUI
