#pragma once
// Solver settings of a physics world: iterations per step, the restitution threshold and the
// tolerances of the layer's own island sleeping.

namespace Engine {

struct SolverPreset2D {
    int velocityIterations = 8;
    int positionIterations = 3;
    // Approach speed (units/s) below which a contact does not bounce. Box2D 2.4.1 keeps it per fixture
    // and mixes a pair by the minimum; the world writes this value into every fixture it creates and
    // into all existing fixtures and contacts when the preset changes.
    float restitutionThreshold = 1.0f;
    // A body counts as resting while its linear speed (units/s) and angular speed (degrees/s) stay
    // below these; an island sleeps once every body in it has rested for timeToSleep seconds.
    float linearSleepTolerance = 0.01f;
    float angularSleepTolerance = 2.0f;
    float timeToSleep = 0.5f;
};

} // namespace Engine
