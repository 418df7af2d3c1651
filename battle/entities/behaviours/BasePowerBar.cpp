/*
 * Changes the stored power and tells the bar itself first, then its listeners.
 */
#include "battle/entities/behaviours/BasePowerBar.h"

#include "utils/extensions/EventExtensions.h"

#include "engine/core/Debug.h"

#include <algorithm>

namespace Vexlings::Game::Battlefield::Core {

BasePowerBar::BasePowerBar(const BasePowerBar& other)
    : _maxPower(other._maxPower), _powerRequiredToActivate(other._powerRequiredToActivate), _currentPower(other._currentPower) {}

void BasePowerBar::SetCurrentPower(float value) {
    // The inner max keeps the upper bound from falling below zero, since std::clamp needs ordered
    // bounds.
    value = std::clamp(value, 0.0f, std::max(0.0f, _maxPower));
    if (value == _currentPower) return;
    // Read before the change, so Charged marks a crossing: with 50 required, 40 to 60 raises it,
    // 60 to 70 does not.
    const bool wasCharged = IsCharged();
    _currentPower = value;
    try {
        OnPowerChanged();
    } catch (...) {
        Engine::Debug::LogException(std::current_exception());
    }
    Utils::ExtensionMethods::SafeInvoke(PowerChanged, SpecialMove);
    if (IsCharged() && !wasCharged) Utils::ExtensionMethods::SafeInvoke(Charged, SpecialMove);
}

} // namespace Vexlings::Game::Battlefield::Core
