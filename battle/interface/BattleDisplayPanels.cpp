/*
 * Connects the battle core to its interface by filling a table of callbacks and handing it to
 * BattleDisplays. The core sees overlays as plain vx::Object references, and the callbacks cast
 * them back to the panel types, so the core needs no knowledge of those types.
 */
#include "battle/interface/BattleDisplayPanels.h"

#include "battle/core/BattleDisplays.h"
#include "battle/core/Match.h"
#include "battle/core/Opponent.h"
#include "battle/interface/BattlefieldOverlay.h"
#include "battle/interface/DeathFromAboveOverlay.h"
#include "battle/interface/MatchUiManager.h"
#include "battle/interface/PlayerUiManager.h"
#include "battle/interface/ReSyncLoadingAnimation.h"

#include "engine/ui/Canvas.h"

#include <memory>
#include <utility>

namespace Vexlings::Game::Battlefield::GUI::BattleDisplayPanels {

void Register() {
    Core::BattleDisplays::Answers answers;
    answers.SideDisplayFor = [](Core::Opponent& side) -> std::shared_ptr<Core::SideDisplay> {
        return std::make_shared<PlayerUiManager>(side);
    };
    answers.BoostKnown = [] { return DeathFromAboveOverlay::HasTutorialBeenShown(); };
    // Dereferences the current match without asking for it, as ResyncLoader does, so both need a
    // match to be instanced when called.
    answers.BoostOverlay = [](Models::ScreenSide attackingSide) {
        return vx::ObjectRef<vx::Object>(MatchUiManager::Of(*Core::Match::Singleton()).GetDeathFromAboveBoost(attackingSide));
    };
    // The static_cast checks nothing: the object passed here and to PlayBoostImpact has to be one
    // that BoostOverlay returned.
    answers.ShowBoost = [](vx::Object& overlay, float boost, float intensityRatio) {
        static_cast<DeathFromAboveOverlay&>(overlay).SetCurrentBoost(boost, intensityRatio);
    };
    answers.PlayBoostImpact = [](vx::Object& overlay, float intensity) {
        static_cast<DeathFromAboveOverlay&>(overlay).PlayImpactSound(intensity);
    };
    answers.SetTint = [](Engine::Color color) { BattlefieldOverlay::SetOverlayColor(color); };
    answers.SetTintVisible = [](bool visible) { BattlefieldOverlay::SetVisible(visible); };
    answers.ResyncLoader = [] {
        return vx::ObjectRef<vx::Object>(
            ReSyncLoadingAnimation::Create(MatchUiManager::Of(*Core::Match::Singleton()).BattleCanvas().gameObjectPtr()).get());
    };
    answers.ShowFireSpreading = [] {
        if (Core::Match::IsCurrentlyInstanced()) MatchUiManager::Of(*Core::Match::Singleton()).ShowFireSpreading();
    };
    // The table is moved away, so it has to be completely filled before this call.
    Core::BattleDisplays::Register(std::move(answers));
}

} // namespace Vexlings::Game::Battlefield::GUI::BattleDisplayPanels
