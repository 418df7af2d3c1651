#pragma once
// A crate card of the top banner's balance panel as a reward receiver: a won crate of its kind
// opens the banner on the balance panel, refreshes and pulses the card, then closes what it opened.

#include "ui/toolkit/rewards/IRewardReceiver.h"

#include "base/types/ObjectRef.h"
#include "engine/core/Component.h"
#include "models/economy/RewardType.h"

namespace Vexlings::Game::Menu {
class Crate;
}

namespace Vexlings::Game::Battlefield::GUI {

class CrateRewardReceiver final : public Engine::ComponentBase<CrateRewardReceiver>, public IRewardReceiver {
public:
    // How long the card shows the arrival before the banner closes again, in real seconds.
    static constexpr float kShowTime = 1.5f;

    // The crate card; the one on the receiver's object when not set.
    vx::ObjectRef<Menu::Crate> _crateControl;
    Models::RewardType RewardType = Models::RewardType::Crate;

    template <class V>
    static void Fields(V& v) {
        v.Link("CrateControl", &CrateRewardReceiver::_crateControl);
        v.Value("RewardType", &CrateRewardReceiver::RewardType);
        v.Kept("HasOpenedTheRecapMenu", &CrateRewardReceiver::_hasOpenedTheRecapMenu);
        v.Kept("Initialized", &CrateRewardReceiver::_initialized);
    }

    // Takes the card and registers with the reward show, once (at wake, or earlier when asked).
    void Initialize();

    bool IsActive() const override;
    // A crate of the card's own kind.
    bool CanReceiveReward(const Models::Reward& reward) const override;
    bool ReceiveReward(const Models::Reward& reward) override;
    Engine::RectTransform* ReceivingZone() const override;
    // Opens the banner (when closed) on its balance panel.
    void InitializeReception(float& timeNeededForInit) override;

    void Awake() override;

private:
    bool _hasOpenedTheRecapMenu = false;
    bool _initialized = false;
};

} // namespace Vexlings::Game::Battlefield::GUI
