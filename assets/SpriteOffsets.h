#pragma once
// The pivots that character part pictures take, by "race_skin_sprite" name, with a default pivot
// for names that have none of their own.

#include "engine/assets/DataAsset.h"
#include "engine/core/math/Vector2.h"

#include <map>
#include <string>

namespace Engine {
class AssetFields;
}

namespace Vexlings::Game::AssetsDatabase {

class SpriteOffsets final : public Engine::DataAsset {
public:
    // The sprite's pivot; a name without one logs the warning "Cannot find pivot offset for " + name
    // and gives the default pivot.
    Engine::Vector2 operator[](const std::string& spriteName) const;
    void Set(const std::string& spriteName, Engine::Vector2 offset) { _offsets[spriteName] = offset; }
    Engine::Vector2 DefaultPivot() const noexcept { return _defaultPivot; }

    // Content fields: "_offsets" (a map of names to [x, y]) and "_defaultPivot".
    void ReadAssetFields(Engine::AssetFields& fields);

private:
    std::map<std::string, Engine::Vector2, std::less<>> _offsets;
    Engine::Vector2 _defaultPivot{0.5f, 0.5f};
};

} // namespace Vexlings::Game::AssetsDatabase
