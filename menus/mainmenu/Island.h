#pragma once
// The main-menu island's art variants: the seasonal dressing ("island.winter" in the winter season,
// "island.summer" otherwise) and the festive decorations that remote configuration names
// ("event_based.<variant>"). Both load in the background, so the main menu finds them open.
// Main thread only.

namespace Vexlings::Game::Utils {
class AssetBundleVariantLoader;
}

namespace Vexlings::Game::Menu {

class Island {
public:
    Island() = delete;
    static constexpr const char* SEASON_BUNDLE = "island";
    static constexpr const char* EVENT_BUNDLE = "event_based";

    // Builds the two loaders once: the seasonal one loads at once, the festive one when remote
    // configuration has arrived and names a festive variant. Called by the asset database's full
    // initialisation.
    static void PreloadBundles();
    // The loaders, none before PreloadBundles.
    static Utils::AssetBundleVariantLoader* SeasonalBundle();
    static Utils::AssetBundleVariantLoader* FestiveBundle();
};

} // namespace Vexlings::Game::Menu
