#pragma once
// The level-up celebration: the player's banner over the whole screen, at the old level until its
// level changes to the new one with the pole's level-up effect. It holds the reward show while it
// is up; any click closes it, and the end-of-match banner hears when it has gone.

#include "menus/players/PlayerBannerControl.h"
#include "runtime/SingletonBehaviour.h"

#include "base/types/Event.h"
#include "base/types/ObjectRef.h"

#include <cstdint>
#include <memory>

namespace Engine {
class Image;
class RichText;
class SceneObject;
} // namespace Engine

namespace Vexlings::Models {
class PlayerFull;
} // namespace Vexlings::Models

namespace Vexlings::Game::Battlefield::GUI {
class PauseRewardReception;
} // namespace Vexlings::Game::Battlefield::GUI

namespace Vexlings::Game::Menu {

class LevelUpPanel final : public Utils::SingletonBehaviour<LevelUpPanel> {
public:
    static constexpr Utils::GuiPrefabAttribute kGuiPrefab{"LevelUpPanel", 27, Utils::GuiPrefabCanvasMode::OwnCanvas};
    static constexpr const char* TEMPLATE_NAME = "LevelUpPanel";
    static constexpr const char* ASSET_PATH = "assets/vexlings/gui/dynamicallyloaded/leveluppanel.prefab";
    // Real seconds from the start of the show to the level's change, and from a close to the end.
    static constexpr float SWITCH_LEVEL_DELAY = 0.8f;
    static constexpr float DISMISS_DELAY = 2.0f;

    using RewardsPause = std::shared_ptr<Battlefield::GUI::PauseRewardReception>;

    // The account service's level-ups reach the celebration from here on.
    static void RegisterWithAccounts();

    // Celebrates reaching `newLevel` from `oldLevel`, holding `rewardsPause` until it closes;
    // nothing without a logged-in player or for the level already celebrated (the pause is let go
    // at once when nothing shows, so that the reward show never waits for nothing).
    static void Show(std::int16_t oldLevel, std::int16_t newLevel, RewardsPause rewardsPause);
    // Closes the celebration on screen; nothing when none is.
    static void Hide();
    static bool IsVisible();
    // Raised when a celebration has closed.
    static vx::Event<>& Dismissed();

    // The banner's level becomes the new one, with its effect.
    void SwitchLevelNumber();
    std::int16_t OldLevel() const noexcept { return _oldLevel; }
    std::int16_t NewLevel() const noexcept { return _newLevel; }
    std::int16_t ShownLevel() const noexcept { return _shownLevel; }

    // Template links.
    vx::ObjectRef<Battlefield::GUI::Controls::EntityMapped::PlayerBannerControl> _banner;
    vx::ObjectRef<Engine::SceneObject> _window;
    vx::ObjectRef<Engine::RichText> _message;
    vx::ObjectRef<Engine::Image> _levelUpFlare;

    template <class V>
    static void Fields(V& v) {
        v.Link("Banner", &LevelUpPanel::_banner);
        v.Link("Window", &LevelUpPanel::_window);
        v.Link("Message", &LevelUpPanel::_message);
        v.Link("LevelUpFlare", &LevelUpPanel::_levelUpFlare);
    }

    void OnDisable() override;
    void ReleaseReferences() override;

private:
    void Celebrate(std::int16_t oldLevel, std::int16_t newLevel, RewardsPause rewardsPause);
    void Close();
    void ReleasePause();

    std::shared_ptr<Models::PlayerFull> _player;
    std::int16_t _oldLevel = 0;
    std::int16_t _newLevel = 0;
    std::int16_t _shownLevel = 0;
    bool _closing = false;
    RewardsPause _rewardsPause;
};

} // namespace Vexlings::Game::Menu
