#pragma once
// A balance counter (coins, gems, keys) that counts a reward in: its number runs from the shown
// value to the new one, slower for larger amounts, a loss counting down at double length, while the
// coin sound loops and the icon pulses.

#include "ui/toolkit/rewards/IRewardReceiver.h"

#include "base/types/ObjectRef.h"
#include "engine/core/math/Color.h"
#include "engine/core/Component.h"
#include "models/economy/RewardType.h"

namespace Engine {
class Image;
class RichText;
} // namespace Engine

namespace Vexlings::Game::Battlefield::GUI {

class TextRewardReceiver final : public Engine::ComponentBase<TextRewardReceiver>, public IRewardReceiver {
public:
    vx::ObjectRef<Engine::Image> _iconImage;
    float MinUpdateTime = 1.5f;
    float MaxUpdateTime = 4.0f;
    // The amount from which the count takes MaxUpdateTime.
    float SlowestUpdateTimeThreshold = 300.0f;
    Models::RewardType RewardType = Models::RewardType::Gems;
    // White: the icon does not pulse.
    Engine::Color _iconPulseColor = Engine::Color::white();

    template <class V>
    static void Fields(V& v) {
        v.Link("IconImage", &TextRewardReceiver::_iconImage);
        v.Value("MinUpdateTime", &TextRewardReceiver::MinUpdateTime);
        v.Value("MaxUpdateTime", &TextRewardReceiver::MaxUpdateTime);
        v.Value("SlowestUpdateTimeThreshold", &TextRewardReceiver::SlowestUpdateTimeThreshold);
        v.Value("RewardType", &TextRewardReceiver::RewardType);
        v.Value("IconPulseColor", &TextRewardReceiver::_iconPulseColor);
    }

    TextRewardReceiver() = default;

    // How long counting `content` in takes.
    float UpdateTimeFor(int content) const;

    bool IsActive() const override;
    bool CanReceiveReward(const Models::Reward& reward) const override;
    // False (logged) when the label does not hold a number.
    bool ReceiveReward(const Models::Reward& reward) override;
    Engine::RectTransform* ReceivingZone() const override;
    void InitializeReception(float& timeNeededForInit) override { timeNeededForInit = 0.0f; }

    void Awake() override;
    void OnDisable() override;

private:
    vx::ObjectRef<Engine::RichText> _text;
    bool _counting = false;
};

} // namespace Vexlings::Game::Battlefield::GUI
