#pragma once
// What a test compares to tell whether scenes that came and went left something behind: the
// engine's count of scene objects and components whose memory is still held, and the bytes of heap
// in use (the C library's count, mallinfo2; in an instrumented build, whose allocator replaces the
// C library's, the sanitizer's own count of allocated bytes).

#include "engine/core/LiveObjects.h"

#include <cstdint>
#include <string>

namespace Vexlings::Testing {

struct MemoryFigures {
    Engine::LiveObjects live;
    std::int64_t heapBytes = 0;

    static MemoryFigures Now();
    std::string ToString() const;
};

} // namespace Vexlings::Testing
