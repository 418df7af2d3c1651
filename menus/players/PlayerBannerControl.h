#pragma once
// A player's heraldic banner: the design's shapes in the player's two colours, the portrait of one
// of the player's animals, the nickname, the title and, on large banners, the pole with the level
// and the best ranked achievement. Each aspect can be set alone by the editing screens.

#include "assets/looks/BannerSize.h"
#include "menus/players/PlayerMappedControl.h"
#include "models/player/PlayerTitle.h"
#include "models/ranking/Rank.h"
#include "models/ranking/Season.h"
#include "runtime/events/AutoUnsubscribingEvent.h"

#include "base/types/ObjectRef.h"
#include "engine/core/math/Color.h"
#include "engine/core/math/Vector2.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace Engine {
class Image;
class RichText;
} // namespace Engine

namespace Vexlings::Models {
class Skin;
enum class AnimalType : std::uint8_t;
} // namespace Vexlings::Models

namespace Vexlings::Game::Battlefield::GUI::Controls::EntityMapped {

class BannerPole;

class PlayerBannerControl : public Engine::ComponentBase<PlayerBannerControl, PlayerMappedControl> {
public:
    // Template values.
    Menu::BannerSize _bannerSize = Menu::BannerSize::Large;
    vx::ObjectRef<Engine::Image> _foreground, _background, _foregroundSecondary, _backgroundSecondary;
    vx::ObjectRef<Engine::Image> _portrait;
    vx::ObjectRef<Engine::RichText> _nicknameLabel, _titleLabel;
    vx::ObjectRef<BannerPole> _currentPole;
    bool _canChangePortrait = false;
    bool _disableUntilFullyLoaded = false;

    template <class V>
    static void Fields(V& v) {
        PlayerMappedControl::Fields(v);
        v.Value("BannerSize", &PlayerBannerControl::_bannerSize);
        v.Link("Foreground", &PlayerBannerControl::_foreground);
        v.Link("Background", &PlayerBannerControl::_background);
        v.Link("ForegroundSecondary", &PlayerBannerControl::_foregroundSecondary);
        v.Link("BackgroundSecondary", &PlayerBannerControl::_backgroundSecondary);
        v.Link("Portrait", &PlayerBannerControl::_portrait);
        v.Link("NicknameLabel", &PlayerBannerControl::_nicknameLabel);
        v.Link("TitleLabel", &PlayerBannerControl::_titleLabel);
        v.Link("CurrentPole", &PlayerBannerControl::_currentPole);
        v.Value("CanChangePortrait", &PlayerBannerControl::_canChangePortrait);
        v.Value("DisableUntilFullyLoaded", &PlayerBannerControl::_disableUntilFullyLoaded);
    }

    PlayerBannerControl();
    ~PlayerBannerControl() override;

    // The rich text shown under the nickname for a title; empty for none or a combination.
    static std::string GetPlayerTitleText(Models::PlayerTitle title);

    void SetBannerName(const std::string& nickname);
    void SetBannerShape(std::int32_t bannerId);
    void SetAnimalPortrait(std::int32_t portraitId);
    void SetAnimalPortrait(const Models::Skin& skin, Models::AnimalType animalType);
    void SetBannerColor(const Models::Player& player);
    void SetBannerColor(Engine::Color mainColor, Engine::Color secondaryColor);
    void DisplayTitle(Models::PlayerTitle title);
    void SetBannerPole(const Models::Player* player);
    void SetBannerPole(Models::Rank rank, const Models::Player* player, std::uint8_t year, Models::Season season,
                       const std::string& divisionName);
    // Runs the action with the banner once its portrait is loaded (at once when it is), and at
    // every later portrait load unless `callJustOnce`.
    void CallWhenFullyLoaded(std::function<void(PlayerBannerControl&)> action, bool callJustOnce);
    // Banners show no health.
    void SetCurrentHealthPercent(float) {}

    bool IsPortraitLoaded() const noexcept { return _isPortraitLoaded; }
    bool CanChangePortrait() const noexcept { return _canChangePortrait; }
    void SetCanChangePortrait(bool value);
    std::optional<Engine::Color> PortraitTint() const { return _desiredPortraitTint; }
    void SetPortraitTint(std::optional<Engine::Color> value);
    const vx::ObjectRef<BannerPole>& CurrentPole() const noexcept { return _currentPole; }
    const vx::ObjectRef<Engine::RichText>& Title() const noexcept { return _titleLabel; }
    Utils::AutoUnsubscribingEvent<>& PortraitLoaded() { return _portraitLoaded; }

    // Once destroyed: the waiting actions go, since they hold the banner.
    void ReleaseReferences() override;

protected:
    void SetupMappings() override;
    void InternalOnEnable() override;
    void PerformAdditionalMappings() override;

private:
    vx::ObjectRef<Engine::Image> CreateSecondaryImage(const vx::ObjectRef<Engine::Image>& main);
    void ApplyPortraitTint();
    void OnPortraitLoaded();

    bool _isPortraitLoaded = false;
    Engine::Vector2 _poleAnchoredPosition{};
    Utils::AutoUnsubscribingEvent<> _portraitLoaded{true};
    std::optional<Engine::Color> _currentSecondaryColor;
    std::int32_t _currentlyDisplayedPortrait = -1;
    std::optional<Engine::Color> _desiredPortraitTint, _appliedPortraitTint;
};

} // namespace Vexlings::Game::Battlefield::GUI::Controls::EntityMapped
