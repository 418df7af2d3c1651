/*
 * Hands the sample directory to the game's own loader for static-data folders.
 */
#include "tests/support/SampleStaticData.h"

#include "data/StaticDataFolder.h"
#include "tests/support/SampleData.h"

namespace Vexlings::Testing {

void FillCacheWithSampleStaticData() { Game::Data::StaticDataFolder::Load(SampleDataDirectory()); }

} // namespace Vexlings::Testing
