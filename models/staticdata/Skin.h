#pragma once
// A look of a race's animals: texts shown to the player, voice pitch per animal and the animals'
// names. A race's default skin has the id race id × 10; skin 0 is the generic skin.

#include <map>
#include <string>

#include "models/staticdata/AnimalType.h"
#include "models/PurchasableVersionedVexlingsEntity.h"

namespace Vexlings::Models {

class Skin : public PurchasableVersionedVexlingsEntity {
public:
    std::string DisplayedName;
    std::string Description;
    std::string Motto;
    // Multiplies the race's pitch for the animal of that type.
    std::map<AnimalType, float> PitchModifiers;
    std::map<AnimalType, std::string> AnimalNames;

    Skin() = default;

    static const TypeDescriptor& Describe();
};

} // namespace Vexlings::Models
