#pragma once
// A float value keyed by time: Hermite segments between keyframes with in/out tangents, held at the
// first and last key outside their range. What animation clips are made of.

#include <vector>

namespace Engine {

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys in any order; they are kept sorted by time.
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    static AnimationCurve Constant(float t0, float t1, float value);
    // Straight lines through the given points (pairs of time and value), kept sorted by time.
    static AnimationCurve Polyline(const std::vector<std::pair<float, float>>& points);

    void AddKey(Keyframe key);
    const std::vector<Keyframe>& keys() const { return _keys; }
    int length() const { return static_cast<int>(_keys.size()); }
    // Time of the last key (0 without keys).
    float endTime() const { return _keys.empty() ? 0.0f : _keys.back().time; }

    float Evaluate(float time) const;

private:
    std::vector<Keyframe> _keys;
};

} // namespace Engine
