/*
 * Builds one side's health bars, aiming controls and special-move link in the constructor, then
 * passes requests on to those still alive. EnableShooting and DisableShooting frame a turn: the
 * first shows and spreads the icons of loaded weapons and listens for the health bars to settle,
 * the second hides the icons and may bring the health view back. Controls that lost their weapon
 * or animal are queued in _removedInterfaces during a loop and erased from _shootingInterfaces
 * after it. Automatic view changes run half a second late and find the manager again through its
 * owner.
 */
#include "battle/interface/PlayerUiManager.h"

#include "battle/core/Match.h"
#include "battle/core/MatchStatus.h"
#include "battle/core/Opponent.h"
#include "battle/entities/behaviours/BaseSpecialMove.h"
#include "battle/entities/fighters/Animal.h"
#include "battle/entities/fighters/Shooter.h"
#include "battle/interface/DamageVisualization.h"
#include "battle/interface/Healthbar.h"
#include "battle/interface/MatchUiManager.h"
#include "battle/interface/Powerbar.h"
#include "battle/interface/ShootingUi.h"
#include "runtime/events/SafeInvoke.h"
#include "runtime/routines/Async.h"
#include "runtime/exceptions/UnallowedOperationException.h"
#include "utils/geometry/Geometry2dExtensions.h"

#include "base/errors/Exception.h"
#include "engine/core/Debug.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace Vexlings::Game::Battlefield::GUI {

namespace {

using Engine::Vector2;

// Equal within 0.00001 units of distance, so float noise does not count as a direction when icons
// are pushed apart.
bool SameVector(Vector2 a, Vector2 b) { return (a - b).magnitude() < 0.00001f; }

} // namespace

PlayerUiManager::PlayerUiManager(Core::Opponent& opponent) : _owner(&opponent) {
    // The bars live on the battle canvas; a side outside a battle keeps them itself.
    Engine::SceneObject* parent = opponent.gameObjectPtr();
    const bool inBattle = Core::Match::IsCurrentlyInstanced();
    if (inBattle) parent = MatchUiManager::Of(*Core::Match::Singleton()).BattleCanvas().gameObjectPtr();
    // Counts only living animals, so the bars take places 0, 1, 2 without a gap where an animal is
    // gone.
    int index = 0;
    for (const auto& [type, animal] : opponent.Animals) {
        if (!animal.alive()) continue;
        _healthbars[type] = Healthbar::Create(parent, *animal, opponent.Side, index++);
    }
    // Registered before the early return below, so bars outside a battle react to damage as well;
    // the destructor takes it back in both cases.
    opponent.AnimalHealthChanged.Add(VX_BIND(this, &PlayerUiManager::ShowAnimalDamage));
    if (!inBattle) return;

    // The aiming controls, one per animal, on the battle canvas.
    Core::Match& match = *Core::Match::Singleton();
    Engine::Canvas& canvas = MatchUiManager::Of(match).BattleCanvas();
    Engine::SceneObject* holder = nullptr;
    // There is no break, so the last living child of that name wins; without one the controls go
    // straight onto the canvas.
    for (const auto& child : canvas.gameObjectPtr()->children())
        if (child.alive() && child->name() == "ShootingInterfaces") holder = child.get();
    if (holder == nullptr) holder = canvas.gameObjectPtr();
    for (const auto& [type, animal] : opponent.Animals) {
        if (!animal.alive()) continue;
        auto control = ShootingUi::CreateElement(holder);
        control->Initialize(animal);
        // Controls start inactive; EnableShooting shows those whose weapon is loaded.
        control->gameObjectPtr()->SetActive(false);
        _shootingInterfaces.push_back(control);
    }

    _powerbar = vx::ObjectRef<Powerbar>(&MatchUiManager::Of(match).GetPowerbar(opponent.Side));
    if (opponent.SpecialMove.alive()) _powerbar->AssignSpecialMove(opponent.SpecialMove);

    const Vector2 size = Utils::Geometry2dExtensions::DefaultCanvasSize();
    const float margin = ShootingUi::SafeDragRadius;
    const Vector2 areaSize(std::max(size.x - 2.0f * margin, 0.0f), std::max(size.y - 2.0f * margin, 0.0f));
    // The box is centred on the canvas centre. With a 1920 by 1080 canvas and a margin of 100 it
    // runs from (-860, -440) over 1720 by 880; taking 5 percent of 1080, which is 54, off the
    // height leaves 826 and lowers the upper edge from 440 to 386.
    Engine::Rect area(-areaSize.x * 0.5f, -areaSize.y * 0.5f, areaSize.x, areaSize.y);
    // The top of the screen stays free of icons.
    area.height = std::max(area.height - TopScreenPercentForbiddenToShootingUi * size.y, 0.0f);
    _availableShootingUiArea = area;
    Subscribe(true);
}

