/*
 * Fades a point's importance from a starting to an ending value over game time. The constructors
 * differ only in the area they give the base; StartClock then fixes the time window that
 * Importance, ChangedLastFrame and IsAlive compare with the current time.
 */
#include "battle/presentation/interest/TimedPointOfInterest.h"

#include "engine/core/scene/SceneObject.h"
#include "engine/core/math/Mathf.h"
#include "engine/core/Time.h"

namespace Vexlings::Game::Battlefield {

TimedPointOfInterest::TimedPointOfInterest(const Engine::Bounds& area, float startingImportance, float endingImportance,
                                           float timeSpan, std::optional<bool> removeWhenElapsed)
    : PointOfInterest(area), _startingImportance(startingImportance), _endingImportance(endingImportance) {
    StartClock(timeSpan, removeWhenElapsed);
}

TimedPointOfInterest::TimedPointOfInterest(vx::ObjectRef<Engine::SceneObject> transform, float startingImportance,
                                           float endingImportance, float timeSpan, std::optional<bool> removeWhenElapsed)
    : PointOfInterest(std::move(transform)), _startingImportance(startingImportance), _endingImportance(endingImportance) {
    StartClock(timeSpan, removeWhenElapsed);
}

TimedPointOfInterest::TimedPointOfInterest(vx::ObjectRef<Engine::SceneObject> transform, Engine::Vector2 size,
                                           float startingImportance, float endingImportance, float timeSpan,
                                           std::optional<bool> removeWhenElapsed)
    : PointOfInterest(std::move(transform), size), _startingImportance(startingImportance), _endingImportance(endingImportance) {
    StartClock(timeSpan, removeWhenElapsed);
}

// Call it after _endingImportance is set, since the default for removal is read from it: an ending
// of 0 removes the point, an ending of 0.5 keeps it at 0.5 after the span.
void TimedPointOfInterest::StartClock(float timeSpan, std::optional<bool> removeWhenElapsed) {
    _startTime = Engine::Time::time();
    _endTime = _startTime + timeSpan;
    RemoveWhenElapsed = removeWhenElapsed.value_or(_endingImportance <= 0.0f);
}

float TimedPointOfInterest::Importance() {
    const float now = Engine::Time::time();
    // The end moment itself still counts as running, here as in IsAlive.
    if (RemoveWhenElapsed && now > _endTime) return 0.0f;
    // A span of no length is over at once.
    const float span = _endTime - _startTime;
    const float t = span > 0.0f ? Engine::Mathf::Clamp01((now - _startTime) / span) : 1.0f;
    // From 1 to 0 over 4 seconds, the importance after 1 second is 0.75.
    return Engine::Mathf::Lerp(_startingImportance, _endingImportance, t);
}

bool TimedPointOfInterest::ChangedLastFrame() { return Engine::Time::time() <= _endTime || _endingImportance > 0.0f; }

bool TimedPointOfInterest::IsAlive() {
    // The time test keeps a point that fades in from 0 alive at its start, when its importance is
    // still 0.
    return TransformExists() && (Importance() > 0.0f || Engine::Time::time() <= _endTime);
}

} // namespace Vexlings::Game::Battlefield
