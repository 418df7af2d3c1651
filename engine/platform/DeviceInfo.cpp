/*
 * Gathers facts about the machine from sysfs, /proc, uname and sysconf, each on its first request,
 * and keeps them in function-local statics, whose initialisation C++ runs once even when threads
 * race. A text source that cannot be read yields an empty string, not an error, and the model and
 * processor getters then fall back to the next source, ending with the machine name from System.
 */
#include "engine/platform/DeviceInfo.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <fstream>
#include <string_view>

namespace Engine {
namespace {

std::string Trim(std::string text) {
    // Taking unsigned char matters: std::isspace is undefined for negative values, which a plain
    // char above 0x7F can give.
    auto notSpace = [](unsigned char c) { return !std::isspace(c); };
    text.erase(text.begin(), std::find_if(text.begin(), text.end(), notSpace));
    // base() points just past the last non-space character: "ab " loses its tail from index 2 on.
    text.erase(std::find_if(text.rbegin(), text.rend(), notSpace).base(), text.end());
    return text;
}

std::string FirstLine(const char* path) {
    std::ifstream in(path);
    std::string line;
    if (in) std::getline(in, line);
    return Trim(line);
}

struct Uname {
    std::string sysname, release, version, machine;
};

// When uname fails, the four names stay empty for the rest of the process.
const Uname& System() {
    static const Uname names = [] {
        Uname result;
        if (utsname raw{}; ::uname(&raw) == 0) {
            result.sysname = raw.sysname;
            result.release = raw.release;
            result.version = raw.version;
            result.machine = raw.machine;
        }
        return result;
    }();
    return names;
}

// The value of the first "key : value" line of /proc/cpuinfo whose key is one of `keys`.
std::string CpuInfoValue(std::initializer_list<std::string_view> keys) {
    std::ifstream in("/proc/cpuinfo");
    std::string line;
    while (std::getline(in, line)) {
        const auto colon = line.find(':');
        if (colon == std::string::npos) continue;
        const std::string key = Trim(line.substr(0, colon));
        // The order of `keys` gives no priority: the earliest matching line in the file wins, and
        // one with an empty value is passed over.
        if (std::find(keys.begin(), keys.end(), key) == keys.end()) continue;
        std::string value = Trim(line.substr(colon + 1));
        if (!value.empty()) return value;
    }
    return {};
}

} // namespace

const std::string& DeviceInfo::deviceModel() {
    static const std::string model = [] {
        std::string vendor = FirstLine("/sys/devices/virtual/dmi/id/sys_vendor");
        std::string product = FirstLine("/sys/devices/virtual/dmi/id/product_name");
        // Trimming the joined text removes the joining space when either half is missing, and
        // leaves nothing when both are.
        std::string text = Trim(vendor + " " + product);
        if (text.empty()) text = FirstLine("/proc/device-tree/model");
        return text.empty() ? System().machine : text;
    }();
    return model;
}

const std::string& DeviceInfo::operatingSystem() {
    static const std::string system = Trim(System().sysname + " " + System().release + " " + System().version);
    return system;
}

const std::string& DeviceInfo::processorType() {
    static const std::string processor = [] {
        std::string name = CpuInfoValue({"model name", "Hardware", "Processor", "cpu model"});
        return name.empty() ? System().machine : name;
    }();
    return processor;
}

int DeviceInfo::systemMemorySize() {
    static const int megabytes = [] {
        const long pages = ::sysconf(_SC_PHYS_PAGES);
        const long pageSize = ::sysconf(_SC_PAGESIZE);
        if (pages <= 0 || pageSize <= 0) return 0;
        // Multiplied in 64 bits before dividing: 4194304 pages of 4096 bytes are 17179869184
        // bytes, too many for 32 bits, and give 16384.
        return static_cast<int>(static_cast<std::int64_t>(pages) * pageSize / (1024 * 1024));
    }();
    return megabytes;
}

} // namespace Engine