// Takes back every handler bound to this object, since the match, the side and the bars can
// outlive it. Owner and bars are tested first because they may also have gone earlier.
PlayerUiManager::~PlayerUiManager() {
    Subscribe(false);
    if (_owner.alive()) _owner->AnimalHealthChanged.Remove(VX_BIND(this, &PlayerUiManager::ShowAnimalDamage));
    for (const auto& [type, bar] : _healthbars)
        if (bar.alive()) bar->HealthUpdateEnded.Remove(VX_BIND(this, &PlayerUiManager::SwitchToWeaponsView));
}

// Handles the side's AnimalHealthChanged event. It feeds only the damage number; the bar's fill is
// changed through RefreshHealthbar.
void PlayerUiManager::ShowAnimalDamage(Core::Animal* animal, Core::Damage damage) {
    if (animal == nullptr) return;
    Healthbar* bar = GetHealthbar(animal->Type);
    // The weapon view shows no damage numbers.
    if (bar == nullptr || !bar->Damage.alive() || bar->CurrentView() != Healthbar::ViewMode::Healthbar) return;
    // Healing is applied as a negative amount whatever sign it was queued with.
    const float amount = damage.Type == Models::DamageType::Heal ? -std::abs(damage.Amount) : damage.Amount;
    bar->Damage->AddDamage(damage.Type, amount);
}

void PlayerUiManager::Subscribe(bool subscribe) {
    // _subscribed changes only while a match exists, so a manager made outside a battle keeps it
    // false and its destructor skips this work. A repeated call with the same value does nothing,
    // which keeps each handler registered once.
    if (subscribe == _subscribed || !Core::Match::IsCurrentlyInstanced()) return;
    _subscribed = subscribe;
    Core::Match& match = *Core::Match::Singleton();
    const auto indicators = VX_BIND(this, &PlayerUiManager::UpdateWeaponIndicators);
    const auto disable = VX_BIND(this, &PlayerUiManager::DisableShooting);
    if (subscribe) {
        match.TurnStarting.Subscribe(indicators);
        match.ExitingToMainMenu.Subscribe(disable);
    } else {
        match.TurnStarting.Unsubscribe(indicators);
        match.ExitingToMainMenu.Unsubscribe(disable);
    }
}

// Gives null both for a kind the side lacks and for a bar that has been destroyed, so callers need
// just one test. The pointer is not owning and should not be kept.
Healthbar* PlayerUiManager::GetHealthbar(Models::AnimalType animalType) const {
    const auto found = _healthbars.find(animalType);
    return found != _healthbars.end() && found->second.alive() ? found->second.get() : nullptr;
}

vx::ObjectRef<Engine::Image> PlayerUiManager::HealthbarFace(Models::AnimalType type) const {
    const Healthbar* bar = GetHealthbar(type);
    return bar != nullptr && bar->Face.alive() ? bar->Face : vx::ObjectRef<Engine::Image>();
}

void PlayerUiManager::RefreshHealthbar(Models::AnimalType type, float amount) {
    if (Healthbar* bar = GetHealthbar(type)) bar->Refresh(amount);
}

