/*
 * Keeps the first Player received for an id and folds later ones into it, with one mutex guarding
 * the map.
 */
#include "models/player/PlayerIdentityMap.h"

#include "models/player/PlayerChangesOnMainThread.h"

namespace Vexlings::Game::Data {

std::shared_ptr<Models::Player> PlayerIdentityMap::EnsureOnlyOneInstanceExists(const std::shared_ptr<Models::Player>& received) {
    if (!received) return received;
    std::shared_ptr<Models::Player> held;
    {
        std::lock_guard guard(_lock);
        // Lookup and insertion are one step under the lock, so two threads bringing the same new
        // id cannot both become the kept player.
        auto [entry, inserted] = _players.try_emplace(received->Id(), received);
        if (inserted || entry->second == received) return received;
        // Copying the pointer lets the merge run after the lock is released, and keeps the player
        // alive even if Clear runs meanwhile.
        held = entry->second;
    }
    // The kept player is read by the main thread: the merge happens there.
    PlayerChangesOnMainThread::Merge(held, received);
    return held;
}

std::shared_ptr<Models::Player> PlayerIdentityMap::Get(std::int32_t id) const {
    std::lock_guard guard(_lock);
    auto found = _players.find(id);
    return found == _players.end() ? nullptr : found->second;
}

std::vector<std::shared_ptr<Models::Player>> PlayerIdentityMap::Players() const {
    std::lock_guard guard(_lock);
    // A snapshot: callers can iterate it without holding the lock.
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
