#pragma once
// What the battle camera may frame: an area of the world with an importance that may change over
// time. The base follows an object (a "PoI" object of its own for a fixed area, destroyed when the
// camera lets go of it), leads a moving body by its velocity and, without an area of its own, frames
// the pictures of its object. Looks only: read in the fixed step, never written back to the battle.

#include "engine/core/math/Bounds.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"

#include "base/types/ObjectRef.h"
#include "engine/physics/Rigidbody2D.h"

#include <memory>
#include <string>

namespace Engine {
class SceneObject;
}

namespace Vexlings::Game::Battlefield {

class IPointOfInterest {
public:
    virtual ~IPointOfInterest() = default;
    virtual float Importance() = 0;
    virtual bool IsAlive() = 0;
    // The camera no longer follows it.
    virtual void Unfollowed() = 0;
    // The area to frame now, in world units; all zero frames nothing.
    virtual Engine::Bounds Area() = 0;
    virtual std::string Name() const = 0;
    // Whether the area may have changed since the last look.
    virtual bool ChangedLastFrame() = 0;
};

using PointOfInterestRef = std::shared_ptr<IPointOfInterest>;

// Whether the bounds are the all-zero bounds (nothing to frame).
bool IsAllZero(const Engine::Bounds& bounds);

// The box around the enabled sprites of the object and its active children; at the object's
// position with no size when it shows none.
Engine::Bounds PictureBounds(const Engine::SceneObject& object);

class PointOfInterest : public IPointOfInterest {
public:
    // Seconds of velocity by which the area leads a moving body.
    float Anticipation = 0.8f;
    // The area is taken from the object's pictures again at every look.
    bool SizeChanging = false;

    Engine::Bounds Area() override;
    void SetArea(const Engine::Bounds& area) { _area = area; }
    // True, remembering the new position, when its object has moved since the last look.
    bool ChangedLastFrame() override;
    // While its object exists and its importance is above 0.
    bool IsAlive() override;
    // An object made by the point itself goes with it.
    void Unfollowed() override;
    std::string Name() const override;
    const vx::ObjectRef<Engine::SceneObject>& Transform() const noexcept { return _transform; }

protected:
    // ArgumentNullException "transform" without an object.
    explicit PointOfInterest(vx::ObjectRef<Engine::SceneObject> transform);
    // An area of that width and height centred on the object.
    PointOfInterest(vx::ObjectRef<Engine::SceneObject> transform, Engine::Vector2 size);
    // A fixed area, on a "PoI" object of its own at the area's centre.
    explicit PointOfInterest(const Engine::Bounds& area);

    virtual void HandleUnfollowed() {}
    bool TransformExists() const;
    Engine::Vector3 Position() const;

private:
    vx::ObjectRef<Engine::SceneObject> _transform;
    Engine::Bounds _area;
    bool _ownTransform = false;
    vx::ObjectRef<Engine::Rigidbody2D> _body;
    Engine::Vector3 _previousPosition;
};

} // namespace Vexlings::Game::Battlefield