void PlayerUiManager::UpdateHealthbarFace(Models::AnimalType type) {
    if (Healthbar* bar = GetHealthbar(type)) bar->UpdateFace();
}

void PlayerUiManager::SetHealthbarColor(Models::AnimalType type, std::optional<Engine::Color> color) {
    if (Healthbar* bar = GetHealthbar(type)) bar->SetCustomColor(color);
}

void PlayerUiManager::SetPowerbarColor(std::optional<Engine::Color> color) {
    if (Powerbar* bar = GetPowerbar()) bar->SetCustomColor(color);
}

ShootingUi* PlayerUiManager::GetShootingUi(Models::AnimalType type) const {
    for (const auto& control : _shootingInterfaces)
        if (control.alive() && control->Animal.alive() && control->Animal->Type == type) return control.get();
    return nullptr;
}

// More than a query: a control that fails is queued for removal, and its scene object is destroyed
// if it still exists. The callers are iterating over _shootingInterfaces, so nothing is erased
// here; they call DropRemovedInterfaces once their loop has ended.
bool PlayerUiManager::IsAlive(const vx::ObjectRef<ShootingUi>& shootingUi) {
    if (!shootingUi.alive()) {
        _removedInterfaces.push_back(shootingUi);
        return false;
    }
    if (!shootingUi->Shooter.alive() || !shootingUi->Animal.alive() || shootingUi->Animal->IsDead()) {
        _removedInterfaces.push_back(shootingUi);
        Engine::Destroy(vx::ObjectRef<Engine::SceneObject>(shootingUi->gameObjectPtr()));
        return false;
    }
    return true;
}

// Must run outside any loop over _shootingInterfaces, because erasing invalidates its iterators.
// Queued controls are matched by pointer, so one queued twice does no harm; the second pass sweeps
// out controls destroyed elsewhere.
void PlayerUiManager::DropRemovedInterfaces() {
    for (const auto& removed : _removedInterfaces)
        std::erase_if(_shootingInterfaces, [&](const auto& control) { return control.get() == removed.get(); });
    std::erase_if(_shootingInterfaces, [](const auto& control) { return !control.alive(); });
}

void PlayerUiManager::EnableShooting() {
    std::vector<ShootingUi*> visible;
    for (const auto& control : _shootingInterfaces) {
        if (!IsAlive(control)) continue;
        // IsAlive has already turned away controls without a weapon, so what is left to catch here
        // is a weapon without an owner.
        if (!control->Shooter.alive() || !control->Shooter->Owner().alive())
            throw vx::InvalidOperationException("ShootingUi or Shooter are not fully initialized");
        // A weapon still reloading gets no icon and stays out of the list, so it does not push the
        // others aside.
        if (control->Shooter->TurnsNeededToReload != 0) continue;
        control->ShowIcon();
        visible.push_back(control.get());
    }
    ArrangeInterfacesOnScreen(visible);
    DropRemovedInterfaces();
    if (Powerbar* bar = GetPowerbar()) bar->SetInteractionAllowed(_owner->SpecialMove.alive() && _owner->SpecialMove->IsReady());
    // Once the bars have caught up with the last turn's damage, the side sees its weapons.
    for (const auto& [type, bar] : _healthbars) {
        if (!bar.alive()) continue;
        // This method runs again on later turns; removing the handler before adding it keeps one
        // registration per bar.
        bar->HealthUpdateEnded.Remove(VX_BIND(this, &PlayerUiManager::SwitchToWeaponsView));
        bar->HealthUpdateEnded.Add(VX_BIND(this, &PlayerUiManager::SwitchToWeaponsView));
    }
}

namespace {

// Half a second later, in the frame update, the side's bars show the view (its display may be gone).
void SetViewLater(const vx::ObjectRef<Core::Opponent>& owner, Healthbar::ViewMode view) {
    // The lambda keeps a reference to the side, not to the manager, and asks for the side's Ui
    // only when it runs. The cast gives null when there is no display or one of another type.
    // Passing false leaves the player's choice of automatic switching untouched.
    Utils::Coroutines::Async::Call(0.5f, [owner, view] {
        if (!owner.alive()) return;
        if (auto* side = dynamic_cast<PlayerUiManager*>(owner->Ui.get())) side->SetHealthbarView(view, false);
    });
}

} // namespace

