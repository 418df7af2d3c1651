#pragma once
// A text that flashes over the battlefield (the amounts of a hit, a short caption): pooled by the
// effects manager on its text-effects canvas, placed over a world point behind a frame animation,
// shown a moment later and faded out at the end of its life. Looks only: nothing here may reach a
// simulated value.

#include "battle/presentation/effects/SpecialEffect.h"
#include "utils/geometry/MinMaxRange.h"

#include "base/types/ObjectRef.h"

#include <string>

namespace Engine {
class AssetField;
class RichText;
} // namespace Engine

namespace Vexlings::Game::Battlefield {

class AnimatedGuiImage;

class FlashTextEffect final : public Engine::ComponentBase<FlashTextEffect, SpecialEffect> {
public:
    // The frame animation shown behind the text when the template gives none.
    static constexpr const char* DEFAULT_ANIMATION = "FlashTextAnimation";

    template <class V>
    static void Fields(V& v) {
        SpecialEffect::Fields(v);
        v.Link("Text", &FlashTextEffect::_text);
        v.Link("AnimatedImage", &FlashTextEffect::_animatedImage);
        v.Value("ScaleRange", &FlashTextEffect::_scaleRange, &ReadScaleRange);
    }
    // Written as [min intensity, max intensity, min scale, max scale].
    static void ReadScaleRange(const Engine::AssetField& field, Utils::MinMaxRange& range);

    std::string Text() const;
    void SetText(const std::string& text);
    float Intensity() const noexcept { return _intensity; }
    const vx::ObjectRef<Engine::RichText>& TextComponent() const noexcept { return _text; }
    const vx::ObjectRef<AnimatedGuiImage>& AnimatedImage() const noexcept { return _animatedImage; }

    // Stronger flashes stay longer.
    float TotalDuration() const override { return 1.5f + 0.75f * _intensity; }

    using Engine::ComponentBase<FlashTextEffect, SpecialEffect>::Play;
    // Shows the text over the world point `position`; the rotation plays no part.
    void Play(Engine::Vector3 position, Engine::Quaternion rotation, float intensity, Engine::Color color) override;

    void ReleaseReferences() override;

private:
    float _intensity = 0.0f;
    vx::ObjectRef<Engine::RichText> _text;
    vx::ObjectRef<AnimatedGuiImage> _animatedImage;
    Utils::MinMaxRange _scaleRange{0.0f, 1.0f, 1.0f, 1.0f};
};

} // namespace Vexlings::Game::Battlefield
