#pragma once
// How the island's zone signs leave and come back: the animator's "Hidden" parameter shrinks every
// sign away (a zone is zoomed on) or grows them back (the whole island is in view).

#include "base/types/ObjectRef.h"

#include <string>
#include <vector>

namespace Engine {
class AnimatorController;
}

namespace Vexlings::Game::Menu {

class ZoneLabelsAnimation {
public:
    ZoneLabelsAnimation() = delete;
    static constexpr const char* HIDDEN = "Hidden";
    // How long a sign takes to shrink away or grow back, in seconds.
    static constexpr float kDuration = 0.25f;

    // The controller over the signs at `signPaths`, relative to the animated object.
    static vx::ObjectRef<Engine::AnimatorController> Controller(const std::vector<std::string>& signPaths);
};

} // namespace Vexlings::Game::Menu
