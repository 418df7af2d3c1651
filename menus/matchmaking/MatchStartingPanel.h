#pragma once
// The announcement that a match is about to start: the opponent's banner grows in under a title
// pulsing in the opponent's colour while the match record is fetched, and shrinks away just before
// the next scene loads. Each scene that shows it has its own; it goes with the scene.

#include "runtime/CreationAttributes.h"
#include "runtime/SingletonBehaviour.h"
#include "runtime/events/AutoUnsubscribingEvent.h"

#include "base/types/ObjectRef.h"
#include "engine/core/scene/Scene.h"

#include <cstdint>
#include <memory>

namespace Engine {
class RichText;
class SceneObject;
} // namespace Engine

namespace Vexlings::Models {
class Player;
} // namespace Vexlings::Models

namespace Vexlings::Game::Battlefield::GUI::Controls::EntityMapped {
class PlayerBannerControl;
} // namespace Vexlings::Game::Battlefield::GUI::Controls::EntityMapped

namespace Vexlings::Game::Menu {

class BackgroundFlares;

class MatchStartingPanel final : public Utils::SingletonBehaviour<MatchStartingPanel> {
public:
    static constexpr Utils::GuiPrefabAttribute kGuiPrefab{"MatchStartingPanel", 50, Utils::GuiPrefabCanvasMode::OwnCanvas};
    static constexpr const char* TEMPLATE_NAME = "MatchStartingPanel";
    static constexpr const char* ASSET_PATH = "assets/vexlings/gui/dynamicallyloaded/matchstartingpanel.prefab";

    // Template values.
    vx::ObjectRef<Battlefield::GUI::Controls::EntityMapped::PlayerBannerControl> _banner;
    vx::ObjectRef<Engine::RichText> _title;
    vx::ObjectRef<BackgroundFlares> _flares;
    vx::ObjectRef<Engine::SceneObject> _mainContainer;

    template <class V>
    static void Fields(V& v) {
        v.Link("Banner", &MatchStartingPanel::_banner);
        v.Link("Title", &MatchStartingPanel::_title);
        v.Link("Flares", &MatchStartingPanel::_flares);
        v.Link("MainContainer", &MatchStartingPanel::_mainContainer);
    }

    MatchStartingPanel();
    ~MatchStartingPanel() override;

    // The panel exists and is shown.
    static bool IsVisible();
    // Fetches the opponent and shows him, in the scene active now only.
    static void Show(std::int32_t opponentId, std::int32_t firstMatchOfTheStreak);
    // Starts the shrinking after `timeToWait` (unscaled seconds) and answers when the caller may
    // change the scene; a panel not shown answers `timeToWait` and does nothing.
    static float Hide(float timeToWait, bool destroy);
    // Raised each time an opponent is shown.
    static Utils::AutoUnsubscribingEvent<>& Shown();

    // The built-in template, put into the interface bundle when the bundle holds none.
    static void EnsureTemplateRegistered();
    // The instance step of Show, once the opponent is known.
    void ShowPlayer(std::shared_ptr<Models::Player> player, std::int32_t firstMatchOfTheStreak, Engine::Scene expectedScene);
};

} // namespace Vexlings::Game::Menu
