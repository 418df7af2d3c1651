/*
 * Fills the row of a running match with its turn text, icon and light. PerformAdditionalMappings
 * runs the base mapping first and then writes the label from TurnText, which gets its time part
 * from RemainingText. The light methods read RelatedEntity afresh and treat a missing match or
 * opponent as a normal case.
 */
#include "menus/friends/PendingMatchControl.h"

#include "ui/toolkit/labels/LabelWithIcon.h"

#include "base/text/Format.h"
#include "engine/core/FieldListCopy.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

namespace Vexlings::Game::Battlefield::GUI::Controls::EntityMapped {

namespace {

// The cast drops any fraction, so 0.9 becomes 0 and reads as "a few moments".
int WholeMinutesRemaining(const Models::PendingMatch& match) { return static_cast<int>(match.MinutesRemaining()); }

} // namespace

std::string PendingMatchControl::RemainingText(int minutes) {
    if (minutes < 1) return "a few moments";
    // Sixty still counts in minutes: 60 gives "60 minutes", 61 gives "1 hour", and 150 is cut down
    // to "2 hours".
    const int amount = minutes <= 60 ? minutes : minutes / 60;
    const char* unit = minutes <= 60 ? "minute" : "hour";
    return vx::Format("{0:0} {1}{2}", amount, unit, amount != 1 ? "s" : "");
}

std::string PendingMatchControl::TurnText(const Models::PendingMatch& match) {
    return std::string(match.IsYourTurn ? "IT'S YOUR TURN!" : "Wait for the opponent move") + " - Expires in " +
           RemainingText(WholeMinutesRemaining(match));
}

bool PendingMatchControl::ShouldLedBeVisible() const {
    const auto& match = RelatedEntity();
    if (!match || !match->Opponent()) return false;
    return GuiExtensions::IsFriend(match->Opponent().get()) ||
           Utils::ModelsExtensions::IsPlayingThisMatch(match->Opponent().get(), match->Id());
}

Engine::Color PendingMatchControl::LedColor() const {
    const auto& match = RelatedEntity();
    // Green needs an opponent who is playing this very match id; in other cases the base class
    // picks the colour.
    if (match && match->Opponent() && Utils::ModelsExtensions::IsPlayingThisMatch(match->Opponent().get(), match->Id()))
        return Engine::Color::green();
    return MatchControl<Models::PendingMatch>::LedColor();
}

void PendingMatchControl::PerformAdditionalMappings() {
    MatchControl<Models::PendingMatch>::PerformAdditionalMappings();
    const auto& match = RelatedEntity();
    if (!match || !_turnLabel.alive()) return;
    _turnLabel->SetText(TurnText(*match));
    // Little time left to play one's own move is a warning.
    const bool hurry = match->IsYourTurn && WholeMinutesRemaining(*match) < 60;
    if (hurry) _turnLabel->SetTextColor(Engine::Color::red());
    _turnLabel->SetIcon(match->IsYourTurn ? _yourTurnIcon : _waitForOpponentIcon);
}

} // namespace Vexlings::Game::Battlefield::GUI::Controls::EntityMapped

VX_COMPONENT_FIELDS(Vexlings::Game::Battlefield::GUI::Controls::EntityMapped::PendingMatchControl);
