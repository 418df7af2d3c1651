/*
 * Gives each kind of mission condition its part in the in-match row: an icon to offer, and for
 * some a bar or a status. Initialize binds the part to its condition and must run before GetIcon,
 * since some icons depend on values read there. Flying additions reach the collecting parts
 * through AdditionHandlers and go back to the row's controller as previews; the controller then
 * calls OnProgressChanged, which moves the bar. The fortress part instead changes its own preview
 * value.
 */
#include "battle/interface/missions/MissionTrackingKinds.h"

#include "assets/ResourceManager.h"
#include "assets/AssetsDb.h"
#include "assets/looks/MissionsResources.h"
#include "battle/interface/missions/IngameMissionRecap.h"
#include "battle/interface/missions/MissionTrackingUI.h"
#include "models/missions/Mission.h"
#include "ui/toolkit/bars/ProgressBar.h"
#include "ui/toolkit/extensions/GuiExtensions.h"

#include "base/text/Format.h"
#include "engine/core/Debug.h"
#include "engine/core/FieldListCopy.h"
#include "engine/core/ReferenceMap.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

namespace Vexlings::Game::Battlefield::GUI {

using AssetsDatabase::ResourceManager;

namespace {

// Null without a manager or when its resources are unset, so callers test the result before taking
// a sprite.
const Menu::MissionsResources* Resources() {
    const auto* manager = ResourceManager::Singleton();
    return manager != nullptr ? manager->MissionsResources.get() : nullptr;
}

// The bar of a collection: the preview over 0.3 s for a landed addition, else the fill.
void ShowCollected(MissionTrackingUiComponent& part, const Missions::MissionTracker::ProgressChange& change, bool previewOnly) {
    auto* bar = part.Bar();
    const auto mission = part.Mission();
    if (bar == nullptr || mission == nullptr) return;
    const float missing = mission->MissingAmount();
    // Share of what the mission still lacked: a Current of 300 with 1200 missing gives 0.25. With
    // nothing missing the bar is full, which also avoids a division by zero.
    const float ratio = missing > 0.0f ? change.Current / missing : 1.0f;
    if (previewOnly) bar->SetPreview(ratio, 0.3f);
    else bar->SetPercentage(ratio);
}

void TintWithRowColour(MissionTrackingUiComponent& part, Engine::Image* image) {
    if (auto* row = part.UI(); row != nullptr && image != nullptr) GuiExtensions::SetColorShader(image, ColorShader::Tint, row->TypeColor());
}

} // namespace

// For a ratio of 0.25 and 1200 missing, the number formatted is 900. The test for 1 comes first,
// so overshooting cannot yield a negative amount.
std::string DamageCollectionTrackingUI::BarText(float ratio, float missingAmount) {
    if (ratio >= 1.0f) return "Done!";
    return GuiExtensions::FormatWithK((1.0f - ratio) * missingAmount, 1000);
}

void DamageCollectionTrackingUI::Initialize() {
    TrackerBasedMissionTrackingUiComponent::Initialize();
    if (auto* bar = Bar()) {
        const auto mission = Mission();
        const float missing = mission != nullptr ? mission->MissingAmount() : 0.0f;
        // The missing amount is captured by value, so the text keeps counting from the amount at
        // Initialize.
        bar->SetProgressStringFormatter([missing](float ratio) { return BarText(ratio, missing); });
        bar->ShowCompletionEffect = true;
    }
    // The handler captures this, so it must not run after the part is gone. It passes the gain on
    // as a preview, leaving the applied record alone.
    AdditionHandlers.push_back({DAMAGE_TYPES, [this](MissionProgressAdditionIcon, float amount) {
                                    if (auto* tracking = TrackingUI()) tracking->NotifyProgress(amount, true);
                                }});
}

void DamageCollectionTrackingUI::OnProgressChanged(const Missions::MissionTracker::ProgressChange& change, bool previewOnly) {
    ShowCollected(*this, change, previewOnly);
}

vx::ObjectRef<Engine::Sprite> DamageCollectionTrackingUI::GetIcon() { return ResourceManager::Singleton()->GenericDamageIcon; }

std::string AwardCollectionTrackingUI::BarText(float ratio, float missingAmount) {
    if (ratio >= 1.0f) return "Done!";
    // Rounded, not truncated, because the ratio is a float share: 1 of 3 awards gives about
    // 0.3333, and the product must read 2 even if it falls just short.
    return vx::Format("{0}", static_cast<int>(std::lround((1.0f - ratio) * missingAmount)));
}

void AwardCollectionTrackingUI::Initialize() {
    TrackerBasedMissionTrackingUiComponent::Initialize();
    // Read once here for GetIcon; a condition without a parameter counts as value 0.
    Award = static_cast<Core::TauntType>(Condition().Parameter().value_or(0));
    if (auto* bar = Bar()) {
        const auto mission = Mission();
        const float missing = mission != nullptr ? mission->MissingAmount() : 0.0f;
        bar->SetProgressStringFormatter([missing](float ratio) { return BarText(ratio, missing); });
        bar->ShowCompletionEffect = true;
    }
    AdditionHandlers.push_back({AWARD_TYPES, [this](MissionProgressAdditionIcon, float amount) {
                                    if (auto* tracking = TrackingUI()) tracking->NotifyProgress(amount, true);
                                }});
}

void AwardCollectionTrackingUI::OnProgressChanged(const Missions::MissionTracker::ProgressChange& change, bool previewOnly) {
    ShowCollected(*this, change, previewOnly);
}

vx::ObjectRef<Engine::Sprite> AwardCollectionTrackingUI::GetIcon() {
    const auto& icons = ResourceManager::Singleton()->TauntIcons;
    const auto found = icons.find(Award);
    // An award without an icon gives an empty sprite, and ChooseIcon then leaves the row's icon as
    // it was.
    return found != icons.end() ? found->second : vx::ObjectRef<Engine::Sprite>();
}

void FortressHealthTrackingUI::Initialize() {
    MutableTrackingUiComponent::Initialize();
    _conditions = Models::FortressHealthParameters::Deserialize(Condition().Parameter().value_or(0));
    if (auto* bar = Bar()) {
        bar->ShowSteps(std::nullopt, false, {1.0f - static_cast<float>(_conditions.Threshold) / 100.0f});
        bar->SetProgressStringFormatter([this](float) { return BarText(); });
    }
    // The preview value is health, not progress: an amount of 50 lowers it by 50, which
    // CalculateBarRatio turns into a fuller bar.
    AdditionHandlers.push_back({DAMAGE_TYPES, [this](MissionProgressAdditionIcon, float amount) { SetPreviewValue(PreviewValue() - amount); }});
    if (TargetIcon.alive()) {
        const auto* resources = Resources();
        if (resources != nullptr)
            TargetIcon->SetSprite(_conditions.Target == Models::FortressHealthParameters::TargetFortress::Own ? resources->SelfTarget
                                                                                                               : resources->OpponentTarget);
        TintWithRowColour(*this, TargetIcon.get());
    }
}

// Turns health into the share destroyed: 250 left of 1000 gives 0.75. Without a fortress
// condition, or with no starting health, it returns 0 and so avoids dividing by zero.
float FortressHealthTrackingUI::CalculateBarRatio(float value) const {
    const auto* condition = dynamic_cast<const Missions::FortressHealthCondition*>(Tracker);
    const float initial = condition != nullptr ? condition->InitialHealth : 0.0f;
    return initial > 0.0f ? 1.0f - value / initial : 0.0f;
}

std::string FortressHealthTrackingUI::BarText() const {
    const float share =
        std::clamp(static_cast<float>(_conditions.Threshold) / 100.0f - CalculateBarRatio(PreviewValue()), 0.0f, 1.0f);
    return vx::Format("{0}%", static_cast<int>(std::lround(share * 100.0f)));
}

vx::ObjectRef<Engine::Sprite> FortressHealthTrackingUI::GetIcon() {
    return _conditions.Objective == Models::FortressHealthParameters::DamageObjective::MoreThan ? DestroyIcon : ProtectIcon;
}

void FortressHealthTrackingUI::ReleaseReferences() {
    MutableTrackingUiComponent::ReleaseReferences();
    Engine::ReferenceMap::DroppingDestroyed().Remap(TargetIcon);
}

vx::ObjectRef<Engine::Sprite> ElementTrackingUI::GetIcon() {
    const auto& icons = ResourceManager::Singleton()->DamageTypeIcons;
    const auto found = icons.find(Parameter());
    return found != icons.end() ? found->second : vx::ObjectRef<Engine::Sprite>();
}

vx::ObjectRef<Engine::Sprite> SpecialMoveTrackingUI::GetIcon() { return ResourceManager::Singleton()->AngerIcon; }

void WeaponTrackingUI::Initialize() {
    TrackerBasedMissionTrackingUiComponent::Initialize();
    if (Tracker == nullptr) return;
    Tracker->Failed().Add(VX_BIND(this, &WeaponTrackingUI::HandleFailed));
    // Remembered so that OnDestroy unsubscribes from the same condition.
    _subscribed = Tracker;
}

void WeaponTrackingUI::HandleFailed() {
    if (auto* row = UI()) row->SetMainIcon(IngameMissionRecap::MainIconType::Fail, true);
}

void WeaponTrackingUI::OnDestroy() {
    auto* tracking = TrackingUI();
    // _subscribed is a plain pointer that cannot tell whether its condition still exists, so it is
    // used only while the row's controller still has a tracker.
    if (_subscribed != nullptr && tracking != nullptr && tracking->Tracking() != nullptr)
        _subscribed->Failed().Remove(VX_BIND(this, &WeaponTrackingUI::HandleFailed));
    _subscribed = nullptr;
}

vx::ObjectRef<Engine::Sprite> WeaponTrackingUI::GetIcon() {
    return ResourceManager::WeaponIcons().Get(Condition().Parameter().value_or(0), this, false);
}

vx::ObjectRef<Engine::Sprite> WinTrackingUI::GetIcon() {
    // Asking for the icon is what changes the row's main icon, so call this only for the part
    // chosen. The empty sprite then makes ChooseIcon stop before it sets, scales or tints
    // anything.
    if (auto* row = UI()) row->SetMainIcon(IngameMissionRecap::MainIconType::NeedToWin, false);
    return {};
}

// This part is no icon provider: it draws on its own image. Without one it stops early, and an
// unsupported target then goes unreported.
void HitTargetTrackingUI::Initialize() {
    ParameterizedMissionTrackingUiComponent::Initialize();
    if (!Icon.alive()) return;
    const auto* resources = Resources();
    const auto target = Parameter();
    if (target == Models::DamageTarget::Animal || target == Models::DamageTarget::Fortress) {
        if (resources != nullptr)
            Icon->SetSprite(target == Models::DamageTarget::Animal ? resources->AnimalTarget : resources->FortressTarget);
        TintWithRowColour(*this, Icon.get());
        return;
    }
    // The image is removed so that an unsupported target shows no misleading picture, and the
    // reference is cleared with it.
    Engine::Destroy(Icon->gameObjectPtr());
    Icon = {};
    Engine::Debug::LogError(vx::Format("The value '{0}' of DamageTarget is not supported", target));
}

void HitTargetTrackingUI::ReleaseReferences() {
    ParameterizedMissionTrackingUiComponent::ReleaseReferences();
    Engine::ReferenceMap::DroppingDestroyed().Remap(Icon);
}

} // namespace Vexlings::Game::Battlefield::GUI

// These lines stand outside the namespace, so each of the eight parts is named in full.
VX_COMPONENT_FIELDS(Vexlings::Game::Battlefield::GUI::DamageCollectionTrackingUI);
VX_COMPONENT_FIELDS(Vexlings::Game::Battlefield::GUI::AwardCollectionTrackingUI);
VX_COMPONENT_FIELDS(Vexlings::Game::Battlefield::GUI::FortressHealthTrackingUI);
VX_COMPONENT_FIELDS(Vexlings::Game::Battlefield::GUI::ElementTrackingUI);
VX_COMPONENT_FIELDS(Vexlings::Game::Battlefield::GUI::SpecialMoveTrackingUI);
VX_COMPONENT_FIELDS(Vexlings::Game::Battlefield::GUI::WeaponTrackingUI);
VX_COMPONENT_FIELDS(Vexlings::Game::Battlefield::GUI::WinTrackingUI);
VX_COMPONENT_FIELDS(Vexlings::Game::Battlefield::GUI::HitTargetTrackingUI);
