#pragma once
// A point of interest whose importance goes in a straight line from a starting to an ending value
// over a span of game time from its making (a special move's target fading in or out of the
// framing). One that ends at 0 is gone once its span is over, unless told otherwise.

#include "battle/presentation/interest/PointOfInterest.h"

#include <optional>

namespace Vexlings::Game::Battlefield {

class TimedPointOfInterest final : public PointOfInterest {
public:
    TimedPointOfInterest(const Engine::Bounds& area, float startingImportance, float endingImportance, float timeSpan,
                         std::optional<bool> removeWhenElapsed = std::nullopt);
    TimedPointOfInterest(vx::ObjectRef<Engine::SceneObject> transform, float startingImportance, float endingImportance,
                         float timeSpan, std::optional<bool> removeWhenElapsed = std::nullopt);
    TimedPointOfInterest(vx::ObjectRef<Engine::SceneObject> transform, Engine::Vector2 size, float startingImportance,
                         float endingImportance, float timeSpan, std::optional<bool> removeWhenElapsed = std::nullopt);

    bool RemoveWhenElapsed;

    float Importance() override;
    // While its span runs, and for ever when it ends above 0.
    bool ChangedLastFrame() override;
    // While its object exists and it still matters or its span runs.
    bool IsAlive() override;

private:
    void StartClock(float timeSpan, std::optional<bool> removeWhenElapsed);

    float _startingImportance;
    float _endingImportance;
    float _startTime = 0.0f;
    float _endTime = 0.0f;
};

} // namespace Vexlings::Game::Battlefield
