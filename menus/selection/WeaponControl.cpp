#include "menus/selection/WeaponControl.h"

#include "assets/ResourceManager.h"
#include "assets/AssetsDb.h"
#include "data/Cache.h"
#include "menus/selection/DraggableWeapon.h"
#include "models/extensions/ModelsExtensions.h"
#include "models/staticdata/Shot.h"
#include "ui/toolkit/bars/ColoredBar.h"
#include "ui/toolkit/bars/MultiColoredBar.h"
#include "ui/toolkit/bars/ProgressBar.h"
#include "ui/toolkit/extensions/GuiExtensions.h"
#include "ui/toolkit/labels/LabelWithIcon.h"
#include "ui/toolkit/visuals/DoubleClickHandler.h"
#include "ui/toolkit/visuals/LockedIcon.h"
#include "utils/geometry/Geometry2dExtensions.h"
#include "utils/graphics/ColorExtensions.h"
#include "utils/graphics/ScreenshotExtensions.h"

#include "base/text/Format.h"
#include "engine/core/FieldListCopy.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"

#include <algorithm>
#include <optional>

namespace Vexlings::Game::Battlefield::GUI::Controls::EntityMapped {

namespace {

using AssetsDatabase::ResourceManager;

// The first shot of a use, by ascending id; none for a weapon without shots.
std::optional<std::int32_t> FirstShotId(const Models::Weapon& weapon) {
    if (weapon.ShotsIds.empty()) return std::nullopt;
    return *std::min_element(weapon.ShotsIds.begin(), weapon.ShotsIds.end());
}

// Replaces what the image holds by an interface copy of the world template.
void ShowCopyOf(Engine::Image& image, Engine::SceneObject* worldTemplate, bool blocksRaycast) {
    GuiExtensions::RemoveAllChildren(image.gameObjectPtr());
    Utils::ExtensionMethods::CreateUiCopy(worldTemplate, Utils::Geometry2dExtensions::GetCurrentCanvas(), image.gameObjectPtr(),
                                          blocksRaycast, false);
}

} // namespace

WeaponControl::WeaponControl() = default;
WeaponControl::~WeaponControl() = default;

void WeaponControl::SetAvoidLockedEffect(bool value) {
    if (value == _avoidLockedEffect) return;
    _avoidLockedEffect = value;
    if (RelatedEntity()) ForceRefresh(false);
}

std::string WeaponControl::ReloadTimeText(const Models::Weapon& weapon) {
    if (weapon.ReloadTime == 0) return "Always loaded";
    return vx::Format("{0} turn{1} (starts {2}loaded)", static_cast<int>(weapon.ReloadTime), weapon.ReloadTime == 1 ? "" : "s",
                      weapon.StartsUnloaded ? "un" : "");
}

std::string WeaponControl::ReloadTimeShortText(const Models::Weapon& weapon) {
    return weapon.ReloadTime == 0 ? std::string("-") : std::to_string(static_cast<int>(weapon.ReloadTime));
}

std::string WeaponControl::AccuracyText(const Models::Weapon& weapon) {
    return vx::Format("{0:0}%", static_cast<double>(Utils::ModelsExtensions::AccuracyScore(&weapon)) * 100.0);
}

std::string WeaponControl::ProjectileAmountText(const Models::Weapon& weapon) {
    return weapon.ShotsIds.size() == 1 ? std::string() : "x" + std::to_string(weapon.ShotsIds.size());
}

void WeaponControl::PerformAdditionalMappings() {
    const std::shared_ptr<Models::Weapon>& weapon = RelatedEntity();
    if (!weapon) return;
    const bool usable = Utils::ModelsExtensions::IsAvailableForUse(weapon.get());
    const bool colourful = usable || _avoidLockedEffect;
    std::optional<Engine::Color> nameColor;

    if (_weaponImage.alive()) {
        if (_usePrefabClone) {
            ShowCopyOf(*_weaponImage, ResourceManager::Weapons().Get(weapon->Id(), this, true).get(), true);
        } else {
            _weaponImage->SetSprite(ResourceManager::WeaponIcons().Get(weapon->Id(), this, true));
        }
        const Engine::Color weaponColor = ResourceManager::GetWeaponColor(weapon->Id());
        if (const auto mask = _weaponImage->gameObjectPtr()->GetComponentInParent<Engine::Mask>(true)) {
            if (const auto tinted = mask->gameObjectPtr()->GetComponent<Engine::Image>()) {
                Engine::Color tint = colourful ? Engine::Color(std::min(weaponColor.r + 0.1f, 1.0f), std::min(weaponColor.g + 0.1f, 1.0f),
                                                               std::min(weaponColor.b + 0.1f, 1.0f), 1.0f)
                                               : Engine::Color::gray();
                tint.a = tinted->color().a;
                tinted->SetColor(tint);
            }
        }
        if (colourful) nameColor = weaponColor;
    }
    if (_weaponButton.alive()) _weaponButton->gameObjectPtr()->SetActive(true);
    if (_draggableWeapon.alive()) {
        _draggableWeapon->SetWeapon(weapon);
        _draggableWeapon->SetEnabled(usable);
    }
    if (_projectileImage.alive()) {
        if (const auto shotId = FirstShotId(*weapon)) {
            const auto shot = Models::Caching::Cache::Manager().Get<Models::Shot>(*shotId);
            if (_usePrefabClone)
                ShowCopyOf(*_projectileImage, ResourceManager::Projectiles().Get(shot->ProjectileId, this, true).get(), false);
            else
                _projectileImage->SetSprite(ResourceManager::ProjectileIcons().Get(shot->ProjectileId, this, true));
        }
    }
    if (_projectileAmount.alive()) {
        const std::string amount = ProjectileAmountText(*weapon);
        _projectileAmount->gameObjectPtr()->SetActive(!amount.empty());
        _projectileAmount->SetText(amount);
    }
    if (_weaponImage.alive()) _weaponImage->gameObjectPtr()->SetAsFirstSibling();
    if (_weaponName.alive()) {
        _weaponName->SetText(weapon->Name().value_or(""));
        if (nameColor) _weaponName->SetColor(Utils::ExtensionMethods::EnsureEnoughContrast(*nameColor, Engine::Color::white(), 0.4f));
        else _weaponName->SetColor(usable ? ResourceManager::Singleton()->DefaultTextColor : Engine::Color::gray());
    }
    if (_reloadTimeBar.alive()) _reloadTimeBar->SetPercentage(Utils::ModelsExtensions::ReloadTimeScore(weapon.get()));
    if (_reloadTimeLabelExtended.alive()) _reloadTimeLabelExtended->SetText(ReloadTimeText(*weapon));
    if (_reloadTimeLabelShort.alive()) _reloadTimeLabelShort->SetText(ReloadTimeShortText(*weapon));
    if (_accuracyBar.alive()) _accuracyBar->SetPercentage(Utils::ModelsExtensions::AccuracyScore(weapon.get()));
    if (_accuracyLabel.alive()) _accuracyLabel->SetText(AccuracyText(*weapon));
    const Models::DamageDistribution& damage = weapon->Damage;
    if (_weaponPowerFillAmount.alive()) _weaponPowerFillAmount->SetFillAmount(damage.Impact);
    if (_impactDamageBar.alive()) _impactDamageBar->SetPercentage(damage.Impact);
    if (_damageRecapBar.alive()) {
        _damageRecapBar->SetValue(damage.Impact, ProgressBarMeaning::Impact, true);
        if (damage.Fire > 0) _damageRecapBar->SetValue(damage.Fire, ProgressBarMeaning::Fire, true);
        if (damage.Electric > 0) _damageRecapBar->SetValue(damage.Electric, ProgressBarMeaning::Electric, true);
        if (damage.Explosion > 0) _damageRecapBar->SetValue(damage.Explosion, ProgressBarMeaning::Explosion, true);
    }
    if (_fireDamageBar.alive()) _fireDamageBar->SetPercentage(damage.Fire);
    if (_shockDamageBar.alive()) _shockDamageBar->SetPercentage(damage.Electric);
    if (_explosionDamageBar.alive()) _explosionDamageBar->SetPercentage(damage.Explosion);
    if (_lockIcon.alive()) _lockIcon->SetRelatedEntity(weapon);
    if (!_avoidLockedEffect) {
        const auto* resources = ResourceManager::Singleton();
        if (usable) {
            const auto hsv = resources->UiColorShaderMaterials.find(ColorShader::Hsv);
            GuiExtensions::SetUiMaterial(gameObjectPtr(), {}, {},
                                         hsv != resources->UiColorShaderMaterials.end() ? hsv->second
                                                                                        : vx::ObjectRef<Engine::UiMaterial>());
            if (_reloadTimeBar.alive()) _reloadTimeBar->SetBarMaterial(resources->UiWoodMaterial);
            if (_accuracyBar.alive()) _accuracyBar->SetBarMaterial(resources->UiWoodMaterial);
        } else {
            GuiExtensions::SetUiMaterial(gameObjectPtr(), resources->UiGrayscaleMaterial, "LockIcon");
        }
    }
    if (_ownedOverlay.alive()) _ownedOverlay->SetActive(usable);
    if (_missionReferencesContainer.alive()) GuiExtensions::AddMissionReferences(_missionReferencesContainer.get(), *weapon);
    if (const auto doubleClick = gameObjectPtr()->GetComponentInChildren<DoubleClickHandler>(true)) doubleClick->SetEnabled(usable);
}

} // namespace Vexlings::Game::Battlefield::GUI::Controls::EntityMapped

VX_COMPONENT_FIELDS(Vexlings::Game::Battlefield::GUI::Controls::EntityMapped::WeaponControl);
