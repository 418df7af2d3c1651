#pragma once
// The tracking part of a condition whose value moves up and down during the match (a fortress's
// health): the bar follows the value, a landed addition previews it, and the outcome (success or
// failure) reaches the row's main icon once nothing is still flying towards the row.

#include "battle/interface/missions/MissionTrackingUiComponent.h"
#include "battle/missions/MutableTrackingCondition.h"

#include <deque>
#include <optional>

namespace Vexlings::Game::Battlefield::GUI {

class MutableTrackingUiComponent : public TrackerBasedMissionTrackingUiComponent<Missions::MutableTrackingCondition> {
public:
    // Real seconds between a change of the value and its display, and between a failure's
    // floating text and the main icon.
    static constexpr float VALUE_UPDATE_DELAY = 1.25f;

    float CurrentValue() const noexcept { return _currentValue; }
    float PreviewValue() const noexcept { return _previewValue; }
    // The bar's fill follows the current value; its preview follows the preview value over 0.3 s.
    void SetCurrentValue(float value) { SetValue(_currentValue, value, false, 0.0f); }
    void SetPreviewValue(float value) { SetValue(_previewValue, value, true, 0.3f); }

    virtual float CalculateBarRatio(float value) const { return value; }

    void Update() override;
    void OnDestroy() override;
    void ReleaseReferences() override;

protected:
    void Initialize() override;
    virtual void OnValueChanged(float /*value*/) {}
    virtual void OnSucceeded() {}
    virtual void OnFailed() {}

private:
    void SetValue(float& variable, float value, bool isPreview, float previewUpdateTime);
    void HandleValueChanged(float value);
    void HandleSucceeded();
    void HandleFailed();
    void Unsubscribe();

    struct PendingValue {
        float Value;
        float Since;
    };
    struct PendingOutcome {
        bool Succeeded;
        float Since;
        // The failure's floating text has shown; the icon waits its second delay.
        bool TextShown = false;
    };

    float _currentValue = 0.0f;
    float _previewValue = 0.0f;
    std::deque<PendingValue> _pendingValues;
    std::optional<PendingOutcome> _pendingOutcome;
    Missions::MutableConditionAspect* _subscribed = nullptr;
    // The aspect lives as long as the tracker that owns its condition.
    vx::ObjectRef<Missions::MissionTracker> _subscribedTracker;
};

} // namespace Vexlings::Game::Battlefield::GUI
