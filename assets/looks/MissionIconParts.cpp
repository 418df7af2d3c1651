/*
 * Implements what each kind of icon part draws. A part reads its condition's number from the
 * mission through the inherited index operator, treats it as an id, an enumeration value or packed
 * settings, and turns it into sprites or text. Image-based parts mostly supply just GetSprite and
 * leave the drawing to the base Refresh. Background providers are asked for their sprite after
 * they have been shown.
 */
#include "assets/looks/MissionIconParts.h"

#include "assets/ResourceManager.h"
#include "assets/AssetsDb.h"
#include "assets/database/RaceAssets.h"
#include "assets/database/RacesDictionary.h"
#include "assets/looks/MissionsResources.h"
#include "data/Cache.h"
#include "models/fortress/FortressHealthParameters.h"
#include "models/missions/Mission.h"
#include "models/staticdata/DamageTarget.h"
#include "models/staticdata/Skin.h"

#include "base/text/Format.h"
#include "engine/core/Debug.h"
#include "engine/core/FieldListCopy.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"

namespace Vexlings::Game::Menu {

using AssetsDatabase::ResourceManager;
using Models::FortressHealthParameters;
using Models::MissionCondition;

namespace {

// Null both when there is no resource manager and when its mission resources are unset, so callers
// test one pointer.
const MissionsResources* Resources() {
    const auto* manager = ResourceManager::Singleton();
    return manager != nullptr ? manager->MissionsResources.get() : nullptr;
}

// A race's default skin has the id race id x 10.
std::shared_ptr<Models::Skin> DefaultSkinOf(std::int32_t raceId) {
    // Race 7 gives skin 70. Callers test the result for null.
    return Models::Caching::Cache::Manager().Get<Models::Skin>(raceId * 10);
}

} // namespace

vx::ObjectRef<Engine::Sprite> WeaponIconComponent::GetSprite() const {
    // The parameter is the weapon's key among the icons; a mission without one throws in the index
    // operator.
    return ResourceManager::WeaponIcons().Get((*this)[MissionCondition::Weapon], this, true);
}

vx::ObjectRef<Engine::Sprite> ElementIconComponent::GetSprite() const {
    const auto element = static_cast<Models::DamageType>((*this)[MissionCondition::Element]);
    return ResourceManager::Lookup(ResourceManager::Singleton()->DamageTypeIcons, element);
}

// Replaces the base Refresh because the portrait is loaded onto the image instead of being
// returned by GetSprite. Without a default skin the image is left unchanged.
void RaceIconComponent::Refresh() {
    if (!Image.alive()) return;
    if (const auto skin = DefaultSkinOf((*this)[MissionCondition::Race])) ResourceManager::SetSkinPortrait(Image, *skin);
}

void RaceSpecialMoveComponent::Refresh() {
    // The race is read before the image is tested, so a mission without a race parameter throws
    // even when the image is missing.
    const auto skin = DefaultSkinOf((*this)[MissionCondition::Race]);
    if (skin == nullptr || !BackgroundImage.alive()) return;
    if (const auto assets = ResourceManager::Races().GetAssets(skin.get())) assets->SetSpecialMoveIcon(BackgroundImage);
}

// Returns what the image shows at this moment, so Refresh has to run first; the renderer calls
// Show before asking for the background.
vx::ObjectRef<Engine::Sprite> RaceSpecialMoveComponent::GetBackground() const {
    return BackgroundImage.alive() ? BackgroundImage->sprite() : vx::ObjectRef<Engine::Sprite>();
}

std::string FortressHealthIconComponent::PercentText(std::int32_t threshold) { return vx::Format("{0}%", threshold); }

void FortressHealthIconComponent::Refresh() {
    // One mission parameter packs the threshold, the target fortress and the objective.
    const auto parameters = FortressHealthParameters::Deserialize((*this)[MissionCondition::FortressHealth]);
    if (DamagePercent.alive()) {
        DamagePercent->SetText(PercentText(parameters.Threshold));
        // Without mission resources the text is still set and keeps its present colour.
        if (const auto* resources = Resources(); resources != nullptr && Mission != nullptr)
            DamagePercent->SetColor(Mission->IsDaily() ? resources->DailyColor : resources->WeeklyColor);
    }
    // Any target other than the player's own fortress gets the opponent sprite.
    if (TargetIcon.alive())
        TargetIcon->SetSprite(parameters.Target == FortressHealthParameters::TargetFortress::Own ? SelfTargetSprite
                                                                                                  : OpponentTargetSprite);
}

vx::ObjectRef<Engine::Sprite> FortressHealthIconComponent::GetBackground() const {
    // Unpacks the parameter again instead of relying on Refresh; any objective other than MoreThan
    // gets the protect sprite.
    const auto parameters = FortressHealthParameters::Deserialize((*this)[MissionCondition::FortressHealth]);
    return parameters.Objective == FortressHealthParameters::DamageObjective::MoreThan ? DamageSprite : ProtectSprite;
}

vx::ObjectRef<Engine::Sprite> AwardCollectionIconComponent::GetSprite() const {
    const auto& icons = ResourceManager::Singleton()->TauntIcons;
    // A taunt without an icon gives an empty sprite, which the base Refresh then puts on the
    // image, in contrast to a missing parameter, which throws.
    const auto found = icons.find(static_cast<Battlefield::Core::TauntType>((*this)[MissionCondition::AwardCollection]));
    return found != icons.end() ? found->second : vx::ObjectRef<Engine::Sprite>();
}

vx::ObjectRef<Engine::Sprite> HitTargetIconComponent::GetSprite() const {
    const auto target = static_cast<Models::DamageTarget>((*this)[MissionCondition::HitTarget]);
    // Missing resources give an empty sprite without a log entry; the error below is for
    // unsupported targets.
    const auto* resources = Resources();
    if (target == Models::DamageTarget::Animal) return resources != nullptr ? resources->AnimalTarget : vx::ObjectRef<Engine::Sprite>();
    if (target == Models::DamageTarget::Fortress)
        return resources != nullptr ? resources->FortressTarget : vx::ObjectRef<Engine::Sprite>();
    Engine::Debug::LogError(vx::Format("The value '{0}' of DamageTarget is not supported", target));
    return {};
}

} // namespace Vexlings::Game::Menu

// Each concrete part has its line here. The abstract bases have none, as the image-based parts
// pass the base's fields on through their own Fields.
VX_COMPONENT_FIELDS(Vexlings::Game::Menu::WeaponIconComponent);
VX_COMPONENT_FIELDS(Vexlings::Game::Menu::ElementIconComponent);
VX_COMPONENT_FIELDS(Vexlings::Game::Menu::RaceIconComponent);
VX_COMPONENT_FIELDS(Vexlings::Game::Menu::SpecialMoveIconComponent);
VX_COMPONENT_FIELDS(Vexlings::Game::Menu::RaceSpecialMoveComponent);
VX_COMPONENT_FIELDS(Vexlings::Game::Menu::FortressHealthIconComponent);
VX_COMPONENT_FIELDS(Vexlings::Game::Menu::AwardCollectionIconComponent);
VX_COMPONENT_FIELDS(Vexlings::Game::Menu::HitTargetIconComponent);
VX_COMPONENT_FIELDS(Vexlings::Game::Menu::BackgroundBasedIconComponent);
