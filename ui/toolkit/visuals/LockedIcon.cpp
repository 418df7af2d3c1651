/*
 * Derives the padlock's visibility, fill and animation from the related entity and an optional
 * override of its locked state. Setters change that state and leave the display to Refresh, which
 * also runs whenever the object is enabled.
 */
#include "ui/toolkit/visuals/LockedIcon.h"

#include "models/IPurchasable.h"
#include "models/extensions/ModelsExtensions.h"
#include "utils/extensions/PlaybackExtensions.h"

#include "engine/animation/Animation.h"
#include "engine/core/FieldListCopy.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

namespace Vexlings::Game::Menu {


void LockedIcon::SetRelatedEntity(std::shared_ptr<::Vexlings::Models::IPurchasable> entity) {
    _relatedEntity = std::move(entity);
    _lockedOverride.reset();
    Refresh();
}

bool LockedIcon::Locked() const {
    if (_lockedOverride) return *_lockedOverride;
    return _relatedEntity && !Utils::ModelsExtensions::IsAvailableForUse(_relatedEntity.get());
}

void LockedIcon::SetLocked(bool locked) {
    const bool before = Locked();
    _lockedOverride = locked;
    // Compares the effective state, so an override that merely confirms the entity's own state
    // redraws nothing.
    if (Locked() != before) Refresh();
}

void LockedIcon::Refresh() {
    // Activating the object below can run OnEnable, which calls Refresh again; the flag ends that
    // inner call, and the guard's destructor clears it on every return path.
    if (_isRefreshing) return;
    _isRefreshing = true;
    struct Release {
        bool& flag;
        ~Release() { flag = false; }
    } release{_isRefreshing};
    // Without an entity the icon hides, even when the override says locked.
    if (!_relatedEntity) {
        gameObject()->SetActive(false);
        return;
    }
    const bool locked = Locked();
    gameObject()->SetActive(locked);
    if (!locked) return;
    const float ratio = Utils::ModelsExtensions::GetAffordabilityRatio(_relatedEntity.get(), _considerGems);
    // With fill ratios of 0.2 and 0.8, a ratio of 0.5 fills to 0.5, and 1.7 stops at 0.8.
    if (_progress.alive()) _progress->SetFillAmount(std::lerp(_fillStartRatio, _fillEndRatio, std::clamp(ratio, 0.0f, 1.0f)));
    SetAnimationPlayback(ratio >= 1.0f);
}

void LockedIcon::SetAnimationPlayback(bool play) {
    if (!_animation.alive() || _animation->isPlaying() == play) return;
    if (play)
        Utils::ExtensionMethods::PlaySafely(_animation.get());
    else
        _animation->Stop();
}

void LockedIcon::OnEnable() { Refresh(); }

} // namespace Vexlings::Game::Menu

VX_COMPONENT_FIELDS(Vexlings::Game::Menu::LockedIcon);
