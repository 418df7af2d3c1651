/*
 * Turns one draw from a colour table into a projectile's element. Initialize picks a type with its
 * colour, tints the sprite and adds the component that carries out the element, handing over its
 * own tuning values. The table has to be filled before that, for instance by ReadDamageColors from
 * asset data.
 */
#include "battle/entities/projectiles/RandomElementalDamage.h"

#include "battle/entities/projectiles/ElectricShock.h"
#include "battle/entities/projectiles/ExplodeOnStop.h"
#include "battle/entities/projectiles/Firestarter.h"

#include "utils/extensions/RandomExtensions.h"

#include "base/errors/Exception.h"
#include "engine/assets/AssetFields.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/FieldListCopy.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/render/SpriteRenderer.h"

#include <algorithm>

namespace Vexlings::Game::Battlefield::Core {

void RandomElementalDamage::Initialize() {
    // An empty table leaves before the draw, so ElementalType and the sprite's colour stay as they
    // were and no behaviour is added.
    if (DamageColors.empty()) return;
    // The same uniform pick as every other random element of the match; a single element still
    // draws, so the match's sequence does not depend on the table's size.
    const auto [type, color] = Utils::ExtensionMethods::GetRandomElement(DamageColors, true);
    ElementalType = type;
    if (SpriteRendererToTint.alive()) SpriteRendererToTint->SetColor(color);
    Engine::SceneObject& object = *gameObjectPtr();
    switch (type) {
    case Models::DamageType::Explosion: {
        // The values are written after AddComponent has returned, so whatever runs inside that
        // call still sees the defaults of ExplodeOnStop, such as an Intensity of 0.6 instead of
        // 0.7.
        auto explosion = object.AddComponent<ExplodeOnStop>();
        explosion->Intensity = ExplosionIntensity;
        explosion->DelayBeforeExplosion = DelayBeforeExplosion;
        explosion->ExplosionSound = ExplosionSound;
        break;
    }
    case Models::DamageType::Electric:
        object.AddComponent<ElectricShock>()->ShockIntensity = ShockIntensity;
        break;
    case Models::DamageType::Fire:
        object.AddComponent<Firestarter>()->FireIntensity = FireIntensity;
        break;
    // A type without a case here is still stored and tints the sprite, but brings no behaviour.
    default:
        break;
    }
}

void RandomElementalDamage::ReadDamageColors(const Engine::AssetField& field,
                                             std::vector<std::pair<Models::DamageType, Engine::Color>>& colors) {
    // Items are gathered in a local list and moved out at the end, so an exception part way
    // through leaves the caller's table as it was.
    std::vector<std::pair<Models::DamageType, Engine::Color>> read;
    for (const auto& item : field.Items()) {
        const auto parts = item.Items();
        if (parts.size() != 2) item.Fail("a damage colour is [type, colour]");
        const auto type = parts[0].AsEnum<Models::DamageType>();
        // A type listed twice would get two shares of the uniform draw: in a list of four entries
        // it would come up in two of four cases instead of one.
        if (std::any_of(read.begin(), read.end(), [type](const auto& entry) { return entry.first == type; }))
            item.Fail("the damage type '" + ToString(type) + "' has a colour already");
        read.emplace_back(type, parts[1].AsColor());
    }
    colors = std::move(read);
}

void RandomElementalDamage::ReleaseReferences() {
    BaseProjectileBehaviour::ReleaseReferences();
    SpriteRendererToTint = {};
    ExplosionSound = {};
}

} // namespace Vexlings::Game::Battlefield::Core

VX_COMPONENT_FIELDS(Vexlings::Game::Battlefield::Core::RandomElementalDamage);
