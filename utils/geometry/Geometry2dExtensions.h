#pragma once
// 2D geometry of the game's plane: angles and directions, conversions between world, screen,
// viewport and interface-canvas positions, point distortion, and the scene's current interface
// canvas with the ordering of the interface services placed under it. Main thread only.

#include "utils/geometry/Margins.h"

#include "models/match/ScreenSide.h"

#include "base/types/ObjectRef.h"
#include "engine/core/math/Quaternion.h"
#include "engine/core/math/Rect.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"

namespace Engine {
class Camera;
class Canvas;
class Component;
class RectTransform;
class Transform;
} // namespace Engine

// `Geometry2dExtensions` is a namespace of free functions, so that call sites read
// Geometry2dExtensions::X(...) and the families of the library can live in more than one header.
namespace Vexlings::Game::Utils::Geometry2dExtensions {

// Angles about the z axis, counter-clockwise from +x.

// atan2(y, x) in radians; a zero (x, y) counts as (1, 0). A non-zero z is an
// ArgumentOutOfRangeException "The GetZAngle works for XY plane vectors only".
float GetZAngleInRad(Engine::Vector3 direction);
float GetZAngleInRad(Engine::Vector2 direction);
float GetZAngleInDeg(Engine::Vector2 direction);
// (cos a, sin a, 0).
Engine::Vector3 RadToVector3(float zAngleRad);
Engine::Vector3 DegToVector3(float zAngleDeg);
// The shortest rotation turning +x onto the direction. A non-zero z is an
// ArgumentOutOfRangeException "The GetQuaternion works for XY plane vectors only".
Engine::Quaternion GetQuaternion(Engine::Vector3 direction);
Engine::Quaternion GetQuaternionFromRadiants(float zAngle);
// Into [0, 360). A non-finite angle is returned as it is.
float NormalizeRotationIn0To360Range(float angle);
// Into [-180, 180], both ends possible (540 gives 180, -540 gives -180). A non-finite angle is
// returned as it is.
float NormalizeAngle(float angle);
// The other side of the battlefield; a value that is neither side is not supported.
Models::ScreenSide Opposite(Models::ScreenSide side);
Engine::Vector3 ToVector3(Engine::Vector2 vector, float z);

// A distance in screen pixels as a world distance, through the main camera at its near clip
// distance; (0, 0) without a main camera. `behaviour` plays no part.
Engine::Vector2 ScreenToWorldDistance(const Engine::Component* behaviour, Engine::Vector2 distance);
float ScreenToWorldDistance(const Engine::Component* behaviour, float distance);
// The screen rectangle of a world rectangle (negative width or height where the camera mirrors an
// axis). Without a camera the main one; InvalidOperationException when there is none.
Engine::Rect WorldToScreenArea(Engine::Rect worldSpaceRect, const vx::ObjectRef<Engine::Camera>& camera = {});
// The canvas position of a world point, from the canvas centre, held inside the menu canvas less
// `marginsToKeep` even when the point is off screen. Without a camera the main one;
// InvalidOperationException when there is none.
Engine::Vector2 WorldToCanvas(Engine::Vector2 position, const vx::ObjectRef<Engine::Camera>& cameraToUse = {},
                              const Margins& marginsToKeep = {});
Engine::Vector2 WorldToCanvas(Engine::Vector3 position);
// The world position of an interface element. Its canvas is the first one of its root's active
// hierarchy (InvalidOperationException without one); a world-space canvas is a NotSupportedException;
// an overlay canvas maps through the camera (main when none; InvalidOperationException without).
Engine::Vector3 CanvasToWorldPosition(const Engine::RectTransform& element,
                                      const vx::ObjectRef<Engine::Camera>& cameraToUse = {}, float z = 0.0f);
// Sets the element's anchored position so that it shows over the world point.
void AlignToWorldPosition(Engine::RectTransform& element, Engine::Vector2 worldPosition);
// The screen rectangle of an interface element: its world position less the pivot's share of its
// world-scaled size.
Engine::Rect RectTransformToScreenSpace(const Engine::RectTransform& transform);
// None for a missing canvas or an overlay one, otherwise the camera the canvas renders through.
vx::ObjectRef<Engine::Camera> GetCanvasCamera(const vx::ObjectRef<Engine::Canvas>& canvas);
// The world position that shows `sourceTransform` at the same screen place in the space of
// `destinationTransform`, which is moved there when `applyNewPositionToDestination`. Missing
// transforms are ArgumentNullExceptions naming them.
Engine::Vector3 ConvertPositionOnCanvas(Engine::Transform* sourceTransform, Engine::Transform* destinationTransform,
                                        bool applyNewPositionToDestination = true);
// A point from the local space of one object to that of another; missing ones are
// ArgumentNullExceptions naming "sourceLocalSystem" and "targetLocalSystem".
Engine::Vector3 ConvertLocalCoordinates(Engine::Vector3 point, const Engine::Transform* sourceLocalSystem,
                                        const Engine::Transform* targetLocalSystem);
Engine::Vector2 ConvertLocalCoordinates(Engine::Vector2 point, const Engine::Transform* sourceLocalSystem,
                                        const Engine::Transform* targetLocalSystem);
// Skew shears each axis by the other axis's position relative to half the object size; shrink
// scales each coordinate by it. z passes through.
Engine::Vector3 CalculateDistortedPosition(Engine::Vector3 position, Engine::Vector2 objectSize, Engine::Vector2 skew,
                                           Engine::Vector2 shrink);
Engine::Vector2 CalculateDistortedPosition(Engine::Vector2 position, Engine::Vector2 objectSize, Engine::Vector2 skew,
                                           Engine::Vector2 shrink);

// The scene's interface canvas: the cached one while it exists, otherwise the canvas of the active
// object tagged "MainCanvas", else the first active canvas whose object has no parent. The cache
// is emptied when the old scene has been unloaded. None when the scene has no canvas.
vx::ObjectRef<Engine::Canvas> GetCurrentCanvas();
inline vx::ObjectRef<Engine::Canvas> GetCurrentCanvas(const Engine::Component&) { return GetCurrentCanvas(); }
// The size of the menus' interface canvas, taken from the current canvas when first asked and kept
// until forgotten (a menu scene forgets it when it wakes and when it goes); zero while no canvas
// has been found.
Engine::Vector2 DefaultCanvasSize();
void ForgetDefaultCanvasSize();
// Makes `canvas` the current one until the next scene change.
void SetCurrentCanvas(const vx::ObjectRef<Engine::Canvas>& canvas);

// Re-orders the canvas's direct children by the z-index of their interface-template attribute:
// negative z-indexes first (most negative first), positive ones last (largest last), the others
// between them in their order. A missing canvas is an argument-null error naming "canvas".
void SortInstancedChildrenBasedOnZIndex(const vx::ObjectRef<Engine::Canvas>& canvas);

// Gives the element a canvas sorting on its own at `canvasSortOrder` (adding a canvas when it has
// none), remembering the sorting it had; RestoreSortOrder puts that back, or removes the added
// canvas. The object's tag is left alone. A missing transform is an ArgumentNullException "transform".
void ChangeSortOrder(Engine::Transform* transform, int canvasSortOrder);
void RestoreSortOrder(Engine::Transform* transform);
// Makes the local scale uniform (its own x) on the transform and each ancestor; nothing when missing.
void EnsureUniformScale(Engine::Transform* transform);
// Moves `transformToMove` under its own grandparent, keeping its world placement. Missing arguments
// are ArgumentNullExceptions naming "transformToMove" and "destinationParent".
void SetParentWithSafeCanvasAdjustments(Engine::Transform* transformToMove, Engine::Transform* destinationParent);

} // namespace Vexlings::Game::Utils::Geometry2dExtensions
