#pragma once
// The second analytics service, an SDK of typed events: design events (a ":"-separated id with an
// optional value), resource events (a currency gained or spent), ad events, progression events and
// business events of the Android store. A failure inside the SDK is an exception. The local
// implementation keeps its events in memory and appends them as JSON lines to a file in the
// persistent data folder.

#include "engine/platform/AnalyticsEventLog.h"
#include "engine/platform/AnalyticsRecord.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

enum class AnalyticsResourceFlow : std::uint8_t { Source, Sink };
enum class AnalyticsAdAction : std::uint8_t { Clicked, Show, FailedShow, RewardReceived, Request, Loaded };
enum class AnalyticsAdType : std::uint8_t { Video, RewardedVideo, Playable, Interstitial, OfferWall, Banner };
enum class AnalyticsProgressionStatus : std::uint8_t { Start, Complete, Fail };

class AnalyticsSdk {
public:
    virtual ~AnalyticsSdk() = default;
    virtual void AddDesignEvent(const std::string& eventId) = 0;
    virtual void AddDesignEvent(const std::string& eventId, double value) = 0;
    virtual void AddResourceEvent(AnalyticsResourceFlow flow, const std::string& currency, float amount,
                                  const std::string& itemType, const std::string& itemId) = 0;
    virtual void AddAdEvent(AnalyticsAdAction action, AnalyticsAdType adType, const std::string& adSdkName,
                            const std::string& adPlacement) = 0;
    virtual void AddProgressionEvent(AnalyticsProgressionStatus status, const std::string& progression01,
                                     const std::string& progression02, const std::string& progression03,
                                     int score) = 0;
    // A purchase in the Android store; the amount in cents.
    virtual void AddBusinessEvent(const std::string& currency, int amount, const std::string& itemType,
                                  const std::string& itemId, const std::string& cartType) = 0;

    // The SDK in use; unless another was set, a local one writing to the setting
    // "AnalyticsSdkEventsFile" (default "AnalyticsSdkEvents.jsonl", relative to the persistent data
    // folder).
    static std::shared_ptr<AnalyticsSdk> Instance();
    // Null puts the settings' local SDK back.
    static void SetInstance(std::shared_ptr<AnalyticsSdk> sdk);
};

class LocalAnalyticsSdk final : public AnalyticsSdk {
public:
    // An empty path keeps the events in memory only. A file that cannot be opened throws; the lines
    // are written as AnalyticsEventLog says.
    explicit LocalAnalyticsSdk(std::filesystem::path eventsFile = {});

    void AddDesignEvent(const std::string& eventId) override;
    void AddDesignEvent(const std::string& eventId, double value) override;
    void AddResourceEvent(AnalyticsResourceFlow flow, const std::string& currency, float amount,
                          const std::string& itemType, const std::string& itemId) override;
    void AddAdEvent(AnalyticsAdAction action, AnalyticsAdType adType, const std::string& adSdkName,
                    const std::string& adPlacement) override;
    void AddProgressionEvent(AnalyticsProgressionStatus status, const std::string& progression01,
                             const std::string& progression02, const std::string& progression03,
                             int score) override;
    void AddBusinessEvent(const std::string& currency, int amount, const std::string& itemType,
                          const std::string& itemId, const std::string& cartType) override;

    // Design events are named by their id; the others by their flow, action or status.
    std::vector<AnalyticsRecord> Events() const { return _log.Records(); }
    // Writes the queued events to the file now (the engine does it at the end of each frame).
    bool Flush() { return _log.Flush(); }
    const std::filesystem::path& EventsFile() const noexcept { return _log.File(); }

private:
    AnalyticsEventLog _log;
};

} // namespace Engine
