// The content checker run by CI: vx_contentcheck <StreamingAssets> <static-data folder>. Prints
// every bundle, asset, template and table key the game asks for and the content lacks; exits 1 when
// there is any, 0 when the content is complete.

#include "tools/contentcheck/ContentChecker.h"

#include "base/errors/Exception.h"
#include "engine/core/Application.h"
#include "engine/core/HeadlessDriver.h"

#include <cstdio>
#include <exception>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <StreamingAssets> <static-data folder>\n", argv[0]);
        return 2;
    }
    try {
        Engine::Application::SetStreamingAssetsPath(argv[1]);
        Engine::HeadlessDriver driver;
        const auto faults = Vexlings::Tools::ContentCheck::ContentChecker::Check(argv[2]);
        for (const auto& fault : faults) std::printf("missing: %s\n", fault.c_str());
        std::printf("content check: %zu fault(s)\n", faults.size());
        return faults.empty() ? 0 : 1;
    } catch (...) {
        std::fprintf(stderr, "vx_contentcheck: %s\n", vx::DescribeException(std::current_exception()).c_str());
        return 1;
    }
}
