#pragma once
// The colour-shader kinds interface and sprite recolouring uses, each with its shared material.

#include "base/types/Enum.h"

#include <cstdint>

namespace Vexlings::Game::Battlefield::GUI {

VX_ENUM(ColorShader, std::uint8_t, (Hsv, 0), (Tint, 1), (TintPremultiplied, 2));

} // namespace Vexlings::Game::Battlefield::GUI
