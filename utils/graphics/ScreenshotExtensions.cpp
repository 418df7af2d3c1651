/*
 * Renders the scene once into a temporary texture and reads the pixels back, and separately
 * rebuilds world sprites as interface images. TakeScreenshot holds a SceneChanges record; Capture
 * notes in it what it alters (layers, cameras, canvases, framing, target), and Revert undoes what
 * the record lists, whether Capture returned or threw. A new kind of change in Capture therefore
 * needs its own entry and its own undo step. The size and framing helpers only compute, while
 * CreateUiCopy calls itself for each child and sizes its images through SetWorldSizeToUiElement.
 */
#include "utils/graphics/ScreenshotExtensions.h"

#include "utils/graphics/MainCamera.h"
#include "utils/geometry/Geometry2dExtensions.h"
#include "utils/extensions/HierarchyExtensions.h"
#include "utils/geometry/Layers.h"

#include "base/errors/Exception.h"
#include "engine/core/math/Mathf.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>
#include <vector>

namespace Vexlings::Game::Utils::ExtensionMethods {

namespace {

// The layer only the screenshot camera looks at while an object is being captured.
constexpr int kScreenshotLayer = static_cast<int>(Layers::Screenshot);

// The result can still be dead when the scene has no main camera, so callers test it before use.
vx::ObjectRef<Engine::Camera> CameraOrMain(const vx::ObjectRef<Engine::Camera>& camera) {
    if (camera.alive()) return camera;
    return ::Vexlings::Game::Utils::MainCamera::Get();
}

// Runs one undo step; its failure is kept (the first one wins) so that the later steps still run.
template <class F>
void Undo(std::exception_ptr& firstFailure, F&& step) noexcept {
    try {
        step();
    } catch (...) {
        // Keeping the exception instead of letting it out is what makes noexcept hold: an escaping
        // one would end the program.
        if (!firstFailure) firstFailure = std::current_exception();
    }
}

// What a screenshot changes in the scene, so that all of it can be put back.
struct SceneChanges {
    vx::ObjectRef<Engine::Camera> camera;
    // Stays empty when the whole view is captured; Revert then leaves the layers alone.
    vx::ObjectRef<Engine::SceneObject> object;
    RememberedLayers layers;
    // The mask, background and clear flags below hold the camera's own values only once this is
    // true; before that they are mere defaults and must not be written back.
    bool cameraLooksChanged = false;
    int cullingMask = -1;
    Engine::Color backgroundColor;
    Engine::CameraClearFlags clearFlags = Engine::CameraClearFlags::SolidColor;
    std::vector<vx::ObjectRef<Engine::Camera>> disabledCameras;
    // Holds just the canvas objects that Capture itself switched off, in the order it did so.
    std::vector<vx::ObjectRef<Engine::SceneObject>> hiddenCanvases;
    bool framingChanged = false;
    Engine::Vector3 position;
    float orthographicSize = 0.0f;
    // A separate flag is needed because the previous target may rightly be none, which cannot be
    // told apart from a target that was never recorded.
    bool targetChanged = false;
    vx::ObjectRef<Engine::RenderTexture> previousTarget;
    vx::ObjectRef<Engine::RenderTexture> target;

