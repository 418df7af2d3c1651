#pragma once
// What the engine knows of the device it runs on, read from this machine once and kept: its model,
// operating system, processor and memory size.

#include <string>

namespace Engine {

class DeviceInfo {
public:
    DeviceInfo() = delete;

    // The machine's vendor and product name when the firmware tells them, else its architecture.
    static const std::string& deviceModel();
    // "Linux 6.1.0-13-amd64 #1 SMP ..." (system name, release and version).
    static const std::string& operatingSystem();
    // The processor's model name, else its architecture.
    static const std::string& processorType();
    // The physical memory in megabytes; 0 when it cannot be read.
    static int systemMemorySize();
};

} // namespace Engine
