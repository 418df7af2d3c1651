#pragma once
// The game's remote configuration: fetched at start-up and on request, it holds the maintenance
// window, the switch that makes matches keep a match log, and the festive asset variant.

#include <optional>
#include <string>

namespace Vexlings::Game::Utils {

class RemoteConfig {
public:
    // Called once by the start-up sequence: hooks the fetch answers, then refreshes.
    static void Initialize();
    // Starts a fetch unless one is under way.
    static void Refresh();

    // A fetch answered by the remote service has completed.
    static bool IsLoadingCompleted();
    // Matches keep a match log.
    static bool OutOfSyncLogging();
    static const std::optional<std::string>& FestiveBundleVariant();
    static bool IsFestiveVariantActive();
};

} // namespace Vexlings::Game::Utils
