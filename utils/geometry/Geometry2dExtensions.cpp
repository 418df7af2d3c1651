/*
 * Maps points, distances and angles between world, screen, viewport and interface canvas, and
 * manages which canvas counts as the scene's own. World-to-canvas mapping goes through the
 * camera's viewport and is scaled by the default canvas size, which is measured from the current
 * canvas on first need. Two pieces of state outlive a call: the current canvas, dropped at a scene
 * change, and the canvas size, which stays until ForgetDefaultCanvasSize is called. Sort-order
 * changes keep their state on the scene object itself, so ChangeSortOrder and RestoreSortOrder
 * belong together as a pair.
 */
#include "utils/geometry/Geometry2dExtensions.h"

#include "utils/graphics/MainCamera.h"
#include "runtime/ValueHelpers.h"
#include "runtime/events/SceneChangeEvents.h"
#include "runtime/SingletonBehaviour.h"
#include "utils/graphics/CanvasSortOrderMemory.h"

#include "base/errors/Exception.h"
#include "engine/core/math/Mathf.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace Vexlings::Game::Utils::Geometry2dExtensions {

namespace {

using Engine::Vector2;
using Engine::Vector3;

// May refer to a canvas that has since been destroyed, so readers go through GetCurrentCanvas,
// which tests alive() before handing it out.
vx::ObjectRef<Engine::Canvas> g_currentCanvas;

// Leaves the default canvas size alone; that has its own lifetime and its own forget call.
void ClearCurrentCanvas() { g_currentCanvas.reset(); }

// Every scene starts with an empty cache. Subscribing the same function again changes nothing, so
// this stays right also after the event itself has been reset for a new run.
void SubscribeCacheClearing() {
    ExecutionFlow::SceneChangeEvents::BeforeAwake.Subscribe(
        vx::Delegate<void()>(&ClearCurrentCanvas, "Geometry2dExtensions::ClearCurrentCanvas"), false);
}

// The z-index of the first component of the object whose class carries an interface-template
// attribute; none when no component does.
std::optional<std::int32_t> ZIndexOf(const Engine::SceneObject& object) {
    // A destroyed component can still be in the list, so it is skipped before its attribute is
    // asked for. The first match wins and later components are not looked at.
    for (const auto& component : object.components()) {
        if (component->IsDestroyed()) continue;
        if (const auto* service = dynamic_cast<const SingletonBehaviourBase*>(component.get()))
            if (const auto attribute = service->ClassGuiPrefabAttribute()) return attribute->ZIndex;
    }
    return std::nullopt;
}

// A destroyed camera counts the same as none given, so callers may pass an old reference and still
// get the main camera.
vx::ObjectRef<Engine::Camera> CameraOrMain(const vx::ObjectRef<Engine::Camera>& camera) {
    if (camera.alive()) return camera;
    auto main = ::Vexlings::Game::Utils::MainCamera::Get();
    if (!main.alive()) throw vx::InvalidOperationException("The scene has no main camera to map the point with.");
    return main;
}

// Where the ray through a screen point meets the plane of `planeObject` (its forward side facing the
// camera). The ray starts at the camera's near plane and runs along the camera's view (+z); without a
// camera the screen point itself is the start. A ray that misses the plane gives (0, 0, 0).
Vector3 ScreenPointOnPlane(Vector2 screenPoint, const Engine::Camera* camera, const Engine::Transform& planeObject) {
    // With a start at z = -10 and an unrotated plane at z = 0, the normal is (0, 0, -1), the
    // denominator -1 and the dot product -10, so the distance is 10 and the hit lies at z = 0 with
    // x and y unchanged.
    const Vector3 origin = camera ? camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, camera->nearClipPlane()})
                                  : Vector3(screenPoint.x, screenPoint.y, 0.0f);
    const Vector3 direction = Vector3::forward();
    const Vector3 normal = planeObject.rotation() * Vector3::back();
    const float denominator = Vector3::Dot(direction, normal);
    // A plane seen edge-on makes the denominator nearly 0, and dividing by it would give a huge or
    // infinite distance.
    if (std::fabs(denominator) < 1e-6f) return Vector3::zero();
    const float distance = Vector3::Dot(planeObject.position() - origin, normal) / denominator;
    // A negative distance means the plane lies behind the start of the ray.
    if (distance < 0.0f) return Vector3::zero();
    return origin + direction * distance;
}

