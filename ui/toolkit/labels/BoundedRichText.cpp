/*
 * Caps the preferred width and height computed by the base rich text, each by its own maximum.
 */
#include "ui/toolkit/labels/BoundedRichText.h"

#include <algorithm>

namespace Vexlings::Game::Battlefield::GUI {

namespace {

// With a maximum of 200, 350 becomes 200 and 120 stays 120.
float Bounded(float preferred, float maximum) { return maximum == -1.0f ? preferred : std::min(preferred, maximum); }

} // namespace

float BoundedRichText::preferredWidth() const { return Bounded(RichText::preferredWidth(), maxWidth); }

float BoundedRichText::preferredHeight() const { return Bounded(RichText::preferredHeight(), maxHeight); }

} // namespace Vexlings::Game::Battlefield::GUI
