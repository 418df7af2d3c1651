/*
 * Finds the tint through the current match's MatchUiManager and changes its image. Both setters do
 * nothing until the match is fully initialised or when the image is gone, so callers need no
 * checks of their own.
 */
#include "battle/interface/BattlefieldOverlay.h"

#include "battle/core/Match.h"
#include "battle/interface/MatchUiManager.h"

#include "engine/core/ReferenceMap.h"
#include "engine/core/scene/SceneObject.h"

namespace Vexlings::Game::Battlefield::GUI {

BattlefieldOverlay* BattlefieldOverlay::Current() {
    if (!Core::Match::IsCurrentlyInstanced()) return nullptr;
    return &MatchUiManager::Of(*Core::Match::Singleton()).GetBattlefieldOverlay();
}

bool BattlefieldOverlay::CanBeChangedNow() {
    return Core::Match::IsCurrentlyInstanced() && Core::Match::Singleton()->FullyInitialized();
}

void BattlefieldOverlay::SetOverlayColor(Engine::Color color) {
    if (!CanBeChangedNow()) return;
    BattlefieldOverlay* overlay = Current();
    if (overlay == nullptr || !overlay->Image.alive()) return;
    overlay->Image->SetColor(color);
    // Alpha 0 deactivates the object, and any alpha above it activates the object again,
    // overriding an earlier SetVisible.
    overlay->Image->gameObjectPtr()->SetActive(color.a > 0.0f);
}

void BattlefieldOverlay::SetVisible(bool visible) {
    if (!CanBeChangedNow()) return;
    BattlefieldOverlay* overlay = Current();
    if (overlay == nullptr || !overlay->Image.alive()) return;
    // Leaves the colour as it is, so hiding and showing again brings back the same tint.
    overlay->Image->gameObjectPtr()->SetActive(visible);
}

// Without a live image this is a default colour, not the last one set.
Engine::Color BattlefieldOverlay::OverlayColor() const { return Image.alive() ? Image->color() : Engine::Color(); }

bool BattlefieldOverlay::Visible() const { return Image.alive() && Image->gameObjectPtr()->activeSelf(); }

void BattlefieldOverlay::ReleaseReferences() { Engine::ReferenceMap::DroppingDestroyed().Remap(Image); }

} // namespace Vexlings::Game::Battlefield::GUI
