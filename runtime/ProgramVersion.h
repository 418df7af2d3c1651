#pragma once
// The program's four-part version (major, minor, build, revision); the build and revision parts
// are stamped when the program is built.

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

    // "0.61.8027.32233".
    std::string ToString() const {
        return std::to_string(Major) + "." + std::to_string(Minor) + "." + std::to_string(Build) + "." +
               std::to_string(Revision);
    }
};

// The version of this build.
inline constexpr ProgramVersion kProgramVersion{0, 61, 8027, 32233};

} // namespace Vexlings::Game::Utils
