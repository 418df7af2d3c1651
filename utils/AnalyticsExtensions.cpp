/*
 * Reads the marketing SDK's two values from the build settings and starts the SDK with them;
 * configuring comes before starting, and only the app identifier has a default to fall back on.
 */
#include "utils/AnalyticsExtensions.h"

#include "engine/platform/BuildSettings.h"
#include "engine/platform/MarketingSdk.h"

namespace Vexlings::Game::Utils {

std::string AnalyticsExtensions::MarketingAppId() {
    return Engine::BuildSettings::Get("MarketingAppId", "com.vexlings.game");
}

std::string AnalyticsExtensions::MarketingApiToken() { return Engine::BuildSettings::Get("MarketingApiToken"); }

void AnalyticsExtensions::StartMarketingSdk() {
    auto sdk = Engine::MarketingSdk::Instance();
    sdk->Configure(MarketingAppId(), MarketingApiToken(), Engine::MarketingLogLevel::Warn);
    sdk->Start();
}

} // namespace Vexlings::Game::Utils
