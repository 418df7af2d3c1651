#pragma once
// The engine's analytics service as the game sees it: standard events (a fixed vocabulary with the
// fields the service expects) and custom events (any name, up to ten values), each answered with a
// result code; plus the user's gender and birth year. The local implementation keeps its events in
// memory and appends them as JSON lines to a file in the persistent data folder.

#include "engine/platform/AnalyticsEventLog.h"
#include "engine/platform/AnalyticsRecord.h"

#include "base/types/Enum.h"

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

namespace Engine {

// The service's answer to one event. Ok is 0, so that or-ing two answers is Ok only when both are.
// ToString gives the name ("Ok", "InvalidData", ...), the number for any other value.
VX_ENUM(AnalyticsResult, std::int32_t, Ok, NotInitialized, AnalyticsDisabled, TooManyItems, SizeLimitReached,
        TooManyRequests, InvalidData, UnsupportedPlatform);
constexpr AnalyticsResult operator|(AnalyticsResult a, AnalyticsResult b) {
    return static_cast<AnalyticsResult>(vx::ToUnderlying(a) | vx::ToUnderlying(b));
}

enum class AnalyticsGender : std::uint8_t { Unknown, Male, Female };

// The names of the standard events.
namespace AnalyticsStandardEvent {
inline constexpr std::string_view LevelUp = "level_up";
inline constexpr std::string_view FirstInteraction = "first_interaction";
inline constexpr std::string_view TutorialStart = "tutorial_start";
inline constexpr std::string_view TutorialStep = "tutorial_step";
inline constexpr std::string_view TutorialComplete = "tutorial_complete";
inline constexpr std::string_view StoreOpened = "store_opened";
inline constexpr std::string_view StoreItemClick = "store_item_click";
inline constexpr std::string_view IapTransaction = "iap_transaction";
inline constexpr std::string_view ItemAcquired = "item_acquired";
inline constexpr std::string_view ItemSpent = "item_spent";
inline constexpr std::string_view AdOffer = "ad_offer";
inline constexpr std::string_view AdStart = "ad_start";
inline constexpr std::string_view AdComplete = "ad_complete";
inline constexpr std::string_view AdSkip = "ad_skip";
inline constexpr std::string_view PostAdAction = "post_ad_action";
inline constexpr std::string_view PushNotificationClick = "push_notification_click";
inline constexpr std::string_view ChatMessageSent = "chat_msg_sent";
inline constexpr std::string_view AchievementUnlocked = "achievement_unlocked";
inline constexpr std::string_view UserSignup = "user_signup";
inline constexpr std::string_view SocialShare = "social_share";
inline constexpr std::string_view SocialShareAccept = "social_share_accept";
} // namespace AnalyticsStandardEvent

class Analytics {
public:
    // The most values a custom event may carry.
    static constexpr std::size_t kMaxCustomEventValues = 10;

    virtual ~Analytics() = default;
    virtual AnalyticsResult StandardEvent(std::string_view name, const AnalyticsData& data = {}) = 0;
    virtual AnalyticsResult CustomEvent(std::string_view name, const AnalyticsData& data = {}) = 0;
    virtual void SetUserGender(AnalyticsGender gender) = 0;
    virtual void SetUserBirthYear(int year) = 0;

    // The service in use; unless another was set, a local one as the settings say: its file is the
    // setting "AnalyticsEventsFile" (default "AnalyticsEvents.jsonl", relative to the persistent
    // data folder), and "AnalyticsEnabled" false switches it off.
    static std::shared_ptr<Analytics> Instance();
    // Null puts the settings' local service back.
    static void SetInstance(std::shared_ptr<Analytics> analytics);
};

class LocalAnalytics final : public Analytics {
public:
    // An empty path keeps the events in memory only.
    explicit LocalAnalytics(std::filesystem::path eventsFile = {}, bool enabled = true);

    // Disabled: every event is answered AnalyticsDisabled and kept nowhere. A nameless event is
    // InvalidData; a custom event with more than kMaxCustomEventValues values is TooManyItems.
    // A file that cannot be opened throws; the lines are written as AnalyticsEventLog says.
    AnalyticsResult StandardEvent(std::string_view name, const AnalyticsData& data = {}) override;
    AnalyticsResult CustomEvent(std::string_view name, const AnalyticsData& data = {}) override;
    void SetUserGender(AnalyticsGender gender) override;
    void SetUserBirthYear(int year) override;

    void SetEnabled(bool enabled);
    std::vector<AnalyticsRecord> Events() const { return _log.Records(); }
    // Writes the queued events to the file now (the engine does it at the end of each frame).
    bool Flush() { return _log.Flush(); }
    const std::filesystem::path& EventsFile() const noexcept { return _log.File(); }

private:
    AnalyticsResult Record(const char* kind, std::string_view name, const AnalyticsData& data);

    AnalyticsEventLog _log;
    std::atomic<bool> _enabled;
};

} // namespace Engine
