/*
 * Carries a player's profile choices into an editable object and back. The constructor looks up
 * the cached objects behind the player's values, the setters keep each held object and its
 * serialised id in step, and UpdatePlayer writes the choices into a player. Only the plain fields
 * are described for serialisation; the held objects are not.
 */
#include "data/proxy/PlayerProfileSettings.h"

#include "data/Cache.h"
#include "models/json/TypeDescriptor.h"
#include "models/player/PlayerFull.h"
#include "models/ranking/RankedStatus.h"
#include "models/staticdata/Banner.h"
#include "models/staticdata/ColorSet.h"

#include "base/errors/Exception.h"

namespace Vexlings::Models::Proxy {

PlayerProfileSettings::PlayerProfileSettings(const PlayerFull* initialSettings) {
    if (initialSettings == nullptr) throw vx::ArgumentException("The settings start from a player", "initialSettings");
    const auto& cache = Caching::Cache::Manager();
    std::shared_ptr<ColorSet> match;
    int matches = 0;
    // The search goes on after a first hit in order to count: two sets with the same pair of
    // colours give 2, so none is chosen and ColorSetId stays 0.
    for (const auto& colorSet : cache.GetAll<ColorSet>(false)) {
        if (!colorSet || colorSet->MainColor != initialSettings->MainColor || colorSet->SecondaryColor != initialSettings->SecondaryColor)
            continue;
        match = colorSet;
        ++matches;
    }
    // Only a colour set the two colours name unambiguously is the player's.
    if (matches == 1) SetColorSet(match);
    SetBanner(cache.Get<Banner>(initialSettings->BannerId, false));
    PortraitId = initialSettings->PortraitId;
    Title = initialSettings->Title;
    NewDisplayedRankedStatusId = -1;
}

void PlayerProfileSettings::SetColorSet(std::shared_ptr<ColorSet> colorSet) {
    if (!colorSet) return;
    _colorSet = std::move(colorSet);
    // Read through the member, because the move has emptied the parameter.
    ColorSetId = _colorSet->Id();
}

void PlayerProfileSettings::SetBanner(std::shared_ptr<Banner> banner) {
    if (!banner) return;
    _banner = std::move(banner);
    BannerId = _banner->Id();
}

// Unlike the other setters, this one accepts null as a choice: a status with id 12 stores 12, null
// stores no value, and IsNewRankedStatusAssigned() is then true for both.
void PlayerProfileSettings::SetRankedStatus(std::shared_ptr<RankedStatus> rankedStatus) {
    _rankedStatus = std::move(rankedStatus);
    NewDisplayedRankedStatusId = _rankedStatus ? std::optional<std::int32_t>(_rankedStatus->Id()) : std::nullopt;
}

void PlayerProfileSettings::UpdatePlayer(Player* playerToUpdate) const {
    if (playerToUpdate == nullptr) throw vx::ArgumentException("The settings are copied into a player", "playerToUpdate");
    playerToUpdate->BannerId = BannerId;
    // Settings whose colours matched no cached colour set leave the player's colours as they are.
    if (_colorSet) {
        playerToUpdate->MainColor = _colorSet->MainColor;
        playerToUpdate->SecondaryColor = _colorSet->SecondaryColor;
    }
    playerToUpdate->PortraitId = PortraitId;
    playerToUpdate->Title = Title;
    // Season and year are written only with a ranked status; the other branch resets the rank and
    // leaves them as they were.
    if (_rankedStatus) {
        playerToUpdate->AchievementSeason = _rankedStatus->Season();
        playerToUpdate->AchievementYear = _rankedStatus->Year();
        playerToUpdate->BannerPole = _rankedStatus->Rank();
    } else {
        playerToUpdate->BannerPole = Rank::None;
    }
}

const TypeDescriptor& PlayerProfileSettings::Describe() {
    using M = PlayerProfileSettings;
    // Built once, on the first call, and shared by later ones. The fields are listed in the order
    // the header declares them, which is the order they are serialised in.
    static const TypeDescriptor descriptor = TypeDescriptor::For<M>("PlayerProfileSettings")
                                                 .Field("PortraitId", &M::PortraitId)
                                                 .Field("ColorSetId", &M::ColorSetId)
                                                 .Field("BannerId", &M::BannerId)
                                                 .Field("Title", &M::Title)
                                                 .Field("NewDisplayedRankedStatusId", &M::NewDisplayedRankedStatusId)
                                                 .Build();
    return descriptor;
}

} // namespace Vexlings::Models::Proxy