// No camera means an overlay canvas, whose world x and y already are screen pixels, so they pass
// through unchanged.
Vector2 ScreenPointThrough(const vx::ObjectRef<Engine::Camera>& camera, Vector3 world) {
    if (!camera.alive()) return {world.x, world.y};
    const Vector3 screen = camera->WorldToScreenPoint(world);
    return {screen.x, screen.y};
}

} // namespace

float GetZAngleInRad(Vector3 direction) {
    // The comparison is exact: even a tiny z left over from rounding throws, so callers must
    // flatten the vector first.
    if (direction.z != 0.0f)
        throw vx::ArgumentOutOfRangeException("direction", "The GetZAngle works for XY plane vectors only");
    return GetZAngleInRad(Vector2(direction.x, direction.y));
}

float GetZAngleInRad(Vector2 direction) {
    // Negative zeros compare equal to 0 and are replaced too; atan2 of (0, -0) would otherwise
    // give pi instead of 0.
    if (direction.x == 0.0f && direction.y == 0.0f) direction = Vector2::right();
    return Engine::Mathf::Atan2(direction.y, direction.x);
}

// The factor is 180 / pi, so the result lies within -180 to 180: (0, 1) gives 90 and (0, -1) gives
// -90.
float GetZAngleInDeg(Vector2 direction) { return GetZAngleInRad(direction) * 57.29578f; }

Vector3 RadToVector3(float zAngleRad) { return {Engine::Mathf::Cos(zAngleRad), Engine::Mathf::Sin(zAngleRad), 0.0f}; }

// The factor is pi / 180. Because of rounding, 90 degrees gives an x very close to 0 but not
// exactly 0.
Vector3 DegToVector3(float zAngleDeg) { return RadToVector3(zAngleDeg * 0.017453292f); }

Engine::Quaternion GetQuaternion(Vector3 direction) {
    if (direction.z != 0.0f)
        throw vx::ArgumentOutOfRangeException("direction", "The GetQuaternion works for XY plane vectors only");
    return Engine::Quaternion::FromToRotation(Vector3::right(), direction.normalized());
}

// RadToVector3 sets z to exactly 0, so the plane check in GetQuaternion cannot fail here.
Engine::Quaternion GetQuaternionFromRadiants(float zAngle) { return GetQuaternion(RadToVector3(zAngle)); }

// Both devices of a match must agree on these to the bit, so they give exactly what adding or
// subtracting 360 until the angle is in range gives: below 2^27 every such step is exact, and so is
// the remainder of a division (fmod), which takes them all at once and also ends for huge angles.
// The last addition of a small negative angle rounds, as it does one step at a time; a whole number
// of turns ends at +0, as the repeated steps do.
float NormalizeRotationIn0To360Range(float angle) {
    // fmod of an infinity is NaN, so non-finite input leaves before any arithmetic.
    if (!std::isfinite(angle)) return angle;
    if (angle < 0.0f) {
        // fmod keeps the sign of the angle: -750 leaves -30, which becomes 330, while -720 leaves
        // -0, which the next line turns into +0.
        angle = std::fmod(angle, 360.0f);
        angle = angle < 0.0f ? angle + 360.0f : 0.0f;
    } else if (angle >= 360.0f) {
        angle = std::fmod(angle, 360.0f);
    }
    // Needed for tiny negative angles: -0.000001 + 360 rounds to exactly 360 in a float, which is
    // outside the half-open range, and ends here as 0.
    if (angle >= 360.0f) angle -= 360.0f;
    return angle;
}

