#pragma once
// One Player object per player id, shared by every JSON read, so that views and events bound to
// a player stay bound across replies. Reads run on worker threads, several at once.

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "models/player/Player.h"

namespace Vexlings::Game::Data {

class IPlayerIdentityMap {
public:
    virtual ~IPlayerIdentityMap() = default;
    // In one step: the received player itself when it is the cached one or no player of its id is
    // cached (it is then cached); otherwise the cached player, refreshed from the received data on
    // the main thread (at once there, else before the main thread takes the read's result).
    virtual std::shared_ptr<Models::Player> EnsureOnlyOneInstanceExists(const std::shared_ptr<Models::Player>& received) = 0;
    // Every player kept, in ascending id order.
    virtual std::vector<std::shared_ptr<Models::Player>> Players() const = 0;
};

class PlayerIdentityMap final : public IPlayerIdentityMap {
public:
    std::shared_ptr<Models::Player> EnsureOnlyOneInstanceExists(const std::shared_ptr<Models::Player>& received) override;
    std::vector<std::shared_ptr<Models::Player>> Players() const override;
    // The cached player of that id, or null.
    std::shared_ptr<Models::Player> Get(std::int32_t id) const;
    void Clear();

private:
    mutable std::mutex _lock;
    std::map<std::int32_t, std::shared_ptr<Models::Player>> _players;
};

} // namespace Vexlings::Game::Data
