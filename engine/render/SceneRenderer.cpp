#include "engine/render/SceneRenderer.h"

#include "engine/core/SceneObject.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderServer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace Engine {
namespace {

Affine2D LocalAffine(const Transform& t) {
    Vector3 p = t.localPosition();
    Vector3 s = t.localScale();
    return Affine2D::TRS({p.x, p.y}, t.localEulerAngles().z, {s.x, s.y});
}

Affine2D PlaneAffine(const Matrix4x4& m) { return {m(0, 0), m(1, 0), m(0, 1), m(1, 1), m(0, 3), m(1, 3)}; }

} // namespace

void SceneRenderer::Clear() {
    _cameras.clear();
    _cameraOwners.clear();
    _sprites.clear();
    for (std::size_t i = 0; i < _canvasCount; ++i) _canvases[i].items.clear();
    _canvasCount = 0;
    _canvasPointers.clear();
}

const OrthographicCamera* SceneRenderer::CameraData(const Camera* camera) const {
    for (std::size_t i = 0; i < _cameraOwners.size(); ++i)
        if (_cameraOwners[i] == camera) return &_cameras[i];
    return nullptr;
}

std::size_t SceneRenderer::NewCanvasList() {
    if (_canvasCount == _canvases.size()) _canvases.emplace_back();
    CanvasDrawList& list = _canvases[_canvasCount];
    std::vector<CanvasItem> items = std::move(list.items);
    items.clear();
    list = CanvasDrawList{};
    list.items = std::move(items);
    return _canvasCount++;
}

void SceneRenderer::Build(const Camera* extra) {
    Clear();
    for (const auto& c : Camera::allCameras()) _cameraOwners.push_back(c.get());
    if (extra && std::find(_cameraOwners.begin(), _cameraOwners.end(), extra) == _cameraOwners.end())
        _cameraOwners.push_back(extra);
    _cameras.reserve(_cameraOwners.size());
    for (const Camera* c : _cameraOwners) _cameras.push_back(c->data());

    std::vector<vx::ObjectRef<Canvas>> roots;
    detail::ForEachSceneComponent(false, [&](Component& c) {
        if (!c.enabled()) return true;
        if (auto* r = dynamic_cast<SpriteRenderer*>(&c)) {
            SpriteInstance s = r->ToInstance();
            if (s.sprite) _sprites.push_back(s);
        } else if (auto* particles = dynamic_cast<ParticleSystem*>(&c)) {
            particles->AppendDrawItems(_sprites);
        } else if (auto* canvas = dynamic_cast<Canvas*>(&c)) {
            if (canvas->isRootCanvas()) roots.emplace_back(canvas);
        }
        return true;
    });
    for (const auto& canvas : roots) CollectCanvas(*canvas);
    for (std::size_t i = 0; i < _canvasCount; ++i) _canvasPointers.push_back(&_canvases[i]);
}

void SceneRenderer::CollectCanvas(Canvas& root) {
    root.UpdateLayout();
    SceneObject& object = *root.gameObjectPtr();
    std::size_t index = NewCanvasList();
    CanvasDrawList& list = _canvases[index];
    list.renderMode = root.renderMode();
    list.sortingLayer = SortingLayer::GetLayerValueFromID(root.sortingLayerID());
    list.sortingOrder = root.sortingOrder();
    list.worldCamera = list.renderMode == RenderMode::ScreenSpaceCamera ? CameraData(root.worldCamera().get()) : nullptr;
    list.planeDistance = root.planeDistance();
    const Matrix4x4& world = object.transform().localToWorldMatrix();
    list.worldTransform = PlaneAffine(world);
    list.worldZ = world(2, 3);
    list.layer = object.layer();
    list.scaler = root.scalerSettings();
    auto rt = object.GetComponent<RectTransform>();
    Rect rect = rt ? rt->rect() : Rect{};
    VisitUi(object, Affine2D::Identity(), rect, 1.0f, index);
}

void SceneRenderer::VisitUi(const SceneObject& object, const Affine2D& toRoot, const Rect& rect, float alpha,
                            std::size_t list) {
    for (const auto& c : object.components()) {
        if (c->IsDestroyed() || !c->enabled()) continue;
        if (auto* group = dynamic_cast<CanvasGroup*>(c.get())) alpha *= group->alpha();
    }
    if (alpha > 0.0f) {
        for (const auto& c : object.components()) {
            if (c->IsDestroyed() || !c->enabled()) continue;
            if (auto* image = dynamic_cast<Image*>(c.get()))
                _canvases[list].items.push_back({toRoot, rect, image->ToDrawData(alpha)});
            else if (auto* text = dynamic_cast<Text*>(c.get()))
                _canvases[list].items.push_back({toRoot, rect, text->ToDrawData(alpha)});
        }
    }
    for (const auto& child : object.children()) {
        if (!child->activeInHierarchy() || child->IsDestroyed()) continue;
        auto rt = child->GetComponent<RectTransform>();
        if (rt) rt->Sync(rect);
        Rect childRect = rt ? rt->GetRect(rect) : Rect{};
        Affine2D childToRoot = toRoot * LocalAffine(child->transform());
        std::size_t childList = list;
        if (Canvas* nested = Canvas::EnabledOn(*child); nested && nested->overrideSorting()) {
            // A canvas of its own: same mapping to the target as the root's, its own sorting.
            childList = NewCanvasList();
            CanvasDrawList& own = _canvases[childList];
            const CanvasDrawList& parent = _canvases[list];
            own.renderMode = parent.renderMode;
            own.worldCamera = parent.worldCamera;
            own.planeDistance = parent.planeDistance;
            own.worldTransform = parent.worldTransform;
            own.worldZ = parent.worldZ;
            own.layer = parent.layer;
            own.scaler = parent.scaler;
            own.sortingLayer = SortingLayer::GetLayerValueFromID(nested->sortingLayerID());
            own.sortingOrder = nested->sortingOrder();
            own.overrideSorting = true;
        }
        VisitUi(*child, childToRoot, childRect, alpha, childList);
    }
}

void SceneRenderer::RenderFrame(RenderTexture& screen) {
    Build(nullptr);
    std::vector<const OrthographicCamera*> cameras;
    cameras.reserve(_cameras.size());
    for (const OrthographicCamera& c : _cameras) cameras.push_back(&c);
    RenderFrameData frame;
    frame.cameras = std::move(cameras);
    frame.sprites = &_sprites;
    frame.canvases = _canvasPointers;
    _server.RenderFrame(screen, frame);
}

void SceneRenderer::RenderCamera(const Camera& camera, RenderTexture& target) {
    Build(&camera);
    const OrthographicCamera* data = CameraData(&camera);
    if (data) _server.RenderToTexture(*data, _sprites, target, _canvasPointers);
}

} // namespace Engine
