#pragma once
// A rich text whose preferred size, as layouts see it, never exceeds a maximum: a long title wraps
// or truncates inside its box instead of pushing the layout wider.

#include "engine/ui/RichText.h"

namespace Vexlings::Game::Battlefield::GUI {

class BoundedRichText final : public Engine::ComponentBase<BoundedRichText, Engine::RichText> {
public:
    // -1 leaves that direction unbounded.
    float maxWidth = -1.0f;
    float maxHeight = -1.0f;

    float preferredWidth() const override;
    float preferredHeight() const override;
};

} // namespace Vexlings::Game::Battlefield::GUI
