#include "engine/render/SpriteRenderer.h"

#include "engine/core/math/Mathf.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/render/Affine2D.h"
#include "engine/render/SortingLayer.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

// Splits the plane part of the world matrix into rotation and scale. The matrix is exact where the
// object's rotation and lossy scale are not (a rotated child of a flipped parent), so it is the
// source; a mirror goes to the x scale when the lossy scale says x is flipped, else to y.
void Decompose(const Matrix4x4& m, float lossyX, float& degrees, Vector2& scale) {
    float a = m(0, 0), b = m(1, 0), c = m(0, 1), d = m(1, 1);
    float sx = std::sqrt(a * a + b * b);
    float det = a * d - b * c;
    if (sx <= 0.0f) {
        degrees = 0.0f;
        scale = {0.0f, std::sqrt(c * c + d * d)};
        return;
    }
    if (det < 0.0f && lossyX < 0.0f) {
        degrees = std::atan2(-b, -a) * Mathf::Rad2Deg;
        scale = {-sx, -det / sx};
    } else {
        degrees = std::atan2(b, a) * Mathf::Rad2Deg;
        scale = {sx, det / sx};
    }
}

} // namespace

std::string SpriteRenderer::sortingLayerName() const { return SortingLayer::IDToName(_sortingLayerId); }

void SpriteRenderer::SetSortingLayerName(std::string_view name) { _sortingLayerId = SortingLayer::NameToID(name); }

SpriteInstance SpriteRenderer::ToInstance() const {
    SpriteInstance s;
    s.sprite = _sprite.alive() ? _sprite.get() : nullptr;
    if (SceneObject* o = gameObjectPtr()) {
        const Transform& t = o->transform();
        const Matrix4x4& m = t.localToWorldMatrix();
        s.position = {m(0, 3), m(1, 3)};
        s.z = m(2, 3);
        Decompose(m, t.lossyScale().x, s.rotation, s.scale);
        s.layer = o->layer();
    }
    s.sortingLayer = SortingLayer::GetLayerValueFromID(_sortingLayerId);
    s.sortingOrder = _sortingOrder;
    s.color = _color;
    s.hsv = _hsv;
    if (_sharedMaterial.alive()) {
        s.color = s.color * _sharedMaterial->tint;
        s.hsv = _sharedMaterial->hsv;
        s.flash = _sharedMaterial->Flash();
        s.uvOffset = _sharedMaterial->mainTextureOffset;
    }
    s.flipX = _flipX;
    s.flipY = _flipY;
    return s;
}

Rect SpriteRenderer::bounds() const {
    SpriteInstance s = ToInstance();
    if (!s.sprite) return {s.position, Vector2::zero()};
    Rect local = s.sprite->localBounds();
    Vector2 scale{s.flipX ? -s.scale.x : s.scale.x, s.flipY ? -s.scale.y : s.scale.y};
    Affine2D toWorld = Affine2D::TRS(s.position, s.rotation, scale);
    Vector2 corners[4] = {toWorld.MultiplyPoint(local.min()), toWorld.MultiplyPoint({local.xMax(), local.yMin()}),
                          toWorld.MultiplyPoint({local.xMin(), local.yMax()}), toWorld.MultiplyPoint(local.max())};
    Vector2 lo = corners[0], hi = corners[0];
    for (const Vector2& p : corners) {
        lo = Vector2::Min(lo, p);
        hi = Vector2::Max(hi, p);
    }
    return Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y);
}

} // namespace Engine
