#include "tests/support/HeapInUse.h"

#include "base/text/Format.h"

#include <malloc.h>

#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
#define VX_HEAP_FROM_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VX_HEAP_FROM_SANITIZER 1
#endif
#endif
#if defined(VX_HEAP_FROM_SANITIZER)
// The sanitizer runtime's own count (its header is not installed with every compiler).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace Vexlings::Testing {

MemoryFigures MemoryFigures::Now() {
    MemoryFigures figures;
    figures.live = Engine::LiveObjects::Now();
#if defined(VX_HEAP_FROM_SANITIZER)
    figures.heapBytes = static_cast<std::int64_t>(__sanitizer_get_current_allocated_bytes());
#else
    const struct mallinfo2 info = ::mallinfo2();
    // Small blocks in the arenas and the large ones mapped on their own.
    figures.heapBytes = static_cast<std::int64_t>(info.uordblks + info.hblkhd);
#endif
    return figures;
}

std::string MemoryFigures::ToString() const {
    return vx::Format("{0} scene objects, {1} components, {2} heap bytes", live.sceneObjects, live.components, heapBytes);
}

} // namespace Vexlings::Testing
