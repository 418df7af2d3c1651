/*
 * Turns colliders into integer outlines, on which the clipping library computes offsets, overlaps
 * and containment, and measures, grows and bounds the colliders themselves.
 * ConvertColliderToClipperPoints is the entry to the outline path: its paths go through
 * EnlargeClipperPaths and PerformClipperOperation, and CalculateArea brings the result back to
 * world units. The bounds functions fold collider boxes through ExtendBounds, with an empty box as
 * the starting value. Kinds of collider are told apart by dynamic casts, and the queries throw for
 * a kind they have no case for. The joint functions at the end truncate hinge limits and mirror
 * them together with the motor.
 */
#include "utils/geometry/ColliderOutlineExtensions.h"

#include "runtime/exceptions/ElementNotFoundException.h"
#include "runtime/ExecutionFlow.h"
#include "runtime/logging/MatchLogger.h"
#include "utils/geometry/AngleRange.h"
#include "utils/extensions/HierarchyExtensions.h"

#include "base/text/Format.h"
#include "base/types/TypeName.h"
#include "engine/core/Debug.h"
#include "engine/core/math/Matrix4x4.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/physics/colliders/BoxCollider2DComponent.h"
#include "engine/physics/colliders/CircleCollider2DComponent.h"
#include "engine/physics/colliders/EdgeCollider2DComponent.h"
#include "engine/physics/joints/HingeJoint2DComponent.h"
#include "engine/physics/colliders/PolygonCollider2DComponent.h"
#include "engine/physics/joints/Joint2DComponent.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/TrailRenderer.h"
#include "runtime/ValueHelpers.h"

#include <polyclipping/clipper.hpp>

#include <cmath>
#include <cstddef>
#include <typeinfo>

