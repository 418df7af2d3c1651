#pragma once
// The platform's remote configuration service: a fetch with user and application attributes, whose
// answer (origin and status) is reported on the main thread, and typed reads of the application
// configuration of the last answer. The local implementation answers from a key=value file.

#include "engine/core/EngineEvent.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

// Where the values of an answer come from.
enum class RemoteConfigOrigin : std::uint8_t { Default = 0, Cached = 1, Remote = 2 };
enum class RemoteConfigRequestStatus : std::uint8_t { None = 0, Failed = 1, Success = 2, Pending = 3 };

const char* ToString(RemoteConfigOrigin origin) noexcept;
const char* ToString(RemoteConfigRequestStatus status) noexcept;

struct RemoteConfigResponse {
    RemoteConfigOrigin Origin = RemoteConfigOrigin::Default;
    RemoteConfigRequestStatus Status = RemoteConfigRequestStatus::None;
};

class RemoteConfigService {
public:
    // Attributes that a fetch sends along (name -> value); the game sends none.
    using Attributes = std::map<std::string, std::string>;
    // Application configuration: key -> value as text.
    using Values = std::map<std::string, std::string, std::less<>>;

    virtual ~RemoteConfigService() = default;

    // Raised on the main thread with each answer, after its values have become the current ones.
    EngineEvent<void(RemoteConfigResponse)> FetchCompleted;

    virtual void SetCustomUserId(const std::string& userId) = 0;
    // Starts a fetch; the answer arrives later through FetchCompleted, never inside this call.
    virtual void FetchConfigs(const Attributes& userAttributes, const Attributes& appAttributes) = 0;

    // Typed reads of the application configuration of the last answer; a missing key, or a value
    // that is not of the asked type, gives the default.
    std::int64_t GetLong(std::string_view key, std::int64_t defaultValue = 0) const;
    bool GetBool(std::string_view key, bool defaultValue = false) const;
    std::optional<std::string> GetString(std::string_view key,
                                         std::optional<std::string> defaultValue = std::nullopt) const;
    bool HasKey(std::string_view key) const;
    // The assignment id of the last answer; empty before the first.
    const std::string& AssignmentId() const noexcept { return _assignmentId; }

    // The service in use; unless another was set, a local one reading the file named by the setting
    // "RemoteConfigFile".
    static std::shared_ptr<RemoteConfigService> Instance();
    static void SetInstance(std::shared_ptr<RemoteConfigService> service);

protected:
    // Makes `values` (when given) and `assignmentId` current and raises FetchCompleted. Main thread.
    void Complete(RemoteConfigResponse response, std::optional<Values> values, std::string assignmentId);

private:
    Values _values;
    std::string _assignmentId;
};

// Answers each fetch from a key=value file ("key = value" lines; blank lines and lines starting
// with '#' are skipped), read at the fetch and reported at the next frame as a remote answer; an
// unreadable file is a failed remote answer that keeps the previous values. Without a file it
// answers as a remote configuration that sets no key.
class LocalRemoteConfigService final : public RemoteConfigService,
                                       public std::enable_shared_from_this<LocalRemoteConfigService> {
public:
    explicit LocalRemoteConfigService(std::filesystem::path configFile = {});

    void SetCustomUserId(const std::string& userId) override;
    void FetchConfigs(const Attributes& userAttributes, const Attributes& appAttributes) override;

    const std::string& CustomUserId() const noexcept { return _customUserId; }
    int FetchCount() const noexcept { return _fetchCount; }

    // The file's entries; none when it cannot be read.
    static std::optional<Values> ReadFile(const std::filesystem::path& file);

private:
    std::filesystem::path _configFile;
    std::string _customUserId;
    int _fetchCount = 0;
};

} // namespace Engine
