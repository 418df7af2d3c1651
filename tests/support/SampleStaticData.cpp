#include "tests/support/SampleStaticData.h"

#include "data/Cache.h"
#include "data/FakeCachedEntityConnection.h"
#include "data/GameData.h"
#include "models/fortress/FortressFull.h"
#include "models/json/Json.h"
#include "models/staticdata/Banner.h"
#include "models/staticdata/Block.h"
#include "models/staticdata/BlockCategory.h"
#include "models/staticdata/ColorSet.h"
#include "models/staticdata/Joint.h"
#include "models/staticdata/Material.h"
#include "models/staticdata/Projectile.h"
#include "models/staticdata/Race.h"
#include "models/staticdata/RuleModifier.h"
#include "models/staticdata/Shot.h"
#include "models/staticdata/Skin.h"
#include "models/staticdata/Weapon.h"
#include "tests/support/SampleData.h"

#include "base/TimeSpan.h"

#include <memory>
#include <vector>

namespace Vexlings::Testing {

namespace {

using Models::Caching::CacheRetrieval;
using Models::Caching::FakeCachedEntityConnection;

template <class T>
std::shared_ptr<Models::Caching::ICachedEntityConnection> SampleSet(const char* type) {
    return StaticSet(Models::Extensions::ParseJson<std::vector<std::shared_ptr<T>>>(ReadSampleFile(type)));
}

} // namespace

void FillCacheWithSampleStaticData() {
    using namespace Models;
    Caching::Cache::Clear();
    Caching::Cache::Initialize({SampleSet<Material>("Material"), SampleSet<Block>("Block"),
                                SampleSet<BlockCategory>("BlockCategory"), SampleSet<Joint>("Joint"),
                                SampleSet<Race>("Race"), SampleSet<Skin>("Skin"), SampleSet<Weapon>("Weapon"),
                                SampleSet<Shot>("Shot"), SampleSet<Projectile>("Projectile"),
                                SampleSet<Banner>("Banner"), SampleSet<ColorSet>("ColorSet"), SampleSet<RuleModifier>("RuleModifier"),
                                SampleSet<FortressFull>("FortressFull")},
                               {}, true);
    // As after a finished load, so whatever waits for fully loaded static data reads these.
    using Game::Data::GameData;
    if (GameData::CanBeInstancedNow()) GameData::Singleton()->SetStaticDataStatus(Game::Data::LoadingStatus::FullyLoaded);
}

} // namespace Vexlings::Testing
