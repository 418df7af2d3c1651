/*
 * Maps the progress t of a tween, normally 0 to 1, to an eased value through one formula per Ease.
 * The elastic and bounce families are built from a single Out curve each, mirrored for In and
 * joined at half size for InOut. t isn't clamped in general, and the back and elastic curves leave
 * the range 0 to 1 on purpose, so callers must accept such results.
 */
#include "engine/tween/Ease.h"

#include "engine/core/math/Mathf.h"

namespace Engine {
namespace {

// Makes OutBack rise to about 1.1 before settling at 1, and InBack dip to about -0.1.
constexpr float kBackOvershoot = 1.70158f;
constexpr float kElasticPeriod = 0.3f;

// Four parabolas of equal steepness that meet at 1, each with a shallower dip. Since n equals d *
// d, the first reaches 1 at t = 1 / d. At t = 0.5 the second arc gives 0.015625 + 0.75 = 0.765625.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float OutElastic(float t) {
    if (t <= 0.0f) return 0.0f;
    // The formula itself would end at about 1.0005, as the decaying wave isn't quite zero at t =
    // 1.
    if (t >= 1.0f) return 1.0f;
    constexpr float s = kElasticPeriod / 4.0f;
    return Mathf::Pow(2.0f, -10.0f * t) * Mathf::Sin((t - s) * (2.0f * Mathf::PI) / kElasticPeriod) + 1.0f;
}

} // namespace

float EvaluateEase(Ease ease, float t) {
    using namespace Mathf;
    // If kDefaultEase were itself Unset, the switch would treat it as Linear.
    if (ease == Ease::Unset) ease = kDefaultEase;
    switch (ease) {
    case Ease::Unset:
    case Ease::Linear: return t;
    case Ease::InSine: return 1.0f - Cos(t * PI / 2.0f);
    case Ease::OutSine: return Sin(t * PI / 2.0f);
    case Ease::InOutSine: return -0.5f * (Cos(PI * t) - 1.0f);
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return t * (2.0f - t);
    case Ease::InOutQuad: return t < 0.5f ? 2.0f * t * t : -1.0f + (4.0f - 2.0f * t) * t;
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: { float u = t - 1.0f; return u * u * u + 1.0f; }
    case Ease::InOutCubic: {
        if (t < 0.5f) return 4.0f * t * t * t;
        // u runs from -1 to 0 over the second half, so the curve goes on from 0.5 to 1.
        float u = 2.0f * t - 2.0f;
        return 0.5f * u * u * u + 1.0f;
    }
    case Ease::InQuart: return t * t * t * t;
    case Ease::OutQuart: { float u = t - 1.0f; return 1.0f - u * u * u * u; }
    case Ease::InOutQuart: {
        if (t < 0.5f) return 8.0f * t * t * t * t;
        // Here u starts at -0.5, not -1, and the factor 8 makes up for it: 1 - 8 * 0.0625 = 0.5,
        // where the first half ends.
        float u = t - 1.0f;
        return 1.0f - 8.0f * u * u * u * u;
    }
    case Ease::InQuint: return t * t * t * t * t;
    case Ease::OutQuint: { float u = t - 1.0f; return u * u * u * u * u + 1.0f; }
    case Ease::InOutQuint: {
        if (t < 0.5f) return 16.0f * t * t * t * t * t;
        float u = 2.0f * t - 2.0f;
        return 0.5f * u * u * u * u * u + 1.0f;
    }
    // At t = 0 the power is still 2^-10, about 0.001, so the start is pinned to 0.
    case Ease::InExpo: return t <= 0.0f ? 0.0f : Pow(2.0f, 10.0f * (t - 1.0f));
    case Ease::OutExpo: return t >= 1.0f ? 1.0f : 1.0f - Pow(2.0f, -10.0f * t);
    case Ease::InOutExpo: {
        if (t <= 0.0f) return 0.0f;
        if (t >= 1.0f) return 1.0f;
        if (t < 0.5f) return 0.5f * Pow(2.0f, 20.0f * t - 10.0f);
        return 1.0f - 0.5f * Pow(2.0f, -20.0f * t + 10.0f);
    }
    // Max keeps the root's argument from going negative when t strays outside 0 to 1, which would
    // give NaN.
    case Ease::InCirc: return 1.0f - Sqrt(Max(0.0f, 1.0f - t * t));
    case Ease::OutCirc: { float u = t - 1.0f; return Sqrt(Max(0.0f, 1.0f - u * u)); }
    case Ease::InOutCirc: {
        if (t < 0.5f) return 0.5f * (1.0f - Sqrt(Max(0.0f, 1.0f - 4.0f * t * t)));
        float u = 2.0f * t - 2.0f;
        return 0.5f * (Sqrt(Max(0.0f, 1.0f - u * u)) + 1.0f);
    }
    case Ease::InElastic: return 1.0f - OutElastic(1.0f - t);
    case Ease::OutElastic: return OutElastic(t);
    case Ease::InOutElastic:
        return t < 0.5f ? 0.5f * (1.0f - OutElastic(1.0f - 2.0f * t)) : 0.5f * OutElastic(2.0f * t - 1.0f) + 0.5f;
    case Ease::InBack: return t * t * ((kBackOvershoot + 1.0f) * t - kBackOvershoot);
    case Ease::OutBack: {
        float u = t - 1.0f;
        return u * u * ((kBackOvershoot + 1.0f) * u + kBackOvershoot) + 1.0f;
    }
    case Ease::InOutBack: {
        // Each half is drawn at half height; the larger constant keeps the overshoot near 0.1 all
        // the same.
        constexpr float s = kBackOvershoot * 1.525f;
        if (t < 0.5f) {
            float u = 2.0f * t;
            return 0.5f * (u * u * ((s + 1.0f) * u - s));
        }
        float u = 2.0f * t - 2.0f;
        return 0.5f * (u * u * ((s + 1.0f) * u + s) + 2.0f);
    }
    case Ease::InBounce: return 1.0f - OutBounce(1.0f - t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce: return t < 0.5f ? 0.5f * (1.0f - OutBounce(1.0f - 2.0f * t)) : 0.5f * OutBounce(2.0f * t - 1.0f) + 0.5f;
    }
    // Reached for a value that matches no case, which then behaves as Linear.
    return t;
}

} // namespace Engine
