#pragma once
// The art set of one button style: backgrounds for the normal, pressed, highlighted and disabled
// looks and the one recoloured through a colour transform.

#include "base/types/ObjectRef.h"
#include "engine/assets/DataAsset.h"
#include "engine/render/Sprite.h"

namespace Engine {
class AssetFields;
}

namespace Vexlings::Game::Battlefield::GUI {

class ButtonResources final : public Engine::DataAsset {
public:
    vx::ObjectRef<Engine::Sprite> DefaultBackground;
    vx::ObjectRef<Engine::Sprite> PressedBackground;
    vx::ObjectRef<Engine::Sprite> HighlightedBackground;
    vx::ObjectRef<Engine::Sprite> DisabledBackground;
    vx::ObjectRef<Engine::Sprite> HsvBackground;

    // Content fields: the five pictures by their names.
    void ReadAssetFields(Engine::AssetFields& fields);
};

} // namespace Vexlings::Game::Battlefield::GUI
