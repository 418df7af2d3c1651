#pragma once
// The trail left behind a moving object: the points it passed through in the last `time` seconds,
// drawn as a strip from its start width and colour at the object to its end width and colour at the
// oldest point, tinted by its material's tint. It samples its object's world position once a frame in
// the animation stretch; a trail no longer emitting keeps its points until they age out.

#include "engine/core/math/Color.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/Component.h"
#include "engine/render/SpriteInstance.h"

#include <cstdint>
#include <limits>
#include <vector>

namespace Engine {

enum class ShadowCastingMode : std::uint8_t { Off, On };

class TrailRenderer final : public ComponentBase<TrailRenderer> {
public:
    static constexpr float kForever = std::numeric_limits<float>::infinity();

    float startWidth() const { return _startWidth; }
    void SetStartWidth(float value) { _startWidth = value; }
    float endWidth() const { return _endWidth; }
    void SetEndWidth(float value) { _endWidth = value; }
    Color startColor() const { return _startColor; }
    void SetStartColor(Color value) { _startColor = value; }
    Color endColor() const { return _endColor; }
    void SetEndColor(Color value) { _endColor = value; }
    ShadowCastingMode shadowCastingMode() const { return _shadowCastingMode; }
    void SetShadowCastingMode(ShadowCastingMode value) { _shadowCastingMode = value; }
    bool receiveShadows() const { return _receiveShadows; }
    void SetReceiveShadows(bool value) { _receiveShadows = value; }
    // How long a point stays (seconds of game time); kForever keeps them all.
    float time() const { return _time; }
    void SetTime(float value) { _time = value; }
    // A new point is laid once the object is this far from the last one (world units).
    float minVertexDistance() const { return _minVertexDistance; }
    void SetMinVertexDistance(float value) { _minVertexDistance = value; }
    bool emitting() const { return _emitting; }
    // Back to emitting, a trail set aside is walked again from the next frame.
    void SetEmitting(bool value);
    // The material's "_TintColor": multiplies the colours of the whole strip.
    Color tintColor() const { return _tintColor; }
    void SetTintColor(Color value) { _tintColor = value; }
    int sortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int value) { _sortingOrder = value; }

    int positionCount() const { return static_cast<int>(_points.size()); }
    Vector2 GetPosition(int index) const { return _points[static_cast<std::size_t>(index)].position; }
    void Clear() { _points.clear(); }

    // One frame: lays a point where the object stands (while emitting) and drops the aged ones.
    bool AdvanceOneFrame();
    // The strip's segments as solid sprites, newest first.
    void AppendDrawItems(SpriteDrawList& out) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Point {
        Vector2 position;
        float z = 0.0f;
        float laidAt = 0.0f;
    };

    float _startWidth = 1.0f;
    float _endWidth = 1.0f;
    Color _startColor = Color::white();
    Color _endColor = Color::white();
    ShadowCastingMode _shadowCastingMode = ShadowCastingMode::On;
    bool _receiveShadows = true;
    float _time = 5.0f;
    float _minVertexDistance = 0.1f;
    bool _emitting = true;
    Color _tintColor = Color::white();
    int _sortingOrder = 0;
    // Oldest first.
    std::vector<Point> _points;
};

} // namespace Engine
