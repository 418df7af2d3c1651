#pragma once
// The static records of data/sample/ put into the static-data cache, each set holding all of its
// records from the first request on, as the loaded game data does. Tests that need other records
// make the cache themselves.

namespace Vexlings::Testing {

// Replaces the cache with the sample materials, blocks, categories, joints, races, skins, weapons,
// shots, projectiles, banners, colour sets and the sample fortresses with their designs, and marks
// the game data fully loaded.
void FillCacheWithSampleStaticData();

} // namespace Vexlings::Testing
