#pragma once
// The look of a building block at each damage stage, stage 0 first, named like the block's
// template without ".prefab".

#include "base/types/ObjectRef.h"
#include "engine/assets/DataAsset.h"
#include "engine/render/Sprite.h"

#include <vector>

namespace Engine {
class AssetFields;
}

namespace Vexlings::Game::AssetsDatabase {

class StagedSprites final : public Engine::DataAsset {
public:
    // The sprite of stage i; an index out of range is an ArgumentOutOfRangeException.
    const vx::ObjectRef<Engine::Sprite>& operator[](int i) const;
    vx::ObjectRef<Engine::Sprite>& operator[](int i);
    const std::vector<vx::ObjectRef<Engine::Sprite>>& Sprites() const noexcept { return _sprites; }
    bool UseInFortressPreview() const noexcept { return _useInFortressPreview; }
    // Content tools only: while the game runs it is an InvalidOperationException "Cannot change
    // StagedSprites at runtime".
    void SetSprites(std::vector<vx::ObjectRef<Engine::Sprite>> sprites);

    // Content fields: "_sprites" (a list of sprites) and "_useInFortressPreview".
    void ReadAssetFields(Engine::AssetFields& fields);

private:
    std::vector<vx::ObjectRef<Engine::Sprite>> _sprites;
    bool _useInFortressPreview = true;
};

} // namespace Vexlings::Game::AssetsDatabase