float NormalizeAngle(float angle) {
    if (!std::isfinite(angle)) return angle;
    // The remainder can still be above 180, hence the second test: 270 stays 270 and becomes -90,
    // while 540 leaves 180, which is kept.
    if (angle > 180.0f) {
        angle = std::fmod(angle, 360.0f);
        if (angle > 180.0f) angle -= 360.0f;
    } else if (angle < -180.0f) {
        // Mirrors the positive case: -190 becomes 170 and -540 stays at -180. A whole number of
        // negative turns leaves -0, which the last test replaces with +0.
        angle = std::fmod(angle, 360.0f);
        if (angle < -180.0f) angle += 360.0f;
        else if (angle == 0.0f) angle = 0.0f;
    }
    return angle;
}

Models::ScreenSide Opposite(Models::ScreenSide side) {
    switch (side) {
    case Models::ScreenSide::LeftSide: return Models::ScreenSide::RightSide;
    case Models::ScreenSide::RightSide: return Models::ScreenSide::LeftSide;
    }
    // Reached only by a value outside the two enumerators. With no default in the switch, a
    // compiler can still warn when a new side is added but not handled.
    throw Models::Extensions::ExtensionMethods::ThrowNotSupportedException(side);
}

Vector3 ToVector3(Vector2 vector, float z) { return {vector.x, vector.y, z}; }

Vector2 ScreenToWorldDistance(const Engine::Component*, Vector2 distance) {
    const auto camera = ::Vexlings::Game::Utils::MainCamera::Get();
    if (!camera.alive()) return Vector2::zero();
    // Both points use the same depth, because under a perspective camera the world size of a pixel
    // grows with depth. Subtracting the mapped screen origin removes the camera's own position,
    // leaving a pure distance.
    const float depth = camera->nearClipPlane();
    const Vector3 difference =
        camera->ScreenToWorldPoint({distance.x, distance.y, depth}) - camera->ScreenToWorldPoint({0.0f, 0.0f, depth});
    return {difference.x, difference.y};
}

float ScreenToWorldDistance(const Engine::Component* behaviour, float distance) {
    // The result is a length, so the sign is lost: -50 pixels give the same distance as 50.
    return ScreenToWorldDistance(behaviour, Vector2(distance, 0.0f)).magnitude();
}

Engine::Rect WorldToScreenArea(Engine::Rect worldSpaceRect, const vx::ObjectRef<Engine::Camera>& camera) {
    // Outside a frame being drawn the camera the game draws with is the main one.
    const auto used = camera.alive() ? camera : Engine::Camera::main();
    if (!used.alive()) throw vx::InvalidOperationException("There is no camera to map the world area with.");
    // Only two opposite corners are mapped, on the plane z = 0, so the result describes the area
    // as long as the camera is not rolled about its view axis.
    const Vector3 min = used->WorldToScreenPoint({worldSpaceRect.xMin(), worldSpaceRect.yMin(), 0.0f});
    const Vector3 max = used->WorldToScreenPoint({worldSpaceRect.xMax(), worldSpaceRect.yMax(), 0.0f});
    return {min.x, min.y, max.x - min.x, max.y - min.y};
}

Vector2 WorldToCanvas(Vector2 position, const vx::ObjectRef<Engine::Camera>& cameraToUse, const Margins& marginsToKeep) {
    const Vector2 size = DefaultCanvasSize();
    const auto camera = CameraOrMain(cameraToUse);
    const Vector3 viewport = camera->WorldToViewportPoint({position.x, position.y, 0.0f});
    // Viewport coordinates run from 0 to 1 from the bottom left, canvas positions from the centre.
    // On a 1920 x 1080 canvas, viewport (0.75, 0.5) gives (1440 - 960, 540 - 540) = (480, 0).
    // While the canvas size is unknown and zero, each finite viewport point maps to (0, 0) before
    // the margins apply.
    const Vector2 point(size.x * viewport.x - size.x * 0.5f, size.y * viewport.y - size.y * 0.5f);
    return marginsToKeep.ConstrainInsideCanvasMargins(point, size);
}

