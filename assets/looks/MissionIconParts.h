#pragma once
// The kinds of layered parts a mission's icon is made of, one per condition set: the weapon, the
// damage element, the race, the special move, the race's special move as background, the
// fortress-health goal, the award, the hit target, and a fixed background for a set the layout names.

#include "assets/looks/MissionIconComponent.h"

#include "base/types/ObjectRef.h"
#include "engine/ui/RichText.h"

#include <cstdint>
#include <string>

namespace Engine {
class Image;
class Sprite;
} // namespace Engine

namespace Vexlings::Game::Menu {

// The icon of the mission's weapon.
class WeaponIconComponent final : public Engine::ComponentBase<WeaponIconComponent, ImageBasedMissionIconComponent> {
public:
    Models::MissionCondition Conditions() const override { return Models::MissionCondition::Weapon; }
    vx::ObjectRef<Engine::Sprite> GetSprite() const override;

    template <class V>
    static void Fields(V& v) {
        ImageBasedMissionIconComponent::Fields(v);
    }
};

// The damage element's icon.
class ElementIconComponent final : public Engine::ComponentBase<ElementIconComponent, ImageBasedMissionIconComponent> {
public:
    Models::MissionCondition Conditions() const override { return Models::MissionCondition::Element; }
    vx::ObjectRef<Engine::Sprite> GetSprite() const override;

    template <class V>
    static void Fields(V& v) {
        ImageBasedMissionIconComponent::Fields(v);
    }
};

// The race-selection portrait of the race's default skin.
class RaceIconComponent final : public Engine::ComponentBase<RaceIconComponent, ImageBasedMissionIconComponent> {
public:
    Models::MissionCondition Conditions() const override { return Models::MissionCondition::Race; }
    // The portrait goes straight onto the image (it loads through the skin's bundle).
    void Refresh() override;
    vx::ObjectRef<Engine::Sprite> GetSprite() const override { return {}; }

    template <class V>
    static void Fields(V& v) {
        ImageBasedMissionIconComponent::Fields(v);
    }
};

// Any special move: the layout draws it; the part only stands for the condition.
class SpecialMoveIconComponent final : public Engine::ComponentBase<SpecialMoveIconComponent, MissionIconComponent> {
public:
    Models::MissionCondition Conditions() const override { return Models::MissionCondition::SpecialMove; }
    void Refresh() override {}

    template <class V>
    static void Fields(V&) {}
};

// A race's own special move: its icon becomes the icon's background.
class RaceSpecialMoveComponent final : public Engine::ComponentBase<RaceSpecialMoveComponent, MissionIconComponent>,
                                       public IMissionIconBackgroundProvider {
public:
    Models::MissionCondition Conditions() const override {
        return Models::MissionCondition::Race | Models::MissionCondition::SpecialMove;
    }
    void Refresh() override;
    vx::ObjectRef<Engine::Sprite> GetBackground() const override;

    // Editor-set: the image the race's special-move icon is loaded into.
    vx::ObjectRef<Engine::Image> BackgroundImage;

    template <class V>
    static void Fields(V& v) {
        v.Link("_backgroundImage", &RaceSpecialMoveComponent::BackgroundImage);
    }
};

// A fortress-health goal: the threshold in percent, whose fortress, and a background for damaging
// above it or protecting below it.
class FortressHealthIconComponent final : public Engine::ComponentBase<FortressHealthIconComponent, MissionIconComponent>,
                                          public IMissionIconBackgroundProvider {
public:
    Models::MissionCondition Conditions() const override { return Models::MissionCondition::FortressHealth; }
    void Refresh() override;
    vx::ObjectRef<Engine::Sprite> GetBackground() const override;

    // The text of a threshold: "40%".
    static std::string PercentText(std::int32_t threshold);

    // Editor-set layout and sprites.
    vx::ObjectRef<Engine::RichText> DamagePercent;
    vx::ObjectRef<Engine::Image> TargetIcon;
    vx::ObjectRef<Engine::Sprite> SelfTargetSprite, OpponentTargetSprite, DamageSprite, ProtectSprite;

    template <class V>
    static void Fields(V& v) {
        v.Link("_damagePercent", &FortressHealthIconComponent::DamagePercent);
        v.Link("_targetIcon", &FortressHealthIconComponent::TargetIcon);
        v.Asset("_selfTargetSprite", &FortressHealthIconComponent::SelfTargetSprite);
        v.Asset("_opponentTargetSprite", &FortressHealthIconComponent::OpponentTargetSprite);
        v.Asset("_damageSprite", &FortressHealthIconComponent::DamageSprite);
        v.Asset("_protectSprite", &FortressHealthIconComponent::ProtectSprite);
    }
};

// An award to collect: the taunt's icon over the part's background.
class AwardCollectionIconComponent final
    : public Engine::ComponentBase<AwardCollectionIconComponent, ImageBasedMissionIconComponent>,
      public IMissionIconBackgroundProvider {
public:
    Models::MissionCondition Conditions() const override { return Models::MissionCondition::AwardCollection; }
    vx::ObjectRef<Engine::Sprite> GetSprite() const override;
    vx::ObjectRef<Engine::Sprite> GetBackground() const override { return BackgroundSprite; }

    vx::ObjectRef<Engine::Sprite> BackgroundSprite;

    template <class V>
    static void Fields(V& v) {
        ImageBasedMissionIconComponent::Fields(v);
        v.Asset("_background", &AwardCollectionIconComponent::BackgroundSprite);
    }
};

// What a shot must hit: an animal or a fortress.
class HitTargetIconComponent final : public Engine::ComponentBase<HitTargetIconComponent, ImageBasedMissionIconComponent> {
public:
    Models::MissionCondition Conditions() const override { return Models::MissionCondition::HitTarget; }
    // None, after a logged error, for a target other than an animal or a fortress.
    vx::ObjectRef<Engine::Sprite> GetSprite() const override;

    template <class V>
    static void Fields(V& v) {
        ImageBasedMissionIconComponent::Fields(v);
    }
};

// A part that draws nothing of its own and gives the icon a fixed background for its conditions.
class BackgroundBasedIconComponent final : public Engine::ComponentBase<BackgroundBasedIconComponent, MissionIconComponent>,
                                           public IMissionIconBackgroundProvider {
public:
    // Editor-set: the conditions the part stands for and the background it gives them.
    Models::MissionCondition ConditionsShown = Models::MissionCondition::None;
    vx::ObjectRef<Engine::Sprite> BackgroundSprite;

    Models::MissionCondition Conditions() const override { return ConditionsShown; }
    void Refresh() override {}
    vx::ObjectRef<Engine::Sprite> GetBackground() const override { return BackgroundSprite; }

    template <class V>
    static void Fields(V& v) {
        v.Value("_conditions", &BackgroundBasedIconComponent::ConditionsShown);
        v.Asset("_backgroundSprite", &BackgroundBasedIconComponent::BackgroundSprite);
    }
};

} // namespace Vexlings::Game::Menu
