#pragma once
// The replaceable instance of one platform service: the one set, else a default made on first use
// (so the default reads the settings and data folder in force when it is first asked for). Thread-safe.

#include <memory>
#include <mutex>

namespace Engine {

template <class T>
class ServiceSlot {
public:
    using Factory = std::shared_ptr<T> (*)();

    // Constant-initialised, so a slot at namespace scope is ready before any static constructor runs.
    constexpr explicit ServiceSlot(Factory makeDefault) : _makeDefault(makeDefault) {}
    ServiceSlot(const ServiceSlot&) = delete;
    ServiceSlot& operator=(const ServiceSlot&) = delete;

    std::shared_ptr<T> Get() {
        std::lock_guard lock(_mutex);
        if (!_current) _current = _makeDefault();
        return _current;
    }

    // Null goes back to the default, made again at the next Get.
    void Set(std::shared_ptr<T> service) {
        std::lock_guard lock(_mutex);
        _current = std::move(service);
    }

private:
    Factory _makeDefault;
    std::mutex _mutex;
    std::shared_ptr<T> _current;
};

} // namespace Engine
