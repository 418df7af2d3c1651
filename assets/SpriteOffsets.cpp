/*
 * Looks up a picture's pivot by name and falls back to a default, with both the table and the
 * default filled from asset fields.
 */
#include "assets/SpriteOffsets.h"

#include "engine/assets/AssetFields.h"
#include "engine/core/Debug.h"

namespace Vexlings::Game::AssetsDatabase {

Engine::Vector2 SpriteOffsets::operator[](const std::string& spriteName) const {
    // Uses find because the map's own operator[] would insert missing names and cannot be called
    // from a const method.
    if (const auto found = _offsets.find(spriteName); found != _offsets.end()) return found->second;
    Engine::Debug::LogWarning("Cannot find pivot offset for " + spriteName);
    return _defaultPivot;
}

void SpriteOffsets::ReadAssetFields(Engine::AssetFields& fields) {
    fields.Read("_offsets", [&](const Engine::AssetField& f) {
        // Entries merge into the map: a repeated name takes the new offset, and names set earlier
        // but absent here stay.
        for (const auto& [name, offset] : f.Entries()) _offsets[name] = offset.AsVector2();
    });
    fields.Read("_defaultPivot", [&](const Engine::AssetField& f) { _defaultPivot = f.AsVector2(); });
}

} // namespace Vexlings::Game::AssetsDatabase
