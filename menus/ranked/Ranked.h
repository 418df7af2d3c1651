#pragma once
// The controller of the Ranked scene: the player's standing in the current ranked season (the
// season and its period, the player's banner on a path that climbs with the ranked points, the
// league and division with its division bar) and the buttons that start and stop looking for a
// ranked opponent. It also lets the player join the current season, counts down to the next one,
// and collects the rewards of a season that ended. The standing shown last is kept in the
// preferences, so it shows at once while data load and a change within a season animates.

#include "menus/framework/BaseMenuScene.h"

#include "models/ranking/RankedStatus.h"

#include "base/time/DateTime.h"
#include "base/types/Delegate.h"
#include "base/types/Enum.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class Image;
class RichText;
class RectTransform;
class SceneObject;
}

namespace Vexlings::Models {
class SeasonDetails;
}

namespace Vexlings::Game::Battlefield::GUI {
class VexlingsButton;
namespace Controls::EntityMapped {
class PlayerBannerControl;
class RankedDivisionBar;
}
}

namespace Vexlings::Game::Menu {

class Ranked final : public Engine::ComponentBase<Ranked, BaseMenuScene> {
public:
    VX_ENUM_IN_CLASS(RankedSceneStatus, std::uint8_t, (NoActiveSeason, 0), (NotRegisteredInCurrentSeason, 1),
                     (CompetingInCurrentSeason, 2), (TooLateForRegisteringInThisSeason, 3), (SeasonEnded, 4));

    // The ranked points at the top of the path.
    static constexpr float MAX_RANKED_POINTS = 2500.0f;

    // Builds the Ranked scene (its canvas, its parts and this controller) whenever it is loaded.
    static void RegisterScene();

    // The scene's mode for a standing (or none) and the current season.
    static RankedSceneStatus SceneMode(const Models::RankedStatus* status, const Models::SeasonDetails& current);
    // "New season opening in 2 days" and the like, from `now` to the season's start.
    static std::string OpeningText(vx::DateTime now, vx::DateTime startingDay);
    // Where the standing is on the path, 0 to 1; a standing with no division points stands one point
    // higher.
    static float PathValue(const Models::RankedStatus& status);
    static std::string DivisionLabel(const Models::RankedStatus& status);
    static std::string SeasonLabel(const Models::SeasonDetails& season);
    static std::string PeriodLabel(const Models::SeasonDetails& season);

    // Button actions.
    void SubscribeToCurrentSeason(Battlefield::GUI::VexlingsButton* caller);
    void StartLookingForOpponents(Battlefield::GUI::VexlingsButton* caller);
    void StopLookingForOpponents(Battlefield::GUI::VexlingsButton* caller);

    // Reads always false; written only, for the record.
    bool AutomaticSearching() const noexcept { return false; }
    void SetAutomaticSearching(bool value);

    RankedSceneStatus Mode() const;
    const std::shared_ptr<Models::RankedStatus>& Status() const noexcept { return _status; }

    // Scene parts.
    std::vector<Engine::Vector2> _trailPoints;
    vx::ObjectRef<Engine::Image> _trailMask;
    std::int32_t _trailPointsCount = 125;
    vx::ObjectRef<Battlefield::GUI::Controls::EntityMapped::PlayerBannerControl> _playerBanner;
    vx::ObjectRef<Engine::RectTransform> _bannerTransform;
    vx::ObjectRef<Battlefield::GUI::Controls::EntityMapped::RankedDivisionBar> _divisionBar;
    vx::ObjectRef<Engine::RichText> _divisionNameLabel;
    vx::ObjectRef<Engine::RichText> _seasonLabel;
    vx::ObjectRef<Engine::RichText> _periodLabel;
    vx::ObjectRef<Engine::Image> _seasonProgressMask;
    vx::ObjectRef<Battlefield::GUI::VexlingsButton> _startSearchButton;
    vx::ObjectRef<Battlefield::GUI::VexlingsButton> _stopSearchButton;
    vx::ObjectRef<Battlefield::GUI::VexlingsButton> _joinButton;
    vx::ObjectRef<Engine::RichText> _waitForOpening;
    std::map<RankedSceneStatus, vx::ObjectRef<Engine::SceneObject>> _modeSpecificElements;

protected:
    void InitializeOnAwake() override;
    void Start() override;
    void StaticDataReady(std::shared_ptr<Battlefield::GUI::Callbacks<void>> callbacks) override;
    void BackClick() override;
    void ProcessDeepLink(DeepLink& deepLink) override;
    void ReleaseReferences() override;

private:
    void LoadLastDisplayedStatus();
    void SaveLastDisplayedStatus();
    void RefreshGui(bool animate, float comparisonsDelay, bool isStatusUpdated);
    void SetPathProgress(const Models::RankedStatus& status);
    void SetDivisionBar(const Models::RankedStatus& status, bool animate);
    void RefreshSearchButtonsAppearance();
    void HandleSeasonEnded();

    std::shared_ptr<Models::RankedStatus> _status;
    float _lookForOpponentDelay = 0.0f;
    bool _seasonRewardsAsked = false;
};

} // namespace Vexlings::Game::Menu
