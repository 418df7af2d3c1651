#pragma once
// The numeric form of four-part version numbers: one 64-bit number that orders like the version,
// with 3 digits for the major part, 4 for the minor part, 6 for the build and 6 for the revision.

#include <cstdint>
#include <string>

namespace Vexlings::Game::Utils {
struct ProgramVersion;
} // namespace Vexlings::Game::Utils

namespace Vexlings::Models::Extensions::ExtensionMethods {

inline constexpr std::uint8_t MajorVersionDigits = 3;
inline constexpr std::uint8_t MinorVersionDigits = 4;
inline constexpr std::uint8_t BuildVersionDigits = 6;
inline constexpr std::uint8_t RevisionVersionDigits = 6;

// 1.2.3.4 gives 10002000003000004.
std::int64_t GetVersionNumber(const Game::Utils::ProgramVersion& version);
// "{0}.{1}.{2}.{3}" with the four parts of a number made by GetVersionNumber.
std::string GetVersionString(std::int64_t versionNumber);

} // namespace Vexlings::Models::Extensions::ExtensionMethods