// Drops z, so the point is mapped as if it lay on the plane z = 0, with the main camera and
// default margins.
Vector2 WorldToCanvas(Vector3 position) { return WorldToCanvas(Vector2(position.x, position.y)); }

Vector3 CanvasToWorldPosition(const Engine::RectTransform& element, const vx::ObjectRef<Engine::Camera>& cameraToUse,
                              float z) {
    const auto canvas = element.gameObjectPtr()->root()->GetComponentInChildren<Engine::Canvas>();
    if (!canvas.alive())
        throw vx::InvalidOperationException("The interface element '" + element.gameObjectPtr()->name() +
                                            "' is on no canvas.");
    const Vector3 world = element.transform().position();
    switch (const auto mode = canvas->renderMode()) {
    case Engine::RenderMode::ScreenSpaceCamera:
        // In this mode the element already stands in world space in front of its camera, so only z
        // is replaced and `cameraToUse` plays no part.
        return {world.x, world.y, z};
    case Engine::RenderMode::ScreenSpaceOverlay: {
        // An overlay element's position is in screen pixels. Its z serves as the depth for the
        // mapping and is then overwritten with the requested one.
        Vector3 mapped = CameraOrMain(cameraToUse)->ScreenToWorldPoint(world);
        mapped.z = z;
        return mapped;
    }
    default:
        throw Models::Extensions::ExtensionMethods::ThrowNotSupportedException(mode);
    }
}

void AlignToWorldPosition(Engine::RectTransform& element, Vector2 worldPosition) {
    Vector2 point = WorldToCanvas(worldPosition);
    // Anchored positions are relative to the parent, so the offsets of the interface elements between
    // the element and its canvas come off the canvas position.
    for (Engine::SceneObject* ancestor = element.gameObjectPtr()->parentPtr(); ancestor;
         ancestor = ancestor->parentPtr()) {
        const auto layout = ancestor->GetComponent<Engine::RectTransform>();
        // The walk ends at the canvas without subtracting the canvas's own offset, since the point
        // is already measured from it. With a canvas point of (300, 100) and one panel at (50, 20)
        // in between, the element gets (250, 80).
        if (!layout.alive() || ancestor->GetComponent<Engine::Canvas>().alive()) break;
        const Vector2 offset = layout->anchoredPosition();
        point = {point.x - offset.x, point.y - offset.y};
    }
    element.SetAnchoredPosition(point);
}

Engine::Rect RectTransformToScreenSpace(const Engine::RectTransform& transform) {
    // The rect is in the element's own units; lossyScale brings in the scales of all its
    // ancestors, so a 100-wide element under a parent scaled by 2 counts as 200 wide.
    const Vector3 scale = transform.transform().lossyScale();
    const Vector2 size = Vector2::Scale(transform.rect().size(), {scale.x, scale.y});
    const Vector3 position = transform.transform().position();
    const Vector2 pivot = transform.pivot();
    return {position.x - size.x * pivot.x, position.y - size.y * (1.0f - pivot.y), size.x, size.y};
}

vx::ObjectRef<Engine::Camera> GetCanvasCamera(const vx::ObjectRef<Engine::Canvas>& canvas) {
    if (!canvas.alive() || canvas->renderMode() == Engine::RenderMode::ScreenSpaceOverlay) return {};
    // A destroyed camera is turned into an empty reference, so callers see one form of "no camera"
    // and take the positions as pixels.
    return canvas->worldCamera().alive() ? canvas->worldCamera() : vx::ObjectRef<Engine::Camera>();
}

