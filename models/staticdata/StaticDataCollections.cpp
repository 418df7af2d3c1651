/*
 * Counts the records of an update reply, keeps its newest version and tells which record types
 * belong to it. The count, the type table and the description each spell out the same thirteen
 * types, so a new list has to be added to all three. The model headers are needed because typeid
 * does not accept a type that is only declared.
 */
#include "models/staticdata/StaticDataCollections.h"

#include <algorithm>
#include <typeindex>

#include "models/json/TypeDescriptor.h"
#include "models/news/News.h"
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

namespace Vexlings::Models {

namespace {

// Tests the optional first, since only a present list has a size. A null pointer inside a list
// counts as a record too.
template <class T>
int CountOf(const StaticDataCollections::Collection<T>& collection) {
    return collection ? static_cast<int>(collection->size()) : 0;
}

} // namespace

// With two blocks, an empty list of skins and the other lists absent the total is 2. A total of 0
// does not tell empty lists from absent ones.
int StaticDataCollections::TotalRecordsCount() const {
    return CountOf(Banners) + CountOf(Blocks) + CountOf(BlockCategories) + CountOf(ColorSets) + CountOf(Joints) +
           CountOf(Materials) + CountOf(News) + CountOf(Projectiles) + CountOf(Races) + CountOf(RuleModifiers) +
           CountOf(Shots) + CountOf(Skins) + CountOf(Weapons);
}

// The version does not go down here: at 40, a call with 35 leaves 40 and one with 52 gives 52.
void StaticDataCollections::IncreaseStaticDataVersion(std::int64_t highestVersion) {
    _staticDataVersion = std::max(_staticDataVersion, highestVersion);
}

bool StaticDataCollections::IsTypeRelevantToStaticData(const std::type_info& type) {
    // Models::News is qualified because plain News names the data member inside this class. Types
    // are compared exactly, so a class derived from one of these does not match.
    static const std::type_index kTypes[] = {
        typeid(Banner), typeid(Block),        typeid(BlockCategory), typeid(ColorSet), typeid(Joint),
        typeid(Material), typeid(Models::News), typeid(Projectile), typeid(Race),     typeid(RuleModifier),
        typeid(Shot),   typeid(Skin),         typeid(Weapon),
    };
    return std::find(std::begin(kTypes), std::end(kTypes), std::type_index(type)) != std::end(kTypes);
}

const TypeDescriptor& StaticDataCollections::Describe() {
    using S = StaticDataCollections;
    // StaticDataVersion is given a getter alone, while Version goes in through SetVersion, which
    // replaces the value outright instead of keeping the higher one.
    static const TypeDescriptor descriptor = TypeDescriptor::For<S>("StaticDataCollections")
                                                 .Field("Banners", &S::Banners)
                                                 .Field("Blocks", &S::Blocks)
                                                 .Field("BlockCategories", &S::BlockCategories)
                                                 .Field("ColorSets", &S::ColorSets)
                                                 .Field("Joints", &S::Joints)
                                                 .Field("Materials", &S::Materials)
                                                 .Field("News", &S::News)
                                                 .Field("Projectiles", &S::Projectiles)
                                                 .Field("Races", &S::Races)
                                                 .Field("RuleModifiers", &S::RuleModifiers)
                                                 .Field("Shots", &S::Shots)
                                                 .Field("Skins", &S::Skins)
                                                 .Field("Weapons", &S::Weapons)
                                                 .Property("StaticDataVersion", &S::StaticDataVersion)
                                                 .InputProperty("Version", &S::StaticDataVersion, &S::SetVersion)
                                                 .Build();
    return descriptor;
}

} // namespace Vexlings::Models
