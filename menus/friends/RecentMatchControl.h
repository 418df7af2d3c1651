#pragma once
// The row of a finished match: the opponent, how it ended for the player and when; the light shows
// for a friend only.

#include "menus/friends/MatchControl.h"
#include "models/match/RecentMatch.h"

#include <string>

namespace Engine {
class Sprite;
}

namespace Vexlings::Game::Battlefield::GUI {
class LabelWithIcon;
}

namespace Vexlings::Game::Battlefield::GUI::Controls::EntityMapped {

class RecentMatchControl final : public Engine::ComponentBase<RecentMatchControl, MatchControl<Models::RecentMatch>> {
public:
    vx::ObjectRef<LabelWithIcon> _outcomeLabel;
    vx::ObjectRef<Engine::RichText> _date;
    vx::ObjectRef<Engine::Sprite> _victoryIcon, _defeatIcon;

    template <class V>
    static void Fields(V& v) {
        MatchControl<Models::RecentMatch>::Fields(v);
        v.Link("OutcomeLabel", &RecentMatchControl::_outcomeLabel);
        v.Link("Date", &RecentMatchControl::_date);
        v.Asset("VictoryIcon", &RecentMatchControl::_victoryIcon);
        v.Asset("DefeatIcon", &RecentMatchControl::_defeatIcon);
    }

    // The opponent's subject pronoun, capitalised; "Opponent" without a match or opponent.
    static std::string OpponentPronoun(const Models::RecentMatch* match);
    std::string OpponentPronoun() const { return OpponentPronoun(RelatedEntity().get()); }
    // How the match ended, as the player reads it.
    static std::string OutcomeText(const Models::RecentMatch& match);

    bool ShouldLedBeVisible() const override;

protected:
    void PerformAdditionalMappings() override;
};

} // namespace Vexlings::Game::Battlefield::GUI::Controls::EntityMapped
