// The banner's sentence on a ranked match: one form for each way the standing can move.

#include "battle/interface/endgame/EndgameBanner.h"

#include "base/errors/Exception.h"
#include "base/text/Format.h"
#include "models/extensions/RankExtensions.h"
#include "models/ranking/EdgeFight.h"
#include "models/ranking/RankedStatusDifference.h"

#include "engine/core/Debug.h"

namespace Vexlings::Game::Battlefield::GUI {

namespace {

namespace Ext = Models::Extensions::ExtensionMethods;
using Models::RankedMatchOutcome;

// English words of the small counts a series can leave (a series has at most five fights).
std::string NumberWord(std::int32_t number) {
    static const char* const kWords[] = {"zero", "one",   "two",   "three", "four", "five",  "six",
                                         "seven", "eight", "nine", "ten",   "eleven", "twelve"};
    // The bound matches the thirteen entries of the table, so a longer or shorter table needs a
    // new limit here.
    if (number >= 0 && number <= 12) return kWords[number];
    // A negative count is worded through its positive counterpart: -2 gives "minus two" and -15
    // gives "minus 15". Above twelve the digits stand in for the word.
    return number < 0 ? "minus " + NumberWord(-number) : vx::Format("{0}", number);
}

// Only exactly 1 is singular, so 0 also reads "points". Callers pass the size of the change, not
// its sign: a loss has to be negated first, because -1 would get the plural.
std::string PointsSuffix(float points) { return points == 1.0f ? "" : "s"; }

} // namespace

// Picks one sentence by the outcome of the last match and fills it from the standing after that
// match. Since the final standing is the only one read here, sentences about a move that has
// happened name the current division or rank, while sentences about a move that is at stake or was
// missed name the neighbouring one.
std::string EndgameBanner::GetRankedProgressDescription(const Models::RankedStatusDifference& statusDifference,
                                                        const std::string& color) {
    const RankedMatchOutcome outcome = statusDifference.GetLastMatchOutcome();
    const Models::RankedStatus& final = statusDifference.FinalStatus();
    const std::int32_t d = final.Division();
    const Models::Rank r = final.Rank();
    const std::string rName = ToString(r);
    // Both neighbours are worked out for every outcome, though only the league sentences about a
    // promotion or retrogression at stake, missed or avoided read them.
    const Models::Rank up = Ext::GetHigherRank(r);
    const Models::Rank down = Ext::GetLowerRank(r);
    // The value carries a sign despite the getter's name: the sentence for lost points negates it
    // before printing.
    const float gained = statusDifference.AbsolutePointsDifference();
    // The series of the final standing; only the series outcomes read it.
    Models::RankedStatus copy = final;
    // EdgeFight takes a pointer to a status that is not const, which the final standing cannot
    // give, hence the copy. It is declared outside the switch so that it outlives each fight built
    // on it.
    const auto series = [&copy] { return Models::EdgeFight<Models::RankedStatus>(&copy); };
    switch (outcome) {
    case RankedMatchOutcome::SimplyDecreasedDivisionPoints:
        // With a difference of -12 this reads "lost 12 points", and with -1 "lost 1 point". The
        // sprite's name is the rank's text plus "_L", so changing that text also changes which
        // sprite is asked for.
        return vx::Format("You have been defeated in a ranked match and <nobr><color={0}>lost {1:0}</color> <sprite name=\"{2}_L\"> "
                          "<color={3}>point{4}</color></nobr>",
                          color, -gained, rName, color, PointsSuffix(-gained));
    case RankedMatchOutcome::SimplyIncreasedDivisionPoints:
        return vx::Format("You just won a ranked match and <nobr><color={0}>gained {1:0}</color> <sprite name=\"{2}_L\"> "
                          "<color={3}>point{4}</color></nobr>",
                          color, gained, rName, color, PointsSuffix(gained));
    case RankedMatchOutcome::EnteredDivisionPromotion:
        // Divisions count downwards: a lower number is the better one. From division 3 the
        // promotion leads to d - 1, the 2nd. The "2 out of 3" is fixed text, whereas the later
        // sentences of the series take their counts from EdgeFight, so a change to the series
        // length has to reach both.
        return vx::Format("Yeah! You're now in <color={0}>Division Promotion zone</color>! Win 2 out of 3 to advance to the "
                          "{1}<sup>{2}</sup> Division",
                          color, d - 1, Ext::GetOrdinalSuffix(d - 1));
    case RankedMatchOutcome::LostIntermediateDivisionPromotion:
    case RankedMatchOutcome::LostIntermediateLeaguePromotion: {
        const auto fight = series();
        // Counts the fights still open, not the wins still needed: in a series of three with one
        // played, this says "two more to be played".
        return "Whoops, you just <color=" + color + ">lost a promotion match</color>... " +
               NumberWord(fight.MaxFightsCount() - fight.PlayedMatchesCount()) + " more to be played";
    }
    case RankedMatchOutcome::WonIntermediateDivisionPromotion:
    case RankedMatchOutcome::WonIntermediateLeaguePromotion: {
        const auto fight = series();
        // Here it is wins that count: with three needed and one won so far, the text says "Another
        // two and it's done!".
        return "Yeah, you just <color=" + color + ">won a promotion match</color>! Another " +
               NumberWord(fight.VictoriesNeeded() - fight.PlayedMatchesWon()) + " and it's done!";
    }
    case RankedMatchOutcome::EnteredDivisionRetrogression:
        // The opposite direction to a promotion: from division 3 the player would fall to d + 1,
        // the 4th.
        return vx::Format("Oh, noes! You're now in <color={0}>Division Retrogression zone</color>! Win at least 1 in the next 2 to "
                          "avoid falling back to the {1}<sup>{2}</sup> Division",
                          color, d + 1, Ext::GetOrdinalSuffix(d + 1));
    case RankedMatchOutcome::LostIntermediateDivisionRetrogression:
    case RankedMatchOutcome::LostIntermediateLeagueRetrogression: {
        const auto fight = series();
        // The last remaining fight gets its own wording, since "at least one in the next 1" would
        // read badly. With two left the text is "at least one in the next 2", in digits and not
        // through NumberWord.
        const std::int32_t left = fight.MaxFightsCount() - fight.PlayedMatchesCount();
        return "You just <color=" + color + "> lost a retrogression match</color>. Strive to win " +
               (left == 1 ? std::string("the next match") : vx::Format("at least one in the next {0}", left)) + "!";
    }
    case RankedMatchOutcome::FailedDivisionPromotion:
        // The player has stayed in division d, so the division that was missed is still d - 1.
        return vx::Format("Aw, heck.. You <color={0}>didn't manage to advance</color> to the {1}<sup>{2}</sup> Division. Better "
                          "luck next time!",
                          color, d - 1, Ext::GetOrdinalSuffix(d - 1));
    case RankedMatchOutcome::AvoidedDivisionRetrogression:
        return vx::Format("Good! You just <color={0}>avoided to fall back to the {1}<sup>{2}</sup> Division</color>. Keep pushing!",
                          color, d + 1, Ext::GetOrdinalSuffix(d + 1));
    case RankedMatchOutcome::ConqueredNextDivision:
        // The final standing already holds the new division, so d is used as it is; d - 1 would
        // name one the player has not reached. The same goes for the fall to a previous division
        // below.
        return vx::Format("Hurray! You just <color={0}>advanced to the {1}<sup>{2}</sup> Division</color> in the <nobr><sprite "
                          "name=\"{3}_L\"> {4} League!</nobr>",
                          color, d, Ext::GetOrdinalSuffix(d), rName, Ext::GetFullName(r));
    case RankedMatchOutcome::RecededToPreviousDivision:
        return vx::Format("Oh, no.. You just <color={0}>fall back to the {1}<sup>{2}</sup> Division</color> in the <nobr><sprite "
                          "name=\"{3}_L\"> {4} League</nobr>",
                          color, d, Ext::GetOrdinalSuffix(d), rName, Ext::GetFullName(r));
    case RankedMatchOutcome::EnteredLeaguePromotion:
        // The league at stake is the neighbour above, so both the sprite and the full name come
        // from that rank and not from the player's own.
        return vx::Format("Yeah! You're now in <color={0}>League Promotion zone</color>! Win 3 out of 5 to advance to the "
                          "<nobr><sprite name=\"{1}_L\"> {2} League</nobr>",
                          color, ToString(up), Ext::GetFullName(up));
    case RankedMatchOutcome::EnteredLeagueRetrogression:
        return vx::Format("Oh, noes! You're now in <color={0}>League Retrogression zone</color>! Win at least 1 in the next 3 to "
                          "avoid falling back to the <nobr><sprite name=\"{1}_L\"> {2} League</nobr>",
                          color, ToString(down), Ext::GetFullName(down));
    case RankedMatchOutcome::FailedLeaguePromotion:
        return vx::Format("Darn.. You <color={0}>didn't manage to conquer</color> the <nobr><sprite name=\"{1}_L\"> {2} "
                          "League..</nobr> Better luck next time!",
                          color, ToString(up), Ext::GetFullName(up));
    case RankedMatchOutcome::AvoidedLeagueRetrogression:
        return vx::Format("Great, you just <color={0}>avoided to fall back the</color> <nobr><sprite name=\"{1}_L\"> "
                          "<color={2}>{3} League</color>.</nobr> Keep on going!",
                          color, ToString(down), color, Ext::GetFullName(down));
    case RankedMatchOutcome::ConqueredNextLeague:
        // After the move the player's own rank is the league just reached, so it is named
        // directly, as it is after a fall.
        return vx::Format("WELL DONE! You just <color={0}>conquered the</color> <nobr><sprite name=\"{1}_L\"> <color={2}>{3} "
                          "League!</color></nobr>",
                          color, rName, color, Ext::GetFullName(r));
    case RankedMatchOutcome::RecededToPreviousLeague:
        return vx::Format("Damn.. You just <color={0}>fall back the</color> <nobr><sprite name=\"{1}_L\"> <color={2}>{3} "
                          "League.</color></nobr> Don't give up!",
                          color, rName, color, Ext::GetFullName(r));
    // Every other case returns, so only an outcome without a sentence gets past the switch.
    default:
        break;
    }
    // An outcome with no sentence of its own is not the caller's failure: the plain one stands in.
    Engine::Debug::LogException(vx::NotSupportedException(vx::Format("{0} is not supported", outcome)));
    // The outcome carries a flag for a won match, which lets even an outcome unknown to the switch
    // be told as won or lost.
    return std::string("You just ") + (vx::HasFlag(outcome, RankedMatchOutcome::MatchWon) ? "won" : "lost") + " a ranked match";
}

} // namespace Vexlings::Game::Battlefield::GUI
