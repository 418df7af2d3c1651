#pragma once
// The battle's prompts as message boxes of the pop-up manager: the texts, titles and buttons of each
// prompt the battle raises (battle/core/MatchPrompts), the answer handed back, and the battle's
// severe-error display.

namespace Vexlings::Game::Battlefield::GUI::MatchPromptBoxes {

// Registers the boxes as the answers to the battle's prompts.
void Register();

} // namespace Vexlings::Game::Battlefield::GUI::MatchPromptBoxes
