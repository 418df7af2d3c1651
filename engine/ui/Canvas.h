#pragma once
// The root of a UI tree (or a nested part that sorts on its own): where it draws (over the screen, in
// front of a camera, or in the world), where it sorts and how it scales.

#include "engine/core/Component.h"
#include "engine/core/math/Rect.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasDrawList.h"
#include "engine/ui/CanvasScalerSettings.h"

#include <string>
#include <string_view>

namespace Engine {

class Canvas final : public ComponentBase<Canvas> {
public:
    // Nested canvases take the root's mode.
    RenderMode renderMode() const;
    void SetRenderMode(RenderMode value) { _renderMode = value; }
    int sortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int value) { _sortingOrder = value; }
    // A nested canvas with overrideSorting draws as a canvas of its own with its own sorting values;
    // without it, it draws as part of its parent canvas.
    bool overrideSorting() const { return _overrideSorting; }
    void SetOverrideSorting(bool value) { _overrideSorting = value; }
    int sortingLayerID() const { return _sortingLayerId; }
    void SetSortingLayerID(int id) { _sortingLayerId = id; }
    std::string sortingLayerName() const;
    void SetSortingLayerName(std::string_view name);
    // ScreenSpaceCamera: the camera whose viewport the canvas fills; without one it draws as an overlay.
    const vx::ObjectRef<Camera>& worldCamera() const { return _worldCamera; }
    void SetWorldCamera(vx::ObjectRef<Camera> camera);
    // A copied tree's canvas draws for the copy of its camera.
    void RemapReferences(const ReferenceMap& map) override;
    // ScreenSpaceCamera: distance in front of the camera.
    float planeDistance() const { return _planeDistance; }
    void SetPlaneDistance(float value) { _planeDistance = value; }
    // Pixels per canvas unit: the enabled CanvasScaler's factor on a screen-space root canvas, else the
    // value set here.
    float scaleFactor() const;
    void SetScaleFactor(float value) { _scaleFactor = value; }
    float referencePixelsPerUnit() const;
    void SetReferencePixelsPerUnit(float value) { _referencePixelsPerUnit = value; }

    // The first enabled canvas on `object`; null when it has none.
    static Canvas* EnabledOn(const SceneObject& object);
    // No enabled canvas above it.
    bool isRootCanvas() const;
    // The outermost enabled canvas of the tree (this one when it is the root).
    vx::ObjectRef<Canvas> rootCanvas() const;
    // Screen-space canvases: the pixel area they cover (screen or camera viewport).
    Rect pixelRect() const;
    // The scaler settings the render server uses for this canvas.
    CanvasScalerSettings scalerSettings() const;

    // A screen-space root canvas: sizes its rect to the pixel area over the scale factor and places its
    // Transform (overlay: centre of the screen in pixels, scaled by the factor; camera: in front of the
    // camera, scaled to world units), then lays out the UI below it. Other canvases: lays out only.
    void UpdateLayout();

    void OnEnable() override;

private:
    // Camera mode with a usable camera.
    bool HasLiveCamera() const;

    RenderMode _renderMode = RenderMode::ScreenSpaceOverlay;
    int _sortingOrder = 0;
    bool _overrideSorting = false;
    int _sortingLayerId = 0;
    vx::ObjectRef<Camera> _worldCamera;
    float _planeDistance = 100.0f;
    float _scaleFactor = 1.0f;
    float _referencePixelsPerUnit = 100.0f;
};

} // namespace Engine