Vector3 ConvertPositionOnCanvas(Engine::Transform* sourceTransform, Engine::Transform* destinationTransform,
                                bool applyNewPositionToDestination) {
    if (!sourceTransform) throw vx::ArgumentNullException("sourceTransform");
    if (!destinationTransform) throw vx::ArgumentNullException("destinationTransform");
    const auto sourceCanvas = sourceTransform->gameObject().GetComponentInParent<Engine::Canvas>();
    const auto destinationCanvas = destinationTransform->gameObject().GetComponentInParent<Engine::Canvas>();
    const Vector3 sourcePosition = sourceTransform->position();

    Vector3 result;
    // A source canvas decides this case even when the destination is on a canvas too, and the
    // point is placed on the source canvas's plane. Between two unrotated overlay canvases at z =
    // 0, pixel (400, 300) stays (400, 300, 0).
    if (sourceCanvas.alive()) {
        const Vector2 screen = ScreenPointThrough(GetCanvasCamera(sourceCanvas), sourcePosition);
        const auto backCamera = GetCanvasCamera(destinationCanvas);
        result = ScreenPointOnPlane(screen, backCamera.get(), sourceCanvas->transform());
    } else if (destinationCanvas.alive()) {
        const auto camera = GetCanvasCamera(destinationCanvas);
        // An overlay canvas has no camera of its own: the world is seen through the main one.
        const Vector2 screen = ScreenPointThrough(camera.alive() ? camera : CameraOrMain({}), sourcePosition);
        // Deliberately the canvas's own camera, not the main one used for the screen point: on an
        // overlay canvas it is null, which keeps the result in pixels.
        result = ScreenPointOnPlane(screen, camera.get(), destinationCanvas->transform());
    } else {
        const auto camera = destinationTransform->gameObject().GetComponent<Engine::Camera>();
        if (!camera.alive())
            throw vx::InvalidOperationException("Neither object is on a canvas and the destination has no camera.");
        result = camera->ScreenToWorldPoint(camera->WorldToScreenPoint(sourcePosition));
    }
    if (applyNewPositionToDestination) destinationTransform->SetPosition(result);
    return result;
}

Vector3 ConvertLocalCoordinates(Vector3 point, const Engine::Transform* sourceLocalSystem,
                                const Engine::Transform* targetLocalSystem) {
    if (!sourceLocalSystem) throw vx::ArgumentNullException("sourceLocalSystem");
    if (!targetLocalSystem) throw vx::ArgumentNullException("targetLocalSystem");
    // World space is the common ground. With unrotated, unscaled systems at x = 10 and x = 4, the
    // source point x = 1 is 11 in the world and 7 in the target.
    return targetLocalSystem->InverseTransformPoint(sourceLocalSystem->TransformPoint(point));
}

Vector2 ConvertLocalCoordinates(Vector2 point, const Engine::Transform* sourceLocalSystem,
                                const Engine::Transform* targetLocalSystem) {
    const Vector3 converted = ConvertLocalCoordinates(Vector3(point.x, point.y, 0.0f), sourceLocalSystem, targetLocalSystem);
    // The z of the converted point is discarded, so depth gained from systems tilted against each
    // other is lost.
    return {converted.x, converted.y};
}

// Multiplied out, x is position.x + skew.x * relative.y + position.x * shrink.x * relative.y, and
// y likewise with the axes swapped. For size (200, 100), position (50, 25), skew (10, 0) and
// shrink (0.2, 0), relative is (0.5, 0.5), sx is 55 and x is 55 + 50 * 0.1 = 60, while y stays 25.
Vector3 CalculateDistortedPosition(Vector3 position, Vector2 objectSize, Vector2 skew, Vector2 shrink) {
    const Vector2 half(objectSize.x / 2.0f, objectSize.y / 2.0f);
    // Runs from -1 to 1 across an object centred on the origin. Both size components must be
    // non-zero, or the division gives infinities or NaN.
    const Vector2 relative(position.x / half.x, position.y / half.y);
    const float sx = position.x + skew.x * relative.y;
    const float sy = position.y + skew.y * relative.x;
    // The product form divides by the skewed coordinate; where that is 0 its limit, the sum form, is used.
    const float x = sx != 0.0f ? sx * (1.0f + position.x * (shrink.x * relative.y / sx))
                               : sx + position.x * shrink.x * relative.y;
    const float y = sy != 0.0f ? sy * (1.0f + position.y * (shrink.y * relative.x / sy))
                               : sy + position.y * shrink.y * relative.x;
    return {x, y, position.z};
}

