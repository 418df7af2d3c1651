#include "models/player/PlayerIdentityMap.h"

namespace Vexlings::Game::Data {

std::shared_ptr<Models::Player> PlayerIdentityMap::EnsureOnlyOneInstanceExists(const std::shared_ptr<Models::Player>& received) {
    if (!received) return received;
    std::lock_guard guard(_lock);
    auto [entry, inserted] = _players.try_emplace(received->Id(), received);
    if (inserted || entry->second == received) return received;
    entry->second->CopyDataFrom(*received);
    return entry->second;
}

std::shared_ptr<Models::Player> PlayerIdentityMap::Get(std::int32_t id) const {
    std::lock_guard guard(_lock);
    auto found = _players.find(id);
    return found == _players.end() ? nullptr : found->second;
}

std::vector<std::shared_ptr<Models::Player>> PlayerIdentityMap::Players() const {
    std::lock_guard guard(_lock);
    std::vector<std::shared_ptr<Models::Player>> players;
    players.reserve(_players.size());
    for (const auto& [id, player] : _players) players.push_back(player);
    return players;
}

void PlayerIdentityMap::Clear() {
    std::lock_guard guard(_lock);
    _players.clear();
}

} // namespace Vexlings::Game::Data
