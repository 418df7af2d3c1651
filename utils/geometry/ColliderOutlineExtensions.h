#pragma once
// The collider side of the 2D geometry helpers: collider outlines as integer polygons (thousandths
// of a world unit), their areas, containment and overlaps, colliders grown by a margin, highest
// points, world bounds of objects, and hinge limits kept identical on both devices. Main thread only.

#include "models/match/ScreenSide.h"
#include "utils/geometry/Axis.h"
#include "utils/geometry/IntPoint.h"

#include "base/errors/Exception.h"
#include "base/types/ObjectRef.h"
#include "engine/core/Component.h"
#include "engine/core/math/Rect.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"

#include <concepts>
#include <cstdint>
#include <vector>

namespace Engine {
class Collider2DComponent;
class HingeJoint2DComponent;
class PolygonCollider2DComponent;
class Rigidbody2D;
class SceneObject;
struct Matrix4x4;
} // namespace Engine

namespace Vexlings::Game::Utils::Geometry2dExtensions {

// Thousandths of a world unit per world unit.
inline constexpr float kClipperScale = 1000.0f;

// Areas in square world units; an area that was not asked for is 0.
struct IntersectionResult {
    float IntersectionArea = 0.0f;
    float MainColliderArea = 0.0f;
    float ExpandedMainColliderArea = 0.0f;
};

// Boolean operations on outlines, numbered as the clipping library numbers them.
enum class ClipType : std::uint8_t { Intersection = 0, Union = 1, Difference = 2, Xor = 3 };

// Areas, in the collider's local units (the object's scale is not applied).

// Sum of Area(collider, true) over the colliders of the body's object and its descendants (inactive
// ones included). A missing body is an ArgumentNullException "rigidbody".
float Area(const Engine::Rigidbody2D* rigidbody);
// A trigger gives 0 with ignoreTriggers; polygon: Area of its first path; box: width × height;
// circle: 3.1415927 r²; edge: 0. A missing collider is an ArgumentNullException "collider".
float Area(const Engine::Collider2DComponent* collider, bool ignoreTriggers = true);
// Shoelace area of the first path; 0 without points.
float Area(const Engine::PolygonCollider2DComponent& collider);

// Outlines.

// One path per polygon path; a box's four corners from (w/2, -h/2) clockwise; a circle as 13 points
// 30° apart starting at (r, 0). Points are moved by the offset, and with worldPosition then by the
// object's transform. An edge or any other kind is a NotSupportedException; a missing collider an
// ArgumentNullException "collider".
IntPaths ConvertColliderToClipperPoints(const Engine::Collider2DComponent* collider, bool worldPosition);
// The matrix applied to (x, y, 0), then x and y × 1000 in single precision truncated toward zero.
IntPoint ToIntPoint(Engine::Vector2 point, const Engine::Matrix4x4& transformToApply);
// The magnitude of the summed signed areas (a hole wound the other way subtracts), in square world
// units when rescaleToNormal, else in square thousandths.
float CalculateArea(const IntPaths& paths, bool rescaleToNormal = true);
// Replaces the paths by their offset (mitred corners) by margin; a negative margin shrinks them, a
// margin of exactly 0 does nothing.
void EnlargeClipperPaths(IntPaths& pathsToEnlarge, float margin);
// The operation on the two outlines (both closed, even-odd filling) as a new outline.
IntPaths PerformClipperOperation(const IntPaths& mainPaths, const IntPaths& pathsToClip, ClipType operation);
// How much of the main collider, grown by the margin, overlaps the other one (world outlines);
// with calculateMainColliderAreas also the main collider's area before and after growing.
IntersectionResult GetIntersectionArea(const Engine::Collider2DComponent* mainCollider,
                                       const Engine::Collider2DComponent* colliderToIntersect,
                                       float marginToEnlargeMain, bool calculateMainColliderAreas);
// Whether the main collider, grown by the margin, lies inside the container (united with the other
// colliders of its object with includeAllSiblingColliders), in world outlines.
bool IsFullyContained(const Engine::Collider2DComponent* mainCollider,
                      const Engine::Collider2DComponent* colliderToBeContainedIn, float marginToEnlargeMain,
                      bool includeAllSiblingColliders);

// Collider changes and queries.

// Gives the collider the shape of the source (itself when none) grown by the margin: polygon paths
// offset with mitred corners, a box's size + (margin, margin), a circle's radius + margin. Fixed
// physics step only (InvalidOperationException otherwise); a source of another kind is an
// ArgumentException; a polygon path that the offset makes vanish is an ArgumentOutOfRangeException
// (the paths before it stay grown). A margin of exactly 0 without source does nothing.
void EnlargeColliders(Engine::Collider2DComponent* colliderToEnlarge, float margin,
                      const Engine::Collider2DComponent* sourceCollider = nullptr);
// The highest world point of the collider: a circle's top above the object's position (offset and
// scale not applied); else the highest first-path point or box corner through the object's
// transform (offset not applied), the earlier one on a tie. Edges and other kinds are
// NotSupportedExceptions.
Engine::Vector2 FindHighestPoint(const Engine::Collider2DComponent* collider);

// Bounds: world axis-aligned boxes. A box counts as empty when its centre and extents are both zero.

bool IsEmpty(const Engine::Rect& bounds);
// Grows `bounds` over the world bounds of every collider on the object and its descendants
// (inactive ones with includeInactive); ElementNotFoundException when it is still empty then.
Engine::Rect ExtendBounds(Engine::Rect bounds, const Engine::SceneObject* object, bool includeInactive);
// The bounds of the object's colliders (inactive descendants included when the object itself is
// inactive), written to the match log.
Engine::Rect CalculateObjectBounds(const Engine::SceneObject* object);
// The bounds of the colliders of all the objects, written to the match log; an empty list is an
// ArgumentException, a missing object an ArgumentNullException "objects".
Engine::Rect CalculateObjectBounds(const std::vector<vx::ObjectRef<Engine::SceneObject>>& objects,
                                   bool includeInactiveChildren);

namespace Detail {
Engine::Rect CalculateComponentsBounds(const std::vector<const Engine::SceneObject*>& objects);
} // namespace Detail

// The same over the components' objects, inactive descendants never included.
template <std::derived_from<Engine::Component> T>
Engine::Rect CalculateObjectBounds(const std::vector<vx::ObjectRef<T>>& components) {
    std::vector<const Engine::SceneObject*> objects;
    objects.reserve(components.size());
    for (const auto& component : components) {
        if (!component.alive()) throw vx::ArgumentNullException("components");
        objects.push_back(component->gameObjectPtr());
    }
    return Detail::CalculateComponentsBounds(objects);
}

// Cuts the box at a horizontal limit, keeping the side named: LeftSide moves the maximum x down to
// a limit not above it, any other side moves the minimum x up to a limit not below it (no test
// against the other edge is made). TScreenSide is the battle's side enumeration.
template <class TScreenSide>
Engine::Rect LimitBounds(Engine::Rect& bounds, float horizontalLimit, TScreenSide sideToKeep) {
    const float xMin = bounds.xMin();
    const float xMax = bounds.xMax();
    if (sideToKeep == TScreenSide::LeftSide) {
        if (horizontalLimit <= xMax) bounds = Engine::Rect::MinMaxRect(xMin, bounds.yMin(), horizontalLimit, bounds.yMax());
    } else if (horizontalLimit >= xMin) {
        bounds = Engine::Rect::MinMaxRect(horizontalLimit, bounds.yMin(), xMax, bounds.yMax());
    }
    return bounds;
}

// The box from the larger of the minima to the smaller of the maxima; disjoint boxes are not detected.
Engine::Rect GetIntersection(const Engine::Rect& bounds, const Engine::Rect& intersectingBounds);
Engine::Vector3 GetMaxValues(Engine::Vector3 firstVector, Engine::Vector3 secondVector);
Engine::Vector3 GetMinValues(Engine::Vector3 firstVector, Engine::Vector3 secondVector);
// Both corners of the inner box lie in the outer one (edges included).
bool Contains(const Engine::Rect& bounds, const Engine::Rect& containedBounds);
Engine::Vector2 GetCenter(Engine::Vector2 vectorA, Engine::Vector2 vectorB);
Engine::Vector2 GetBoxSize(Engine::Vector2 firstCorner, Engine::Vector2 secondCorner);

// Hinge limits, truncated toward zero to two decimals so that both devices hold the same values.

void SetUpperLimit(Engine::HingeJoint2DComponent& joint, float max);
void SetLowerLimit(Engine::HingeJoint2DComponent& joint, float min);

// The hinge of a mirrored object: its limits mirrored through AngleRange::Flip ([a, b] becomes
// [-b, -a]), the use-limits flag kept, a running motor turned the other way.
void FlipJointLimits(Engine::HingeJoint2DComponent& joint, Axis axis);

} // namespace Vexlings::Game::Utils::Geometry2dExtensions
