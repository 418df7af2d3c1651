#pragma once
// The eight kinds of tracking parts an in-match mission row is made of, one per condition kind
// (damage or awards to collect, a fortress's health, an element, a special move, a weapon, a win,
// a hit target): what icon each offers the row, whether it needs the row's bar and what it does
// with progress and flying additions.

#include "battle/interface/missions/MissionTrackingUiComponent.h"
#include "battle/interface/missions/MutableTrackingUiComponent.h"
#include "battle/missions/conditions/AwardCollectionCondition.h"
#include "battle/missions/conditions/DamageCollectionCondition.h"
#include "battle/missions/conditions/ElementCondition.h"
#include "battle/missions/conditions/FortressHealthCondition.h"
#include "battle/missions/conditions/HitTargetCondition.h"
#include "battle/missions/conditions/SpecialMoveCondition.h"
#include "battle/missions/conditions/WeaponCondition.h"
#include "battle/missions/conditions/WinCondition.h"
#include "battle/entities/TauntType.h"
#include "models/fortress/FortressHealthParameters.h"
#include "models/staticdata/DamageTarget.h"
#include "models/staticdata/DamageType.h"

#include "base/types/ObjectRef.h"

#include <string>

namespace Engine {
class Image;
class Sprite;
} // namespace Engine

