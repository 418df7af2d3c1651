#pragma once
// How many scene objects (template trees' too) and components have their memory still held,
// destroyed or not. Scenes that come and go bring these back to where they were; a count that keeps
// growing names references that run in a circle through objects the game no longer uses. Main
// thread only, like the objects themselves.

#include <cstdint>

namespace Engine {

namespace detail {
inline std::int64_t g_liveSceneObjects = 0;
inline std::int64_t g_liveComponents = 0;
} // namespace detail

struct LiveObjects {
    std::int64_t sceneObjects = 0;
    std::int64_t components = 0;

    static LiveObjects Now() noexcept { return {detail::g_liveSceneObjects, detail::g_liveComponents}; }
    friend bool operator==(const LiveObjects&, const LiveObjects&) = default;
};

} // namespace Engine
