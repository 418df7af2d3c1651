#pragma once
// From the ids that model records hold to the records themselves, through the static-data cache:
// the race, skin and weapons of a composition, the skins and special items of a race, the shots of
// a weapon, the members of a category, the entity behind a fortress element, and the two sides of
// a match. Lookups by id fail as the cache fails for an id it does not hold.

#include "models/staticdata/AnimalType.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Vexlings::Models {
class Block;
class BlockCategory;
class BuildingElement;
class Composition;
class IPhysicalModifier;
class Joint;
class Match;
class Material;
class Player;
class Projectile;
class Race;
class Shot;
class Skin;
class VexlingsEntity;
class Weapon;
} // namespace Vexlings::Models

namespace Vexlings::Models::Extensions::ModelNavigationExtensions {

// None when the composition names no race (no skin), without asking the cache.
std::shared_ptr<Race> GetRace(const Composition& composition);
std::shared_ptr<Skin> GetSkin(const Composition& composition);
// Each animal type of the composition (in key order) with its weapon; the distinct weapon ids are
// fetched once.
std::map<AnimalType, std::shared_ptr<Weapon>> GetWeapons(const Composition& composition);

std::vector<std::shared_ptr<Skin>> GetSkins(const Race& race);
// The skin with id race id x 10.
std::shared_ptr<Skin> GetDefaultSkin(const Race& race);
// The skin id is a multiple of 10 (the generic skin 0 included).
bool IsDefaultSkin(const Skin& skin);
// The first race, in the cache's order of all races, whose skins include the skin; none when no
// race lists it (the generic skin).
std::shared_ptr<Race> GetRace(const Skin& skin);
// The race's name, "_", the skin's name; "Generic" stands for the race of skin 0. A null skin is an
// ArgumentNullException "skin"; a skin no race lists (other than skin 0) is an error.
std::string GetSkinIdentifier(const Skin* skin);
std::vector<std::shared_ptr<Block>> GetSpecialBlocks(const Race& race);
std::vector<std::shared_ptr<Weapon>> GetSpecialWeapons(const Race& race);

// In ascending id order.
std::vector<std::shared_ptr<Shot>> GetShoots(const Weapon& weapon);
std::shared_ptr<Projectile> GetProjectile(const Shot& shoot);
// The material of the element's MaterialId (blocks, projectiles, any physical modifier).
std::shared_ptr<Material> GetMaterial(const IPhysicalModifier& element);

std::vector<std::shared_ptr<BlockCategory>> GetCategories(const Block& block);
// None when the category has no parent.
std::shared_ptr<BlockCategory> GetParentCategory(const BlockCategory& blockCategory);
std::vector<std::shared_ptr<BlockCategory>> GetSubcategories(const BlockCategory& blockCategory);
// The available members of the category's list, in list order (the list holds joint ids for a
// category of joints).
std::vector<std::shared_ptr<Block>> GetBlocks(const BlockCategory& blockCategory);
std::vector<std::shared_ptr<Joint>> GetJoints(const BlockCategory& blockCategory);

// The Block or Joint of a fortress element; any other kind of element is a NotSupportedException
// "Info for BuildingElements of type {0} is not supported".
std::shared_ptr<VexlingsEntity> GetElementInfo(const BuildingElement& element);

// The composition of the side `owner` plays. ArgumentNullException "match" or "owner"; an owner on
// neither side is an InvalidOperationException.
std::shared_ptr<Composition> GetComposition(const Match* match, const Player* owner);
// The other side's player for the logged-in player.
std::shared_ptr<Player> GetOpponent(const Match* match);
// The player on the other side of `player`. ArgumentNullException "match" or "player"; a player on
// both sides, and a player on neither side, is an InvalidOperationException.
std::shared_ptr<Player> GetOtherOpponent(const Match* match, const Player* player);

} // namespace Vexlings::Models::Extensions::ModelNavigationExtensions
