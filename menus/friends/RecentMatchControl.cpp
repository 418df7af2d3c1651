/*
 * Fills the row of a finished match with its outcome, icon and end time. PerformAdditionalMappings
 * lets the base class map first, then takes the text from OutcomeText, which asks OpponentPronoun
 * for the subject when the opponent left the match. Status picks the wording and YouWon picks the
 * side.
 */
#include "menus/friends/RecentMatchControl.h"

#include "ui/toolkit/labels/LabelWithIcon.h"

#include "engine/core/FieldListCopy.h"
#include "engine/ui/RichText.h"

#include <cctype>

namespace Vexlings::Game::Battlefield::GUI::Controls::EntityMapped {

std::string RecentMatchControl::OpponentPronoun(const Models::RecentMatch* match) {
    if (!match || !match->Opponent()) return "Opponent";
    std::string pronoun = match->Opponent()->HeShe();
    // The unsigned char cast keeps toupper defined for bytes above 127; "she" becomes "She".
    if (!pronoun.empty()) pronoun[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(pronoun[0])));
    return pronoun;
}

std::string RecentMatchControl::OutcomeText(const Models::RecentMatch& match) {
    switch (match.Status) {
    // Whoever lost is the one who quit: an expired match that was won reads "He quit" for the
    // pronoun "he".
    case Models::MatchStatus::Expired: return match.YouWon ? OpponentPronoun(&match) + " quit" : "You quit";
    case Models::MatchStatus::Surrendered: return match.YouWon ? OpponentPronoun(&match) + " gave up" : "You surrendered";
    default: return match.YouWon ? "You won" : "You lost";
    }
}

bool RecentMatchControl::ShouldLedBeVisible() const {
    const auto& match = RelatedEntity();
    return match && match->Opponent() && GuiExtensions::IsFriend(match->Opponent().get());
}

void RecentMatchControl::PerformAdditionalMappings() {
    MatchControl<Models::RecentMatch>::PerformAdditionalMappings();
    const auto& match = RelatedEntity();
    if (!match) return;
    if (_outcomeLabel.alive()) {
        _outcomeLabel->SetText(OutcomeText(*match));
        _outcomeLabel->SetIcon(match->YouWon ? _victoryIcon : _defeatIcon);
    }
    // Tested apart from the outcome label, so a row may have either one alone.
    if (_date.alive()) _date->SetText(match->MatchEndTime.ToString("dd MMM, HH:mm"));
}

} // namespace Vexlings::Game::Battlefield::GUI::Controls::EntityMapped

VX_COMPONENT_FIELDS(Vexlings::Game::Battlefield::GUI::Controls::EntityMapped::RecentMatchControl);
