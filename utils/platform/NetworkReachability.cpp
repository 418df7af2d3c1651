#include "utils/platform/NetworkReachability.h"

#include "engine/core/Clock.h"
#include "engine/core/ThreadPool.h"
#include "engine/platform/BuildSettings.h"

#include <atomic>
#include <fstream>
#include <mutex>
#include <optional>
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

// The kernel tables' last answer, shared by the main thread and the worker that reads them again.
// Written under the lock; an answer still fresh is read without it.
struct KernelTablesAnswer {
    std::mutex lock;
    std::atomic<bool> known{false};
    bool reading = false;
    std::atomic<bool> reachable{false};
    std::atomic<double> readAt{0.0};
};

bool Fresh(const KernelTablesAnswer& answer, double now) {
    const double readAt = answer.readAt.load(std::memory_order_relaxed);
    return now >= readAt && now - readAt < kKernelTablesLifetimeSeconds;
}

// Never destroyed: a worker may still be reading while the process exits.
KernelTablesAnswer& KernelTables() {
    static auto* answer = new KernelTablesAnswer;
    return *answer;
}

const std::vector<std::string>& KernelTableFiles() {
    static const std::vector<std::string> files{"/proc/net/route", "/proc/net/ipv6_route"};
    return files;
}

// Asked at every frame: the setting's names are made once.
std::string RouteTablesSetting() {
    static const Engine::BuildSettings::Key key("NetworkRouteTables");
    return Engine::BuildSettings::Get(key);
}

std::vector<std::string> NamedTables(const std::string& setting) {
    std::vector<std::string> files;
    std::istringstream list(setting);
    for (std::string file; std::getline(list, file, ';');)
        if (!file.empty()) files.push_back(file);
    return files;
}

// Reads the kernel's tables again and stores the answer, on a worker or, while the workers shut
// down, on the asking thread. Out of memory, the last answer stands and the next ask tries again.
void RefreshKernelTables() {
    std::optional<bool> reachable;
    try {
        reachable = ReadTables(KernelTableFiles());
    } catch (...) {
    }
    KernelTablesAnswer& answer = KernelTables();
    std::lock_guard done(answer.lock);
    if (reachable) answer.reachable = *reachable;
    answer.reading = false;
}

} // namespace

std::vector<std::string> NetworkReachability::RouteTables() {
    const std::string setting = RouteTablesSetting();
    return setting.empty() ? KernelTableFiles() : NamedTables(setting);
}

bool NetworkReachability::IsReachable() {
    if (const std::string setting = RouteTablesSetting(); !setting.empty()) return ReadTables(NamedTables(setting));
    // Asked at every frame: reading the kernel's tables makes the kernel walk its routing tables,
    // which costs a frame more than the rest of the connection indicator. The first answer is read
    // at once; after that, an answer older than half a second of the machine's time (or from a
    // clock that went back) is read again by a worker, and the frame goes on with the last one.
    // The machine's time, not the engine's: a headless engine's clock runs as fast as its frames.
    KernelTablesAnswer& answer = KernelTables();
    const double now = Engine::Clock::SystemSeconds();
    if (answer.known.load(std::memory_order_acquire) && Fresh(answer, now)) return answer.reachable.load();
    std::unique_lock guard(answer.lock);
    if (!answer.known) {
        answer.reachable = ReadTables(KernelTableFiles());
        answer.readAt = now;
        answer.known.store(true, std::memory_order_release);
        return answer.reachable;
    }
    if (!answer.reading && !Fresh(answer, now)) {
        answer.reading = true;
        answer.readAt = now;
        guard.unlock();
        // The workers are shutting down with the engine: the frame reads for itself.
        if (!Engine::ThreadPool::Shared().QueueUserWorkItem(&RefreshKernelTables)) RefreshKernelTables();
        guard.lock();
    }
    return answer.reachable;
}

} // namespace Vexlings::Game::Utils
