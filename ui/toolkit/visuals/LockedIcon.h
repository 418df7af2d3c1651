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
    void RemapReferences(const Engine::ReferenceMap& map) override;

private:
    std::shared_ptr<Models::IPurchasable> _relatedEntity;
    bool _isRefreshing = false;
    std::optional<bool> _lockedOverride;
};

} // namespace Vexlings::Game::Menu
