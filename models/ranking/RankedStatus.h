#pragma once
// A player's standing in one ranked season: league, division, division points and the state of an
// edge fight. The logged-in player's current standing arrives with the profile and after ranked
// matches; the rank arithmetic (absolute points, season index, season status) lives with the model
// helpers.

#include <cstdint>
#include <optional>

#include "base/time/DateTime.h"
#include "models/ranking/IRankedStatusWithEdgeFight.h"
#include "models/VexlingsEntity.h"

namespace Vexlings::Models {

class RankedStatus : public VexlingsEntity, public IRankedStatusWithEdgeFight {
public:
    static constexpr float DIVISION_MAX_POINTS = 99.99f;
    static constexpr float DIVISION_GAP = 100.0f;
    static constexpr std::uint8_t DIVISION_COUNT = 5;
    static constexpr float LEAGUE_POINTS = 500.0f;
    static constexpr float WIN_LOSS_GAIN = 20.0f;
    static constexpr float DAYS_TO_PLAY_EDGES = 8.0f;
    static constexpr float POINTS_LOST_WEEKLY_FOR_INACTIVITY = 35.0f;

    RankedStatus() = default;

    std::uint8_t Year() const override { return _year; }
    void SetYear(std::uint8_t year) override { _year = year; }
    Models::Season Season() const override { return _season; }
    void SetSeason(Models::Season season) override { _season = season; }
    Models::Rank Rank() const override { return _rank; }
    void SetRank(Models::Rank rank) override { _rank = rank; }
    std::uint8_t Division() const override { return _division; }
    void SetDivision(std::uint8_t division) override { _division = division; }
    float DivisionPoints() const override { return _divisionPoints; }
    void SetDivisionPoints(float points) override { _divisionPoints = points; }
    const std::optional<vx::DateTime>& EdgeFightElapsedTime() const override { return _edgeFightElapsedTime; }
    void SetEdgeFightElapsedTime(std::optional<vx::DateTime> time) override { _edgeFightElapsedTime = time; }
    std::uint8_t EdgeFightStatus() const override { return _edgeFightStatus; }
    void SetEdgeFightStatus(std::uint8_t status) override { _edgeFightStatus = status; }

    // ((rank - 1) x 5 + (5 - division)) x 100 + division points.
    float AbsoluteRankedPoints() const override;
    // Spreads the value over rank, division and points.
    void SetAbsoluteRankedPoints(float absolutePoints);
    // With the season supposed to be running, so a standing of a past season is PendingRewards.
    RankedSeasonStatus SeasonStatus() const override;
    // (Year - 18) x 4 + Season: spring 2018 is 0.
    std::int32_t SeasonIndex() const;

    static const TypeDescriptor& Describe();

private:
    std::uint8_t _year = 0;
    Models::Season _season = Models::Season::Spring;
    Models::Rank _rank = Models::Rank::None;
    std::uint8_t _division = 0;
    float _divisionPoints = 0.0f;
    std::optional<vx::DateTime> _edgeFightElapsedTime;
    std::uint8_t _edgeFightStatus = 0;
};

} // namespace Vexlings::Models
