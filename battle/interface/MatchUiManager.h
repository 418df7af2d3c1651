#pragma once
// The battle canvas's own interface, on the battle controller's object: the canvas over the
// battlefield with the aiming controls and the trajectory preview, the two death-from-above
// overlays, one per screen side, and the battlefield's tint, made on first use when the scene has
// none; and the chat controls of a live match.

#include "battle/interface/BattlefieldOverlay.h"
#include "battle/interface/DeathFromAboveOverlay.h"
#include "battle/entities/damage/Damage.h"
#include "models/match/ScreenSide.h"
#include "models/staticdata/DamageTarget.h"

#include "base/types/ObjectRef.h"
#include "engine/core/math/Color.h"
#include "engine/core/Component.h"

#include <array>
#include <memory>

namespace Engine {
class Canvas;
class CanvasGroup;
class SceneObject;
class Transform;
class Text;
} // namespace Engine

namespace Vexlings::Game::Battlefield::Core {
class EnqueuedTaunt;
class Match;
class Opponent;
class TauntsManager;
} // namespace Vexlings::Game::Battlefield::Core

namespace Vexlings::Game::Battlefield::GUI {

class HitDamageBubbleManager;
class HitDamageVisualization;
class IngameMissionPanel;
class EndgameBanner;
class Powerbar;
class TauntOverlay;

class MatchUiManager : public Engine::ComponentBase<MatchUiManager> {
public:
    // The manager on the battle controller's object, added when missing.
    static MatchUiManager& Of(Core::Match& match);

    // The overlay for a boosted shot: always the one of the side of the player who is not this
    // device's (the right side's without a logged-in player on either side), whatever side shoots.
    DeathFromAboveOverlay* GetDeathFromAboveBoost(Models::ScreenSide attackingSide);
    // The overlay of a screen side, made when missing.
    DeathFromAboveOverlay& Overlay(Models::ScreenSide side);
    // The tint over the battlefield, made hidden when missing.
    BattlefieldOverlay& GetBattlefieldOverlay();

    // The reference size of the battle's interface: canvas units are pixels of a screen 1080
    // pixels high.
    static constexpr float REFERENCE_WIDTH = 1920.0f;
    static constexpr float REFERENCE_HEIGHT = 1080.0f;
    // The canvas over the battlefield, made when missing (with the objects "ShootingInterfaces",
    // under which the sides put their aiming controls, and "Trajectory", the shot preview). It is
    // the scene's current canvas from then on.
    Engine::Canvas& BattleCanvas();
    // The special-move bar of a screen side on the battle canvas, made when missing.
    Powerbar& GetPowerbar(Models::ScreenSide side);

    // The damage bubbles of a screen side, made with the canvas.
    HitDamageBubbleManager* GetHitDamageManager(Models::ScreenSide side) const;
    // The per-hit damage flashes of the battle canvas, made with the canvas.
    HitDamageVisualization* HitDamageDisplay() const;
    // The local player's mission panel; none once it has removed itself (or before the canvas).
    IngameMissionPanel* MissionPanel() const;
    // The overlay of the turn's feats, made with the canvas.
    TauntOverlay* GetTauntOverlay() const;

    // The colour of a health bar at a damage step of its animal (4: dead); steps out of the table
    // take its nearest end.
    static Engine::Color GetHealthbarColor(int damageStep);

    void OnDestroy() override;
    // The match's display: shown when the match is ready (again, panels only, after a
    // re-synchronisation), hidden at its end and when leaving it.
    void ShowUi();
    void HideUi();
    bool IsUiVisible() const noexcept { return _uiVisible; }
    bool IsUiShown() const noexcept { return _isUiShown; }
    // The end-of-match banner, with its canvas over the battle's, made hidden when missing.
    EndgameBanner& GetEndgameBanner();
    Engine::SceneObject* EndgameCanvasObject();
    // False without a banner; else whether the banner shows its last step.
    bool IsLastEndgameBannerStepShown() const;
    // Fire spreads: a caption that fades in and out over two seconds of physics steps.
    void ShowFireSpreading();
    Engine::CanvasGroup* FireSpreadingGroup() const;
    void HandleMatchReady();
    void HandleGameEnded();
    // Seconds of real time after the end before the players' banners come (not in a hotseat match).
    static constexpr float ENDGAME_BANNERS_DELAY = 1.0f;
    // The players' banners of the end of the match, one per screen side: none before they came.
    vx::ObjectRef<vx::Object> EndgamePlayerBanner(Models::ScreenSide side) const;
    // Once: the display and the banner leave the screen.
    void HandleExitingToMainMenu();

    void Awake() override;
    void ReleaseReferences() override;

    void Update() override;

private:
    // Damage to a body of a fortress, or to an animal, goes to the bubbles of its owner's side.
    void HandleDamageDone(Engine::Transform* transform, Core::Damage damage, Models::DamageTarget target);
    void HandleTauntShown(std::shared_ptr<Core::EnqueuedTaunt> taunt);
    void ShowEndgamePlayerBanners();
    // The side's banner on the end-of-match canvas, initialised with its player.
    void CreateBanner(Core::Opponent* opponent);

    std::array<vx::ObjectRef<DeathFromAboveOverlay>, 2> _deathFromAboveOverlays;
    vx::ObjectRef<BattlefieldOverlay> _battlefieldOverlay;
    vx::ObjectRef<Engine::Canvas> _battleCanvas;
    std::array<vx::ObjectRef<Powerbar>, 2> _powerbars;
    std::array<vx::ObjectRef<HitDamageBubbleManager>, 2> _hitDamageManagers;
    vx::ObjectRef<IngameMissionPanel> _missionPanel;
    vx::ObjectRef<TauntOverlay> _tauntOverlay;
    vx::ObjectRef<HitDamageVisualization> _hitDamageVisualization;
    vx::ObjectRef<Core::TauntsManager> _subscribedTaunts;
    vx::ObjectRef<Core::Match> _subscribedMatch;
    vx::ObjectRef<EndgameBanner> _endgameBanner;
    std::array<vx::ObjectRef<vx::Object>, 2> _banners;
    vx::ObjectRef<Engine::CanvasGroup> _fireSpreading;
    vx::ObjectRef<Engine::Text> _fireSpreadingText;
    bool _isUiShown = false;
    bool _uiVisible = false;
    bool _exited = false;
    // Real seconds left of the banner's shrinking when the battle is left.
    float _bannerShrinkLeft = 0.0f;
};

} // namespace Vexlings::Game::Battlefield::GUI
