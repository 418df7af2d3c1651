#include "engine/render/TrailRenderer.h"

#include "engine/animation/AnimationRunningList.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

bool AdvanceTrail(TrailRenderer& trail) { return trail.AdvanceOneFrame(); }

using Sampled = AnimationRunningList<TrailRenderer, AnimationAdvance::Stage::Trails, &AdvanceTrail>;

// One world unit of white: a segment is this square stretched along its length and across its width.
const Sprite* WhiteUnit() {
    static vx::ObjectRef<Sprite> sprite;
    if (!sprite.alive()) {
        auto texture = vx::MakeObject<Texture2D>(1, 1);
        texture->Fill(Color32{255, 255, 255, 255});
        texture->filterMode = FilterMode::Point;
        sprite = Sprite::Create(texture, Rect(0, 0, 1, 1), {0.5f, 0.5f}, 1.0f);
    }
    return sprite.get();
}

} // namespace

bool TrailRenderer::AdvanceOneFrame() {
    const SceneObject* object = gameObjectPtr();
    const float now = Time::time();
    if (object && _emitting) {
        const Vector3 at = object->transform().position();
        const Vector2 here{at.x, at.y};
        if (_points.empty() || Vector2::Distance(_points.back().position, here) >= _minVertexDistance)
            _points.push_back({here, at.z, now});
    }
    // Points are laid in the order of the game's clock, which never goes back: when the oldest is
    // still fresh, so are all the others.
    if (std::isfinite(_time) && !_points.empty() && now - _points.front().laidAt > _time)
        std::erase_if(_points, [&](const Point& p) { return now - p.laidAt > _time; });
    // A trail that lays no points and has none left has nothing to do until it emits again.
    return _emitting || !_points.empty();
}

void TrailRenderer::SetEmitting(bool value) {
    _emitting = value;
    if (value) Sampled::Wake(*this);
}

void TrailRenderer::AppendDrawItems(SpriteDrawList& out) const {
    const SceneObject* object = gameObjectPtr();
    if (!object || _points.size() < 2) return;
    const Sprite* unit = WhiteUnit();
    const float last = static_cast<float>(_points.size() - 1);
    // From the newest point (the start) back to the oldest (the end).
    for (std::size_t i = _points.size() - 1; i > 0; --i) {
        const Point& from = _points[i];
        const Point& to = _points[i - 1];
        const Vector2 along = to.position - from.position;
        const float length = along.magnitude();
        if (length <= 0.0f) continue;
        const float share = (static_cast<float>(_points.size() - 1 - i) + 0.5f) / last;
        const float width = _startWidth + (_endWidth - _startWidth) * share;
        if (width <= 0.0f) continue;
        SpriteInstance s;
        s.sprite = unit;
        s.position = (from.position + to.position) * 0.5f;
        s.z = from.z;
        s.rotation = std::atan2(along.y, along.x) * 57.29578f;
        s.scale = {length, width};
        s.layer = object->layer();
        s.sortingOrder = _sortingOrder;
        s.color = Color::Lerp(_startColor, _endColor, share) * _tintColor;
        out.push_back(s);
    }
}

void TrailRenderer::OnEnable() { Sampled::Add(*this); }

void TrailRenderer::OnDisable() { Sampled::Remove(*this); }

} // namespace Engine
