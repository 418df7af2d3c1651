#pragma once
// Static data read from a folder of record files (one JSON array per record family, in the form the
// server sends, each file named after the record type, as data/sample/ holds them), put into the
// static-data cache whole. For headless runs that play without a backend: the replay command and
// the tests.

#include <filesystem>

namespace Vexlings::Game::Data {

class StaticDataFolder {
public:
    StaticDataFolder() = delete;

    // Replaces the cache with the materials, blocks, block categories, joints, races, skins,
    // weapons, shots, projectiles, banners, colour sets, rule modifiers and fortress designs of the
    // folder, each set holding all of its records from the first request on, and marks the game
    // data fully loaded. A missing or malformed file is an error naming it; the cache is then left
    // as it was.
    static void Load(const std::filesystem::path& folder);
};

} // namespace Vexlings::Game::Data
