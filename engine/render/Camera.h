#pragma once
// A 2D camera on a scene object: it looks along +z from the object's position and draws the layers of
// its culling mask into the screen or its target texture. The settings are an OrthographicCamera;
// the scene renderer hands them to the render server with the position taken from the transform.

#include "engine/core/Component.h"
#include "engine/render/OrthographicCamera.h"

#include <vector>

namespace Engine {

class Camera final : public ComponentBase<Camera> {
public:
    static constexpr const char* kMainCameraTag = "MainCamera";

    Camera() = default;

    // Read through the setters by the engine's asset types.
    template <class V>
    static void Fields(V& v) {
        v.Kept("settings", &Camera::_settings);
    }
    ~Camera() override;

    // The first enabled camera (in allCameras order) whose object is tagged "MainCamera"; null when none.
    static vx::ObjectRef<Camera> main();
    // Enabled cameras on active objects, in the order they were enabled.
    static std::vector<vx::ObjectRef<Camera>> allCameras();
    static int allCamerasCount();

    bool orthographic() const { return _settings.orthographic; }
    void SetOrthographic(bool value) { _settings.orthographic = value; }
    // Degrees from the bottom to the top of a perspective view.
    float fieldOfView() const { return _settings.fieldOfView; }
    void SetFieldOfView(float value) { _settings.fieldOfView = value; }
    float orthographicSize() const { return _settings.orthographicSize; }
    void SetOrthographicSize(float value) { _settings.orthographicSize = value; }
    // Width / height of the viewport on its target.
    float aspect() const { return data().aspect(); }
    float nearClipPlane() const { return _settings.nearClipPlane; }
    void SetNearClipPlane(float value) { _settings.nearClipPlane = value; }
    float farClipPlane() const { return _settings.farClipPlane; }
    void SetFarClipPlane(float value) { _settings.farClipPlane = value; }
    // One bit per object layer; -1 sees everything.
    int cullingMask() const { return static_cast<int>(_settings.cullingMask); }
    void SetCullingMask(int value) { _settings.cullingMask = static_cast<std::uint32_t>(value); }
    CameraClearFlags clearFlags() const { return _settings.clearFlags; }
    void SetClearFlags(CameraClearFlags value) { _settings.clearFlags = value; }
    Color backgroundColor() const { return _settings.backgroundColor; }
    void SetBackgroundColor(Color value) { _settings.backgroundColor = value; }
    // The top of a Skybox clear.
    Color skyColor() const { return _settings.skyColor; }
    void SetSkyColor(Color value) { _settings.skyColor = value; }
    // Normalised viewport on the target.
    Rect rect() const { return _settings.rect; }
    void SetRect(Rect value) { _settings.rect = value; }
    Rect pixelRect() const { return data().pixelRect(); }
    int pixelWidth() const;
    int pixelHeight() const;
    const vx::ObjectRef<RenderTexture>& targetTexture() const { return _settings.targetTexture; }
    void SetTargetTexture(vx::ObjectRef<RenderTexture> value) { _settings.targetTexture = std::move(value); }
    float depth() const { return _settings.depth; }
    void SetDepth(float value) { _settings.depth = value; }
    // A colour transform of the whole picture once the camera has drawn (a screen-wide effect).
    bool postProcessing() const { return _settings.postProcessing; }
    void SetPostProcessing(bool value) { _settings.postProcessing = value; }
    const HsvTransform& postProcess() const { return _settings.postProcess; }
    void SetPostProcess(HsvTransform value) { _settings.postProcess = value; }

    // Conversions with the object's current position and the current screen (or target) size.
    Vector3 WorldToScreenPoint(Vector3 world) const { return data().WorldToScreenPoint(world); }
    Vector3 ScreenToWorldPoint(Vector3 screen) const { return data().ScreenToWorldPoint(screen); }
    Vector3 WorldToViewportPoint(Vector3 world) const { return data().WorldToViewportPoint(world); }
    Vector3 ViewportToWorldPoint(Vector3 viewport) const { return data().ViewportToWorldPoint(viewport); }
    Vector3 ViewportToScreenPoint(Vector3 viewport) const { return data().ViewportToScreenPoint(viewport); }
    Vector3 ScreenToViewportPoint(Vector3 screen) const { return data().ScreenToViewportPoint(screen); }

    // The render server's view of this camera: the settings with the object's world position and the
    // current screen size.
    OrthographicCamera data() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    OrthographicCamera _settings;
    bool _listed = false; // in the enabled-camera list
};

} // namespace Engine
