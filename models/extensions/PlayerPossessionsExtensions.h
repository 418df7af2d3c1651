#pragma once
// What a player owns or may use: the races, skins, blocks and weapons of the logged-in player's
// lists, the free items, and the races and weapons available for a composition.

#include <memory>
#include <vector>

namespace Vexlings::Models {
class Block;
class IPurchasable;
class PlayerFull;
class Race;
class Skin;
class Weapon;
} // namespace Vexlings::Models

namespace Vexlings::Models::Extensions::PlayerPossessionsExtensions {

bool IsPurchasedBy(const Race& race, const PlayerFull& player);
bool IsPurchasedBy(const Skin& skin, const PlayerFull& player);
bool IsPurchasedBy(const Block& block, const PlayerFull& player);
bool IsPurchasedBy(const Weapon& weapon, const PlayerFull& player);

// The item is free, or (when temporarily free items count) it is a race free of the week for the
// logged-in player.
bool IsFree(const IPurchasable& item, bool includeTemporarilyFreeItems);

std::vector<std::shared_ptr<Race>> GetOwnedRaces(const PlayerFull& player);
std::vector<std::shared_ptr<Skin>> GetOwnedSkins(const PlayerFull& player);
std::vector<std::shared_ptr<Block>> GetOwnedBlocks(const PlayerFull& player);
std::vector<std::shared_ptr<Weapon>> GetOwnedWeapons(const PlayerFull& player);

// The owned races (in the player's order), then every other free race, races free of the week
// included; of these only the available ones.
std::vector<std::shared_ptr<Race>> GetAvailableRaces(const PlayerFull& player);
// The same with the owned and the free weapons.
std::vector<std::shared_ptr<Weapon>> GetAvailableWeapons(const PlayerFull& player);

} // namespace Vexlings::Models::Extensions::PlayerPossessionsExtensions
