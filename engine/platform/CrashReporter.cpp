#include "engine/platform/CrashReporter.h"

namespace Engine {

void LocalCrashReporter::SetMetadata(const std::string& key, const std::string& value) {
    std::lock_guard lock(_mutex);
    _metadata[key] = value;
}

std::optional<std::string> LocalCrashReporter::GetMetadata(const std::string& key) const {
    std::lock_guard lock(_mutex);
    const auto found = _metadata.find(key);
    if (found == _metadata.end()) return std::nullopt;
    return found->second;
}

namespace {
std::mutex g_crashReporterLock;
std::shared_ptr<CrashReporter>& Current() {
    static std::shared_ptr<CrashReporter> current = std::make_shared<LocalCrashReporter>();
    return current;
}
} // namespace

std::shared_ptr<CrashReporter> CrashReporter::Instance() {
    std::lock_guard lock(g_crashReporterLock);
    return Current();
}

void CrashReporter::SetInstance(std::shared_ptr<CrashReporter> reporter) {
    std::lock_guard lock(g_crashReporterLock);
    Current() = reporter ? std::move(reporter) : std::make_shared<LocalCrashReporter>();
}

} // namespace Engine
