#pragma once
// What the simulation shows through the battle's interface, raised without knowing the panels: the
// health bars of a side's fighters, the death-from-above boost of a shot, and the tint over the
// battlefield. The battle's interface (battle/interface) registers how each is shown; before it
// has, nothing shows.

#include "models/match/ScreenSide.h"
#include "models/staticdata/AnimalType.h"

#include "base/types/ObjectRef.h"
#include "engine/core/math/Color.h"

#include <functional>
#include <memory>
#include <optional>

namespace Vexlings::Models {
class Player;
}

namespace Engine {
class Image;
class SceneObject;
}

namespace Vexlings::Game::Battlefield::Core {

class Opponent;
class Shooter;

// One side's display of its fighters: a health bar for each kind of animal it has, and the
// controls its player aims, shoots and moves with while the side is played on this device.
class SideDisplay {
public:
    virtual ~SideDisplay() = default;
    // The face picture on the bar of that kind of animal; none without such a bar or face.
    virtual vx::ObjectRef<Engine::Image> HealthbarFace(Models::AnimalType type) const = 0;
    // The bar shows a hit of that amount.
    virtual void RefreshHealthbar(Models::AnimalType type, float amount) = 0;
    // The bar's face follows the animal's looks again.
    virtual void UpdateHealthbarFace(Models::AnimalType type) = 0;
    // A colour of the bar's own over its usual one; none gives the usual back.
    virtual void SetHealthbarColor(Models::AnimalType type, std::optional<Engine::Color> color) = 0;
    // A colour of the special-move bar's own over its readiness colours; none gives those back.
    virtual void SetPowerbarColor(std::optional<Engine::Color> color) = 0;

    // The side's player may aim with its loaded weapons and use its special move; the controls are
    // taken away again as soon as the side has acted.
    virtual void EnableShooting() = 0;
    virtual void DisableShooting() = 0;
    // An aim in progress ends without a shot.
    virtual void CancelAiming() = 0;
    virtual bool IsAiming() const = 0;
    // The weapon is gone: its aiming control is dropped.
    virtual void RemoveShooter(Shooter& shooter) = 0;
    // The weapon of that kind of animal has just fired: its bar shows the reload starting.
    virtual void NotifyWeaponFired(Models::AnimalType type) = 0;
    // No remembered shot outlives a change of the field: a quick tap no longer repeats it.
    virtual void ResetShootMemory() = 0;
};

class BattleDisplays {
public:
    struct Answers {
        // The display of a side, made when the side is wired.
        std::function<std::shared_ptr<SideDisplay>(Opponent& side)> SideDisplayFor;
        // The player has learnt of the death-from-above boost (only then it shows).
        std::function<bool()> BoostKnown;
        // The overlay that shows a shot's boost, for the side that shoots.
        std::function<vx::ObjectRef<vx::Object>(Models::ScreenSide attackingSide)> BoostOverlay;
        // The overlay shows the boost and its intensity; it plays the impact's sound.
        std::function<void(vx::Object& overlay, float boost, float intensityRatio)> ShowBoost;
        std::function<void(vx::Object& overlay, float intensity)> PlayBoostImpact;
        // The tint over the battlefield: its colour (shown while not transparent), or hidden.
        std::function<void(Engine::Color color)> SetTint;
        std::function<void(bool visible)> SetTintVisible;
        // The display covering a re-simulation of the match (an object that is an IMatchLoader).
        std::function<vx::ObjectRef<vx::Object>()> ResyncLoader;
        // Fire is among the after-turn effects the camera frames: the screen says it spreads.
        std::function<void()> ShowFireSpreading;
    };

    BattleDisplays() = delete;

    // Replaces the registered answers. Main thread, before a battle is wired.
    static void Register(Answers answers);

    static std::shared_ptr<SideDisplay> SideDisplayFor(Opponent& side);
    static bool IsBoostKnown();
    static vx::ObjectRef<vx::Object> BoostOverlay(Models::ScreenSide attackingSide);
    static void ShowBoost(vx::Object& overlay, float boost, float intensityRatio);
    static void PlayBoostImpact(vx::Object& overlay, float intensity);
    static void SetTint(Engine::Color color);
    static void SetTintVisible(bool visible);
    // A new re-sync display; none before the interface has registered one.
    static vx::ObjectRef<vx::Object> ResyncLoader();

    // The pre-battle display that presents both players and their animals while a match loads (an
    // object that is an IMatchLoader), and its closing when the match ends before it was left. The
    // menus' match screens own it; they register it apart from the battle's own panels.
    struct StarringAnswers {
        std::function<vx::ObjectRef<vx::Object>()> Make;
        std::function<void(vx::Object& loader)> Close;
    };
    static void RegisterStarringLoader(StarringAnswers answers);
    // A new pre-battle display in the battle scene; none before one is registered.
    static vx::ObjectRef<vx::Object> StarringLoader();
    static void CloseStarringLoader(vx::Object& loader);
    static void ShowFireSpreading();

    // The player banner of a side at the end of a match, made by the menus' player views: it slides
    // in from its side of the canvas once its portrait has loaded, and out again when the battle is
    // left. Registered apart from the battle's own panels, as the pre-battle display is.
    struct PlayerBannerAnswers {
        std::function<vx::ObjectRef<vx::Object>(Engine::SceneObject& canvas, std::shared_ptr<Models::Player> player,
                                                Models::ScreenSide side)>
            Make;
        std::function<void(vx::Object& banner)> Hide;
    };
    static void RegisterPlayerBanner(PlayerBannerAnswers answers);
    // A new banner under the canvas; none before one is registered.
    static vx::ObjectRef<vx::Object> PlayerBanner(Engine::SceneObject& canvas, std::shared_ptr<Models::Player> player,
                                                  Models::ScreenSide side);
    static void HidePlayerBanner(vx::Object& banner);
};

} // namespace Vexlings::Game::Battlefield::Core
