#pragma once
// The series of decisive matches that a player in a promotion or retrogression zone plays, read
// from and written to the standing's packed edge-fight byte (bit n: match n played; bit n + 4: it
// was won). How many fights the zone allows and how many victories it needs come from two tables.

#include <cstdint>
#include <map>
#include <vector>

#include "base/errors/Exception.h"
#include "models/extensions/BitHelpers.h"
#include "models/ranking/EdgeFightOutcome.h"
#include "models/ranking/IRankedStatusWithEdgeFight.h"

namespace Vexlings::Models {

namespace edge_fight_detail {

inline const std::map<RankedSeasonStatus, std::int32_t>& MaxFights() {
    static const std::map<RankedSeasonStatus, std::int32_t> table = {
        {RankedSeasonStatus::LeaguePromotionZone, 5},
        {RankedSeasonStatus::DivisionPromotionZone, 3},
        {RankedSeasonStatus::LeagueRetrogressionZone, 3},
        {RankedSeasonStatus::DivisionRetrogressionZone, 2}};
    return table;
}

inline const std::map<RankedSeasonStatus, std::int32_t>& VictoriesNeeded() {
    static const std::map<RankedSeasonStatus, std::int32_t> table = {
        {RankedSeasonStatus::LeaguePromotionZone, 3},
        {RankedSeasonStatus::DivisionPromotionZone, 2},
        {RankedSeasonStatus::LeagueRetrogressionZone, 1},
        {RankedSeasonStatus::DivisionRetrogressionZone, 1}};
    return table;
}

inline std::int32_t Lookup(const std::map<RankedSeasonStatus, std::int32_t>& table, RankedSeasonStatus zone) {
    const auto found = table.find(zone);
    if (found == table.end())
        throw vx::KeyNotFoundException("The given key '" + ToString(zone) + "' was not present in the dictionary.");
    return found->second;
}

// Sets bit `bitNumber` of `value` to `set`; the byte has bits 0..7 only.
inline std::uint8_t WithBit(std::uint8_t value, int bitNumber, bool set) {
    if (bitNumber < 0 || bitNumber > 7) throw vx::ArgumentOutOfRangeException("bitNumber", "bitNumber must be 0..7");
    const auto bit = static_cast<std::uint8_t>(1u << bitNumber);
    return static_cast<std::uint8_t>(set ? value | bit : value & ~bit);
}

} // namespace edge_fight_detail

template <class T>
class EdgeFight {
public:
    // ArgumentNullException "rankedStatus".
    explicit EdgeFight(T* rankedStatus) : _rankedStatus(rankedStatus) {
        if (rankedStatus == nullptr) throw vx::ArgumentNullException("rankedStatus");
        const std::uint8_t packed = static_cast<const IRankedStatusWithEdgeFight*>(rankedStatus)->EdgeFightStatus();
        for (int n = 0; n < 4 && Extensions::ExtensionMethods::IsBitSet(packed, n); ++n)
            _playedMatches.push_back(Extensions::ExtensionMethods::IsBitSet(packed, n + 4));
    }

    // The tables' values for the standing's current season status; KeyNotFoundException outside the
    // four zones.
    std::int32_t MaxFightsCount() const { return edge_fight_detail::Lookup(edge_fight_detail::MaxFights(), Zone()); }
    std::int32_t VictoriesNeeded() const {
        return edge_fight_detail::Lookup(edge_fight_detail::VictoriesNeeded(), Zone());
    }

    // Won (true) or lost, in the order played.
    const std::vector<bool>& PlayedMatches() const noexcept { return _playedMatches; }
    std::int32_t PlayedMatchesCount() const noexcept { return static_cast<std::int32_t>(_playedMatches.size()); }
    std::int32_t PlayedMatchesWon() const noexcept {
        std::int32_t won = 0;
        for (bool match : _playedMatches) won += match ? 1 : 0;
        return won;
    }

    // Adds a match: Won once the victories needed are reached; StillOnEdge while enough fights remain
    // to reach them (the byte is saved); otherwise Lose. A decided fight is cleared from the standing.
    EdgeFightOutcome RegisterMatchOutcome(bool hasWon) {
        _playedMatches.push_back(hasWon);
        const std::int32_t needed = VictoriesNeeded();
        const std::int32_t maximum = MaxFightsCount();
        const std::int32_t played = PlayedMatchesCount();
        const std::int32_t won = PlayedMatchesWon();
        EdgeFightOutcome outcome = EdgeFightOutcome::Lose;
        if (won >= needed) {
            outcome = EdgeFightOutcome::Won;
        } else if (played < maximum && maximum - played >= needed - won) {
            Save();
            return EdgeFightOutcome::StillOnEdge;
        }
        _playedMatches.clear();
        Status().SetEdgeFightElapsedTime(std::nullopt);
        Save();
        return outcome;
    }

    // Writes the played matches back into the standing's edge-fight byte.
    void Save() {
        std::uint8_t packed = 0;
        for (std::size_t n = 0; n < _playedMatches.size(); ++n) {
            packed = edge_fight_detail::WithBit(packed, static_cast<int>(n), true);
            packed = edge_fight_detail::WithBit(packed, static_cast<int>(n) + 4, _playedMatches[n]);
        }
        Status().SetEdgeFightStatus(packed);
    }

private:
    IRankedStatusWithEdgeFight& Status() const { return *_rankedStatus; }
    RankedSeasonStatus Zone() const { return Status().SeasonStatus(); }

    T* _rankedStatus;
    std::vector<bool> _playedMatches;
};

} // namespace Vexlings::Models
