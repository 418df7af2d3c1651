/*
 * Compares a player with the logged-in user, looks up damage multipliers, builds the version label
 * and creates the directory of a file path. The functions do not call each other and keep no state
 * of their own: login, stored preferences and program version are read afresh on each call.
 */
#include "utils/extensions/PlayerExtensions.h"

#include "runtime/LoggedInPlayer.h"
#include "models/player/PlayerFull.h"
#include "models/RunningVersionInfo.h"
#include "runtime/ProgramVersion.h"
#include "models/settings/ClientType.h"
#include "utils/prefs/PrefEnum.h"
#include "utils/platform/PlatformDetector.h"
#include "utils/prefs/Prefs.h"

#include "base/errors/Exception.h"
#include "base/text/Format.h"
#include "base/text/InvariantText.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <limits>
#include <memory>
#include <system_error>

namespace Vexlings::Game::Utils::ExtensionMethods {

namespace {

// The lambda takes an unsigned char because toupper has undefined behaviour for negative values,
// which a plain char can hold.
std::string UpperCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

} // namespace


bool IsLoggedInUser(const Models::Player* player) {
    // IsSet is tested before Get, so without a login the answer is false and the logged-in player
    // is never dereferenced.
    if (player == nullptr || !Utils::LoggedInPlayer::IsSet()) return false;
    // Ids are compared, not addresses, so a separate object holding the same player also matches.
    return player->Id() == Utils::LoggedInPlayer::Get()->Id();
}

float Get(const ResistanceTable& resistances, Models::DamageType type) {
    const auto found = resistances.find(type);
    return found == resistances.end() ? 1.0f : found->second;
}

std::string GetVersionText(const Models::RunningVersionInfo& versionInfo, bool doNotShowInProduction) {
    using Models::ReleaseType;
    std::string text;
    switch (versionInfo.Type) {
    case ReleaseType::Alpha:
    case ReleaseType::Beta: text = UpperCase(ToString(versionInfo.Type)) + " v"; break;
    case ReleaseType::OutdatedProduction: text = "OUTDATED VERSION - PLEASE UPDATE IT AS SOON AS POSSIBLE - v"; break;
    case ReleaseType::Production:
        if (doNotShowInProduction) return {};
        text = "v";
        break;
    default: text = "UNKNOWN RELEASE - v"; break;
    }
    text += kProgramVersion.ToString();
    if (doNotShowInProduction) return text;
    // Not a number until the device's fingerprint has been stored; then the one measured in this
    // run, when there is one.
    float cpuHash = Prefs::Get(PrefFloat::CpuHash, std::numeric_limits<float>::quiet_NaN());
    if (std::isnan(cpuHash))
        if (const std::optional<float> measured = Assets::Vexlings::Scripts::Utils::PlatformDetector::CalculatedCpuHash()) cpuHash = *measured;
    const auto clientType = Prefs::Get(PrefEnum::ClientType, ClientType::Undefined);
    // G9 asks for nine significant digits, enough to tell any two different floats apart.
    return text + vx::Format(" | CPU hash: {0:G9} | {1}", cpuHash, ToString(clientType));
}

void EnsureDirectoryExists(const std::string& path) {
    if (vx::TrimWhiteSpace(path).empty()) return;
    // Only "/" separates: "saves/replays/a.bin" splits at index 13 and gives "saves/replays". A
    // plain "a.bin" has no directory, and "/a.bin" lies in the root, so both return without
    // touching the disk.
    const auto separator = path.find_last_of('/');
    if (separator == std::string::npos || separator == 0) return;
    const std::filesystem::path directory(path.substr(0, separator));
    std::error_code error;
    std::filesystem::create_directories(directory, error);
    // Another thread may have made it meanwhile; only a directory that is still missing is an error.
    if (error && !std::filesystem::is_directory(directory))
        throw vx::IOException(vx::Format("Unable to create the directory {0}: {1}", directory.string(), error.message()));
}

} // namespace Vexlings::Game::Utils::ExtensionMethods
