/*
 * Keeps the vertical sync count in one atomic, storing negative values as 0; the reset puts back
 * the initial 1.
 */
#include "engine/core/QualitySettings.h"

#include <atomic>

namespace Engine {
namespace {
std::atomic<int> g_vSyncCount{1};
}

int QualitySettings::vSyncCount() { return g_vSyncCount.load(std::memory_order_relaxed); }
void QualitySettings::SetVSyncCount(int value) { g_vSyncCount.store(value < 0 ? 0 : value, std::memory_order_relaxed); }

namespace detail {
void ResetQualitySettings() { g_vSyncCount.store(1); }
} // namespace detail

} // namespace Engine
