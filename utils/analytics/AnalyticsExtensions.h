#pragma once
// The one place where the game reports what players do. Callers name an event and pass its
// parameters by position; each event becomes the matching standard or custom event of the engine's
// analytics and, for most events, an event of the analytics SDK. Analytics never disturb the game:
// every failure inside is logged and swallowed. Also starts the marketing and attribution SDK.

#include "utils/analytics/AnalyticsParameter.h"
#include "utils/analytics/VexlingsAnalyticsEvent.h"

#include "base/types/Enum.h"
#include "models/extensions/Gender.h"

#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace Engine {
enum class AnalyticsResult : std::int32_t;
} // namespace Engine

namespace Vexlings::Game::Utils {

namespace analytics_detail {
// Arguments that already are a whole set of parameters, not one positional value.
template <class T>
constexpr bool IsParameterCollection = std::is_same_v<std::remove_cvref_t<T>, std::vector<AnalyticsParameter>> ||
                                       std::is_same_v<std::remove_cvref_t<T>, AnalyticsParameters> ||
                                       std::is_same_v<std::remove_cvref_t<T>, std::optional<AnalyticsParameters>> ||
                                       std::is_same_v<std::remove_cvref_t<T>, std::nullopt_t>;
} // namespace analytics_detail

class AnalyticsExtensions {
public:
    AnalyticsExtensions() = delete;

    // The first part of a design event's id.
    VX_ENUM_IN_CLASS(AnalyticsDesignCategory, std::uint8_t, Tutorial, GemsShop, Ads, Chat, Missions, Social,
                     Uncategorized, Matchmaking, MatchStats, AttackStats, Workshop, CurrencySpent);

    // The marketing SDK's application identifier (the app's bundle identifier), the setting
    // "MarketingAppId".
    static std::string MarketingAppId();
    // The marketing SDK's API token, the setting "MarketingApiToken" (empty when not configured).
    // A secret: never log or show it.
    static std::string MarketingApiToken();
    // Configures the marketing SDK with the two settings, its own log level limited to warnings
    // and errors, and starts it.
    static void StartMarketingSdk();

    // The values are named "Param_0", "Param_1", ... in their order; no values means no parameters.
    static Engine::AnalyticsResult Log(VexlingsAnalyticsEvent eventType, std::vector<AnalyticsParameter> parameters);
    template <class... T>
        requires(sizeof...(T) >= 1 && !(sizeof...(T) == 1 && (analytics_detail::IsParameterCollection<T> && ...)))
    static Engine::AnalyticsResult Log(VexlingsAnalyticsEvent eventType, T&&... values) {
        return Log(eventType, std::vector<AnalyticsParameter>{AnalyticsParameter(std::forward<T>(values))...});
    }
    // Reports the event with its named parameters (none: no parameters at all). Never throws: a
    // failure is logged as an error and the result so far returned. The result is the engine
    // analytics' answer, InvalidData when the event made no engine call.
    static Engine::AnalyticsResult Log(VexlingsAnalyticsEvent eventType,
                                       const std::optional<AnalyticsParameters>& parameters = std::nullopt);

    // One number for an event: the custom event with the single entry category[|third part] and the
    // design event of the category and event with the third part and the value.
    static Engine::AnalyticsResult LogSingleValue(VexlingsAnalyticsEvent eventType, float value,
                                                  AnalyticsDesignCategory designCategory,
                                                  const std::optional<std::string>& thirdStageIdentifier = std::nullopt);

    static void SetGender(Models::Extensions::Gender gender);
    static void SetUserBirthYear(int year);
    // The analytics take no social-network id.
    static void SetFacebookId(const std::string& facebookId);

};

} // namespace Vexlings::Game::Utils
