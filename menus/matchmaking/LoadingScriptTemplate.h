#pragma once
// The pre-battle starring screen's built-in interface template, with placeholder art: a canvas of
// its own over the battle holding the loader, whose container lays out two coloured halves, both
// players' details, each side's three animals with their captions, the loading circle and the
// (hidden) play button, and whose animator plays the screen once: the halves slide in, the banners
// drop, the animals grow and their names fade in. Put into the interface bundle when the bundle
// holds none; the battle scene copies it for every match it loads.

#include "base/types/ObjectRef.h"

namespace Engine {
class SceneObject;
} // namespace Engine

namespace Vexlings::Game::Menu {

class LoadingScript;

class LoadingScriptTemplate {
public:
    LoadingScriptTemplate() = delete;

    static constexpr const char* TEMPLATE_NAME = "StarringLoader";
    static constexpr const char* ASSET_PATH = "assets/vexlings/gui/dynamicallyloaded/starringloader.prefab";
    // The length of the starring animation, in seconds of game time.
    static constexpr float ANIMATION_LENGTH = 3.0f;

    static void EnsureRegistered();
    // Lays the loader out on `root` (a template or a scene object): the root holds the canvas, its
    // child "LoadingAnimation" the loader.
    static vx::ObjectRef<LoadingScript> Build(Engine::SceneObject* root);
    // The battle makes its pre-battle display from this template (and closes it at an early end).
    static void RegisterWithBattle();
};

} // namespace Vexlings::Game::Menu
