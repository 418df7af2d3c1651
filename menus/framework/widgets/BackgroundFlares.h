#pragma once
// Three coloured flares behind a player's banner (the match-starting and level-up panels): the
// large one in the player's main colour, the two smaller ones in his secondary colour.

#include "base/types/ObjectRef.h"
#include "engine/core/Component.h"
#include "engine/core/math/Color.h"

namespace Engine {
class Image;
} // namespace Engine

namespace Vexlings::Models {
class Player;
} // namespace Vexlings::Models

namespace Vexlings::Game::Menu {

class BackgroundFlares final : public Engine::ComponentBase<BackgroundFlares> {
public:
    // Scene-data values.
    vx::ObjectRef<Engine::Image> _mainFlare, _midFlare, _topmostFlare;

    template <class V>
    static void Fields(V& v) {
        v.Link("MainFlare", &BackgroundFlares::_mainFlare);
        v.Link("MidFlare", &BackgroundFlares::_midFlare);
        v.Link("TopmostFlare", &BackgroundFlares::_topmostFlare);
    }

    BackgroundFlares();
    ~BackgroundFlares() override;

    // The player's colours; the secondary one takes the middle flare's alpha, so the art decides
    // how strong the flares glow. No player is a logged error.
    void SetColors(const Models::Player* player);
    // The main flare keeps its own alpha; the other two take the secondary colour as it is.
    void SetColors(Engine::Color mainColor, Engine::Color secondaryColor);
};

} // namespace Vexlings::Game::Menu
