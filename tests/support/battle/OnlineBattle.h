#pragma once
// A headless battle that talks to the development backend, started in-process for the test, with
// the game's own files in a folder of the test's (named by pid and the given name), removed after.

#include "tests/support/battle/HeadlessBattle.h"
#include "tests/support/data/OwnDataFolder.h"
#include "tests/support/data/TestFolder.h"
#include "tests/support/servers/TestBackend.h"

#include <filesystem>
#include <string>

namespace Vexlings::Testing {

struct OnlineBattle {
    explicit OnlineBattle(const std::string& name)
        : folder(name), data(folder.path), backend(folder.path), battle(OptionsFor(backend)) {}

    // The sample static data in the cache, the content's resources, and the backend's account
    // `index` logged in: where a test of a battle against the backend starts.
    bool LogInWithSampleData(std::size_t index = 0);

    using Folder = TestFolder;

    Folder folder;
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
