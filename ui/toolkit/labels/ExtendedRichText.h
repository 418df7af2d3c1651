#pragma once
// A distorted rich text with settings for warping its glyphs along a curve; nothing in the game reads
// them, so it draws as a distorted rich text does.

#include "ui/toolkit/labels/DistortedRichText.h"

#include "engine/animation/AnimationCurve.h"

namespace Vexlings::Game::Battlefield::GUI {

class ExtendedRichText final : public Engine::ComponentBase<ExtendedRichText, DistortedRichText> {
public:
    static constexpr float ONE_RAD_IN_DEGREES = 57.29578f;

    bool enableVertexWarping = true;
    Engine::AnimationCurve vertexCurve{{{0.0f, 0.0f}, {0.5f, -1.0f}, {1.0f, 0.0f}}};
    float scaleMultiplierPerCharacter = 1.0f;
};

} // namespace Vexlings::Game::Battlefield::GUI
