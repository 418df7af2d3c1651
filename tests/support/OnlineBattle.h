#pragma once
// A headless battle that talks to the development backend, started in-process for the test, with
// the game's own files in the test's folder.

#include "tests/support/HeadlessBattle.h"
#include "tests/support/OwnDataFolder.h"
#include "tests/support/TestBackend.h"

#include <filesystem>

namespace Vexlings::Testing {

struct OnlineBattle {
    explicit OnlineBattle(const std::filesystem::path& folder) : data(folder), backend(folder), battle(OptionsFor(backend)) {}

    OwnDataFolder data;
    TestBackend backend;
    HeadlessBattle battle;

private:
    static HeadlessBattle::Options OptionsFor(const TestBackend& backend) {
        HeadlessBattle::Options options;
        options.apiHost = backend.BaseUrl();
        return options;
    }
};

} // namespace Vexlings::Testing
