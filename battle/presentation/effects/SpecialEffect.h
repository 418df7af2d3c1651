#pragma once
// A pooled visual effect of the battle: lent by the effects manager, busy until its own duration has
// elapsed on its clock, then free again. Looks only: nothing here may reach a simulated value.

#include "engine/core/math/Color.h"
#include "engine/core/Component.h"
#include "engine/core/math/Quaternion.h"
#include "engine/core/math/Vector3.h"

namespace Vexlings::Game::Battlefield {

class SpecialEffect : public Engine::Component {
public:
    // Set on the template: the effect is laid along the x axis (turned by -rotation about x and 90
    // about y) instead of turned about the depth axis.
    bool RotatedAlongXAxis = false;

    template <class V>
    static void Fields(V& v) {
        v.Value("RotatedAlongXAxis", &SpecialEffect::RotatedAlongXAxis);
    }

    // Seconds the whole effect lasts once played.
    virtual float TotalDuration() const = 0;
    // The effect's clock: game time unless a kind says otherwise.
    virtual float CurrentTime() const;

    // Free to be lent: its clock has reached its finish time (at once for a new effect, even at the
    // very start of the game clock). Setting it frees it at once or keeps it busy for ever.
    bool Available() const { return CurrentTime() >= _timeToFinish; }
    void SetAvailable(bool value);
    // Busy for one second: what a lent effect gets before it is played.
    void EnsureBriefLock();
    // Busy until its whole duration has elapsed.
    void SetTimeToFinish();

    void Play(Engine::Vector3 position, float rotationDeg, float intensity);
    void Play(Engine::Vector3 position, float rotationDeg, float intensity, Engine::Color piecesColor);
    virtual void Play(Engine::Vector3 position, Engine::Quaternion rotation, float intensity, Engine::Color color) = 0;

protected:
    SpecialEffect() = default;

private:
    float _timeToFinish = 0.0f;
};

} // namespace Vexlings::Game::Battlefield
