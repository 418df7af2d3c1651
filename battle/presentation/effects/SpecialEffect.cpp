/*
 * Keeps the time at which a pooled effect becomes free and funnels the simpler Play overloads into
 * the one each kind implements.
 */
#include "battle/presentation/effects/SpecialEffect.h"

#include "engine/core/Time.h"

#include <limits>

namespace Vexlings::Game::Battlefield {

float SpecialEffect::CurrentTime() const { return Engine::Time::time(); }

// The clock never reaches infinity, so the effect stays busy until its finish time is set again.
void SpecialEffect::SetAvailable(bool value) { _timeToFinish = value ? 0.0f : std::numeric_limits<float>::infinity(); }

void SpecialEffect::EnsureBriefLock() { _timeToFinish = CurrentTime() + 1.0f; }

void SpecialEffect::SetTimeToFinish() { _timeToFinish = CurrentTime() + TotalDuration(); }

void SpecialEffect::Play(Engine::Vector3 position, float rotationDeg, float intensity) {
    Play(position, rotationDeg, intensity, Engine::Color::white());
}

void SpecialEffect::Play(Engine::Vector3 position, float rotationDeg, float intensity, Engine::Color piecesColor) {
    // An angle of 30 becomes Euler(-30, 90, 0) along the x axis, otherwise Euler(0, 0, 30).
    const Engine::Quaternion rotation =
        RotatedAlongXAxis ? Engine::Quaternion::Euler(-rotationDeg, 90.0f, 0.0f) : Engine::Quaternion::Euler(0.0f, 0.0f, rotationDeg);
    Play(position, rotation, intensity, piecesColor);
}

} // namespace Vexlings::Game::Battlefield
