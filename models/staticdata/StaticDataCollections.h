#pragma once
// The reply of a static-data update ("staticdata/version/{0}"): the records of every static type
// changed since the row version the device asked with, one list per type, and the newest version.
// A list the reply leaves out is absent, which differs from an empty one: a set whose list is
// absent asks for its own changes.

#include <cstdint>
#include <memory>
#include <optional>
#include <typeinfo>
#include <vector>

namespace Vexlings::Models {

class Banner;
class Block;
class BlockCategory;
class ColorSet;
class Joint;
class Material;
class News;
class Projectile;
class Race;
class RuleModifier;
class Shot;
class Skin;
class TypeDescriptor;
class Weapon;

class StaticDataCollections {
public:
    template <class T>
    using Collection = std::optional<std::vector<std::shared_ptr<T>>>;

    // The JSON form's way in: version 0, later taken from the reply's "version".
    StaticDataCollections() = default;
    explicit StaticDataCollections(std::int64_t version) : _staticDataVersion(version) {}

    Collection<Banner> Banners;
    Collection<Block> Blocks;
    Collection<BlockCategory> BlockCategories;
    Collection<ColorSet> ColorSets;
    Collection<Joint> Joints;
    Collection<Material> Materials;
    Collection<Models::News> News;
    Collection<Projectile> Projectiles;
    Collection<Race> Races;
    Collection<RuleModifier> RuleModifiers;
    Collection<Shot> Shots;
    Collection<Skin> Skins;
    Collection<Weapon> Weapons;

    std::int64_t StaticDataVersion() const noexcept { return _staticDataVersion; }
    // The records of the thirteen lists; an absent list counts 0.
    int TotalRecordsCount() const;
    // Raises the version to `highestVersion` when it is lower.
    void IncreaseStaticDataVersion(std::int64_t highestVersion);

    // One of the thirteen record types of the reply.
    static bool IsTypeRelevantToStaticData(const std::type_info& type);

    static const TypeDescriptor& Describe();

private:
    // A reply's member "version" (any letter case) is the constructor's argument; its member
    // "StaticDataVersion" is not read.
    void SetVersion(std::int64_t version) { _staticDataVersion = version; }

    std::int64_t _staticDataVersion = 0;
};

} // namespace Vexlings::Models
