#pragma once
// Checks of drawn battle frames: every block, animal and flying projectile that the main camera
// sees shows on the frame its sprite's own colours at its place (sampled as the renderer samples
// them), where the scenery alone (the same frame with the battle's bodies switched off) looks
// different. The frames go to VX_BATTLE_FRAMES as PNG pictures when it names a folder, for a person
// to look at.

#include "base/types/ObjectRef.h"

#include <string>
#include <vector>

namespace Engine {
class RenderTexture;
}

namespace Vexlings::Game::Battlefield::Core {
class Match;
}

namespace Vexlings::Testing::BattleFrames {

void SavePng(const Engine::RenderTexture& screen, const std::string& name);
vx::ObjectRef<Engine::RenderTexture> Copy(const Engine::RenderTexture& screen);
// Draws the frame now with only the scenery and returns it; the bodies show again afterwards.
vx::ObjectRef<Engine::RenderTexture> RenderSceneryOnly(const Game::Battlefield::Core::Match& match);
// `kinds` ("block", "animal", "projectile") must each have at least one body on screen.
void ExpectBodiesDrawn(const Game::Battlefield::Core::Match& match, const Engine::RenderTexture& battle,
                       const Engine::RenderTexture& scenery, const std::vector<std::string>& kinds);
// The same on a frame drawn now (headless), named `moment` for the saved pictures.
void ExpectBodiesDrawn(const Game::Battlefield::Core::Match& match, const std::string& moment,
                       const std::vector<std::string>& kinds);

} // namespace Vexlings::Testing::BattleFrames