namespace Vexlings::Game::Battlefield::GUI {

// Damage to deal: the bar counts down what is still missing.
class DamageCollectionTrackingUI final
    : public Engine::ComponentBase<DamageCollectionTrackingUI, TrackerBasedMissionTrackingUiComponent<Missions::DamageCollectionCondition>>,
      public IMissionConditionIconProvider,
      public MissionTrackingUiComponent::IMissionAdditionHandler {
public:
    // "Done!" from a ratio of 1, else the missing amount with the thousands abbreviated from 1000.
    static std::string BarText(float ratio, float missingAmount);

    bool NeedsBar() const override { return true; }
    void OnProgressChanged(const Missions::MissionTracker::ProgressChange& change, bool previewOnly) override;
    vx::ObjectRef<Engine::Sprite> GetIcon() override;
    float IconScale() const override { return 1.2f; }
    float OutlineWidth() const override { return 0.0f; }
    IconSelectionPriority IconPriority() const override { return IconSelectionPriority::Low; }

    template <class V>
    static void Fields(V&) {}

protected:
    void Initialize() override;
};

// Awards to collect: as damage, counted in whole awards.
class AwardCollectionTrackingUI final
    : public Engine::ComponentBase<AwardCollectionTrackingUI, TrackerBasedMissionTrackingUiComponent<Missions::AwardCollectionCondition>>,
      public IMissionConditionIconProvider,
      public MissionTrackingUiComponent::IMissionAdditionHandler {
public:
    Core::TauntType Award = Core::TauntType::Undetermined;

    // "Done!" from a ratio of 1, else the missing amount to the nearest whole number.
    static std::string BarText(float ratio, float missingAmount);

    bool NeedsBar() const override { return true; }
    void OnProgressChanged(const Missions::MissionTracker::ProgressChange& change, bool previewOnly) override;
    vx::ObjectRef<Engine::Sprite> GetIcon() override;
    float IconScale() const override { return 1.25f; }
    float OutlineWidth() const override { return 2.0f; }
    IconSelectionPriority IconPriority() const override { return IconSelectionPriority::Intermediate; }

    template <class V>
    static void Fields(V&) {}

protected:
    void Initialize() override;
};

// A fortress's health to keep above or bring below a threshold: the bar shows the share destroyed
// with a line at the threshold.
class FortressHealthTrackingUI final : public Engine::ComponentBase<FortressHealthTrackingUI, MutableTrackingUiComponent>,
                                       public IMissionConditionIconProvider,
                                       public MissionTrackingUiComponent::IMissionAdditionHandler {
public:
    // The share of the fortress destroyed: 1 - value / its health at the start.
    float CalculateBarRatio(float value) const override;
    // The text of the bar: the share still to destroy before the threshold, "{0:0%}".
    std::string BarText() const;
    const Models::FortressHealthParameters& Conditions() const noexcept { return _conditions; }

    bool NeedsBar() const override { return true; }
    vx::ObjectRef<Engine::Sprite> GetIcon() override;
    float IconScale() const override { return 1.0f; }
    float OutlineWidth() const override { return 2.0f; }
    IconSelectionPriority IconPriority() const override { return IconSelectionPriority::Intermediate; }

    // Layout: the icon of whose fortress it is, and the row icons of the two objectives.
    vx::ObjectRef<Engine::Image> TargetIcon;
    vx::ObjectRef<Engine::Sprite> DestroyIcon, ProtectIcon;

    template <class V>
    static void Fields(V& v) {
        v.Link("_targetIcon", &FortressHealthTrackingUI::TargetIcon);
        v.Asset("_destroyIcon", &FortressHealthTrackingUI::DestroyIcon);
        v.Asset("_protectIcon", &FortressHealthTrackingUI::ProtectIcon);
    }

    void ReleaseReferences() override;

protected:
    void Initialize() override;

private:
    Models::FortressHealthParameters _conditions;
};

// An element to deal damage with: its icon.
class ElementTrackingUI final
    : public Engine::ComponentBase<ElementTrackingUI, ParameterizedMissionTrackingUiComponent<Missions::ElementCondition, Models::DamageType>>,
      public IMissionConditionIconProvider {
public:
    vx::ObjectRef<Engine::Sprite> GetIcon() override;
    float IconScale() const override { return 1.0f; }
    float OutlineWidth() const override { return 0.0f; }
    IconSelectionPriority IconPriority() const override { return IconSelectionPriority::Intermediate; }

    template <class V>
    static void Fields(V&) {}
};

// A special move to use: the anger icon.
class SpecialMoveTrackingUI final
    : public Engine::ComponentBase<SpecialMoveTrackingUI, TrackerBasedMissionTrackingUiComponent<Missions::SpecialMoveCondition>>,
      public IMissionConditionIconProvider {
public:
    vx::ObjectRef<Engine::Sprite> GetIcon() override;
    float IconScale() const override { return 0.9f; }
    float OutlineWidth() const override { return 1.0f; }
    IconSelectionPriority IconPriority() const override { return IconSelectionPriority::Intermediate; }

    template <class V>
    static void Fields(V&) {}
};

// A weapon to use: its icon; the weapon condition's failure fails the row at once.
class WeaponTrackingUI final
    : public Engine::ComponentBase<WeaponTrackingUI, TrackerBasedMissionTrackingUiComponent<Missions::WeaponCondition>>,
      public IMissionConditionIconProvider {
public:
    vx::ObjectRef<Engine::Sprite> GetIcon() override;
    float IconScale() const override { return 1.2f; }
    float OutlineWidth() const override { return 2.0f; }
    IconSelectionPriority IconPriority() const override { return IconSelectionPriority::Intermediate; }

    void OnDestroy() override;

    template <class V>
    static void Fields(V&) {}

protected:
    void Initialize() override;

private:
    void HandleFailed();
    Missions::WeaponCondition* _subscribed = nullptr;
};

// The match to win: no icon of its own; when chosen, the row's main icon says the win is still needed.
class WinTrackingUI final : public Engine::ComponentBase<WinTrackingUI, TrackerBasedMissionTrackingUiComponent<Missions::WinCondition>>,
                            public IMissionConditionIconProvider {
public:
    vx::ObjectRef<Engine::Sprite> GetIcon() override;
    float IconScale() const override { return 0.8f; }
    float OutlineWidth() const override { return 1.0f; }
    IconSelectionPriority IconPriority() const override { return IconSelectionPriority::Low; }

    template <class V>
    static void Fields(V&) {}
};

// What to hit: an animal or a fortress, on the part's own image.
class HitTargetTrackingUI final
    : public Engine::ComponentBase<HitTargetTrackingUI,
                                   ParameterizedMissionTrackingUiComponent<Missions::HitTargetCondition, Models::DamageTarget>> {
public:
    vx::ObjectRef<Engine::Image> Icon;

    template <class V>
    static void Fields(V& v) {
        v.Link("_icon", &HitTargetTrackingUI::Icon);
    }

    void ReleaseReferences() override;

protected:
    void Initialize() override;
};

} // namespace Vexlings::Game::Battlefield::GUI
