// What the battle benchmarks share: the game loaded headless at 30 frames a second with the sample
// static data and the content's bundles, and the seeded computer match between fortresses of crates.
#pragma once

#include "engine/core/HeadlessDriver.h"

#include <cstdint>
#include <memory>

namespace Vexlings::Models {
class FortressFull;
class Match;
} // namespace Vexlings::Models

namespace Vexlings::Bench {

// Columns and rows of crates: wider than tall, as fortresses are built.
struct CrateGrid {
    int columns;
    int rows;
};

// A fortress of the grid's crates standing on the ground, the three animals on top.
std::shared_ptr<Models::FortressFull> CrateFortress(std::int32_t id, CrateGrid grid);

// The seed's computer match with each side in a fortress of the grid's crates (ids 9901 and 9902).
std::shared_ptr<Models::Match> CrateFortressRecord(std::int32_t seed, CrateGrid grid);

// The game's scenes registered, the splash run to the end of its loading and the sample data and
// bundles loaded.
class BenchGame {
public:
    BenchGame();

    Engine::HeadlessDriver& driver() { return _driver; }

    // Starts the record's computer match through the announced scene change, as the game's own
    // starter does.
    static void BeginComputerMatch(std::int32_t seed, std::shared_ptr<Models::Match> record);

private:
    Engine::HeadlessDriver _driver;
};

} // namespace Vexlings::Bench