Vector2 CalculateDistortedPosition(Vector2 position, Vector2 objectSize, Vector2 skew, Vector2 shrink) {
    const Vector3 distorted = CalculateDistortedPosition(Vector3(position.x, position.y, 0.0f), objectSize, skew, shrink);
    return {distorted.x, distorted.y};
}

vx::ObjectRef<Engine::Canvas> GetCurrentCanvas() {
    if (g_currentCanvas.alive()) return g_currentCanvas;
    // Drops a reference to a destroyed canvas, so that a fallback search without a match returns
    // an empty one.
    g_currentCanvas.reset();
    // The scene's main canvas is the tagged object's canvas, which it may lack; only a scene without
    // a tagged object falls back to the first root canvas.
    if (auto tagged = Engine::SceneObject::FindWithTag("MainCanvas"); tagged.alive()) {
        g_currentCanvas = tagged->GetComponent<Engine::Canvas>();
    } else {
        for (auto& canvas : Engine::FindObjectsOfType<Engine::Canvas>()) {
            // A nested canvas is passed over, since it covers only a part of the interface.
            if (canvas->gameObjectPtr() && !canvas->gameObjectPtr()->parentPtr()) {
                g_currentCanvas = canvas;
                break;
            }
        }
    }
    SubscribeCacheClearing();
    return g_currentCanvas;
}

void SetCurrentCanvas(const vx::ObjectRef<Engine::Canvas>& canvas) {
    // An empty or destroyed canvas is accepted too; the next GetCurrentCanvas then searches the
    // scene again. A default canvas size measured earlier stays as it was.
    g_currentCanvas = canvas;
    SubscribeCacheClearing();
}

void SortInstancedChildrenBasedOnZIndex(const vx::ObjectRef<Engine::Canvas>& canvas) {
    if (!canvas.alive() || !canvas->gameObjectPtr()) throw vx::ArgumentNullException("canvas");
    using Entry = std::pair<std::int32_t, vx::ObjectRef<Engine::SceneObject>>;
    // Children are collected first and moved afterwards, because moving a sibling changes the list
    // being walked.
    std::vector<Entry> front;
    std::vector<Entry> back;
    for (const auto& child : canvas->gameObjectPtr()->children()) {
        const auto zIndex = ZIndexOf(*child);
        if (!zIndex || *zIndex == 0) continue;
        if (*zIndex < 0) front.emplace_back(-*zIndex, child);
        else back.emplace_back(*zIndex, child);
    }
    const auto byKey = [](const Entry& a, const Entry& b) { return a.first < b.first; };
    std::stable_sort(front.begin(), front.end(), byKey);
    std::stable_sort(back.begin(), back.end(), byKey);
    // Each move puts its child before the earlier ones, so the entry moved last ends up first. For
    // -1 and -5 the keys are 1 and 5: -1 moves first, then -5 goes in front of it. Equal negative
    // values therefore end in the reverse of their former order, while equal positive ones keep
    // theirs.
    for (auto& entry : front) entry.second->SetAsFirstSibling();
    for (auto& entry : back) entry.second->SetAsLastSibling();
}

