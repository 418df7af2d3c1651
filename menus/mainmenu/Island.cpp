#include "menus/mainmenu/Island.h"

#include "assets/bundles/AssetBundleVariantLoader.h"
#include "models/ranking/SeasonDetails.h"
#include "utils/settings/RemoteConfig.h"

#include "engine/core/Clock.h"
#include "engine/core/Loop.h"

#include <memory>
#include <string>

namespace Vexlings::Game::Menu {

namespace {

std::unique_ptr<Utils::AssetBundleVariantLoader> g_seasonal;
std::unique_ptr<Utils::AssetBundleVariantLoader> g_festive;

// Each engine run starts without the loaders of the previous one.
const bool g_resetHooked = (Engine::Loop::AddResetHook([] {
                                g_seasonal.reset();
                                g_festive.reset();
                            }),
                            true);

std::string SeasonVariant() {
    const auto season = Models::SeasonDetails::GetSeason(Engine::Clock::UtcNow());
    return season && season->Season() == Models::Season::Winter ? "winter" : "summer";
}

} // namespace

void Island::PreloadBundles() {
    if (g_seasonal) return;
    g_seasonal = std::make_unique<Utils::AssetBundleVariantLoader>(SEASON_BUNDLE, [] { return SeasonVariant(); }, true);
    g_festive = std::make_unique<Utils::AssetBundleVariantLoader>(
        EVENT_BUNDLE, [] { return Utils::RemoteConfig::FestiveBundleVariant().value_or(""); }, true);
    g_seasonal->Load();
    Utils::RemoteConfig::RunOnConfigLoaded(vx::Delegate<void()>([] {
                                               if (g_festive && Utils::RemoteConfig::IsFestiveVariantActive()) g_festive->Load();
                                           }),
                                           true);
}

Utils::AssetBundleVariantLoader* Island::SeasonalBundle() { return g_seasonal.get(); }
Utils::AssetBundleVariantLoader* Island::FestiveBundle() { return g_festive.get(); }

} // namespace Vexlings::Game::Menu
