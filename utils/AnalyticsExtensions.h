#pragma once
// The one place where the game reports what players do; for now it holds the marketing and
// attribution SDK's start, which the start-up sequence runs once.

#include <string>

namespace Vexlings::Game::Utils {

class AnalyticsExtensions {
public:
    // The marketing SDK's application identifier (the app's bundle identifier), the setting
    // "MarketingAppId".
    static std::string MarketingAppId();
    // The marketing SDK's API token, the setting "MarketingApiToken" (empty when not configured).
    // A secret: never log or show it.
    static std::string MarketingApiToken();

    // Configures the marketing SDK with the two settings, its own log level limited to warnings
    // and errors, and starts it.
    static void StartMarketingSdk();
};

} // namespace Vexlings::Game::Utils