    // In the order the changes are undone; every step runs even when an earlier one fails.
    std::exception_ptr Revert() noexcept {
        // The first failure is returned rather than thrown, so the caller can weigh it against a
        // failure of the capture itself.
        std::exception_ptr failure;
        if (object.alive()) {
            Undo(failure, [&] { SetOriginalScrenshotLayerRecursively(object.get(), layers); });
        }
        if (cameraLooksChanged && camera.alive()) {
            Undo(failure, [&] {
                camera->SetCullingMask(cullingMask);
                camera->SetBackgroundColor(backgroundColor);
                camera->SetClearFlags(clearFlags);
            });
        }
        for (auto& other : disabledCameras)
            Undo(failure, [&] {
                if (other.alive()) other->SetEnabled(true);
            });
        // Inner canvases first, so that each root comes back with its whole tree active.
        for (auto it = hiddenCanvases.rbegin(); it != hiddenCanvases.rend(); ++it)
            Undo(failure, [&] {
                if (it->alive()) (*it)->SetActive(true);
            });
        if (framingChanged && camera.alive()) {
            Undo(failure, [&] {
                camera->transform().SetPosition(position);
                camera->SetOrthographicSize(orthographicSize);
            });
        }
        // The one-off target is released whatever happened; the camera gets its own back.
        if (targetChanged && camera.alive()) Undo(failure, [&] { camera->SetTargetTexture(previousTarget); });
        // Comes after the camera has been given its previous target, so the texture is no longer
        // in use by the camera when it is destroyed at once.
        if (target.alive()) Undo(failure, [&] { Engine::DestroyImmediate(target); });
        return failure;
    }
};

// Can throw at any point; whatever it has changed by then is already in the record for Revert. The
// caller must have put a live camera in the record.
vx::ObjectRef<Engine::Texture2D> Capture(SceneChanges& changes,
                                         const vx::ObjectRef<Engine::SceneObject>& renderedObject,
                                         const std::optional<Engine::Rect>& renderedWorldArea,
                                         const std::optional<Engine::Rect>& renderedScreenArea, bool disableGui) {
    Engine::Camera& camera = *changes.camera;
    if (renderedObject.alive()) {
        // Recorded before the layers move, so that a failure part way through the tree still leads
        // Revert to it.
        changes.object = renderedObject;
        SetNewScreenshotLayerRecursively(renderedObject.get(), kScreenshotLayer, changes.layers);
        changes.cullingMask = camera.cullingMask();
        changes.backgroundColor = camera.backgroundColor();
        changes.clearFlags = camera.clearFlags();
        // Raised after the three old values are stored and before the first setter runs, so an
        // interruption on either side is undone correctly.
        changes.cameraLooksChanged = true;
        // Each layer is one bit of the mask, so shifting 1 by the layer number leaves that single
        // layer visible.
        camera.SetCullingMask(1 << kScreenshotLayer);
        camera.SetClearFlags(Engine::CameraClearFlags::SolidColor);
        camera.SetBackgroundColor(Engine::Color(0.0f, 0.0f, 0.0f, 0.0f));
        for (auto& other : Engine::Camera::allCameras()) {
            if (other.get() == &camera) continue;
            other->SetEnabled(false);
            changes.disabledCameras.push_back(other);
        }
    }
    if (disableGui) {
        for (auto& canvas : Engine::FindObjectsOfType<Engine::Canvas>()) {
            auto object = canvas->gameObject();
            // A canvas whose own active flag is already off is skipped; otherwise Revert would
            // switch on something the scene had hidden. The object's own flag is tested, not its
            // state in the hierarchy, so a canvas nested in one already hidden is still switched
            // off and recorded.
            if (!object.alive() || !object->activeSelf()) continue;
            object->SetActive(false);
            changes.hiddenCanvases.push_back(std::move(object));
        }
    }
    if (renderedWorldArea) {
        changes.position = camera.transform().position();
        changes.orthographicSize = camera.orthographicSize();
        changes.framingChanged = true;
        // The size is computed while the camera still has its earlier target, so it follows the
        // aspect the camera has at that moment.
        camera.SetOrthographicSize(GetOrthoSizeForFullscreenFocus(*renderedWorldArea, changes.camera));
        const Engine::Vector2 centre = renderedWorldArea->center();
        // Only x and y move to the centre of the area; the old z is kept, so the camera stays at
        // its distance from the 2D scene.
        camera.transform().SetPosition({centre.x, centre.y, changes.position.z});
    }

    changes.target = vx::MakeObject<Engine::RenderTexture>(Engine::Screen::width(), Engine::Screen::height());
    changes.target->name = "Screenshot";
    changes.previousTarget = camera.targetTexture();
    changes.targetChanged = true;
    camera.SetTargetTexture(changes.target);

    // Chosen only after the camera has been reframed, because the conversion from world to screen
    // depends on its new position and size. An explicit screen area wins; a world area without an
    // object affects the framing alone, and the picture then covers the camera's full pixel size.
    Engine::Rect area;
    if (renderedScreenArea) area = *renderedScreenArea;
    else if (renderedObject.alive() && renderedWorldArea)
        area = Geometry2dExtensions::WorldToScreenArea(*renderedWorldArea, changes.camera);
    else area = Engine::Rect(0.0f, 0.0f, static_cast<float>(camera.pixelWidth()), static_cast<float>(camera.pixelHeight()));
    // Drops fractions so that the area and the whole-number texture size agree: 100.7 by 50.2
    // becomes 100 by 50. The corner keeps its fraction.
    area.width = std::trunc(area.width);
    area.height = std::trunc(area.height);

    Engine::RenderCameraToTexture(camera, *changes.target);
    // The texture has the area's own size; a part of the area beyond the picture stays transparent.
    auto picture = vx::MakeObject<Engine::Texture2D>(static_cast<int>(area.width), static_cast<int>(area.height));
    Engine::ReadPixels(*changes.target, area, *picture, 0, 0);
    return picture;
}

} // namespace

vx::ObjectRef<Engine::Texture2D> TakeScreenshot(const vx::ObjectRef<Engine::SceneObject>& renderedObject,
                                                std::optional<Engine::Rect> renderedWorldArea,
                                                std::optional<Engine::Rect> renderedScreenArea, bool disableGui,
                                                const vx::ObjectRef<Engine::Camera>& cameraUsed) {
    // Declared outside the try block so that a half-finished capture can still be undone after its
    // exception is caught.
    SceneChanges changes;
    changes.camera = CameraOrMain(cameraUsed);
    if (!changes.camera.alive()) throw vx::InvalidOperationException("There is no camera to take the screenshot with.");

    vx::ObjectRef<Engine::Texture2D> picture;
    std::exception_ptr failure;
    try {
        picture = Capture(changes, renderedObject, renderedWorldArea, renderedScreenArea, disableGui);
    } catch (...) {
        failure = std::current_exception();
    }
    const std::exception_ptr revertFailure = changes.Revert();
    // The capture's failure takes precedence, as a failed undo is often just its consequence; an
    // undo failure is reported only when the capture succeeded.
    if (!failure) failure = revertFailure;
    if (failure) {
        // The capture may have succeeded while the undo failed. The caller then gets an exception
        // and no picture, so the picture has to be destroyed here.
        if (picture.alive()) Engine::DestroyImmediate(picture);
        std::rethrow_exception(failure);
    }
    return picture;
}

vx::ObjectRef<Engine::Texture2D> TakeScreenshot(const vx::ObjectRef<Engine::SceneObject>& renderedObject,
                                                const Engine::Bounds& worldArea, std::optional<Engine::Rect> screenArea,
                                                bool disableGui, const vx::ObjectRef<Engine::Camera>& cameraUsed) {
    return TakeScreenshot(renderedObject, GetRect(worldArea), screenArea, disableGui, cameraUsed);
}

Engine::Rect GetRect(const Engine::Bounds& bounds) {
    const Engine::Vector3 min = bounds.min();
    return Engine::Rect(min.x, min.y, bounds.size.x, bounds.size.y);
}

void SetNewScreenshotLayerRecursively(Engine::SceneObject* object, int layer, RememberedLayers& layers) {
    if (!object) return;
    // Must be read before the layer is set. Running this twice with the same map would overwrite
    // the original layers with the screenshot layer.
    layers[object] = object->layer();
    object->SetLayer(layer);
    for (const auto& child : object->children()) SetNewScreenshotLayerRecursively(child.get(), layer, layers);
}

void SetOriginalScrenshotLayerRecursively(Engine::SceneObject* object, const RememberedLayers& layers) {
    if (!object) return;
    // The tree is walked as it is now, so a child added since the recording ends the walk with the
    // exception, leaving the objects after it on their current layer.
    const auto found = layers.find(object);
    if (found == layers.end())
        throw vx::KeyNotFoundException("The object '" + object->name() + "' has no recorded layer.");
    object->SetLayer(found->second);
    for (const auto& child : object->children()) SetOriginalScrenshotLayerRecursively(child.get(), layers);
}

float GetOrthoSizeForFullscreenFocus(Engine::Rect area, const vx::ObjectRef<Engine::Camera>& cameraInUse) {
    const auto camera = CameraOrMain(cameraInUse);
    if (!camera.alive()) throw vx::InvalidOperationException("There is no camera to frame the area with.");
    // The orthographic size is half the height of the view, so the width is first converted
    // through the aspect. An area 16 wide and 4 high at aspect 2 needs 4 for its width and 2 for
    // its height; the result 4 shows 16 by 8.
    return Engine::Mathf::Max(area.width * 0.5f / camera->aspect(), area.height * 0.5f);
}

float GetOrthoSizeForFullscreenFocus(const Engine::Bounds& area, const vx::ObjectRef<Engine::Camera>& cameraInUse) {
    return GetOrthoSizeForFullscreenFocus(GetRect(area), cameraInUse);
}

Engine::Bounds GetViewedArea(const vx::ObjectRef<Engine::Camera>& cameraInUse) {
    const auto camera = CameraOrMain(cameraInUse);
    if (!camera.alive()) throw vx::InvalidOperationException("There is no camera whose view could be measured.");
    // Begins as an empty box at one corner and grows to take in the opposite one, so it does not
    // matter which corner has the smaller coordinates.
    Engine::Bounds area(camera->ViewportToWorldPoint({0.0f, 0.0f, 0.0f}), Engine::Vector3::zero());
    area.Encapsulate(camera->ViewportToWorldPoint({1.0f, 1.0f, 1.0f}));
    return area;
}

Engine::Vector2 ResizePreservingRatio(Engine::Vector2 source, Engine::Vector2 maxSize) {
    // The axis that is relatively longer sets the factor. A source of 400 by 100 in 200 by 200
    // compares 4 with 1, takes 200 / 400 = 0.5 and gives 200 by 50. The sides are divisors and
    // must be above zero.
    const float factor = source.x / source.y > maxSize.x / maxSize.y ? maxSize.x / source.x : maxSize.y / source.y;
    return {source.x * factor, source.y * factor};
}

Engine::Vector2 GetDeformationRatio(Engine::Vector2 source, Engine::Vector2 destination) {
    // For a source of 100 by 50 and a destination of 200 by 200 the ratios are 2 and 4; divided by
    // the smaller they become 1 and 2, meaning y is stretched twice as much as x. Source sides
    // must not be zero.
    const Engine::Vector2 ratio(destination.x / source.x, destination.y / source.y);
    const float smaller = ratio.y < ratio.x ? ratio.y : ratio.x;
    return {ratio.x / smaller, ratio.y / smaller};
}

// Fills one element from one world object, then creates, parents and places an element for each
// child and calls itself with it as the target. The element's own position is thus set by the
// level above, and a top-level copy keeps the position it has unless the offset is removed.
vx::ObjectRef<Engine::SceneObject> CreateUiCopy(Engine::SceneObject* worldObject,
                                                const vx::ObjectRef<Engine::Canvas>& canvas,
                                                Engine::SceneObject* uiObject, bool blocksRaycast, bool removeOffset) {
    if (!worldObject) throw vx::ArgumentNullException("worldObject");
    vx::ObjectRef<Engine::Canvas> target = canvas.alive() ? canvas : Engine::FindObjectOfType<Engine::Canvas>();
    if (!target.alive()) return {};

    vx::ObjectRef<Engine::SceneObject> copy(uiObject);
    if (!copy.alive()) {
        copy = Engine::SceneObject::Create(worldObject->name() + " [UI]");
        copy->AddComponent<Engine::RectTransform>();
        SetPhysicalLayerRecursively(copy.get(), Layers::UI);
    }
    copy->transform().SetLocalRotation(worldObject->transform().localRotation());
    copy->transform().SetLocalScale(worldObject->transform().localScale());

    // A disabled renderer yields no image, yet its presence still counts at the end, where it
    // keeps the copy from being destroyed.
    const auto renderer = worldObject->GetComponent<Engine::SpriteRenderer>();
    if (renderer.alive() && renderer->enabled()) {
        auto image = copy->GetComponent<Engine::Image>();
        if (!image.alive()) image = copy->AddComponent<Engine::Image>();
        image->SetRaycastTarget(blocksRaycast);
        image->SetSprite(renderer->sprite());
        image->SetPreserveAspect(true);
        // The world bounds of a turned sprite are wider than the sprite; measure it upright.
        Engine::Transform& placement = worldObject->transform();
        // The local rotation is saved because setting the world rotation replaces it; putting it
        // back restores the object relative to its parent.
        const Engine::Quaternion rotation = placement.localRotation();
        placement.SetRotation(Engine::Quaternion::identity());
        const Engine::Vector2 worldSize = renderer->bounds().size();
        placement.SetLocalRotation(rotation);
        SetWorldSizeToUiElement(copy.get(), worldSize, target);
    }

    std::vector<vx::ObjectRef<Engine::SceneObject>> children = worldObject->children();
    // Interface siblings are drawn in order, later ones on top, so the farthest must be created
    // first. The stable sort keeps siblings of equal z in their original order, and it works on a
    // copied list, leaving the world object's children as they are.
    std::stable_sort(children.begin(), children.end(), [](const auto& a, const auto& b) {
        return a->transform().position().z > b->transform().position().z;
    });
    const float pixelsPerUnit = target->referencePixelsPerUnit();
    bool copiedChild = false;
    for (const auto& child : children) {
        if (!child.alive()) continue;
        auto childCopy = Engine::SceneObject::Create(child->name());
        SetParent(childCopy.get(), copy.get());
        // World units become canvas units: at 100 pixels per unit a child at x 0.5 is placed at x
        // 50.
        const Engine::Vector3 position = child->transform().localPosition() * pixelsPerUnit;
        childCopy->transform().SetLocalPosition(position);
        // Shifts the whole copy the opposite way, so with no rotation and unit scale a child at x
        // 50 under a copy at x -50 ends at 0. If several direct children bear this name, the last
        // one processed decides.
        if (removeOffset && child->name() == "Sprite") copy->transform().SetLocalPosition(-position);
        // The offset flag is not passed down, since moving a nested element would undo the
        // position just given to it.
        CreateUiCopy(child.get(), target, childCopy.get(), blocksRaycast, false);
        copiedChild = true;
    }

    // Any child counts, even one whose own copy was destroyed for being empty, so a parent with
    // only empty children is kept.
    if (!renderer.alive() && !copiedChild) Engine::Destroy(copy);
    return copy;
}

void SetWorldSizeToUiElement(Engine::SceneObject* uiElement, Engine::Vector2 worldSize,
                             const vx::ObjectRef<Engine::Canvas>& canvas) {
    if (!uiElement) throw vx::ArgumentNullException("uiElement");
    if (!canvas.alive()) throw vx::ArgumentNullException("canvas");
    auto layout = uiElement->GetComponent<Engine::RectTransform>();
    if (!layout.alive()) layout = uiElement->AddComponent<Engine::RectTransform>();
    const float pixelsPerUnit = canvas->referencePixelsPerUnit();
    // Sets the size along each axis without moving the anchors. A world size of 1.5 by 2 at 100
    // pixels per unit gives 150 by 200.
    layout->SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Horizontal, worldSize.x * pixelsPerUnit);
    layout->SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Vertical, worldSize.y * pixelsPerUnit);
}

} // namespace Vexlings::Game::Utils::ExtensionMethods
