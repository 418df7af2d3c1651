#pragma once
// What a camera mode frames: points of interest, each an area of the world with an importance. A
// constant point covers a fixed area or follows an object with a size; a two-way distance-based
// point follows a moving object (a projectile) and weighs it by its distance to a reference (the
// target fortress), one way while it approaches and another while it goes away; the movement
// detector's point covers whatever the physics world last found moving. Looks only.

#include "engine/core/math/Bounds.h"
#include "engine/core/math/Vector2.h"

#include "base/types/ObjectRef.h"

#include <memory>
#include <optional>

namespace Engine {
class SceneObject;
}

namespace Vexlings::Game::Battlefield {

class IPointOfInterest {
public:
    virtual ~IPointOfInterest() = default;
    // The area to frame now; all zero when there is nothing to frame.
    virtual Engine::Bounds Area() = 0;
    virtual float Importance() = 0;
    // False once what it follows is gone.
    virtual bool IsAlive() const = 0;
    // Whether its area or importance moved in the last step.
    virtual bool ChangedLastFrame() = 0;
    // A mode stopped following it.
    virtual void Unfollowed() {}
};

using PointOfInterest = std::shared_ptr<IPointOfInterest>;

class ConstantPointOfInterest final : public IPointOfInterest {
public:
    // A fixed area.
    ConstantPointOfInterest(Engine::Bounds area, float importance) : _area(area), _importance(importance) {}
    // An area of the size centred on the object, wherever it goes.
    ConstantPointOfInterest(vx::ObjectRef<Engine::SceneObject> followed, Engine::Vector2 size, float importance);

    Engine::Bounds Area() override;
    float Importance() override { return _importance; }
    bool IsAlive() const override;
    bool ChangedLastFrame() override;

private:
    Engine::Bounds _area;
    float _importance;
    vx::ObjectRef<Engine::SceneObject> _followed;
    bool _following = false;
    std::optional<Engine::Vector3> _lastCentre;
};

class TimedPointOfInterest final : public IPointOfInterest {
public:
    // An area of the size centred on the object, wherever it goes.
    TimedPointOfInterest(vx::ObjectRef<Engine::SceneObject> followed, Engine::Vector2 size, float startingImportance,
                         float endingImportance, float timeSpan, std::optional<bool> removedWhenElapsed = std::nullopt);
    // A fixed area.
    TimedPointOfInterest(Engine::Bounds area, float startingImportance, float endingImportance, float timeSpan,
                         std::optional<bool> removedWhenElapsed = std::nullopt);

    Engine::Bounds Area() override;
    // From the starting to the ending importance over the time span (game time from its making).
    float Importance() override;
    // A point removed when elapsed is gone once its time span is over.
    bool IsAlive() const override;
    bool ChangedLastFrame() override;

private:
    float Elapsed() const;

    Engine::Bounds _area;
    vx::ObjectRef<Engine::SceneObject> _followed;
    bool _following = false;
    float _startingImportance, _endingImportance, _timeSpan;
    bool _removedWhenElapsed;
    float _startTime;
    std::optional<Engine::Vector3> _lastCentre;
    std::optional<float> _lastImportance;
};

class MovementDetectorPointOfInterest final : public IPointOfInterest {
public:
    // The box around the bodies that moved at the physics world's latest rest test (all zero when
    // none did or there is no world), weighted by how much they moved.
    Engine::Bounds Area() override;
    float Importance() override;
    bool IsAlive() const override { return true; }
    bool ChangedLastFrame() override;

private:
    std::optional<Engine::Bounds> _lastArea;
    float _lastImportance = 0.0f;
};

class TwoWayDistanceBasedPointOfInterest final : public IPointOfInterest {
public:
    static constexpr float ANTICIPATION = 1.15f;

    TwoWayDistanceBasedPointOfInterest(vx::ObjectRef<Engine::SceneObject> tracked, vx::ObjectRef<Engine::SceneObject> reference,
                                       float farthestDistance, float farthestImportance, float nearestDistance,
                                       float nearestImportance, float startingImportance);

    // A unit box ahead of the tracked object by its last step's movement.
    Engine::Bounds Area() override;
    float Importance() override;
    bool IsAlive() const override { return _tracked.alive(); }
    bool ChangedLastFrame() override { return true; }

private:
    vx::ObjectRef<Engine::SceneObject> _tracked;
    vx::ObjectRef<Engine::SceneObject> _reference;
    float _farthestDistance, _farthestImportance, _nearestDistance, _nearestImportance, _startingImportance;
    std::optional<float> _lastDistance;
    bool _goingAway = false;
    std::optional<Engine::Vector3> _lastPosition;
    Engine::Vector3 _lastMove;
};

} // namespace Vexlings::Game::Battlefield
