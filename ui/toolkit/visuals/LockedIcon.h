#pragma once
// The padlock over an item the player cannot use yet (a race, weapon, block or joint): its fill
// shows how close the player is to affording it, and it plays its animation once they can.

#include "base/types/ObjectRef.h"
#include "engine/animation/Animation.h"
#include "engine/core/Component.h"
#include "engine/ui/Image.h"

#include <memory>
#include <optional>

namespace Vexlings::Models {
class IPurchasable;
}

namespace Vexlings::Game::Menu {

class LockedIcon final : public Engine::ComponentBase<LockedIcon> {
public:
    vx::ObjectRef<Engine::Image> _progress;
    float _fillStartRatio = 0.0f;
    float _fillEndRatio = 1.0f;
    vx::ObjectRef<Engine::Animation> _animation;
    // Gems count towards affordability.
    bool _considerGems = false;

    template <class V>
    static void Fields(V& v) {
        v.Link("Progress", &LockedIcon::_progress);
        v.Value("FillStartRatio", &LockedIcon::_fillStartRatio);
        v.Value("FillEndRatio", &LockedIcon::_fillEndRatio);
        v.Link("Animation", &LockedIcon::_animation);
        v.Value("ConsiderGems", &LockedIcon::_considerGems);
        // A copy of an icon in use shows the same entity.
        v.Kept("RelatedEntity", &LockedIcon::_relatedEntity);
        v.Kept("IsRefreshing", &LockedIcon::_isRefreshing);
        v.Kept("LockedOverride", &LockedIcon::_lockedOverride);
    }

    const std::shared_ptr<Models::IPurchasable>& RelatedEntity() const noexcept { return _relatedEntity; }
    // Clears the locked override and refreshes.
    void SetRelatedEntity(std::shared_ptr<Models::IPurchasable> entity);
    // The override when set; otherwise whether the logged-in player cannot use the entity yet.
    bool Locked() const;
    void SetLocked(bool locked);

    // Shows the padlock exactly while locked, filled by the affordability.
    void Refresh();
    void SetAnimationPlayback(bool play);

    void OnEnable() override;

private:
    std::shared_ptr<Models::IPurchasable> _relatedEntity;
    bool _isRefreshing = false;
    std::optional<bool> _lockedOverride;
};

} // namespace Vexlings::Game::Menu
