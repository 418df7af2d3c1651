/*
 * Keeps two numbers in one lazily read state: a temporary maximum raised by Check, and a confirmed
 * one that MaxVersionLocal reports. Only SwitchToNewestRowVersion carries the first into the
 * second and into the preference, so a load that stops halfway leaves the stored version as it
 * was.
 */
#include "data/versioned/RowVersionTracker.h"

#include <algorithm>

#include "engine/core/Loop.h"
#include "models/IVersioned.h"
#include "utils/prefs/Prefs.h"

namespace Vexlings::Game::Data {

namespace {

struct Versions {
    bool loaded = false;
    std::int64_t temporaryMaxVersion = 0;
    std::int64_t confirmedMaxVersion = 0;
};

// Both start from the stored preference at first use in each engine run (a test, a restart).
Versions& State() {
    static Versions versions;
    // The static's initialiser runs once per process, so the hook is added a single time however
    // often State is called.
    static const bool resetHooked = (Engine::Loop::AddResetHook([] { versions = Versions(); }), true);
    (void)resetHooked;
    if (!versions.loaded) {
        versions.loaded = true;
        versions.confirmedMaxVersion = Utils::Prefs::Get(Utils::PrefLong::Data_RowVersion, 0);
        versions.temporaryMaxVersion = versions.confirmedMaxVersion;
    }
    return versions;
}

} // namespace

std::int64_t RowVersionTracker::MaxVersionLocal() { return State().confirmedMaxVersion; }

void RowVersionTracker::Check(std::int64_t entityVersion) {
    Versions& versions = State();
    // With 40 held, versions 38 and then 45 leave 45.
    versions.temporaryMaxVersion = std::max(versions.temporaryMaxVersion, entityVersion);
}

void RowVersionTracker::Check(const Models::IVersioned* entity) {
    if (entity != nullptr) Check(entity->RowVersion());
}

void RowVersionTracker::SwitchToNewestRowVersion() {
    Versions& versions = State();
    versions.confirmedMaxVersion = versions.temporaryMaxVersion;
    Utils::Prefs::Set(Utils::PrefLong::Data_RowVersion, versions.confirmedMaxVersion);
}

void RowVersionTracker::ResetRowVersion() {
    State().temporaryMaxVersion = 0;
    SwitchToNewestRowVersion();
}

} // namespace Vexlings::Game::Data
