#pragma once
// The program's four-part version (major, minor, build, revision), as the build's project version
// sets it.

#include "VexlingsVersion.h"

#include <compare>
#include <cstdint>
#include <string>

namespace Vexlings::Game::Utils {

struct ProgramVersion {
    std::int32_t Major = 0;
    std::int32_t Minor = 0;
    std::int32_t Build = 0;
    std::int32_t Revision = 0;

    auto operator<=>(const ProgramVersion&) const = default;

    // "1.2.3.4" for {1, 2, 3, 4}.
    std::string ToString() const {
        return std::to_string(Major) + "." + std::to_string(Minor) + "." + std::to_string(Build) + "." +
               std::to_string(Revision);
    }
};

// The version of this build.
inline constexpr ProgramVersion kProgramVersion{VX_VERSION_MAJOR, VX_VERSION_MINOR, VX_VERSION_BUILD,
                                                VX_VERSION_REVISION};

} // namespace Vexlings::Game::Utils
