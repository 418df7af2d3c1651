/*
 * Fills a skin's card from its entity and tints its background by the selected flag. Mapping
 * writes the name and toggles the padlock; both mapping and a selection change end in the same
 * tint step, so the colour follows the flag whichever comes last.
 */
#include "menus/bazaar/SkinControl.h"

#include "models/extensions/ModelsExtensions.h"
#include "utils/extensions/TextExtensions.h"

#include "engine/core/FieldListCopy.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"

namespace Vexlings::Game::Menu {

SkinControl::SkinControl() = default;
SkinControl::~SkinControl() = default;

void SkinControl::SetSelected(bool value) {
    EntityMappedControl<Models::Skin>::SetSelected(value);
    ShowSelection();
}

void SkinControl::PerformAdditionalMappings() {
    const auto& skin = RelatedEntity();
    if (!skin) return;
    if (_name.alive()) _name->SetText(Utils::ExtensionMethods::AddSpacesToSentence(skin->Name().value_or(""), true));
    if (_lockedSymbol.alive()) _lockedSymbol->SetActive(!Utils::ModelsExtensions::IsAvailableForUse(skin.get()));
    ShowSelection();
}

void SkinControl::ShowSelection() {
    // A template may leave the background out; the selection then has no visible sign here.
    if (!_background.alive()) return;
    _background->SetColor(Selected() ? Engine::Color(0.95f, 0.75f, 0.30f, 1.0f) : Engine::Color(0.96f, 0.92f, 0.84f, 1.0f));
}

} // namespace Vexlings::Game::Menu

VX_COMPONENT_FIELDS(Vexlings::Game::Menu::SkinControl);
