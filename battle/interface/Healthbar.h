#pragma once
// The health bar of one animal of a side on the battle canvas: its face (a copy of the animal's
// head, which the animal's flashes colour too), the share of hit points left, which drops at once,
// and a second "chasing" fill that catches up at the next turn start, coloured by the animal's
// damage step unless a custom colour overrides it; the damage number beside it; and, in its second
// view, the animal's weapon with its reload (a greyed circle that fills when the weapon fires and
// empties as the turns to reload go by, with the turns left). A tap switches the side's bars between
// the two views. Looks only: nothing here reaches the simulation.

#include "models/match/ScreenSide.h"

#include "base/types/Event.h"
#include "base/types/ObjectRef.h"
#include "engine/core/math/Color.h"
#include "engine/core/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/events/EventInterfaces.h"

#include <optional>

namespace Engine {
class RectTransform;
class Text;
} // namespace Engine
namespace Vexlings::Game::Battlefield::Core {
class Animal;
}

namespace Vexlings::Game::Battlefield::GUI {

class DamageVisualization;

class Healthbar : public Engine::ComponentBase<Healthbar>, public Engine::IPointerClickHandler {
public:
    VX_ENUM_IN_CLASS(ViewMode, std::uint8_t, (Healthbar, 0), (Weapon, 1));

    // Where the weapon indicator stands in the weapon view, towards the middle of the screen.
    static constexpr float WeaponIndicatorX = 114.0f;

    // The largest step the chasing fill moves in one fixed step: a full bar empties in about 67
    // steps.
    static constexpr float MaxChaseStep = 0.015f;
    // The damage step of a dead animal.
    static constexpr int DeadDamageStep = 4;

    // The bar of `animal`, the `index`-th of its side, laid out on the battle canvas under `parent`
    // at the side's top corner.
    static vx::ObjectRef<Healthbar> Create(Engine::SceneObject* parent, Core::Animal& animal, Models::ScreenSide side, int index);

    // The animal whose bar this is.
    vx::ObjectRef<Core::Animal> BarAnimal;
    // The face image and the filled part of the bar, with the background bar drawn behind it.
    vx::ObjectRef<Engine::Image> Face;
    vx::ObjectRef<Engine::Image> Fill;
    vx::ObjectRef<Engine::Image> BackgroundFill;
    // The bar's frame, which fades once the animal is dead.
    vx::ObjectRef<Engine::Image> Container;
    // The health part (the bar and its track), folded away in the weapon view.
    vx::ObjectRef<Engine::RectTransform> HealthPart;
    // The weapon view: the weapon's icon, the reload indicator filled by the share of the reload
    // still to wait, and the turns left.
    vx::ObjectRef<Engine::Image> WeaponIndicator;
    vx::ObjectRef<Engine::Image> GrayedCircle;
    vx::ObjectRef<Engine::Text> RemainingTurns;
    // The animal's damage number.
    vx::ObjectRef<DamageVisualization> Damage;

    // Raised when a chase has ended (for a dead animal once its frame has faded).
    vx::Event<Healthbar*> HealthUpdateEnded;

    const std::optional<Engine::Color>& CustomColor() const noexcept { return _customColor; }
    // A colour overriding the damage step's; none restores it. The bar recolours at once.
    void SetCustomColor(std::optional<Engine::Color> color);

    // Updates the bar after damage (negative for healing) of that amount: the bar (the background
    // bar when healing) shows the share of hit points left at once; the other one chases it at the
    // next turn start.
    void Refresh(float amount);
    // Starts the chase; at every turn start.
    void StartUpdatingHealthbars();
    bool IsUpdatingHealth() const noexcept { return _isUpdatingHealth; }
    // The colour of the damage step (or the custom one) on the bar, the background bar and the
    // damage number.
    void UpdateBarColor();
    int PreviousDamageStep() const noexcept { return _previousDamageStep; }
    // Copies the animal's current head picture into the face.
    void UpdateFace();
    // The weapon has fired: the indicator fills over half a second.
    void NotifyWeaponFired();
    // In the weapon view: the indicator shows the turns the weapon still needs to reload over its
    // whole reload, and the turns left when there are any.
    void UpdateWeaponIndicator();

    ViewMode CurrentView() const noexcept { return _currentView; }
    // Folds one view away and unfolds the other over half a second.
    void SetCurrentView(ViewMode view);
    // A tap switches the side's bars to the other view, by the player's choice.
    void OnPointerClick(Engine::PointerEventData& eventData) override;

    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;
    void ReleaseReferences() override;

private:
    void SetIsUpdatingHealth(bool value);
    void ApplyDeathLook();
    void SubscribeTurnStarting(bool subscribe);

    std::optional<Engine::Color> _customColor;
    int _previousDamageStep = -1;
    bool _wasLastChangeHealing = false;
    bool _isUpdatingHealth = false;
    bool _deathLookApplied = false;
    bool _subscribed = false;
    vx::ObjectRef<Engine::Image> _chasingBar;
    float _chasingTarget = 0.0f;
    ViewMode _currentView = ViewMode::Healthbar;
    bool _weaponViewShown = false;
    // Where the weapon indicator stands in the weapon view (its side's way towards the middle).
    float _weaponIndicatorX = WeaponIndicatorX;
};

} // namespace Vexlings::Game::Battlefield::GUI
