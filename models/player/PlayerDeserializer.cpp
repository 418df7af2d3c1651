/*
 * Reads players from JSON so that equal ids end in one shared object. ReadJson handles a single
 * player or a list; ReadPlayer turns null into an empty pointer, swaps the online bot's record for
 * the built-in profile, and passes other players through the identity map. The map can be replaced
 * at run time, so it is fetched under a lock for each player.
 */
#include "models/player/PlayerDeserializer.h"

#include <vector>

#include "models/json/JsonReader.h"
#include "models/player/PlayerChangesOnMainThread.h"
#include "runtime/InterfaceHooks.h"

namespace Vexlings::Game::Data {

using Models::Player;
using PlayerRef = std::shared_ptr<Player>;
using PlayerList = std::vector<PlayerRef>;

PlayerDeserializer::PlayerDeserializer() : _identityMap(std::make_shared<PlayerIdentityMap>()) {}

bool PlayerDeserializer::CanConvert(const Models::ValueType& type) const {
    // The types are compared exactly, so a pointer to a class derived from Player is not taken by
    // this converter.
    return *type.CppType == typeid(PlayerRef) || *type.CppType == typeid(PlayerList);
}

void PlayerDeserializer::ReadJson(Models::Extensions::JsonReader& reader, const Models::ValueType& type, void* value) const {
    const Models::Extensions::JsonNode& node = reader.Current();
    if (*type.CppType == typeid(PlayerRef)) {
        ReadPlayer(reader, *static_cast<PlayerRef*>(value));
        return;
    }
    if (!node.is_array()) reader.Fail("expected an array of players, got " + std::string(reader.KindName(node)));
    auto& players = *static_cast<PlayerList*>(value);
    players.clear();
    players.reserve(node.size());
    const Models::ValueType& element = Models::ValueTypeOf<PlayerRef>();
    for (std::size_t i = 0; i < node.size(); ++i) reader.ReadElement(node[i], i, element, &players.emplace_back());
}

void PlayerDeserializer::ReadPlayer(Models::Extensions::JsonReader& reader, PlayerRef& player) const {
    const Models::Extensions::JsonNode& node = reader.Current();
    if (node.is_null()) {
        player.reset();
        return;
    }
    if (!node.is_object()) reader.Fail("expected a player object, got " + std::string(reader.KindName(node)));
    // The server writes its own records with camel-case names; this client writes "Id".
    auto id = node.find("id");
    // The integer test comes before the read, so an id of another JSON type goes on to the plain
    // path. If the hook has no bot to give, record 235 is read like any other player too.
    if (id != node.end() && id->is_number_integer() && id->get<std::int64_t>() == Player::ONLINE_BOT_ID) {
        // The first built-in bot profile, the one of match id 0; its displayed details (level,
        // colours) are made on the main thread, which reads the cache and the logged-in player.
        if (auto bot = Game::Utils::ModelHooks::OnlineBot()) {
            player = std::move(bot);
            PlayerChangesOnMainThread::Run([] { Game::Utils::ModelHooks::PrepareOnlineBotDetails(); });
            return;
        }
    }
    // The copy is read completely first, because the map needs its id. The object that comes back
    // may be an older one already held for that id, so `received` must not be used as the result.
    auto received = std::make_shared<Player>();
    reader.ReadPlain(node, Models::ValueTypeOf<Player>(), received.get());
    player = IdentityMap()->EnsureOnlyOneInstanceExists(received);
}

void PlayerDeserializer::SetIdentityMap(std::shared_ptr<IPlayerIdentityMap> identityMap) {
    if (!identityMap) throw vx::ArgumentNullException("identityMap");
    std::lock_guard guard(_lock);
    // Players already resolved are not carried over to the new map.
    _identityMap = std::move(identityMap);
}

std::shared_ptr<IPlayerIdentityMap> PlayerDeserializer::IdentityMap() const {
    std::lock_guard guard(_lock);
    // Returns a shared pointer of its own, so a map being used by one reader stays alive when
    // another thread replaces it.
    return _identityMap;
}

} // namespace Vexlings::Game::Data
