#pragma once
// The picture of a mission: composed once per mission from layered parts (one per set of conditions,
// the highest priority first), photographed by the renderer's own camera into a sprite and kept by
// mission id, so every mission card of every screen shows the same picture without composing it
// again. The renderer is one of the resource manager's persistent objects and is switched on only
// while it photographs.

#include "assets/looks/ColorShader.h"
#include "assets/looks/MissionIconComponent.h"
#include "models/missions/MissionCondition.h"

#include "base/types/ObjectRef.h"
#include "engine/core/Component.h"
#include "engine/core/math/Color.h"
#include "engine/core/math/Vector2.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace Engine {
class Camera;
class Image;
class RectTransform;
class Sprite;
class UiMaterial;
} // namespace Engine
namespace Vexlings::Models {
class Mission;
}

namespace Vexlings::Game::Menu {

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

    // Subscribes to the replacement of an active mission: the old mission's icon is dropped there.
    void Awake() override;
    void OnDestroy() override;
    void HandleActiveMissionReplaced(std::shared_ptr<Models::Mission> oldMission, std::shared_ptr<Models::Mission> newMission);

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

    std::map<Battlefield::GUI::ColorShader, vx::ObjectRef<Engine::UiMaterial>> _tintMaterials;

    // The shader's interface material tinted with the colour (the two kinds are kept, one colour each).
    vx::ObjectRef<Engine::UiMaterial> TintMaterial(Engine::Color color, Battlefield::GUI::ColorShader shader);
    static void DestroyIcon(const vx::ObjectRef<Engine::Sprite>& sprite);
};

} // namespace Vexlings::Game::Menu
