#pragma once
// The picture of a mission: composed once per mission from layered parts (one per set of conditions,
// the highest priority first), photographed by the renderer's own camera into a sprite and kept by
// mission id, so every mission card of every screen shows the same picture without composing it
// again. The renderer is one of the resource manager's persistent objects and is switched on only
// while it photographs.

#include "base/types/ObjectRef.h"
#include "engine/core/Component.h"
#include "engine/core/math/Vector2.h"
#include "models/missions/MissionCondition.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace Engine {
class Camera;
class Image;
class RectTransform;
class Sprite;
} // namespace Engine
namespace Vexlings::Models {
class Mission;
}

namespace Vexlings::Game::Menu {

// One layered part of a mission's icon, standing for a set of conditions.
class MissionIconComponent : public Engine::Component {
public:
    std::shared_ptr<const Models::Mission> Mission;

    virtual Models::MissionCondition Conditions() const = 0;
    // A part shown for its conditions leaves them to no part of lower priority.
    virtual bool ReplacesLowerPriorityElements() const { return true; }
    virtual void Refresh() = 0;
    void Show(std::shared_ptr<const Models::Mission> mission);
    // The mission's parameter for the condition; InvalidOperationException when the mission has none.
    std::int32_t operator[](Models::MissionCondition condition) const;
};

// A part that can give the icon its background.
class IMissionIconBackgroundProvider {
public:
    virtual ~IMissionIconBackgroundProvider() = default;
    virtual vx::ObjectRef<Engine::Sprite> GetBackground() const = 0;
};

// A part that draws one sprite on its image.
class ImageBasedMissionIconComponent : public MissionIconComponent {
public:
    void Refresh() override;
    virtual vx::ObjectRef<Engine::Sprite> GetSprite() const = 0;

    // Editor-set: the image the part draws on.
    vx::ObjectRef<Engine::Image> Image;

protected:
    template <class V>
    static void Fields(V& v) {
        v.Link("_image", &ImageBasedMissionIconComponent::Image);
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

class MissionIconRenderer final : public Engine::ComponentBase<MissionIconRenderer> {
public:
    // Icons of missions no longer active are cleaned once the cache holds this many.
    static constexpr std::size_t kCleanUpThreshold = 5;

    // Gives the image the mission's icon, composing and photographing it the first time.
    void AssignMissionSprite(const std::shared_ptr<const Models::Mission>& mission, const vx::ObjectRef<Engine::Image>& image);
    // Forgets the icon of a mission id and frees its texture.
    void InvalidateIcon(std::int32_t id);
    // Shows the parts of the mission's conditions; gives the mission's place among the logged-in
    // player's active missions, or -1.
    void ApplyMissionAppearance(const std::shared_ptr<const Models::Mission>& mission, int& missionIndex);
    // With enough icons cached, frees those of missions the player no longer has.
    void DestroyUnusedSprites();

    std::size_t CachedIconsCount() const { return _missionSprites.size(); }
    // The condition sets in the order the parts are tried.
    const std::vector<Models::MissionCondition>& PrioritySortedComponents() const { return _prioritySortedComponents; }

    void Awake() override;

    // Editor-set layout: the camera that photographs the icon, the icon's rectangle (its size is the
    // icon's), the mission's reference mark, the border and the background.
    vx::ObjectRef<Engine::Camera> IconCamera;
    vx::ObjectRef<Engine::RectTransform> IconRoot;
    vx::ObjectRef<Engine::Image> MissionReference;
    vx::ObjectRef<Engine::Image> Border;
    vx::ObjectRef<Engine::Image> Background;

    template <class V>
    static void Fields(V& v) {
        v.Link("_camera", &MissionIconRenderer::IconCamera);
        v.Link("_iconRoot", &MissionIconRenderer::IconRoot);
        v.Link("_missionReference", &MissionIconRenderer::MissionReference);
        v.Link("_border", &MissionIconRenderer::Border);
        v.Link("_background", &MissionIconRenderer::Background);
    }

private:

    std::vector<Models::MissionCondition> _prioritySortedComponents{Models::MissionCondition::Race |
                                                                    Models::MissionCondition::SpecialMove};
    std::map<std::int32_t, vx::ObjectRef<Engine::Sprite>> _missionSprites;
    Engine::Vector2 _iconSize{};
    std::vector<vx::ObjectRef<Engine::Image>> _imagesToRecolor;
    std::map<Models::MissionCondition, vx::ObjectRef<MissionIconComponent>> _iconComponents;

    static void DestroyIcon(const vx::ObjectRef<Engine::Sprite>& sprite);
};

} // namespace Vexlings::Game::Menu
