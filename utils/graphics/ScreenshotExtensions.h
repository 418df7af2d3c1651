#pragma once
// Helpers of the program-wide library that turn a part of the 2D world into a picture (one object,
// or the whole view, rendered once off screen) or into interface elements, and compute camera
// framings and size ratios.

#include "base/types/ObjectRef.h"
#include "engine/core/math/Bounds.h"
#include "engine/core/math/Rect.h"
#include "engine/core/math/Vector2.h"

#include <optional>
#include <unordered_map>

namespace Engine {
class Camera;
class Canvas;
class SceneObject;
class Texture2D;
} // namespace Engine

namespace Vexlings::Game::Utils::ExtensionMethods {

// The layer each object had before a screenshot moved it (looked up by object, never iterated).
using RememberedLayers = std::unordered_map<const Engine::SceneObject*, int>;

// Renders once through `cameraUsed` (the main camera when none) into a texture the caller owns.
// With `renderedObject` only that object and its descendants are drawn, on transparent black, every
// other camera being off for the frame; with `disableGui` the interface canvases are hidden for it;
// with `renderedWorldArea` the camera frames that area. The texture covers `renderedScreenArea`
// when given, else the framed world area (with an object), else the camera's whole pixel size.
// Layers, camera settings, other cameras and canvases are put back as they were whatever happens;
// a failure of rendering or read-back then reaches the caller.
vx::ObjectRef<Engine::Texture2D> TakeScreenshot(const vx::ObjectRef<Engine::SceneObject>& renderedObject,
                                                std::optional<Engine::Rect> renderedWorldArea = std::nullopt,
                                                std::optional<Engine::Rect> renderedScreenArea = std::nullopt,
                                                bool disableGui = true,
                                                const vx::ObjectRef<Engine::Camera>& cameraUsed = {});
// The same with the world area given as a box (its x and y extent is what counts).
vx::ObjectRef<Engine::Texture2D> TakeScreenshot(const vx::ObjectRef<Engine::SceneObject>& renderedObject,
                                                const Engine::Bounds& worldArea,
                                                std::optional<Engine::Rect> screenArea = std::nullopt,
                                                bool disableGui = true,
                                                const vx::ObjectRef<Engine::Camera>& cameraUsed = {});

// The box's minimum corner, width and height in x and y.
Engine::Rect GetRect(const Engine::Bounds& bounds);

// Puts the object and its descendants (depth first) on `layer`, recording each one's layer first.
// Nothing for a missing object.
void SetNewScreenshotLayerRecursively(Engine::SceneObject* object, int layer, RememberedLayers& layers);
// Puts back the recorded layers of the object and its descendants; an object that was not recorded
// is a KeyNotFoundException. Nothing for a missing object.
void SetOriginalScrenshotLayerRecursively(Engine::SceneObject* object, const RememberedLayers& layers);

// The orthographic size at which the whole area fits the camera's view (the main camera when none).
float GetOrthoSizeForFullscreenFocus(Engine::Rect area, const vx::ObjectRef<Engine::Camera>& cameraInUse = {});
float GetOrthoSizeForFullscreenFocus(const Engine::Bounds& area, const vx::ObjectRef<Engine::Camera>& cameraInUse = {});
// The world box between the camera's viewport corners (0, 0, 0) and (1, 1, 1) (the main camera when
// none).
Engine::Bounds GetViewedArea(const vx::ObjectRef<Engine::Camera>& cameraInUse);
// `source` scaled to fit `maxSize` with its ratio kept (it may grow).
Engine::Vector2 ResizePreservingRatio(Engine::Vector2 source, Engine::Vector2 maxSize);
// The per-axis ratios destination / source, scaled so that the smaller of them is 1.
Engine::Vector2 GetDeformationRatio(Engine::Vector2 source, Engine::Vector2 destination);
// Rebuilds a world object made of sprites as interface images under `uiObject` (a new "<name> [UI]"
// element on the UI layer when none), sized in the pixels per unit of `canvas` (the first canvas of
// the scene when none; no canvas at all gives none). Children are copied in order of decreasing
// world z (farthest first); with `removeOffset` a direct child named "Sprite" is centred on the copy.
// A copy with nothing to show (no sprite renderer, no child) is destroyed at the end of the frame
// and still returned. A missing world object is an ArgumentNullException "worldObject".
vx::ObjectRef<Engine::SceneObject> CreateUiCopy(Engine::SceneObject* worldObject,
                                                const vx::ObjectRef<Engine::Canvas>& canvas = {},
                                                Engine::SceneObject* uiObject = nullptr, bool blocksRaycast = true,
                                                bool removeOffset = false);
// Sizes the element's layout rectangle (added when missing) to `worldSize` in the canvas's pixels
// per unit. A missing element is an ArgumentNullException "uiElement".
void SetWorldSizeToUiElement(Engine::SceneObject* uiElement, Engine::Vector2 worldSize,
                             const vx::ObjectRef<Engine::Canvas>& canvas);

} // namespace Vexlings::Game::Utils::ExtensionMethods
