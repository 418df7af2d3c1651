#pragma once
// The view of one weapon: its picture, name, projectile and shot count, reload time, accuracy,
// damage shares, lock state and the missions that concern it. One class serves every card layout
// (the list card and the compact card of the weapons scene, the icon of a weapon slot): each part
// is optional and is drawn only when the card's template has it. A weapon the player may not use
// shows grey, cannot be dragged and takes no double click.

#include "ui/toolkit/controls/EntityMappedControl.h"

#include "models/staticdata/Weapon.h"

#include "base/types/ObjectRef.h"

#include <string>

namespace Engine {
class Image;
class RichText;
class SceneObject;
class RectTransform;
} // namespace Engine

namespace Vexlings::Game::Menu {
class LockedIcon;
}

namespace Vexlings::Game::Battlefield::GUI {
class ColoredBar;
class LabelWithIcon;
class MultiColoredBar;
class ProgressBar;
} // namespace Vexlings::Game::Battlefield::GUI

namespace Vexlings::Game::Battlefield::GUI::Controls {
class DraggableWeapon;
}

namespace Vexlings::Game::Battlefield::GUI::Controls::EntityMapped {

class WeaponControl : public Engine::ComponentBase<WeaponControl, EntityMappedControl<Models::Weapon>> {
public:
    // Template parts, each optional.
    bool _avoidLockedEffect = false;
    vx::ObjectRef<Engine::Image> _weaponImage, _weaponButton;
    vx::ObjectRef<DraggableWeapon> _draggableWeapon;
    vx::ObjectRef<Engine::Image> _projectileImage;
    vx::ObjectRef<Engine::RichText> _projectileAmount, _weaponName;
    vx::ObjectRef<ProgressBar> _reloadTimeBar;
    vx::ObjectRef<LabelWithIcon> _reloadTimeLabelExtended, _reloadTimeLabelShort;
    vx::ObjectRef<ProgressBar> _accuracyBar;
    vx::ObjectRef<LabelWithIcon> _accuracyLabel;
    vx::ObjectRef<Engine::Image> _weaponPowerFillAmount;
    vx::ObjectRef<ColoredBar> _impactDamageBar, _fireDamageBar, _shockDamageBar, _explosionDamageBar;
    vx::ObjectRef<MultiColoredBar> _damageRecapBar;
    vx::ObjectRef<Menu::LockedIcon> _lockIcon;
    vx::ObjectRef<Engine::SceneObject> _ownedOverlay;
    vx::ObjectRef<Engine::RectTransform> _missionReferencesContainer;
    bool _usePrefabClone = false;

    template <class V>
    static void Fields(V& v) {
        EntityMappedControl<Models::Weapon>::Fields(v);
        v.Value("AvoidLockedEffect", &WeaponControl::_avoidLockedEffect);
        v.Link("WeaponImage", &WeaponControl::_weaponImage);
        v.Link("WeaponButton", &WeaponControl::_weaponButton);
        v.Link("DraggableWeapon", &WeaponControl::_draggableWeapon);
        v.Link("ProjectileImage", &WeaponControl::_projectileImage);
        v.Link("ProjectileAmount", &WeaponControl::_projectileAmount);
        v.Link("WeaponName", &WeaponControl::_weaponName);
        v.Link("ReloadTimeBar", &WeaponControl::_reloadTimeBar);
        v.Link("ReloadTimeLabelExtended", &WeaponControl::_reloadTimeLabelExtended);
        v.Link("ReloadTimeLabelShort", &WeaponControl::_reloadTimeLabelShort);
        v.Link("AccuracyBar", &WeaponControl::_accuracyBar);
        v.Link("AccuracyLabel", &WeaponControl::_accuracyLabel);
        v.Link("WeaponPowerFillAmount", &WeaponControl::_weaponPowerFillAmount);
        v.Link("ImpactDamageBar", &WeaponControl::_impactDamageBar);
        v.Link("FireDamageBar", &WeaponControl::_fireDamageBar);
        v.Link("ShockDamageBar", &WeaponControl::_shockDamageBar);
        v.Link("ExplosionDamageBar", &WeaponControl::_explosionDamageBar);
        v.Link("DamageRecapBar", &WeaponControl::_damageRecapBar);
        v.Link("LockIcon", &WeaponControl::_lockIcon);
        v.Link("OwnedOverlay", &WeaponControl::_ownedOverlay);
        v.Link("MissionReferencesContainer", &WeaponControl::_missionReferencesContainer);
        v.Value("UsePrefabClone", &WeaponControl::_usePrefabClone);
    }

    WeaponControl();
    ~WeaponControl() override;

    bool AvoidLockedEffect() const noexcept { return _avoidLockedEffect; }
    // Redraws the bound weapon (without its selection) when the setting changes.
    void SetAvoidLockedEffect(bool value);

    // "Always loaded" for a weapon that never reloads; else "{0} turn{1} (starts {2}loaded)".
    static std::string ReloadTimeText(const Models::Weapon& weapon);
    // The reload time in turns, or "-" for none.
    static std::string ReloadTimeShortText(const Models::Weapon& weapon);
    // The accuracy score as a whole percentage.
    static std::string AccuracyText(const Models::Weapon& weapon);
    // "x" and the number of shots of one use; empty for a single shot (the count is hidden).
    static std::string ProjectileAmountText(const Models::Weapon& weapon);

protected:
    bool AutoLinkToParentSelectableCollection() const override { return true; }
    void PerformAdditionalMappings() override;
};

} // namespace Vexlings::Game::Battlefield::GUI::Controls::EntityMapped
