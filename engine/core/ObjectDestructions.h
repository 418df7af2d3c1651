#pragma once
// The number of scene objects and components marked destroyed so far: whoever found a set of them
// all standing knows they still stand while the number has not moved.

#include <cstdint>

namespace Engine {

class ObjectDestructions {
public:
    // Main thread only, like every destruction. Never reset, so a number remembered in an earlier
    // run never matches by chance.
    static std::uint64_t Count() noexcept { return s_count; }

private:
    friend struct ComponentRuntime;
    friend struct SceneObjectRuntime;
    static inline std::uint64_t s_count = 0;
};

} // namespace Engine