void ChangeSortOrder(Engine::Transform* transform, int canvasSortOrder) {
    if (!transform) throw vx::ArgumentNullException("transform");
    Engine::SceneObject& object = transform->gameObject();
    auto canvas = object.GetComponent<Engine::Canvas>();
    // Whether this component is present tells RestoreSortOrder which way to undo: present means
    // the canvas was there before, absent means it was added.
    auto memory = object.GetComponent<CanvasSortOrderMemory>();
    if (!canvas.alive()) {
        canvas = object.AddComponent<Engine::Canvas>();
        // What a restore finds must say that this canvas was added, not what an older one had.
        if (memory.alive()) Engine::Destroy(memory);
    } else {
        if (!memory.alive()) memory = object.AddComponent<CanvasSortOrderMemory>();
        // Only one level is remembered: each change to an element that has a canvas overwrites the
        // stored values with the current ones.
        memory->PreviousSortingOrder = canvas->sortingOrder();
        memory->PreviousOverrideSorting = canvas->overrideSorting();
    }
    canvas->SetSortingOrder(canvasSortOrder);
    // A nested canvas follows its parent's sorting unless it overrides it, so the order set above
    // would have no effect without this.
    canvas->SetOverrideSorting(true);
}

void RestoreSortOrder(Engine::Transform* transform) {
    if (!transform) throw vx::ArgumentNullException("transform");
    Engine::SceneObject& object = transform->gameObject();
    const auto canvas = object.GetComponent<Engine::Canvas>();
    if (!canvas.alive()) return;
    // The memory component stays after the values are put back, so restoring twice gives the same
    // result.
    if (const auto memory = object.GetComponent<CanvasSortOrderMemory>(); memory.alive()) {
        canvas->SetSortingOrder(memory->PreviousSortingOrder);
        canvas->SetOverrideSorting(memory->PreviousOverrideSorting);
        return;
    }
    // Without a memory the canvas is taken to be one added by ChangeSortOrder. Calling this on an
    // element whose own canvas was never changed would remove that canvas.
    Engine::Destroy(canvas);
}

void EnsureUniformScale(Engine::Transform* transform) {
    for (Engine::Transform* t = transform; t; t = t->parent()) {
        // The y and z scales are overwritten, not averaged: (2, 3, 1) becomes (2, 2, 2). Since the
        // walk goes up to the root, siblings under the same ancestors change size as well.
        const float s = t->localScale().x;
        t->SetLocalScale({s, s, s});
    }
}

void SetParentWithSafeCanvasAdjustments(Engine::Transform* transformToMove, Engine::Transform* destinationParent) {
    if (!transformToMove) throw vx::ArgumentNullException("transformToMove");
    if (!destinationParent) throw vx::ArgumentNullException("destinationParent");
    Engine::SceneObject* parent = transformToMove->gameObject().parentPtr();
    // An object with no parent or no grandparent is passed a null parent, which puts it at the top
    // level of the scene.
    transformToMove->gameObject().SetParent(parent ? parent->parentPtr() : nullptr, true);
}

namespace {
// A function-local static shared by the getter and the forget call, created on first use.
Engine::Vector2& DefaultCanvasSizeSlot() {
    static Engine::Vector2 size;
    return size;
}
} // namespace

Engine::Vector2 DefaultCanvasSize() {
    Engine::Vector2& size = DefaultCanvasSizeSlot();
    // Zero stands for "not measured yet", so a call made before a canvas exists stores nothing and
    // a later call tries again. Once set, the size does not follow changes of the canvas.
    if (size.x == 0.0f && size.y == 0.0f) {
        if (auto canvas = GetCurrentCanvas(); canvas.alive())
            if (auto rect = canvas->GetComponent<Engine::RectTransform>(); rect.alive()) size = rect->rect().size();
    }
    return size;
}

// Takes effect on the next DefaultCanvasSize call, which measures whichever canvas is current by
// then.
void ForgetDefaultCanvasSize() { DefaultCanvasSizeSlot() = {}; }

} // namespace Vexlings::Game::Utils::Geometry2dExtensions
