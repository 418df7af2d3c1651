/*
 * Turns typed analytics calls into AnalyticsRecord values and hands each to the event log member,
 * which does the storing. A record's kind is a fixed word, while its name is the caller's id for
 * design events, an enum's text for resource, ad and progression events, and a constant for
 * business events. The Name overloads supply the enum texts. At the end, a service slot holds the
 * shared instance, with a factory that builds a local SDK on a path taken from the build settings.
 */
#include "engine/platform/AnalyticsSdk.h"

#include "engine/core/Application.h"
#include "engine/platform/BuildSettings.h"
#include "engine/platform/ServiceSlot.h"

#include <mutex>

namespace Engine {
namespace {

// Whatever is not Source is written as "sink", so a further flow would need its own branch here.
std::string Name(AnalyticsResourceFlow flow) { return flow == AnalyticsResourceFlow::Source ? "source" : "sink"; }

std::string Name(AnalyticsAdAction action) {
    switch (action) {
    case AnalyticsAdAction::Clicked: return "clicked";
    case AnalyticsAdAction::Show: return "show";
    case AnalyticsAdAction::FailedShow: return "failed_show";
    case AnalyticsAdAction::RewardReceived: return "reward_received";
    case AnalyticsAdAction::Request: return "request";
    case AnalyticsAdAction::Loaded: return "loaded";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer; the
    // switch has no default, which lets compilers warn about an enumerator left out.
    return "undefined";
}

std::string Name(AnalyticsAdType type) {
    switch (type) {
    case AnalyticsAdType::Video: return "video";
    case AnalyticsAdType::RewardedVideo: return "rewarded_video";
    case AnalyticsAdType::Playable: return "playable";
    case AnalyticsAdType::Interstitial: return "interstitial";
    case AnalyticsAdType::OfferWall: return "offer_wall";
    case AnalyticsAdType::Banner: return "banner";
    }
    return "undefined";
}

std::string Name(AnalyticsProgressionStatus status) {
    switch (status) {
    case AnalyticsProgressionStatus::Start: return "start";
    case AnalyticsProgressionStatus::Complete: return "complete";
    case AnalyticsProgressionStatus::Fail: return "fail";
    }
    return "undefined";
}

} // namespace

LocalAnalyticsSdk::LocalAnalyticsSdk(std::filesystem::path eventsFile) : _log(std::move(eventsFile)) {}

void LocalAnalyticsSdk::AddDesignEvent(const std::string& eventId) { _log.Append({"design", eventId, {}}); }

// A value of 0 still makes a "value" entry, so this record stays distinct from that of the
// overload without a value, whose data is empty.
void LocalAnalyticsSdk::AddDesignEvent(const std::string& eventId, double value) {
    _log.Append({"design", eventId, {{"value", value}}});
}

void LocalAnalyticsSdk::AddResourceEvent(AnalyticsResourceFlow flow, const std::string& currency, float amount,
                                         const std::string& itemType, const std::string& itemId) {
    _log.Append({"resource",
                 Name(flow),
                 {{"currency", currency},
                  {"amount", static_cast<double>(amount)},
                  {"itemType", itemType},
                  {"itemId", itemId}}});
}

void LocalAnalyticsSdk::AddAdEvent(AnalyticsAdAction action, AnalyticsAdType adType, const std::string& adSdkName,
                                   const std::string& adPlacement) {
    _log.Append({"ad", Name(action), {{"adType", Name(adType)}, {"adSdkName", adSdkName}, {"adPlacement", adPlacement}}});
}

// Empty progression texts and a zero score keep their entries, so each progression record has the
// same four fields in the same order.
void LocalAnalyticsSdk::AddProgressionEvent(AnalyticsProgressionStatus status, const std::string& progression01,
                                            const std::string& progression02, const std::string& progression03,
                                            int score) {
    _log.Append({"progression",
                 Name(status),
                 {{"progression01", progression01},
                  {"progression02", progression02},
                  {"progression03", progression03},
                  {"score", static_cast<std::int64_t>(score)}}});
}

void LocalAnalyticsSdk::AddBusinessEvent(const std::string& currency, int amount, const std::string& itemType,
                                         const std::string& itemId, const std::string& cartType) {
    // The name is the same for all purchases; only the data tells them apart. The amount is in
    // whole cents, so a price of 1.99 is passed as 199.
    _log.Append({"business",
                 "android",
                 {{"currency", currency},
                  {"amount", static_cast<std::int64_t>(amount)},
                  {"itemType", itemType},
                  {"itemId", itemId},
                  {"cartType", cartType}}});
}

namespace {
ServiceSlot<AnalyticsSdk> g_instance([]() -> std::shared_ptr<AnalyticsSdk> {
    // The path is worked out when the factory runs. Joining with an absolute setting drops the
    // data folder, as std::filesystem does, so such a file is used where it stands.
    return std::make_shared<LocalAnalyticsSdk>(std::filesystem::path(Application::persistentDataPath()) /
                                               BuildSettings::Get("AnalyticsSdkEventsFile", "AnalyticsSdkEvents.jsonl"));
});
} // namespace

std::shared_ptr<AnalyticsSdk> AnalyticsSdk::Instance() { return g_instance.Get(); }

void AnalyticsSdk::SetInstance(std::shared_ptr<AnalyticsSdk> sdk) { g_instance.Set(std::move(sdk)); }

} // namespace Engine
