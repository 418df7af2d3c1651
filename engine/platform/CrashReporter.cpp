/*
 * Keeps crash metadata in a map behind one mutex, so threads may set and read entries at once, and
 * serves the shared reporter from a slot whose factory makes a local one.
 */
#include "engine/platform/CrashReporter.h"

#include "engine/platform/ServiceSlot.h"

namespace Engine {

void LocalCrashReporter::SetMetadata(const std::string& key, const std::string& value) {
    std::lock_guard lock(_mutex);
    _metadata[key] = value;
}

std::optional<std::string> LocalCrashReporter::GetMetadata(const std::string& key) const {
    std::lock_guard lock(_mutex);
    const auto found = _metadata.find(key);
    if (found == _metadata.end()) return std::nullopt;
    // Copied while the lock is held, so a later SetMetadata cannot alter what the caller got.
    return found->second;
}

namespace {
ServiceSlot<CrashReporter> g_instance([]() -> std::shared_ptr<CrashReporter> { return std::make_shared<LocalCrashReporter>(); });
} // namespace

std::shared_ptr<CrashReporter> CrashReporter::Instance() { return g_instance.Get(); }

void CrashReporter::SetInstance(std::shared_ptr<CrashReporter> reporter) { g_instance.Set(std::move(reporter)); }

} // namespace Engine
