#pragma once
// The art set of one button style: backgrounds for the normal, pressed, highlighted and disabled
// looks and the one recoloured through a colour transform.

#include "base/Object.h"
#include "base/ObjectRef.h"
#include "engine/render/Sprite.h"

namespace Vexlings::Game::Battlefield::GUI {

class ButtonResources final : public vx::Object {
public:
    vx::ObjectRef<Engine::Sprite> DefaultBackground;
    vx::ObjectRef<Engine::Sprite> PressedBackground;
    vx::ObjectRef<Engine::Sprite> HighlightedBackground;
    vx::ObjectRef<Engine::Sprite> DisabledBackground;
    vx::ObjectRef<Engine::Sprite> HsvBackground;
};

} // namespace Vexlings::Game::Battlefield::GUI
