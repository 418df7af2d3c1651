/*
 * Fills a race's card when a race is mapped to it and repaints its background when the selection
 * changes. Both paths end in ShowSelection, so the colour follows the current race and selection
 * whichever comes first.
 */
#include "menus/bazaar/RaceControl.h"

#include "models/extensions/ModelsExtensions.h"
#include "utils/extensions/TextExtensions.h"
#include "utils/graphics/ColorExtensions.h"

#include "engine/core/FieldListCopy.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"

namespace Vexlings::Game::Menu {

RaceControl::RaceControl() = default;
RaceControl::~RaceControl() = default;

void RaceControl::SetSelected(bool value) {
    // The base class goes first, since ShowSelection reads the new state through Selected.
    EntityMappedControl<Models::Race>::SetSelected(value);
    ShowSelection();
}

void RaceControl::PerformAdditionalMappings() {
    const auto& race = RelatedEntity();
    if (!race) return;
    // A race without a name shows an empty text.
    if (_name.alive()) _name->SetText(Utils::ExtensionMethods::AddSpacesToSentence(race->Name().value_or(""), true));
    if (_lockedSymbol.alive()) _lockedSymbol->SetActive(!Utils::ModelsExtensions::IsAvailableForUse(race.get()));
    ShowSelection();
}

void RaceControl::ShowSelection() {
    const auto& race = RelatedEntity();
    // A card selected before it has a race is left alone here and painted once the mapping runs.
    if (!_background.alive() || !race) return;
    Engine::Color colour = Utils::ExtensionMethods::ToColor(race->Color);
    // Forces the card opaque, whatever alpha the race's colour converts to.
    colour.a = 1.0f;
    // The race's own colour marks the chosen card; the others stay pale.
    _background->SetColor(Selected() ? colour : Engine::Color(0.96f, 0.92f, 0.84f, 1.0f));
}

} // namespace Vexlings::Game::Menu

VX_COMPONENT_FIELDS(Vexlings::Game::Menu::RaceControl);
