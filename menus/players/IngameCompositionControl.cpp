/*
 * Adds live health to the composition view during a match. Show runs the base view, picks the
 * opponent for the player, and pairs its animals with previews of the same type through
 * FaceTracker. Just the number of trackers is kept here, as the body's events hold the trackers
 * themselves.
 */
#include "menus/players/IngameCompositionControl.h"

#include "battle/core/Match.h"
#include "battle/core/Opponent.h"
#include "battle/entities/fighters/Animal.h"
#include "menus/bazaar/UnlockItemPanel.h"
#include "menus/matchmaking/FortressSlot.h"
#include "menus/players/FaceTracker.h"
#include "models/player/Player.h"
#include "models/staticdata/Skin.h"
#include "ui/players/AnimalPreview.h"
#include "ui/toolkit/extensions/GuiExtensions.h"

#include "engine/core/FieldListCopy.h"
#include "engine/ui/RichText.h"

namespace Vexlings::Game::Battlefield::GUI::Controls::EntityMapped {

IngameCompositionControl::IngameCompositionControl() = default;
IngameCompositionControl::~IngameCompositionControl() = default;

void IngameCompositionControl::Show(std::shared_ptr<Models::Composition> composition, std::shared_ptr<Models::Player> player) {
    // Read before the moves below, which leave the player pointer empty.
    const std::int32_t playerId = player ? player->Id() : 0;
    CompositionControl::Show(std::move(composition), std::move(player));
    // Outside a match the base view stands alone, with no previews tracked.
    if (!Core::Match::IsCurrentlyInstanced()) return;
    Core::Match* match = Core::Match::Singleton();
    vx::ObjectRef<Core::Opponent> side = match->LeftOpponent();
    // The left side is taken only if its player's id fits: with 5 on the left and 7 asked for, the
    // right side is used.
    if (!side.alive() || !side->PlayerInfo || side->PlayerInfo->Id() != playerId) side = match->RightOpponent();
    if (!side.alive()) return;
    for (const auto& [type, animal] : side->Animals) {
        for (const auto& preview : _animalPreviews) {
            if (!preview.alive() || preview->Animal != type) continue;
            // Create returns null for a dead animal, which isn't counted. The break keeps a second
            // preview of the same type from following too.
            if (FaceTracker::Create(animal, preview)) ++_trackers;
            break;
        }
    }
}

void IngameCompositionControl::OpenSkinUnlockPanel() {
    // With no skin found, nothing opens.
    if (const auto& skin = RelatedSkin()) GuiExtensions::ShowUnlockItemPanel(skin, nullptr, nullptr, true);
}

void IngameCompositionControl::OpenFortressUnlockPanel() {
    if (!_fortressPreview.alive()) return;
    Menu::UnlockItemPanel::Show<Models::Fortress>(_fortressPreview.get(), nullptr, nullptr, Menu::NavigationArrowsMode::None, true);
}

} // namespace Vexlings::Game::Battlefield::GUI::Controls::EntityMapped

VX_COMPONENT_FIELDS(Vexlings::Game::Battlefield::GUI::Controls::EntityMapped::IngameCompositionControl);
