/*
 * Gathers what the scene shows into flat draw lists and hands them to the render server.
 * RenderFrame and RenderCamera both start with Build, which refreshes layouts, empties the lists
 * of the previous run, then collects cameras, world sprites and canvases in that order. Each root
 * canvas goes through CollectCanvas, and VisitUi walks its objects recursively, passing down the
 * transform, alpha and clip. Canvas lists refer to entries of the camera array, and the server
 * gets pointers into these members, so they hold only until the next Build.
 */
#include "engine/render/SceneRenderer.h"

#include "engine/core/ComponentCast.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderServer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/IMeshModifier.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiParticles.h"
#include "engine/ui/layout/LayoutRebuilder.h"

#include <algorithm>

namespace Engine {
namespace {

// Areas that don't meet give a rect of zero size, not a negative one: spans 0 to 10 and 20 to 30
// yield 20 to 20. A child under two disjoint masks thus gets an empty clip.
Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return Rect::MinMaxRect(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

} // namespace

// Canvas lists are emptied but kept, so their item storage serves the next build; _canvasCount
// tells how many are in use.
void SceneRenderer::Clear() {
    _cameras.clear();
    _cameraOwners.clear();
    _sprites.clear();
    for (std::size_t i = 0; i < _canvasCount; ++i) _canvases[i].items.clear();
    _canvasCount = 0;
    _canvasPointers.clear();
}

// Finds the data by position, since _cameraOwners and _cameras run in parallel. Returns null for a
// camera that this build didn't collect.
const OrthographicCamera* SceneRenderer::CameraData(const Camera* camera) const {
    for (std::size_t i = 0; i < _cameraOwners.size(); ++i)
        if (_cameraOwners[i] == camera) return &_cameras[i];
    return nullptr;
}

// Hands out the next list, reusing an old one if there is one. It returns an index, not a
// reference, because a later call may grow _canvases while VisitUi is still filling this list.
std::size_t SceneRenderer::NewCanvasList() {
    if (_canvasCount == _canvases.size()) _canvases.emplace_back();
    CanvasDrawList& list = _canvases[_canvasCount];
    // The item vector is taken out and put back around the reset, so the other fields return to
    // their defaults while its capacity survives.
    std::vector<CanvasItem> items = std::move(list.items);
    items.clear();
    list = CanvasDrawList{};
    list.items = std::move(items);
    return _canvasCount++;
}

// Collects the whole scene anew. The extra camera is added if allCameras doesn't list it, so that
// RenderCamera can find its data.
void SceneRenderer::Build(const Camera* extra) {
    // Layouts changed since the last frame are worked out before anything is read from them.
    LayoutRebuilder::Update();
    Clear();
    for (const auto& c : Camera::allCameras()) _cameraOwners.push_back(c.get());
    if (extra && std::find(_cameraOwners.begin(), _cameraOwners.end(), extra) == _cameraOwners.end())
        _cameraOwners.push_back(extra);
    _cameras.reserve(_cameraOwners.size());
    // Must be complete before any canvas is collected, as CollectCanvas stores pointers to these
    // elements.
    for (const Camera* c : _cameraOwners) _cameras.push_back(c->data());

    // Root canvases are only noted during the walk; their layout update and collection follow once
    // it has ended.
    std::vector<vx::ObjectRef<Canvas>> roots;
    detail::ForEachSceneComponent(false, [&](Component& c) {
        if (!c.enabled()) return true;
        if (auto* r = ComponentCast<SpriteRenderer>(&c)) {
            SpriteInstance s = r->ToInstance();
            if (s.sprite) _sprites.push_back(s);
        } else if (auto* particles = ComponentCast<ParticleSystem>(&c)) {
            // Particles drawn by the interface are not drawn in the world as well.
            auto ui = c.GetComponent<UiParticles>();
            if (!ui || !ui->enabled()) particles->AppendDrawItems(_sprites);
        } else if (auto* trail = ComponentCast<TrailRenderer>(&c)) {
            trail->AppendDrawItems(_sprites);
        } else if (auto* canvas = ComponentCast<Canvas>(&c)) {
            // Nested canvases are left out here because VisitUi reaches them through their root.
            if (canvas->isRootCanvas()) roots.emplace_back(canvas);
        }
        return true;
    });
    for (const auto& canvas : roots) CollectCanvas(*canvas);
    // Pointers are taken last, when no further list can be added.
    for (std::size_t i = 0; i < _canvasCount; ++i) _canvasPointers.push_back(&_canvases[i]);
}

// Fills the list settings from the root canvas, then starts the walk with an identity transform,
// full alpha and no clip. Item transforms are therefore relative to the root, and worldTransform
// separately holds the root's place in the world.
void SceneRenderer::CollectCanvas(Canvas& root) {
    root.UpdateLayout();
    SceneObject& object = *root.gameObjectPtr();
    std::size_t index = NewCanvasList();
    CanvasDrawList& list = _canvases[index];
    list.renderMode = root.renderMode();
    list.sortingLayer = SortingLayer::GetLayerValueFromID(root.sortingLayerID());
    list.sortingOrder = root.sortingOrder();
    // Stays null in the other render modes, and also when the canvas's camera isn't among those
    // collected.
    list.worldCamera = list.renderMode == RenderMode::ScreenSpaceCamera ? CameraData(root.worldCamera().get()) : nullptr;
    list.planeDistance = root.planeDistance();
    const Matrix4x4& world = object.transform().localToWorldMatrix();
    list.worldTransform = Affine2D::OfPlane(world);
    list.worldZ = world(2, 3);
    list.layer = object.layer();
    list.scaler = root.scalerSettings();
    auto rt = object.GetComponent<RectTransform>();
    Rect rect = rt ? rt->rect() : Rect{};
    VisitUi(object, Affine2D::Identity(), rect, 1.0f, index, false, Rect{});
}

// Adds the object's own items first and then visits its children in order, so a list holds parents
// before their descendants. The transform and clip are in root coordinates, while rect is in the
// object's own. The list is passed by index because nested canvases can add lists during the
// recursion.
void SceneRenderer::VisitUi(const SceneObject& object, const Affine2D& toRoot, const Rect& rect, float alpha,
                            std::size_t list, bool clipped, const Rect& clip) {
    bool masks = false, showMaskGraphic = true;
    // A mask whose image fills horizontally or vertically clips to the filled part (a bar's fill).
    Rect maskRect = rect;
    for (const auto& c : object.components()) {
        if (c->IsDestroyed() || !c->enabled()) continue;
        // Groups multiply down the tree: 0.5 inside 0.5 gives 0.25. This loop runs to its end
        // before anything is pushed, so the order of components on the object doesn't matter.
        if (auto* group = ComponentCast<CanvasGroup>(c.get())) alpha *= group->alpha();
        else if (auto* mask = ComponentCast<Mask>(c.get())) {
            masks = true;
            showMaskGraphic = mask->showMaskGraphic();
        } else if (ComponentCast<RectMask2D>(c.get())) {
            masks = true;
        }
    }
    if (masks) {
        const auto maskImage = object.GetComponent<Image>();
        // Other fill methods leave the mask at the full rect.
        if (maskImage && maskImage->enabled() && maskImage->type() == Image::Type::Filled) {
            const float amount = maskImage->fillAmount();
            if (maskImage->fillMethod() == Image::FillMethod::Horizontal) {
                const float width = rect.width * amount;
                // The filled part sits at the far end for this origin: x 0, width 200 and amount
                // 0.25 give a mask from 150 to 200.
                if (maskImage->fillOrigin() == static_cast<int>(ImageDrawData::OriginHorizontal::Right))
                    maskRect.x = rect.x + rect.width - width;
                maskRect.width = width;
            } else if (maskImage->fillMethod() == Image::FillMethod::Vertical) {
                const float height = rect.height * amount;
                if (maskImage->fillOrigin() == static_cast<int>(ImageDrawData::OriginVertical::Top))
                    maskRect.y = rect.y + rect.height - height;
                maskRect.height = height;
            }
        }
    }
    // A fully transparent object adds no items, yet its children are still visited below.
    if (alpha > 0.0f) {
        // Items wholly outside the masks are not drawn at all (long scrolled lists).
        bool visible = !clipped || toRoot.MapBounds(rect).Overlaps(clip) || rect.width <= 0.0f || rect.height <= 0.0f;
        if (visible) {
            // The item carries the clip that came from the ancestors; the object's own mask
            // narrows only its children.
            auto push = [&](auto data, UiMeshModification modify = {}) {
                CanvasItem item;
                item.transform = toRoot;
                item.rect = rect;
                item.content = std::move(data);
                item.clipped = clipped;
                item.clip = clip;
                item.modifyMesh = std::move(modify);
                _canvases[list].items.push_back(std::move(item));
            };
            // The modifiers are asked when the mesh is drawn; one that has gone by then is skipped.
            auto modification = [](std::vector<vx::ObjectRef<Component>> modifiers) -> UiMeshModification {
                // An empty function tells the painter there is nothing to modify, which lets rich
                // text take its direct path without a mesh.
                if (modifiers.empty()) return {};
                return [modifiers = std::move(modifiers)](UiMesh& mesh) {
                    for (const auto& m : modifiers)
                        if (m.alive() && !m->IsDestroyed())
                            if (auto* modifier = ComponentCast<IMeshModifier>(m.get())) modifier->ModifyMesh(mesh);
                };
            };
            for (const auto& c : object.components()) {
                if (c->IsDestroyed() || !c->enabled()) continue;
                if (auto* image = ComponentCast<Image>(c.get())) {
                    // Hides the mask's image only; text and particles on the same object are still
                    // added, and the children are still clipped.
                    if (!showMaskGraphic) continue;
                    std::vector<vx::ObjectRef<Component>> modifiers;
                    // Modifiers are gathered in component order and later run in that order on the
                    // same mesh, each one seeing the changes of those before it.
                    for (const auto& m : object.components())
                        if (!m->IsDestroyed() && m->enabled() && ComponentCast<IMeshModifier>(m.get())) modifiers.emplace_back(m.get());
                    push(image->ToDrawData(alpha), modification(std::move(modifiers)));
                } else if (auto* text = ComponentCast<Text>(c.get())) {
                    std::vector<vx::ObjectRef<Component>> modifiers;
                    for (const auto& m : object.components())
                        if (!m->IsDestroyed() && m->enabled() && ComponentCast<IMeshModifier>(m.get())) modifiers.emplace_back(m.get());
                    push(text->ToDrawData(alpha), modification(std::move(modifiers)));
                } else if (auto* ui = ComponentCast<UiParticles>(c.get())) {
                    // Each particle becomes an item of its own, a square centred on the particle's
                    // position. Without an enabled system and a live sprite there is nothing to
                    // add.
                    auto system = ui->particles();
                    if (!system || !system->enabled() || !system->sprite().alive()) continue;
                    const bool local = system->main().simulationSpace == ParticleSystemSimulationSpace::Local;
                    const Transform& t = object.transform();
                    const float k = ui->scale();
                    for (const ParticleSystem::Particle& p : system->particles()) {
                        // World-space particles are brought into the object's space first, so that
                        // toRoot applies to both kinds alike.
                        const Vector3 at = local ? p.position : t.InverseTransformPoint(p.position);
                        ImageDrawData d;
                        d.sprite = system->sprite().get();
                        d.color = p.color;
                        d.color.a *= alpha;
                        // The scale applies to positions and sizes alike: size 0.5 with a scale of
                        // 100 gives a square 50 wide, from -25 to 25.
                        const float size = p.size * k;
                        CanvasItem item;
                        item.transform = toRoot * Affine2D::Translate({at.x * k, at.y * k});
                        item.rect = Rect(-size * 0.5f, -size * 0.5f, size, size);
                        item.content = d;
                        item.clipped = clipped;
                        item.clip = clip;
                        _canvases[list].items.push_back(std::move(item));
                    }
                } else if (auto* rich = ComponentCast<RichText>(c.get())) {
                    std::vector<vx::ObjectRef<Component>> modifiers;
                    // Rich text uses just the modifier it names itself, not every modifier on the
                    // object as images and plain text do.
                    if (Component* m = rich->textMeshModifier(); m && !m->IsDestroyed() && m->enabled() &&
                                                                  ComponentCast<IMeshModifier>(m))
                        modifiers.emplace_back(m);
                    push(rich->ToDrawData(alpha), modification(std::move(modifiers)));
                }
            }
        }
    }
    Rect childClip = clip;
    bool childClipped = clipped;
    if (masks) {
        Rect own = toRoot.MapBounds(maskRect);
        // Nested masks can only shrink the visible area, since each is intersected with the clip
        // it inherits.
        childClip = clipped ? Intersect(clip, own) : own;
        childClipped = true;
    }
    for (const auto& child : object.children()) {
        if (!child->activeInHierarchy() || child->IsDestroyed()) continue;
        auto rt = child->GetComponent<RectTransform>();
        // Sync comes first, so that the rect and the local transform below are both read after it.
        if (rt) rt->Sync(rect);
        Rect childRect = rt ? rt->GetRect(rect) : Rect{};
        Affine2D childToRoot = toRoot * Affine2D::OfLocal(child->transform());
        std::size_t childList = list;
        // Without overrideSorting a nested canvas adds its items to the current list like any
        // other object.
        if (Canvas* nested = Canvas::EnabledOn(*child); nested && nested->overrideSorting()) {
            // A canvas of its own: same mapping to the target as the root's, its own sorting.
            childList = NewCanvasList();
            // Both references are taken after NewCanvasList, which may have moved the lists.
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
        // Alpha and clip carry on into a nested canvas's list too; its items stay relative to the
        // root, which is why the mapping was copied.
        VisitUi(*child, childToRoot, childRect, alpha, childList, childClipped, childClip);
    }
}

// Renders the collected scene to the screen through all the collected cameras. The frame only
// points at the member lists, so nothing may rebuild them before the server call returns.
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

// Renders a single camera into a texture. This runs a full Build too and so replaces the lists of
// an earlier frame.
void SceneRenderer::RenderCamera(const Camera& camera, RenderTexture& target) {
    Build(&camera);
    const OrthographicCamera* data = CameraData(&camera);
    if (data) _server.RenderToTexture(*data, _sprites, target, _canvasPointers);
}

} // namespace Engine
