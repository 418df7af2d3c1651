/*
 * Packs four version parts into decimal digit groups of one number and splits them again by
 * division and remainder.
 */
#include "models/extensions/VersionHelpers.h"

#include "runtime/ProgramVersion.h"

#include "base/text/Format.h"

namespace Vexlings::Models::Extensions::ExtensionMethods {

namespace {

// These factors must agree with the digit counts in the header.
constexpr std::int64_t MajorFactor = 10'000'000'000'000'000; // 10^(4 + 6 + 6)
constexpr std::int64_t MinorFactor = 1'000'000'000'000;      // 10^(6 + 6)
constexpr std::int64_t BuildFactor = 1'000'000;              // 10^6

} // namespace

std::int64_t GetVersionNumber(const Game::Utils::ProgramVersion& version) {
    // A part wider than its group would carry into the next higher one and break the ordering.
    return version.Major * MajorFactor + version.Minor * MinorFactor + version.Build * BuildFactor + version.Revision;
}

std::string GetVersionString(std::int64_t versionNumber) {
    const std::int64_t major = versionNumber / MajorFactor;
    std::int64_t rest = versionNumber % MajorFactor;
    const std::int64_t minor = rest / MinorFactor;
    // For 10002000003000004 the major part is 1 and the minor part 2, leaving 3000004, which
    // splits into 3 and 4.
    rest %= MinorFactor;
    return vx::Format("{0}.{1}.{2}.{3}", major, minor, rest / BuildFactor, rest % BuildFactor);
}

} // namespace Vexlings::Models::Extensions::ExtensionMethods
