#pragma once
// Solver settings of a physics world: iterations per step, the restitution threshold, the tolerances
// of the layer's own island sleeping and the most a body may move and turn in a step.

#include <limits>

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
    // The most a body may move (units) and turn (degrees) in one step. Box2D holds caps of its own,
    // fixed when it is built (see PhysicsWorld2D::BuiltMaxTranslationPerStep); a preset that asks for
    // less has the layer scale down the velocity each body carries out of a step, one that asks for
    // more gets Box2D's caps.
    float maxTranslationPerStep = std::numeric_limits<float>::infinity();
    float maxRotationPerStep = std::numeric_limits<float>::infinity();
};

} // namespace Engine
