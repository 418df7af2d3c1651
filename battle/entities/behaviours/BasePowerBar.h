#pragma once
// The power store of a special move: power from 0 to MaxPower, the power needed before the move may
// be used, and what an activation takes. The families of moves bring their own bars.

#include "base/types/Event.h"

#include <limits>
#include <memory>
#include <typeinfo>

namespace Vexlings::Game::Battlefield::Core {

class BaseSpecialMove;

class BasePowerBar {
public:
    BasePowerBar() = default;
    BasePowerBar(const BasePowerBar& other);
    BasePowerBar& operator=(const BasePowerBar&) = delete;
    virtual ~BasePowerBar() = default;

    // A copy with the same values and no listeners, for a copied move.
    virtual std::unique_ptr<BasePowerBar> Clone() const { return std::make_unique<BasePowerBar>(*this); }

    // The move the bar belongs to (the move owns the bar).
    BaseSpecialMove* SpecialMove = nullptr;

    float MaxPower() const noexcept { return _maxPower; }
    void SetMaxPower(float value) noexcept { _maxPower = value; }
    // Infinite until the move is configured, so no bar is charged before.
    virtual float PowerRequiredToActivate() const { return _powerRequiredToActivate; }
    virtual void SetPowerRequiredToActivate(float value) { _powerRequiredToActivate = value; }
    // What an activation takes.
    virtual float PowerConsumed() const { return PowerRequiredToActivate(); }
    virtual bool IsCharged() const { return _currentPower >= PowerRequiredToActivate(); }
    virtual void ConsumePowerToActivate() { SetCurrentPower(_currentPower - PowerConsumed()); }

    float CurrentPower() const noexcept { return _currentPower; }
    // Clamped to [0, MaxPower]; an unchanged value raises nothing; otherwise PowerChanged, then
    // Charged when the bar has just become charged.
    void SetCurrentPower(float value);
    float FillPercent() const noexcept { return _currentPower / _maxPower; }

    vx::Event<BaseSpecialMove*> Charged;
    vx::Event<BaseSpecialMove*> PowerChanged;

    // The same kind of bar with the same values, listeners and owner aside.
    bool operator==(const BasePowerBar& other) const {
        return typeid(*this) == typeid(other) && _maxPower == other._maxPower &&
               _powerRequiredToActivate == other._powerRequiredToActivate && _currentPower == other._currentPower;
    }

protected:
    // The bar's own reaction to a change, before the listeners hear of it.
    virtual void OnPowerChanged() {}

private:
    float _maxPower = 0.0f;
    float _powerRequiredToActivate = std::numeric_limits<float>::infinity();
    float _currentPower = 0.0f;
};

} // namespace Vexlings::Game::Battlefield::Core
