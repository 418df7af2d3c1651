#pragma once
// Recognises taps on each input: a single tap (pressed and released within 0.45 s without a jump,
// then no second press within 0.3 s), a double tap, and holds (pressed past 0.45 s, or moved 35
// pixels in a frame) with their drags, after one press or two. With SingleFingerOnly a second
// finger on the screen cancels what is being tapped.

#include "battle/presentation/input/InputManager.h"

#include "base/types/Event.h"

#include <cstdint>
#include <map>

namespace Vexlings::Game::Battlefield {

class Tap final : public InputManager::InputAction {
public:
    enum class TapStatus : std::uint8_t { None = 0, FirstTapping = 1, AwaitingSecondTap = 2, SecondTapping = 3, TapAndHold = 4, DoubleTapAndHold = 5 };

    struct TappingFinger {
        TapStatus Status = TapStatus::None;
        float NextTimeLimit = 0.0f;
        std::optional<FingerInfo> Info;
        bool ToBeIgnored = false;
    };

    float MaxTapSeconds = 0.45f;
    float SecondTapDelay = 0.3f;
    float MinMovementToActivateDrag = 35.0f;
    bool SingleFingerOnly = true;

    vx::Event<const FingerInfo&> SingleTap;
    vx::Event<const FingerInfo&> DoubleTap;
    vx::Event<const FingerInfo&> TapAndHoldStarted;
    vx::Event<const FingerInfo&> TapAndHoldDragging;
    vx::Event<const FingerInfo&> TapAndHoldEnded;
    vx::Event<const FingerInfo&> DoubleTapAndHoldStarted;
    vx::Event<const FingerInfo&> DoubleTapAndHoldDragging;
    vx::Event<const FingerInfo&> DoubleTapAndHoldEnded;

    void Update() override;
    // The tapping state of an input id; None for one never seen.
    TapStatus StatusOf(InputId id) const;

protected:
    void HandleNewInputInternal(const FingerInfo& info) override;
    void HandleTerminatedInputInternal(const FingerInfo& info) override;

private:
    void End(TappingFinger& finger, const FingerInfo& info);

    std::map<InputId, TappingFinger> _fingers;
};

} // namespace Vexlings::Game::Battlefield
