/*
 * Converts the pixel borders of a size class into fill fractions of a bar's width, then uses those
 * fractions to inset another rectangle. AdjustToFillBorders runs EnsureInitialized itself, so
 * callers need no set order. Once both fractions are finite they are kept, and later width changes
 * do not derive them again.
 */
#include "ui/toolkit/bars/ProgressBarBounds.h"

#include "ui/toolkit/extensions/GuiExtensions.h"

#include "base/errors/Exception.h"
#include "base/text/Format.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace Vexlings::Game::Battlefield::GUI {

namespace {

[[noreturn]] void Unsupported(ProgressBarSize size) {
    throw vx::NotSupportedException(vx::Format("The value '{0}' of ProgressBarSize is not supported", size));
}

} // namespace

float ProgressBarBounds::HorizontalBorder(ProgressBarSize size) {
    switch (size) {
    case ProgressBarSize::Small: return 5.0f;
    case ProgressBarSize::Large: return 9.0f;
    case ProgressBarSize::Powerbar: return 0.0f;
    }
    Unsupported(size);
}

float ProgressBarBounds::VerticalBorder(ProgressBarSize size) {
    switch (size) {
    case ProgressBarSize::Small: return 4.0f;
    case ProgressBarSize::Large: return 9.0f;
    case ProgressBarSize::Powerbar: return 0.0f;
    }
    Unsupported(size);
}

void ProgressBarBounds::EnsureInitialized(ProgressBarSize size, Engine::RectTransform* rectTransform) {
    if (_initialized) return;
    GuiExtensions::EnsureLayoutInitialization(rectTransform);
    const float border = HorizontalBorder(size);
    const float width = rectTransform ? rectTransform->rect().width : 0.0f;
    // A Large bar 300 wide gets 9 / 300 = 0.03 here and 0.97 below.
    if (MinFill <= 0.0f) MinFill = border / width;
    if (MaxFill <= 0.0f) MaxFill = 1.0f - border / width;
    // Tested before the resets below, whose zeros would otherwise pass as finite.
    _initialized = std::isfinite(MinFill) && std::isfinite(MaxFill);
    // A rectangle without its size yet gives no numbers: worked out again at the next use.
    if (!std::isfinite(MinFill)) MinFill = 0.0f;
    // Zero makes the next call derive it again; a NaN, as from 0 / 0 on a Powerbar without width,
    // would fail the <= 0 test for good.
    if (!std::isfinite(MaxFill)) MaxFill = 0.0f;
}

void ProgressBarBounds::AdjustToFillBorders(ProgressBarSize size, Engine::RectTransform* container,
                                            Engine::RectTransform* transformToAdjust) {
    if (!container || !transformToAdjust) return;
    EnsureInitialized(size, container);
    const float width = container->rect().width;
    const float vertical = VerticalBorder(size);
    transformToAdjust->SetAnchorMin({0.0f, 0.0f});
    transformToAdjust->SetAnchorMax({1.0f, 1.0f});
    transformToAdjust->SetOffsetMin({MinFill * width, vertical});
    // Negative because the offset runs inward from the right and top edges: 0.97 of 300 gives -9.
    transformToAdjust->SetOffsetMax({-((1.0f - MaxFill) * width), -vertical});
}

} // namespace Vexlings::Game::Battlefield::GUI
