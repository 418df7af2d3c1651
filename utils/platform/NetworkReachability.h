#pragma once
// Whether the device can reach a network at all, read from the kernel's routing tables: reachable
// while a route that is up leads through an interface other than the loopback one. The tables are
// "/proc/net/route" and "/proc/net/ipv6_route", or the files the setting "NetworkRouteTables" names
// (separated by ';'). The kernel's tables are read at most twice a second of the machine's time,
// after the first time by the engine's workers; named files at every ask.

#include <string>
#include <vector>

namespace Vexlings::Game::Utils {

class NetworkReachability {
public:
    NetworkReachability() = delete;

    static bool IsReachable();
    // The route tables read: the setting's files, else the kernel's.
    static std::vector<std::string> RouteTables();
};

} // namespace Vexlings::Game::Utils
