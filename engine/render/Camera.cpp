/*
 * Keeps the list of enabled cameras and answers queries over it. OnEnable and OnDisable maintain
 * the list, and main, allCameras and allCamerasCount filter it by the current active state. For
 * rendering and conversions, data() combines the stored settings with the live position and screen
 * size.
 */
#include "engine/render/Camera.h"

#include "engine/core/FieldListCopy.h"
#include "engine/core/Loop.h"
#include "engine/core/math/Mathf.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/core/Screen.h"

#include <algorithm>
#include <mutex>

namespace Engine {
namespace {

// Enabled cameras in enabling order. Raw pointers: a camera leaves the list in OnDisable, which every
// camera goes through before it is destroyed (also at shutdown).
std::vector<Camera*>& Enabled() {
    static std::vector<Camera*> cameras;
    static std::once_flag hook;
    // Registered once, at the first use of the list, so that a Loop reset leaves no old pointers
    // in it.
    std::call_once(hook, [] { Loop::AddResetHook([] { Enabled().clear(); }); });
    return cameras;
}

void Unlist(Camera* camera) { std::erase(Enabled(), camera); }

} // namespace

Camera::~Camera() {
    // After a reset hook `_listed` may still be true with the list empty; erasing then finds
    // nothing and does no harm.
    if (_listed) Unlist(this);
}

vx::ObjectRef<Camera> Camera::main() {
    for (Camera* c : Enabled())
        if (c->isActiveAndEnabled() && c->gameObjectPtr()->CompareTag(kMainCameraTag)) return vx::ObjectRef<Camera>(c);
    return {};
}

std::vector<vx::ObjectRef<Camera>> Camera::allCameras() {
    std::vector<vx::ObjectRef<Camera>> out;
    for (Camera* c : Enabled())
        if (c->isActiveAndEnabled()) out.emplace_back(c);
    return out;
}

int Camera::allCamerasCount() {
    return static_cast<int>(std::count_if(Enabled().begin(), Enabled().end(),
                                          [](const Camera* c) { return c->isActiveAndEnabled(); }));
}

int Camera::pixelWidth() const { return Mathf::RoundToInt(pixelRect().width); }
int Camera::pixelHeight() const { return Mathf::RoundToInt(pixelRect().height); }

OrthographicCamera Camera::data() const {
    OrthographicCamera d = _settings;
    // Without a scene object the position kept in the settings is used.
    if (SceneObject* o = gameObjectPtr()) d.position = o->transform().position();
    d.screenWidth = Screen::width();
    d.screenHeight = Screen::height();
    return d;
}

void Camera::OnEnable() {
    // Removing first prevents a duplicate entry and moves a camera that is enabled again to the
    // end of the order.
    Unlist(this);
    Enabled().push_back(this);
    _listed = true;
}

void Camera::OnDisable() {
    Unlist(this);
    _listed = false;
}

void Camera::OnDestroy() { OnDisable(); }

} // namespace Engine

VX_COMPONENT_FIELDS(Engine::Camera);