// Choosing the weapon view with changeAutomaticSwitching set clears the flag, and DisableShooting
// then no longer brings the health view back. Choosing the health view sets it again.
void PlayerUiManager::SetHealthbarView(Healthbar::ViewMode viewMode, bool changeAutomaticSwitching) {
    for (const auto& [type, bar] : _healthbars)
        if (bar.alive()) bar->SetCurrentView(viewMode);
    if (changeAutomaticSwitching) _automaticHealthbarSwitching = viewMode == Healthbar::ViewMode::Healthbar;
}

// Called once for each bar that finishes. If three bars end at different moments, the first two
// calls stop at the IsUpdatingHealth loop and the third schedules the switch.
void PlayerUiManager::SwitchToWeaponsView(Healthbar* /*completedHealthbar*/) {
    if (!_owner.alive() || !Core::Match::IsCurrentlyInstanced()) return;
    Core::Match& match = *Core::Match::Singleton();
    // Damage can also settle in the opponent's turn or between turns; the weapons are then not
    // shown.
    if (match.Status()->Current() != Core::MatchStatuses::Turn || match.PlayerInTurn().get() != _owner.get() || !_owner->CanMoveNow())
        return;
    for (const auto& [type, bar] : _healthbars)
        if (bar.alive() && bar->IsUpdatingHealth()) return;
    SetViewLater(_owner, Healthbar::ViewMode::Weapon);
}

Powerbar* PlayerUiManager::GetPowerbar() const { return _powerbar.alive() ? _powerbar.get() : nullptr; }

// Also the handler for ExitingToMainMenu, so it has to cope with controls and a power bar that are
// already gone.
void PlayerUiManager::DisableShooting() {
    for (const auto& control : _shootingInterfaces)
        if (IsAlive(control)) control->HideIcon(true, 0.1f);
    DropRemovedInterfaces();
    if (Powerbar* bar = GetPowerbar()) bar->SetInteractionAllowed(false);
    if (_automaticHealthbarSwitching) SetViewLater(_owner, Healthbar::ViewMode::Healthbar);
}

void PlayerUiManager::CancelAiming() {
    for (const auto& control : _shootingInterfaces)
        if (control.alive()) control->CancelAiming();
}

bool PlayerUiManager::IsAiming() const {
    return std::any_of(_shootingInterfaces.begin(), _shootingInterfaces.end(),
                       [](const auto& control) { return control.alive() && control->IsAiming(); });
}

// Tests alive() instead of calling IsAlive, so picking an animal never destroys a control. The
// power bar is locked while aiming, which also makes its special-move and skip clicks do nothing.
// Listeners are called last, when the other icons are already hiding.
void PlayerUiManager::StartAiming(ShootingUi& shootingUi) {
    for (const auto& control : _shootingInterfaces)
        if (control.alive() && control.get() != &shootingUi && control->gameObjectPtr()->activeInHierarchy())
            control->HideIcon(true, 0.1f);
    if (Powerbar* bar = GetPowerbar()) bar->SetInteractionAllowed(false);
    Utils::ExtensionMethods::SafeInvoke(StartedAiming, this);
}

// Only queues the control and clears its weapon. The cleared weapon makes IsAlive fail at the next
// EnableShooting or DisableShooting, which destroys the scene object and erases the entry.
void PlayerUiManager::RemoveShooter(Core::Shooter& shooter) {
    for (const auto& control : _shootingInterfaces) {
        if (!control.alive() || control->Shooter.get() != &shooter) continue;
        _removedInterfaces.push_back(control);
        control->Shooter = {};
    }
}

void PlayerUiManager::NotifyWeaponFired(Models::AnimalType type) {
    if (Healthbar* bar = GetHealthbar(type)) bar->NotifyWeaponFired();
}