namespace Vexlings::Game::Utils::Geometry2dExtensions {

using Engine::BoxCollider2DComponent;
using Engine::CircleCollider2DComponent;
using Engine::Collider2DComponent;
using Engine::PolygonCollider2DComponent;
using Engine::Rect;
using Engine::SceneObject;
using Engine::Vector2;
using Engine::Vector3;

namespace {

// 30° steps as the circle outline takes them, in single precision: the thirteenth accumulated
// angle (6.2831845) still lies below the limit, so the outline closes on a point almost on top of
// the first one.
constexpr float kCircleStep = 0.5235988f;
// Exclusive upper limit of the circle loop. It has to stay just above twelve accumulated steps, or
// the closing thirteenth point is lost.
constexpr float kFullTurn = 6.2831855f;
constexpr float kPi = 3.1415927f;
// Square thousandths per square world unit, that is kClipperScale squared; the two have to change
// together.
constexpr double kSquareScale = 1000000.0;
// How far a mitred corner may move, as a multiple of the offset distance, before the library
// squares it off. With a margin of 0.1 the distance is 100, so a corner may move by up to 200
// thousandths.
constexpr double kMiterLimit = 2.0;
constexpr double kArcTolerance = 0.25;

// typeid on a reference to a polymorphic object gives its dynamic type, so the messages name the
// concrete collider and not the base class.
std::string KindName(const Collider2DComponent& collider) {
    return vx::ShortTypeName(typeid(collider));
}

// Point order is kept in both directions of the conversion, because the winding carries the sign
// of the area.
ClipperLib::Path ToClipper(const IntPath& path) {
    ClipperLib::Path out;
    out.reserve(path.size());
    for (const IntPoint& p : path) out.emplace_back(p.X, p.Y);
    return out;
}

ClipperLib::Paths ToClipper(const IntPaths& paths) {
    ClipperLib::Paths out;
    out.reserve(paths.size());
    for (const IntPath& path : paths) out.push_back(ToClipper(path));
    return out;
}

IntPaths FromClipper(const ClipperLib::Paths& paths) {
    IntPaths out;
    out.reserve(paths.size());
    for (const ClipperLib::Path& path : paths) {
        IntPath& converted = out.emplace_back();
        converted.reserve(path.size());
        for (const ClipperLib::IntPoint& p : path) converted.push_back({p.X, p.Y});
    }
    return out;
}

// The margin as a whole number of thousandths, truncated toward zero.
double OffsetDistance(float margin) { return std::trunc(static_cast<double>(margin * kClipperScale)); }

// The library orients closed paths before offsetting them, so a positive margin grows a clockwise
// outline such as the one from BoxCorners as well. The solution need not have as many paths as the
// input: shrinking can split a path or leave none.
ClipperLib::Paths Offset(const ClipperLib::Paths& paths, float margin) {
    ClipperLib::ClipperOffset offset(kMiterLimit, kArcTolerance);
    offset.AddPaths(paths, ClipperLib::jtMiter, ClipperLib::etClosedPolygon);
    ClipperLib::Paths solution;
    offset.Execute(solution, OffsetDistance(margin));
    return solution;
}

// The way back from thousandths: 1234 becomes 1.234.
float FromInt(std::int64_t value) { return static_cast<float>(value) / kClipperScale; }

// Evaluated in double precision and rounded once to single precision.
float Cos(float a) { return static_cast<float>(std::cos(static_cast<double>(a))); }
float Sin(float a) { return static_cast<float>(std::sin(static_cast<double>(a))); }

std::vector<Vector2> BoxCorners(Vector2 size) {
    const float w = size.x / 2.0f;
    const float h = size.y / 2.0f;
    return {{w, -h}, {-w, -h}, {-w, h}, {w, h}};
}

Rect Encapsulate(const Rect& a, const Rect& b) {
    const Vector2 min = Vector2::Min(a.min(), b.min());
    const Vector2 max = Vector2::Max(a.max(), b.max());
    return Rect::MinMaxRect(min.x, min.y, max.x, max.y);
}

void LogBounds(std::string_view format, const std::string& what, const Rect& bounds) {
    const Vector2 center = bounds.center();
    const Vector2 size = bounds.size();
    MatchLogger::Log(vx::Format(format, what, center.x, center.y, size.x, size.y));
}

// Starts from an empty box, which ExtendBounds replaces with the first collider's box. Its
// exception depends on the box accumulated so far, so an object without colliders throws when it
// comes first but adds nothing after one that has given a non-empty box.
Rect CalculateBounds(const std::vector<const SceneObject*>& objects, bool includeInactiveChildren) {
    Rect bounds;
    for (const SceneObject* object : objects) bounds = ExtendBounds(bounds, object, includeInactiveChildren);
    return bounds;
}

// Cuts digits off instead of rounding: 12.349 becomes 12.34.
float Truncated(float value) { return Models::Extensions::ExtensionMethods::KeepSomeDecimalPlacesOnly(value, 2); }

} // namespace

float Area(const Engine::Rigidbody2D* rigidbody) {
    if (vx::IsNullOrFakeNull(rigidbody)) throw vx::ArgumentNullException("rigidbody");
    float total = 0.0f;
    // Each collider is measured on its own, so where two of them overlap the shared part counts
    // twice.
    for (const auto& collider : rigidbody->gameObjectPtr()->GetComponentsInChildren<Collider2DComponent>(true))
        total += Area(collider.get(), true);
    return total;
}

float Area(const Collider2DComponent* collider, bool ignoreTriggers) {
    if (vx::IsNullOrFakeNull(collider)) throw vx::ArgumentNullException("collider");
    // Tested before the kind, so an ignored trigger gives 0 even if its kind would be rejected
    // below.
    if (ignoreTriggers && collider->isTrigger()) return 0.0f;
    if (auto polygon = dynamic_cast<const PolygonCollider2DComponent*>(collider)) return Area(*polygon);
    if (auto box = dynamic_cast<const BoxCollider2DComponent*>(collider)) return box->size().x * box->size().y;
    if (auto circle = dynamic_cast<const CircleCollider2DComponent*>(collider))
        return kPi * circle->radius() * circle->radius();
    if (dynamic_cast<const Engine::EdgeCollider2DComponent*>(collider)) return 0.0f;
    throw vx::NotSupportedException(vx::Format("{0} is not supported for area calculation", KindName(*collider)));
}

// For (0, 0), (2, 0), (2, 1) the edge terms are 0 and -2 and the closing term is 0, so the area is
// 2 / 2 = 1.
float Area(const PolygonCollider2DComponent& collider) {
    if (collider.pathCount() == 0) return 0.0f;
    const std::vector<Vector2>& points = collider.GetPath(0);
    if (points.empty()) return 0.0f;
    float sum = 0.0f;
    for (std::size_t k = 0; k + 1 < points.size(); ++k)
        sum += points[k + 1].x * points[k].y - points[k].x * points[k + 1].y;
    // The edge from the last point back to the first, which the loop stops short of.
    sum += points.front().x * points.back().y - points.front().y * points.back().x;
    // The sign of the sum depends only on the winding, so dropping it gives the same area for
    // either direction.
    return std::fabs(sum) / 2.0f;
}

IntPoint ToIntPoint(Vector2 point, const Engine::Matrix4x4& transformToApply) {
    const Vector3 p = transformToApply.MultiplyPoint3x4({point.x, point.y, 0.0f});
    // The casts drop the fraction on both sides of zero: 1.2345 becomes 1234 and -1.2345 becomes
    // -1234. Points therefore move by less than a thousandth of a unit on each axis, always toward
    // zero.
    return {static_cast<std::int64_t>(p.x * kClipperScale), static_cast<std::int64_t>(p.y * kClipperScale)};
}

IntPaths ConvertColliderToClipperPoints(const Collider2DComponent* collider, bool worldPosition) {
    if (vx::IsNullOrFakeNull(collider)) throw vx::ArgumentNullException("collider");
    const Vector2 offset = collider->offset();
    Engine::Matrix4x4 matrix = Engine::Matrix4x4::Translate({offset.x, offset.y, 0.0f});
    // The offset is in local units, so it has to be the right-hand factor, applied first. In the
    // other order it would be added along the world axes, ignoring the object's rotation and
    // scale.
    if (worldPosition) matrix = collider->transform().localToWorldMatrix() * matrix;

    auto convert = [&matrix](const std::vector<Vector2>& points) {
        IntPath path;
        path.reserve(points.size());
        for (Vector2 p : points) path.push_back(ToIntPoint(p, matrix));
        return path;
    };

    IntPaths outline;
    if (auto polygon = dynamic_cast<const PolygonCollider2DComponent*>(collider)) {
        for (const auto& path : polygon->paths()) outline.push_back(convert(path));
    } else if (auto box = dynamic_cast<const BoxCollider2DComponent*>(collider)) {
        outline.push_back(convert(BoxCorners(box->size())));
    } else if (auto circle = dynamic_cast<const CircleCollider2DComponent*>(collider)) {
        const float r = circle->radius();
        std::vector<Vector2> points;
        // The points lie on the circle, so the outline is a twelve-sided polygon inside it. For
        // radius 1 it covers about 3 square units, against the 3.14 that Area returns for the same
        // collider.
        for (float a = 0.0f; a < kFullTurn; a += kCircleStep) points.push_back({r * Cos(a), r * Sin(a)});
        outline.push_back(convert(points));
    } else {
        throw vx::NotSupportedException(
            vx::Format("{0} is not supported by ConvertColliderToClipperPoints()", KindName(*collider)));
    }
    return outline;
}

// The signs are dropped only after summing, so holes can subtract first. A box of 2000 by 1000
// thousandths gives 2,000,000, which rescales to 2; no paths give 0.
float CalculateArea(const IntPaths& paths, bool rescaleToNormal) {
    double area = 0.0;
    for (const IntPath& path : paths) area += ClipperLib::Area(ToClipper(path));
    if (rescaleToNormal) area /= kSquareScale;
    return static_cast<float>(std::fabs(area));
}

void EnlargeClipperPaths(IntPaths& pathsToEnlarge, float margin) {
    // Only an exact 0 leaves the paths untouched. A margin such as 0.0004 passes this test, is
    // truncated to a distance of 0 and still goes through the library.
    if (margin == 0.0f) return;
    pathsToEnlarge = FromClipper(Offset(ToClipper(pathsToEnlarge), margin));
}

// With even-odd filling a path nested in another is a hole whichever way it is wound, and areas
// covered twice within one operand cancel out. In the solution outer paths and holes have opposite
// windings, which is what CalculateArea needs to subtract the holes.
IntPaths PerformClipperOperation(const IntPaths& mainPaths, const IntPaths& pathsToClip, ClipType operation) {
    ClipperLib::Clipper clipper;
    clipper.AddPaths(ToClipper(mainPaths), ClipperLib::ptSubject, true);
    clipper.AddPaths(ToClipper(pathsToClip), ClipperLib::ptClip, true);
    ClipperLib::Paths solution;
    // The cast relies on ClipType having the library's numbers; reordering the enumerators would
    // silently select another operation.
    clipper.Execute(static_cast<ClipperLib::ClipType>(operation), solution, ClipperLib::pftEvenOdd,
                    ClipperLib::pftEvenOdd);
    return FromClipper(solution);
}

IntersectionResult GetIntersectionArea(const Collider2DComponent* mainCollider,
                                       const Collider2DComponent* colliderToIntersect, float marginToEnlargeMain,
                                       bool calculateMainColliderAreas) {
    IntersectionResult result;
    IntPaths main = ConvertColliderToClipperPoints(mainCollider, true);
    // Has to come before the enlargement, which replaces `main` in place. For a 2 by 2 box and a
    // margin of 0.5 this area is 4 and the expanded one is 3 by 3, so 9.
    if (calculateMainColliderAreas) result.MainColliderArea = CalculateArea(main);
    EnlargeClipperPaths(main, marginToEnlargeMain);
    if (calculateMainColliderAreas) result.ExpandedMainColliderArea = CalculateArea(main);
    const IntPaths other = ConvertColliderToClipperPoints(colliderToIntersect, true);
    result.IntersectionArea = CalculateArea(PerformClipperOperation(main, other, ClipType::Intersection));
    return result;
}

// Subtracts the container from the main outline and asks whether anything is left. Outlines that
// merely touch the container's edge from inside therefore count as contained.
bool IsFullyContained(const Collider2DComponent* mainCollider, const Collider2DComponent* colliderToBeContainedIn,
                      float marginToEnlargeMain, bool includeAllSiblingColliders) {
    IntPaths main = ConvertColliderToClipperPoints(mainCollider, true);
    if (marginToEnlargeMain != 0.0f) EnlargeClipperPaths(main, marginToEnlargeMain);
    IntPaths container = ConvertColliderToClipperPoints(colliderToBeContainedIn, true);
    if (includeAllSiblingColliders) {
        // Only colliders on the same object are taken, not those of its descendants. Triggers are
        // included, and a sibling of a kind without an outline, such as an edge, makes the whole
        // call throw. The pointer was already checked by the conversion above.
        for (const auto& sibling : colliderToBeContainedIn->gameObjectPtr()->GetComponents<Collider2DComponent>()) {
            if (sibling.get() == colliderToBeContainedIn) continue;
            // Siblings are united one at a time. Simply appending their paths would make
            // overlapping parts cancel out under the even-odd rule and open holes in the
            // container.
            container = PerformClipperOperation(container, ConvertColliderToClipperPoints(sibling.get(), true),
                                                ClipType::Union);
        }
    }
    const IntPaths outside = PerformClipperOperation(main, container, ClipType::Difference);
    return outside.empty() || (outside.size() == 1 && outside.front().empty());
}

void EnlargeColliders(Collider2DComponent* colliderToEnlarge, float margin, const Collider2DComponent* sourceCollider) {
    if (vx::IsNullOrFakeNull(colliderToEnlarge)) throw vx::ArgumentNullException("colliderToEnlarge");
    // Returns before the cycle check, so a call that changes nothing is accepted at any time. With
    // a source, a margin of 0 goes on and copies the source's shape.
    if (margin == 0.0f && vx::IsNullOrFakeNull(sourceCollider)) return;
    ExecutionFlow::EnsureItIsPerformedIn(ExecutionCycle::FixedUpdate | ExecutionCycle::PhysicWorldUpdates,
                                         colliderToEnlarge->gameObjectPtr());
    // Without a source the current shape is the starting point, so repeated calls add up: a radius
    // of 1 grown twice by 0.1 ends at 1.2. With a separate, unchanged source, each call starts
    // from the same shape.
    const Collider2DComponent* source = vx::IsNullOrFakeNull(sourceCollider) ? colliderToEnlarge : sourceCollider;
    // The dynamic types have to match exactly; the static casts of `source` below depend on it.
    if (typeid(*source) != typeid(*colliderToEnlarge))
        throw vx::ArgumentException(vx::Format("Cannot enlarge collider '{0}' ({1}) with '{2}' that is of type {3}",
                                               colliderToEnlarge->gameObjectPtr()->name(), KindName(*colliderToEnlarge),
                                               source->gameObjectPtr()->name(), KindName(*source)));

    if (auto polygon = dynamic_cast<PolygonCollider2DComponent*>(colliderToEnlarge)) {
        const auto& sourcePolygon = static_cast<const PolygonCollider2DComponent&>(*source);
        const Engine::Matrix4x4 identity = Engine::Matrix4x4::identity();
        for (int index = 0; index < polygon->pathCount(); ++index) {
            ClipperLib::Path path;
            for (Vector2 p : sourcePolygon.GetPath(index)) {
                // The identity keeps the points in the collider's local space, where SetPath
                // expects them. The collider's offset is not added either, since it goes on
                // applying to the new path.
                const IntPoint q = ToIntPoint(p, identity);
                path.emplace_back(q.X, q.Y);
            }
            const ClipperLib::Paths grown = Offset({path}, margin);
            // A negative margin can consume a path entirely: a 1 by 1 square shrunk by 1 leaves
            // nothing. Checking here also keeps the calls to front() below valid.
            if (grown.empty())
                throw vx::ArgumentOutOfRangeException(
                    "margin", vx::Format("The offset of path {0} of '{1}' leaves no path", index,
                                         colliderToEnlarge->gameObjectPtr()->name()));
            std::vector<Vector2> points;
            points.reserve(grown.front().size());
            for (const ClipperLib::IntPoint& q : grown.front()) points.push_back({FromInt(q.X), FromInt(q.Y)});
            try {
                polygon->SetPath(index, points);
            } catch (const vx::Exception&) {
                // The collider keeps the path it had; the other paths still grow.
                Engine::Debug::LogError(vx::Format("Issue with EnlargeColliders. Paths.Count: {0} | Paths[0].Count: {1} | path.Lenght: {2}",
                                                   grown.size(), grown.front().size(), points.size()));
            }
        }
    } else if (auto box = dynamic_cast<BoxCollider2DComponent*>(colliderToEnlarge)) {
        const Vector2 size = static_cast<const BoxCollider2DComponent&>(*source).size();
        // The margin is added to the whole width and height, so each side moves by half of it: 2
        // by 1 with a margin of 0.2 becomes 2.2 by 1.2.
        box->SetSize({size.x + margin, size.y + margin});
    } else if (auto circle = dynamic_cast<CircleCollider2DComponent*>(colliderToEnlarge)) {
        circle->SetRadius(static_cast<const CircleCollider2DComponent&>(*source).radius() + margin);
    }
}

Vector2 FindHighestPoint(const Collider2DComponent* collider) {
    if (vx::IsNullOrFakeNull(collider)) throw vx::ArgumentNullException("collider");
    const Engine::Transform& transform = collider->transform();
    if (auto circle = dynamic_cast<const CircleCollider2DComponent*>(collider)) {
        const Vector3 position = transform.position();
        return {position.x, position.y + circle->radius()};
    }
    std::vector<Vector2> points;
    if (auto polygon = dynamic_cast<const PolygonCollider2DComponent*>(collider)) {
        if (polygon->pathCount() > 0) points = polygon->GetPath(0);
    } else if (auto box = dynamic_cast<const BoxCollider2DComponent*>(collider)) {
        const float w = box->size().x / 2.0f;
        const float h = box->size().y / 2.0f;
        points = {{-w, -h}, {w, -h}, {w, h}, {-w, h}};
    } else {
        throw vx::NotSupportedException(vx::Format("{0} is not supported in FindHighestPoint", KindName(*collider)));
    }
    // The starting value is also the result for a polygon without points, and only points above y
    // = -1000 can replace it.
    Vector2 best{0.0f, -1000.0f};
    for (Vector2 p : points) {
        // Heights are compared after the transform, because rotation or a negative scale can make
        // any corner the highest.
        const Vector3 world = transform.TransformPoint({p.x, p.y, 0.0f});
        // The strict comparison keeps the earlier point on a tie. For an unrotated box with
        // positive scale that is the top right corner, which precedes the top left one in the
        // list.
        if (world.y > best.y) best = {world.x, world.y};
    }
    return best;
}

bool IsEmpty(const Rect& bounds) {
    const Vector2 center = bounds.center();
    const Vector2 extents{bounds.width / 2.0f, bounds.height / 2.0f};
    // Squared lengths below 1e-10 mean lengths below 0.00001. Both tests are needed: a box of zero
    // size away from the origin is a real position and does not count as empty.
    return center.sqrMagnitude() < 1e-10f && extents.sqrMagnitude() < 1e-10f;
}

Rect ExtendBounds(Rect bounds, const SceneObject* object, bool includeInactive) {
    if (vx::IsNullOrFakeNull(object)) throw vx::ArgumentNullException("object");
    for (const auto& collider : object->GetComponentsInChildren<Collider2DComponent>(includeInactive))
        bounds = IsEmpty(bounds) ? collider->bounds() : Encapsulate(bounds, collider->bounds());
    if (IsEmpty(bounds))
        throw Exceptions::ElementNotFoundException(
            vx::Format("No collider can be found for this element ({0})", object->name()));
    return bounds;
}

Rect CalculateObjectBounds(const SceneObject* object) {
    if (vx::IsNullOrFakeNull(object)) throw vx::ArgumentNullException("object");
    // An inactive object has no active colliders beneath it, so they are asked for explicitly; for
    // an active object the inactive descendants stay out.
    const Rect bounds = ExtendBounds(Rect{}, object, !object->activeInHierarchy());
    LogBounds("Calculated bounds for {0} | center: {1:G9}, {2:G9} | size: {3:G9}, {4:G9}", object->name(), bounds);
    return bounds;
}

Rect CalculateObjectBounds(const std::vector<vx::ObjectRef<SceneObject>>& objects, bool includeInactiveChildren) {
    if (objects.empty()) throw vx::ArgumentException("No objects provided to CalculateObjectBounds method", "objects");
    std::vector<const SceneObject*> plain;
    plain.reserve(objects.size());
    // Every reference is checked before any bounds are computed, so a missing object is reported
    // whatever its place in the list. The raw pointers are used only during this call.
    for (const auto& object : objects) {
        if (!object.alive()) throw vx::ArgumentNullException("objects");
        plain.push_back(object.get());
    }
    const Rect bounds = CalculateBounds(plain, includeInactiveChildren);
    LogBounds("Calculated bounds for {0} objects | center: {1:G9}, {2:G9} | size: {3:G9}, {4:G9}",
              std::to_string(objects.size()), bounds);
    return bounds;
}

namespace Detail {

Rect CalculateComponentsBounds(const std::vector<const SceneObject*>& objects) {
    if (objects.empty())
        throw vx::ArgumentException("No Components provided to CalculateObjectBounds method", "components");
    // `false` leaves inactive descendants out; a component whose object has no active collider can
    // thus end in the exception from ExtendBounds.
    const Rect bounds = CalculateBounds(objects, false);
    LogBounds("Calculated bounds for {0} components | center: {1:G9}, {2:G9} | size: {3:G9}, {4:G9}",
              std::to_string(objects.size()), bounds);
    return bounds;
}

} // namespace Detail

// Boxes from (0, 0) to (2, 2) and from (1, 1) to (3, 3) give (1, 1) to (2, 2). For disjoint boxes
// a minimum exceeds its maximum, so callers have to rule that case out themselves.
Rect GetIntersection(const Rect& bounds, const Rect& intersectingBounds) {
    const Vector2 min = Vector2::Max(bounds.min(), intersectingBounds.min());
    const Vector2 max = Vector2::Min(bounds.max(), intersectingBounds.max());
    return Rect::MinMaxRect(min.x, min.y, max.x, max.y);
}

// Works per component, so the result can mix both inputs: (1, 5, 2) and (3, 4, 2) give (3, 5, 2).
Vector3 GetMaxValues(Vector3 firstVector, Vector3 secondVector) { return Vector3::Max(firstVector, secondVector); }
Vector3 GetMinValues(Vector3 firstVector, Vector3 secondVector) { return Vector3::Min(firstVector, secondVector); }

bool Contains(const Rect& bounds, const Rect& containedBounds) {
    auto inside = [&bounds](Vector2 p) {
        return p.x >= bounds.xMin() && p.x <= bounds.xMax() && p.y >= bounds.yMin() && p.y <= bounds.yMax();
    };
    // Two opposite corners are enough because both boxes are aligned with the axes.
    return inside(containedBounds.min()) && inside(containedBounds.max());
}

Vector2 GetCenter(Vector2 vectorA, Vector2 vectorB) {
    return {(vectorA.x + vectorB.x) / 2.0f, (vectorA.y + vectorB.y) / 2.0f};
}

// The absolute differences let the corners be given in either order.
Vector2 GetBoxSize(Vector2 firstCorner, Vector2 secondCorner) {
    return {std::fabs(firstCorner.x - secondCorner.x), std::fabs(firstCorner.y - secondCorner.y)};
}

// Reads both limits and writes both back, so the lower one survives. The new value is not compared
// with it; keeping the two in order is up to the caller.
void SetUpperLimit(Engine::HingeJoint2DComponent& joint, float max) {
    Engine::JointAngleLimits2D limits = joint.limits();
    limits.max = Truncated(max);
    joint.SetLimits(limits);
}

void SetLowerLimit(Engine::HingeJoint2DComponent& joint, float min) {
    Engine::JointAngleLimits2D limits = joint.limits();
    limits.min = Truncated(min);
    joint.SetLimits(limits);
}

void FlipJointLimits(Engine::HingeJoint2DComponent& joint, Axis axis) {
    // Read before the limits are assigned and written back afterwards, so the flag keeps its value
    // whatever SetLimits does to it.
    const bool useLimits = joint.useLimits();
    AngleRange range(joint.limits());
    // Flip changes `range` in place, so its return value is not needed. Limits of [-30, 60] are
    // written back as [-60, 30].
    range.Flip(axis);
    joint.SetLimits(range.AngleLimits());
    joint.SetUseLimits(useLimits);
    Engine::JointMotor2D motor = joint.motor();
    // A speed of 0 has no direction to turn, so the motor is not written at all; a speed of 45
    // becomes -45.
    if (motor.motorSpeed != 0.0f) {
        motor.motorSpeed = -motor.motorSpeed;
        joint.SetMotor(motor);
    }
}

} // namespace Vexlings::Game::Utils::Geometry2dExtensions
