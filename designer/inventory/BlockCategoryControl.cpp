/*
 * Turns selection into highlighting: a selection change sets the highlight flag, and
 * HandleHighlightChange draws the button and icon background from that flag. The unselected
 * background is read from the image itself, so SetupMappings has to run before the first highlight
 * change replaces that sprite.
 */
#include "designer/inventory/BlockCategoryControl.h"

#include "ui/toolkit/buttons/VexlingsButton.h"

#include "engine/core/FieldListCopy.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Vexlings::Game::Battlefield::GUI::Controls::EntityMapped {

BlockCategoryControl::BlockCategoryControl() = default;
BlockCategoryControl::~BlockCategoryControl() = default;

void BlockCategoryControl::SetIcon(vx::ObjectRef<Engine::Sprite> sprite) {
    if (_icon.alive()) _icon->SetSprite(std::move(sprite));
}

bool BlockCategoryControl::ValidateSelectionChange(bool newValue) {
    // Set before the base gives its answer, so this relies on the base accepting the change.
    SetIsHighlighted(newValue);
    return ComponentBase::ValidateSelectionChange(newValue);
}

void BlockCategoryControl::HandleHighlightChange() {
    const bool highlighted = IsHighlighted();
    if (_button.alive()) _button->SetHighlighted(highlighted);
    if (_iconBackground.alive()) _iconBackground->SetSprite(highlighted ? _selectedIconBackground : _defaultIconBackground);
}

void BlockCategoryControl::SetupMappings() {
    if (_iconBackground.alive()) _defaultIconBackground = _iconBackground->sprite();
}

void BlockCategoryControl::PerformAdditionalMappings() {
    // An unnamed category shows empty text; without an entity the label stays untouched.
    if (_text.alive() && RelatedEntity()) _text->SetText(RelatedEntity()->Name().value_or(""));
}

} // namespace Vexlings::Game::Battlefield::GUI::Controls::EntityMapped

VX_COMPONENT_FIELDS(Vexlings::Game::Battlefield::GUI::Controls::EntityMapped::BlockCategoryControl);
