#pragma once
// The marketing and attribution SDK as the game sees it: configured with the app's identifier and
// an API token, then started. The local implementation keeps its events in memory and appends them
// as JSON lines to a file; it never writes or logs the token.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Engine {

enum class MarketingLogLevel : std::uint8_t { Verbose = 0, Debug = 1, Info = 2, Warn = 3, Error = 4, Suppress = 5 };

class MarketingSdk {
public:
    virtual ~MarketingSdk() = default;
    virtual void Configure(const std::string& appId, const std::string& apiToken, MarketingLogLevel logLevel) = 0;
    virtual void Start() = 0;
    virtual bool IsStarted() const = 0;
    // Whether the configuration carried an API token (without one nothing can be reported upstream).
    virtual bool HasToken() const = 0;

    // The SDK in use; unless another was set, a local one writing to "MarketingEvents.jsonl" in the
    // persistent data folder.
    static std::shared_ptr<MarketingSdk> Instance();
    // Null puts that local one back.
    static void SetInstance(std::shared_ptr<MarketingSdk> sdk);
};

class LocalMarketingSdk final : public MarketingSdk {
public:
    // An empty path keeps the events in memory only.
    explicit LocalMarketingSdk(std::filesystem::path eventsFile = {});

    void Configure(const std::string& appId, const std::string& apiToken, MarketingLogLevel logLevel) override;
    void Start() override;
    bool IsStarted() const override;
    bool HasToken() const override;

    // The events so far, one JSON object each.
    std::vector<std::string> Events() const;

private:
    void Record(std::string json);

    std::filesystem::path _eventsFile;
    mutable std::mutex _mutex;
    std::string _appId;
    std::string _apiToken;
    MarketingLogLevel _logLevel = MarketingLogLevel::Info;
    bool _configured = false;
    bool _started = false;
    std::vector<std::string> _events;
};

} // namespace Engine
