#pragma once
// Moves the battle's cameras: the camera controller gives it a target position and a desired zoom
// each fixed step; it limits the zoom speed, keeps the view inside the controller's camera bounds,
// moves the main, overlay and background cameras together with the shake on top, and fades the
// scenery and habitat layers as the camera zooms out. Zoom is the main camera's orthographic size,
// mapped to a camera depth so that the background camera, which sees the scenery in perspective
// (distant layers moving less), sees the same height at depth 0 as the main camera. Looks only.

#include "engine/core/Component.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"

#include "base/types/ObjectRef.h"
#include "engine/render/Camera.h"

#include <vector>

namespace Vexlings::Game::Battlefield {

class SmoothCamera2D;

class BackgroundParallax final : public Engine::ComponentBase<BackgroundParallax> {
public:
    // After the camera controller on the same object, whose step gives this one its target.
    static constexpr int kExecutionOrder = 100;
    // Depth per unit of orthographic size: a perspective camera of 60 degrees sees at depth 0 the
    // height an orthographic camera of that size sees.
    static constexpr float ORTO_TO_PERSP_RATIO = 1.73f;
    // The largest change of orthographic size per fixed step.
    static constexpr float MAX_ZOOM_SPEED = 10.4f;
    static constexpr float MAX_ADAPTED_ZOOM = 40.0f;
    static constexpr float FADE_BOOST_STEP = 0.05f;
    static constexpr float MAX_FADE_BOOST = 0.4f;

    // Template values.
    float MinZoom = 4.0f;
    float MaxZoom = 26.0f;
    float PanSpeed = 2.0f;
    float ZoomSpeed = 4.0f;
    vx::ObjectRef<Engine::Camera> BackgroundCamera;
    vx::ObjectRef<Engine::Camera> MainCamera;
    vx::ObjectRef<Engine::Camera> OverlayCamera;
    float MinBackgroundAttenuation = 0.15f;
    float MaxBackgroundAttenuation = 0.6f;
    float MinHabitatAttenuation = 0.0f;
    float MaxHabitatAttenuation = 0.5f;
    // Scenery whose depth is compressed on screens wider than 16:9.
    std::vector<vx::ObjectRef<Engine::SceneObject>> BackgroundObjectsToRescale;

    // The zoom and the position being applied are the state of play: a copy starts afresh.
    template <class V>
    static void Fields(V& v) {
        v.Value("MinZoom", &BackgroundParallax::MinZoom);
        v.Value("MaxZoom", &BackgroundParallax::MaxZoom);
        v.Value("PanSpeed", &BackgroundParallax::PanSpeed);
        v.Value("ZoomSpeed", &BackgroundParallax::ZoomSpeed);
        v.Link("BackgroundCamera", &BackgroundParallax::BackgroundCamera);
        v.Link("MainCamera", &BackgroundParallax::MainCamera);
        v.Link("OverlayCamera", &BackgroundParallax::OverlayCamera);
        v.Value("MinBackgroundAttenuation", &BackgroundParallax::MinBackgroundAttenuation);
        v.Value("MaxBackgroundAttenuation", &BackgroundParallax::MaxBackgroundAttenuation);
        v.Value("MinHabitatAttenuation", &BackgroundParallax::MinHabitatAttenuation);
        v.Value("MaxHabitatAttenuation", &BackgroundParallax::MaxHabitatAttenuation);
        v.Link("BackgroundObjectsToRescale", &BackgroundParallax::BackgroundObjectsToRescale);
    }

    static float OrthographicToDepth(float size) { return -ORTO_TO_PERSP_RATIO * size; }
    static float DepthToOrthographic(float z);

    float DesiredOrthoSize() const noexcept { return _desiredOrthoSize; }
    // Clamped to MinZoom..MaxZoom.
    void SetDesiredOrthoSize(float value);
    // The main camera's orthographic size now.
    float CurrentOrthoSize() const;
    // The target position; writing it has the next step apply it.
    Engine::Vector2 CameraPosition() const noexcept { return _cameraPositionToBeApplied; }
    void SetCameraPosition(Engine::Vector2 value);
    // The target with the depth of the size being applied.
    Engine::Vector3 CameraPosition3D() const;
    // Each read moves the scroll speed a tenth of the way up to PanSpeed.
    float CurrentScrollSpeed();
    // Whether the last applied step changed the position or the size.
    bool CameraMovedLastFrame() const noexcept { return _cameraMovedLastFrame; }
    float FadeBoost() const noexcept { return _fadeBoost; }

    void Start() override;
    void FixedUpdate() override;
    void ReleaseReferences() override;

private:
    void AdaptBackgroundFade(float size);
    Engine::Camera* Main() const;
    // The camera controller on the same object, looked up when needed: the two hold no reference to
    // each other.
    SmoothCamera2D* Camera2D() const;

    float _currentScrollSpeed = 0.0f;
    float _desiredOrthoSize = 10.0f;
    float _minDepth = 0.0f;
    float _maxDepth = 0.0f;
    bool _cameraMovedLastFrame = false;
    Engine::Vector2 _cameraPositionToBeApplied;
    float _orthoSizeToBeApplied = 10.0f;
    float _previousOrthoSize = 0.0f;
    Engine::Vector2 _previousCameraPosition;
    bool _needsToBeUpdated = false;
    float _fadeBoost = 0.0f;
    bool _started = false;
};

} // namespace Vexlings::Game::Battlefield
