#pragma once
// The interface of one side of a battle, made by the side when it is wired: the side's health bars,
// one per kind of animal, and its aiming controls, one per animal, on the battle canvas (made there
// when the scene has none). It turns the battle controller's requests into interface changes:
// shooting is enabled when a turn of the player on this device starts and taken away as soon as
// the side has acted; the shown icons are spread so that they never overlap.

#include "battle/interface/Healthbar.h"
#include "battle/core/BattleDisplays.h"
#include "battle/entities/damage/Damage.h"
#include "models/staticdata/AnimalType.h"

#include "base/types/Event.h"
#include "base/types/ObjectRef.h"
#include "engine/core/math/Rect.h"
#include "engine/core/math/Vector2.h"

#include <cstdint>
#include <map>
#include <random>
#include <vector>

namespace Vexlings::Game::Battlefield::Core {
class Animal;
class Opponent;
} // namespace Vexlings::Game::Battlefield::Core

namespace Vexlings::Game::Battlefield::GUI {

class Powerbar;
class ShootingUi;

class PlayerUiManager final : public Core::SideDisplay {
public:
    // The share of the canvas height at the top that icons may not use.
    static constexpr float TopScreenPercentForbiddenToShootingUi = 0.05f;
    // The most passes the spreading of the icons runs.
    static constexpr int MaxArrangementIterations = 10000;

    // The bars of the side's animals, in the order of its animal map, and, in a battle, an aiming
    // control for each animal.
    explicit PlayerUiManager(Core::Opponent& opponent);
    ~PlayerUiManager() override;
    PlayerUiManager(const PlayerUiManager&) = delete;
    PlayerUiManager& operator=(const PlayerUiManager&) = delete;

    // The bar of that kind of animal of the side; none when the side has no such animal.
    Healthbar* GetHealthbar(Models::AnimalType animalType) const;

    vx::ObjectRef<Engine::Image> HealthbarFace(Models::AnimalType type) const override;
    void RefreshHealthbar(Models::AnimalType type, float amount) override;
    void UpdateHealthbarFace(Models::AnimalType type) override;
    void SetHealthbarColor(Models::AnimalType type, std::optional<Engine::Color> color) override;
    void SetPowerbarColor(std::optional<Engine::Color> color) override;

    // Shows the icon of every living animal whose weapon is loaded, spread over the screen.
    // InvalidOperationException "ShootingUi or Shooter are not fully initialized" for a living
    // control without weapon or owner.
    void EnableShooting() override;
    void DisableShooting() override;
    void CancelAiming() override;
    bool IsAiming() const override;
    void RemoveShooter(Core::Shooter& shooter) override;
    void NotifyWeaponFired(Models::AnimalType type) override;
    void ResetShootMemory() override;

    // A control's animal was picked: the other icons hide and StartedAiming is raised.
    void StartAiming(ShootingUi& shootingUi);
    // Every bar refreshes its reload indicator (at every turn start).
    void UpdateWeaponIndicators();
    // All bars of the side show the view; by the player's choice (`changeAutomaticSwitching`), the
    // bars switch by themselves from then on only while the health view is chosen.
    void SetHealthbarView(Healthbar::ViewMode viewMode, bool changeAutomaticSwitching);
    bool IsAutomaticHealthbarSwitchingEnabled() const noexcept { return _automaticHealthbarSwitching; }
    // A bar's chase ended: in the side's own turn, once every bar is done, the weapons show half
    // a second later.
    void SwitchToWeaponsView(Healthbar* completedHealthbar);
    // Places the icons inside the allowed area, pushed apart until none is closer to another than
    // the controls' size (at most MaxArrangementIterations passes).
    void ArrangeInterfacesOnScreen(const std::vector<ShootingUi*>& visibleInterfaces);

    Core::Opponent& Owner() const noexcept { return *_owner; }
    // The side's special-move bar; none outside a battle.
    Powerbar* GetPowerbar() const;
    const std::vector<vx::ObjectRef<ShootingUi>>& ShootingInterfaces() const noexcept { return _shootingInterfaces; }
    // The control of that kind of animal; none without one.
    ShootingUi* GetShootingUi(Models::AnimalType type) const;
    // The box, in canvas units from the canvas centre, inside which icons may stand.
    const Engine::Rect& AvailableShootingUiArea() const noexcept { return _availableShootingUiArea; }
    void SetAvailableShootingUiArea(Engine::Rect area) { _availableShootingUiArea = area; }

    vx::Event<PlayerUiManager*> StartedAiming;

private:
    // A control whose weapon, animal or object is gone is marked removed (false).
    bool IsAlive(const vx::ObjectRef<ShootingUi>& shootingUi);
    // The side's animal was damaged or healed: its number adds it up.
    void ShowAnimalDamage(Core::Animal* animal, Core::Damage damage);
    void DropRemovedInterfaces();
    Engine::Vector2 ClosestPointOfArea(Engine::Vector2 point) const;
    void Subscribe(bool subscribe);

    vx::ObjectRef<Core::Opponent> _owner;
    vx::ObjectRef<Powerbar> _powerbar;
    std::map<Models::AnimalType, vx::ObjectRef<Healthbar>> _healthbars;
    std::vector<vx::ObjectRef<ShootingUi>> _shootingInterfaces;
    std::vector<vx::ObjectRef<ShootingUi>> _removedInterfaces;
    Engine::Rect _availableShootingUiArea;
    bool _automaticHealthbarSwitching = true;
    // Separates coincident icons; a generator of its own, so that the interface draws nothing from
    // the generators the battle and the computer player draw from.
    std::minstd_rand _arrangementRandom{20231};
    bool _subscribed = false;
};

} // namespace Vexlings::Game::Battlefield::GUI
