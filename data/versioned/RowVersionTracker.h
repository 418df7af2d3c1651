#pragma once
// The row version up to which the device's static data is known to be complete, kept in the
// preference Data_RowVersion so that the next start asks the server only for newer changes. A
// load raises a temporary maximum; the loader confirms it once the whole load has succeeded.
// Main thread only.

#include <cstdint>

namespace Vexlings::Models {
class IVersioned;
}

namespace Vexlings::Game::Data {

class RowVersionTracker {
public:
    RowVersionTracker() = delete;

    // The confirmed version.
    static std::int64_t MaxVersionLocal();
    // The temporary maximum becomes the larger of itself and the version.
    static void Check(std::int64_t entityVersion);
    // The same with the entity's row version; nothing for no entity.
    static void Check(const Models::IVersioned* entity);
    // The temporary maximum is confirmed and stored.
    static void SwitchToNewestRowVersion();
    // Both back to 0, stored: the next load asks for everything.
    static void ResetRowVersion();
};

} // namespace Vexlings::Game::Data
