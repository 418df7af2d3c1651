#pragma once
// The trail left behind a moving object: its width and colour where it starts and where it ends, and
// whether it casts and receives shadows.

#include "engine/core/math/Color.h"
#include "engine/core/Component.h"

#include <cstdint>

namespace Engine {

enum class ShadowCastingMode : std::uint8_t { Off, On };

class TrailRenderer final : public ComponentBase<TrailRenderer> {
public:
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

private:
    float _startWidth = 1.0f;
    float _endWidth = 1.0f;
    Color _startColor = Color::white();
    Color _endColor = Color::white();
    ShadowCastingMode _shadowCastingMode = ShadowCastingMode::On;
    bool _receiveShadows = true;
};

} // namespace Engine
