/*
 * Drives the reachability check over made-up route tables instead of the machine's own. The
 * fixture gives each test a folder, an environment variable points the checked code at two files
 * in it, and one loop rewrites both files for each row and asks again. The variable outlives a
 * call, so it has to be cleared before the built-in paths can be checked.
 */
#include "utils/platform/NetworkReachability.h"

#include "engine/platform/BuildSettings.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

using Vexlings::Game::Utils::NetworkReachability;

const std::string kSetting = Engine::BuildSettings::EnvironmentVariableName("NetworkRouteTables");
constexpr const char* kHeader = "Iface\tDestination\tGateway\tFlags\tRefCnt\tUse\tMetric\tMask\tMTU\tWindow\tIRTT\n";

class NetworkReachabilityTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name keep runs side by side out of each other's files.
        dir = std::filesystem::temp_directory_path() /
              ("vx-reach-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        ::unsetenv(kSetting.c_str());
        std::filesystem::remove_all(dir);
    }
    std::filesystem::path dir;
};

// The kernel's route tables, as files: a route that is up through any interface but the loopback
// one makes the network reachable.
TEST_F(NetworkReachabilityTest, ReachableOnlyThroughAnUpRouteOutsideLoopback) {
    struct Case {
        const char* Name;
        std::string Ipv4;
        std::string Ipv6;
        bool Reachable;
    };
    // The lowest bit of the hexadecimal flags says that a route is up: 0003 and 0001 count, 0002
    // does not. The IPv6 loopback row has that bit set as well, so there only the interface name
    // rules it out.
    const Case cases[] = {
        {"default route", std::string(kHeader) + "eth0\t00000000\t0102A8C0\t0003\t0\t0\t100\t00000000\t0\t0\t0\n", "", true},
        {"local network only", std::string(kHeader) + "wlan0\t0002A8C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\t0\t0\t0\n", "",
         true},
        {"route down", std::string(kHeader) + "eth0\t00000000\t0102A8C0\t0002\t0\t0\t100\t00000000\t0\t0\t0\n", "", false},
        {"loopback only", std::string(kHeader) + "lo\t0000007F\t00000000\t0001\t0\t0\t0\t000000FF\t0\t0\t0\n",
         "00000000000000000000000000000001 80 00000000000000000000000000000000 00 00000000000000000000000000000000 "
         "00000000 00000002 00000000 80200001       lo\n",
         false},
        {"IPv6 only", kHeader,
         "20010db8000000000000000000000000 40 00000000000000000000000000000000 00 00000000000000000000000000000000 "
         "00000100 00000001 00000000 00000001     eth0\n",
         true},
        {"empty tables", kHeader, "", false},
        {"garbage", "not a table\n\x01\x02 zz zz zz\n", "short line\n", false},
    };
    ::setenv(kSetting.c_str(), ((dir / "route").string() + ";" + (dir / "ipv6_route").string()).c_str(), 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each temporary stream truncates its file and closes it at the end of the statement, so
        // the whole table is written before the check reads it.
        std::ofstream(dir / "route") << c.Ipv4;
        std::ofstream(dir / "ipv6_route") << c.Ipv6;
        EXPECT_EQ(NetworkReachability::IsReachable(), c.Reachable);
    }

    // Missing tables: no network.
    ::setenv(kSetting.c_str(), (dir / "missing").c_str(), 1);
    EXPECT_FALSE(NetworkReachability::IsReachable());
    // Without the setting the kernel's own tables are read.
    ::unsetenv(kSetting.c_str());
    EXPECT_EQ(NetworkReachability::RouteTables(), (std::vector<std::string>{"/proc/net/route", "/proc/net/ipv6_route"}));
}

} // namespace
