#pragma once
// A layered part of a mission's icon: each stands for a set of mission conditions, draws what they
// say (a weapon, an element, a race...) and may give the icon its background. The renderer shows the
// parts of a mission's conditions in priority order and photographs the result.

#include "models/missions/MissionCondition.h"

#include "base/types/ObjectRef.h"
#include "engine/core/Component.h"

#include <cstdint>
#include <memory>

namespace Engine {
class Image;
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

} // namespace Vexlings::Game::Menu
