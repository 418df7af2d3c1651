#pragma once
// The editable copy of the profile choices other players see on the player's banner: colour set,
// banner, portrait, title and the ranked pole. Built from the logged-in player with the cached
// colour sets and banners, posted as the body of "player/saveprofile", and copied into the player
// once the server has accepted it.

#include "models/player/PlayerTitle.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace Vexlings::Models {
class Banner;
class ColorSet;
class Player;
class PlayerFull;
class RankedStatus;
class TypeDescriptor;
} // namespace Vexlings::Models

namespace Vexlings::Models::Proxy {

class PlayerProfileSettings {
public:
    PlayerProfileSettings() = default;
    // The player's choices: the cached colour set of the player's two colours (none and id 0 when
    // none matches), the cached banner of the player's banner id, portrait and title; no pole
    // chosen yet (-1). ArgumentException "initialSettings" for none.
    explicit PlayerProfileSettings(const PlayerFull* initialSettings);

    // Serialised, in this order.
    std::int32_t PortraitId = 0;
    std::int32_t ColorSetId = 0;
    std::int32_t BannerId = 0;
    PlayerTitle Title = PlayerTitle::None;
    // The ranked status whose pole the banner shows; none for the basic pole, -1 while unchosen.
    std::optional<std::int32_t> NewDisplayedRankedStatusId = -1;

    const std::shared_ptr<ColorSet>& GetColorSet() const noexcept { return _colorSet; }
    // A colour set or banner also sets its id; none is ignored.
    void SetColorSet(std::shared_ptr<ColorSet> colorSet);
    const std::shared_ptr<Banner>& GetBanner() const noexcept { return _banner; }
    void SetBanner(std::shared_ptr<Banner> banner);
    const std::shared_ptr<RankedStatus>& GetRankedStatus() const noexcept { return _rankedStatus; }
    // Its id becomes NewDisplayedRankedStatusId; none chooses the basic pole.
    void SetRankedStatus(std::shared_ptr<RankedStatus> rankedStatus);
    // A pole was chosen: the basic one (none) or a ranked status's.
    bool IsNewRankedStatusAssigned() const noexcept { return !NewDisplayedRankedStatusId || *NewDisplayedRankedStatusId > 0; }

    // Copies the choices into the player: banner id, the colour set's colours (when there is one),
    // portrait, title, and the pole's season, year and rank (rank None for the basic pole).
    // ArgumentException "playerToUpdate" for none.
    void UpdatePlayer(Player* playerToUpdate) const;

    static const TypeDescriptor& Describe();

private:
    std::shared_ptr<ColorSet> _colorSet;
    std::shared_ptr<Banner> _banner;
    std::shared_ptr<RankedStatus> _rankedStatus;
};

} // namespace Vexlings::Models::Proxy