void PlayerUiManager::ResetShootMemory() {
    for (const auto& control : _shootingInterfaces)
        if (control.alive()) control->ForgetLastAttack();
}

void PlayerUiManager::UpdateWeaponIndicators() {
    for (const auto& [type, bar] : _healthbars)
        if (bar.alive()) bar->UpdateWeaponIndicator();
}

// std::clamp needs each minimum to be no greater than its maximum. The constructor ensures this by
// cutting sizes off at 0; an area given to SetAvailableShootingUiArea must keep to it too.
Vector2 PlayerUiManager::ClosestPointOfArea(Vector2 point) const {
    const Engine::Rect& area = _availableShootingUiArea;
    return {std::clamp(point.x, area.xMin(), area.xMax()), std::clamp(point.y, area.yMin(), area.yMax())};
}

// Starts from each control's desired position and moves crowded icons one unit per pass until
// every pair is far enough apart. Two icons 90 apart with a minimum of 100 gain 2 units a pass, so
// away from the edges they stop at 102 after six passes, since exactly 100 still counts as too
// close.
void PlayerUiManager::ArrangeInterfacesOnScreen(const std::vector<ShootingUi*>& visibleInterfaces) {
    const std::size_t count = visibleInterfaces.size();
    std::vector<Vector2> p(count);
    // The factor draws each point slightly towards the canvas centre, so an icon clamped to an
    // edge at 400 starts at 399.6.
    for (std::size_t i = 0; i < count; ++i) p[i] = ClosestPointOfArea(visibleInterfaces[i]->DesiredPosition()) * 0.999f;
    if (count >= 2) {
        std::uniform_real_distribution<float> unit(0.0f, 1.0f);
        const float minDistance = ShootingUi::MinDistanceBetweenUi();
        for (int iteration = 0;; ++iteration) {
            // All pushes are worked out from the same positions before any icon moves, so the
            // order of the list does not favour one icon.
            std::vector<Vector2> push(count);
            bool moved = false;
            for (std::size_t j = 0; j < count; ++j) {
                for (std::size_t k = 0; k < count; ++k) {
                    if (k == j) continue;
                    Vector2 d = p[j] - p[k];
                    if (d.magnitude() > minDistance) continue;
                    moved = true;
                    // Coincident icons have no direction to part in, so each draws a random one
                    // between -1 and 1 per axis.
                    if (SameVector(d, Vector2())) {
                        d = Vector2(2.0f * unit(_arrangementRandom) - 1.0f, 2.0f * unit(_arrangementRandom) - 1.0f);
                        Engine::Debug::LogError("Direction was Vector2.zero in ArrangeInterfacesOnScreen");
                    }
                    push[j] = push[j] + d;
                }
                // Normalizing makes the step one unit however many neighbours push. Opposite
                // pushes can cancel: an icon midway between neighbours at -30 and 30 gets 30 - 30
                // = 0 and stays put while the outer two move away.
                if (!SameVector(push[j], Vector2())) push[j] = push[j].normalized();
            }
            if (!moved) break;
            // Clamped again after every step, so a push cannot carry an icon out of the area.
            for (std::size_t k = 0; k < count; ++k) p[k] = ClosestPointOfArea(p[k] + push[k]);
            // An area too small for all icons would keep the loop running forever. At the limit
            // the problem is logged and the positions reached so far are used.
            if (iteration >= MaxArrangementIterations - 1) {
                Engine::Debug::LogException(
                    ::Vexlings::Exceptions::UnallowedOperationException("ArrangeInterfacesOnScreen didn't manage to end in 10.000 iterations"));
                break;
            }
        }
    }
    for (std::size_t i = 0; i < count; ++i) {
        visibleInterfaces[i]->Rect().SetAnchoredPosition(p[i]);
        // Runs after the icon has been placed, because an arranged icon may stand away from its
        // desired position.
        visibleInterfaces[i]->UpdateBaloonPointer();
    }
}

} // namespace Vexlings::Game::Battlefield::GUI
