#pragma once
// The converter of the shared JSON configuration: every Player read (alone, or in an array or list
// of players) resolves to the one object of its id, and the server's bot profile (member "id" 235)
// becomes the first built-in bot profile (the online bot of match id 0, as the model hooks name
// it), whose displayed details are prepared on the main thread. PlayerFull and players nested
// inside a player are read by the plain rules. Players are always written by the plain rules.

#include <cstdint>
#include <memory>
#include <mutex>

#include "models/json/JsonSettings.h"
#include "models/player/Player.h"
#include "models/player/PlayerIdentityMap.h"

namespace Vexlings::Game::Data {

class PlayerDeserializer final : public Models::Extensions::JsonConverter {
public:
    PlayerDeserializer();

    bool CanConvert(const Models::ValueType& type) const override;
    void ReadJson(Models::Extensions::JsonReader& reader, const Models::ValueType& type, void* value) const override;

    // Where the one object per id is kept; by default a map of the converter's own.
    void SetIdentityMap(std::shared_ptr<IPlayerIdentityMap> identityMap);
    std::shared_ptr<IPlayerIdentityMap> IdentityMap() const;

private:
    void ReadPlayer(Models::Extensions::JsonReader& reader, std::shared_ptr<Models::Player>& player) const;

    mutable std::mutex _lock;
    std::shared_ptr<IPlayerIdentityMap> _identityMap;
};

} // namespace Vexlings::Game::Data
