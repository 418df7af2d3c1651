/*
 * Keeps the remote configuration values in one state object that the accessors read directly.
 * Until an answer changes them, the flags are off and the festive variant is absent, so callers
 * can ask at any time, even before Initialize.
 */
#include "utils/RemoteConfig.h"

#include "base/Format.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"

#include <cctype>

namespace Vexlings::Game::Utils {
namespace {

struct RemoteConfigState {
    bool initialized = false;
    bool isLoadingCompleted = false;
    bool isRefreshing = false;
    bool outOfSyncLogging = false;
    std::optional<std::string> festiveBundleVariant;
};

// A function-local static is built on first use, so the state is ready even for a caller that runs
// during static initialisation.
RemoteConfigState& State() {
    static RemoteConfigState state;
    return state;
}

} // namespace

void RemoteConfig::Initialize() {
    RemoteConfigState& state = State();
    if (state.initialized) return;
    // Set before refreshing, so that a repeated call returns at once.
    state.initialized = true;
    Refresh();
}

void RemoteConfig::Refresh() {
    RemoteConfigState& state = State();
    if (state.isRefreshing) {
        Engine::Debug::Log(vx::Format("{0}] RemoteConfig is already refreshing.", Engine::Time::unscaledTime()));
        return;
    }
    state.isRefreshing = true;
    // The fetch itself belongs to the remote configuration service; until one answers, the values
    // keep their initial state (no maintenance, no match log, no festive variant).
    Engine::Debug::Log(vx::Format("{0}] Refreshing RemoteConfig..", Engine::Time::unscaledTime()));
}

bool RemoteConfig::IsLoadingCompleted() { return State().isLoadingCompleted; }

bool RemoteConfig::OutOfSyncLogging() { return State().outOfSyncLogging; }

const std::optional<std::string>& RemoteConfig::FestiveBundleVariant() { return State().festiveBundleVariant; }

// A variant made only of white space counts as none: "  " is inactive, " x" is active. The
// characters are read as unsigned because std::isspace is undefined for negative values.
bool RemoteConfig::IsFestiveVariantActive() {
    const auto& variant = State().festiveBundleVariant;
    if (!variant) return false;
    for (unsigned char c : *variant)
        if (!std::isspace(c)) return true;
    return false;
}

} // namespace Vexlings::Game::Utils
