#pragma once
// The crash-report service as the game sees it: key-value metadata attached to every later crash
// report. The local implementation keeps the entries in memory.

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace Engine {

class CrashReporter {
public:
    virtual ~CrashReporter() = default;
    // Adds or replaces one metadata entry.
    virtual void SetMetadata(const std::string& key, const std::string& value) = 0;

    // The service in use; the local one unless another was set.
    static std::shared_ptr<CrashReporter> Instance();
    static void SetInstance(std::shared_ptr<CrashReporter> reporter);
};

class LocalCrashReporter final : public CrashReporter {
public:
    void SetMetadata(const std::string& key, const std::string& value) override;
    // The entry of `key`; none when it was never set.
    std::optional<std::string> GetMetadata(const std::string& key) const;

private:
    mutable std::mutex _mutex;
    std::map<std::string, std::string> _metadata;
};

} // namespace Engine
