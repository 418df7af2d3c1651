/*
 * Splits one track between two fills that animate together. SetFillAmount derives both from the
 * left share, and the colour accessors work on the filled images, reading white if an image is
 * missing.
 */
#include "ui/toolkit/bars/DoubleBar.h"

#include "ui/toolkit/extensions/GuiExtensions.h"

#include "engine/core/FieldListCopy.h"
#include "engine/ui/Image.h"

namespace Vexlings::Game::Battlefield::GUI {

void DoubleBar::SetFillAmount(float value) {
    if (value == _fillAmount) return;
    _fillAmount = value;
    // No gap is drawn when one side is practically empty.
    const float factor = value >= 0.02f && value <= 0.98f ? 1.0f - GapWidth : 1.0f;
    // With a GapWidth of 0.04 and a value of 0.25 the sides get 0.24 and 0.72, leaving 0.04 free;
    // at 0.99 they get 0.99 and 0.01 and meet.
    GuiExtensions::ChangeFillOvertime(_leftProgressMask.get(), factor * value, TimeToAdapt);
    GuiExtensions::ChangeFillOvertime(_rightProgressMask.get(), factor * (1.0f - value), TimeToAdapt);
}

Engine::Color DoubleBar::LeftBarColor() const { return _leftFilledBar.alive() ? _leftFilledBar->color() : Engine::Color::white(); }

void DoubleBar::SetLeftBarColor(Engine::Color value) {
    if (_leftFilledBar.alive()) _leftFilledBar->SetColor(value);
}

Engine::Color DoubleBar::RightBarColor() const {
    return _rightFilledBar.alive() ? _rightFilledBar->color() : Engine::Color::white();
}

void DoubleBar::SetRightBarColor(Engine::Color value) {
    if (_rightFilledBar.alive()) _rightFilledBar->SetColor(value);
}

} // namespace Vexlings::Game::Battlefield::GUI

VX_COMPONENT_FIELDS(Vexlings::Game::Battlefield::GUI::DoubleBar);
