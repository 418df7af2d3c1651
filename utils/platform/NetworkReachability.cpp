#include "utils/platform/NetworkReachability.h"

#include "engine/core/Clock.h"
#include "engine/platform/BuildSettings.h"

#include <fstream>
#include <mutex>
#include <sstream>

namespace Vexlings::Game::Utils {

namespace {

constexpr unsigned kRouteUp = 0x1; // RTF_UP
constexpr double kKernelTablesLifetimeSeconds = 0.5;

// IPv4 table: "Iface Destination Gateway Flags ..." with a header line and hexadecimal flags.
// IPv6 table: "dest dest_len src src_len next_hop metric refcnt use flags iface", no header.
bool HasUsableRoute(std::istream& table) {
    std::string line;
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        std::vector<std::string> parts;
        for (std::string part; fields >> part;) parts.push_back(part);
        std::string interfaceName;
        std::string flags;
        if (parts.size() >= 10 && parts[0].size() == 32) {
            flags = parts[8];
            interfaceName = parts[9];
        } else if (parts.size() >= 4 && parts[0] != "Iface") {
            interfaceName = parts[0];
            flags = parts[3];
        } else {
            continue;
        }
        unsigned value = 0;
        try {
            value = static_cast<unsigned>(std::stoul(flags, nullptr, 16));
        } catch (...) {
            continue;
        }
        if ((value & kRouteUp) != 0 && interfaceName != "lo") return true;
    }
    return false;
}

bool ReadTables(const std::vector<std::string>& files) {
    for (const std::string& file : files) {
        std::ifstream table(file);
        if (table && HasUsableRoute(table)) return true;
    }
    return false;
}

} // namespace

std::vector<std::string> NetworkReachability::RouteTables() {
    const std::string setting = Engine::BuildSettings::Get("NetworkRouteTables");
    if (setting.empty()) return {"/proc/net/route", "/proc/net/ipv6_route"};
    std::vector<std::string> files;
    std::istringstream list(setting);
    for (std::string file; std::getline(list, file, ';');)
        if (!file.empty()) files.push_back(file);
    return files;
}

bool NetworkReachability::IsReachable() {
    if (!Engine::BuildSettings::Get("NetworkRouteTables").empty()) return ReadTables(RouteTables());
    // Asked at every frame: reading the kernel's tables makes the kernel walk its routing tables,
    // which costs a frame more than the rest of the connection indicator. Their answer is kept for
    // half a second of the engine's real time (a clock that went back reads them again).
    static std::mutex lock;
    static bool known = false;
    static bool reachable = false;
    static double readAt = 0.0;
    const double now = Engine::Clock::RealtimeSeconds();
    std::lock_guard guard(lock);
    if (!known || now < readAt || now - readAt >= kKernelTablesLifetimeSeconds) {
        reachable = ReadTables(RouteTables());
        readAt = now;
        known = true;
    }
    return reachable;
}

} // namespace Vexlings::Game::Utils
