#pragma once
// Root of every object that others may hold a reference to: scene objects, components, services.
// Memory lives as long as someone holds an ObjectRef; destruction is a separate, earlier event
// after which the object reports itself as gone ("fake null") while its memory stays readable.

#include <atomic>
#include <cstdint>

namespace vx {

class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    void AddRef() const noexcept { _refs.fetch_add(1, std::memory_order_relaxed); }
    void Release() const noexcept {
        if (_refs.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
    }
    int RefCount() const noexcept { return _refs.load(std::memory_order_relaxed); }

    // True once the owner (the engine, for scene objects) has destroyed the object.
    bool IsDestroyed() const noexcept { return _destroyed.load(std::memory_order_acquire); }

    // A unique, never reused number: identity for delegates and ordered containers.
    std::uint64_t InstanceId() const noexcept { return _instanceId; }

protected:
    void MarkDestroyed() noexcept { _destroyed.store(true, std::memory_order_release); }

private:
    static std::uint64_t NextInstanceId() noexcept {
        static std::atomic<std::uint64_t> next{1};
        return next.fetch_add(1, std::memory_order_relaxed);
    }

    mutable std::atomic<int> _refs{0};
    std::atomic<bool> _destroyed{false};
    std::uint64_t _instanceId = NextInstanceId();
};

} // namespace vx
