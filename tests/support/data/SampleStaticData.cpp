/*
 * Loads the static data from whichever folder SampleDataDirectory picks, environment override
 * included.
 */
#include "tests/support/data/SampleStaticData.h"

#include "data/StaticDataFolder.h"
#include "tests/support/data/SampleData.h"

namespace Vexlings::Testing {

void FillCacheWithSampleStaticData() { Game::Data::StaticDataFolder::Load(SampleDataDirectory()); }

} // namespace Vexlings::Testing
