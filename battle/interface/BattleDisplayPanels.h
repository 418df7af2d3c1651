#pragma once
// The battle's displays as panels of its interface: a side's health bars (PlayerUiManager), the
// death-from-above overlays and the battlefield's tint (MatchUiManager), shown for what the
// simulation raises (battle/core/BattleDisplays).

namespace Vexlings::Game::Battlefield::GUI::BattleDisplayPanels {

// Registers the panels as the answers to the battle's displays.
void Register();

} // namespace Vexlings::Game::Battlefield::GUI::BattleDisplayPanels
