/*
 * Makes named copies of scene objects, works out the asset name that belongs to a model entity,
 * and fetches crate sprites. CreateCopy picks one of two ways to instantiate from the kind of
 * parent and the optional placement, then cleans the copy's name; ResourceManager sends its own
 * templates through it. GetAssetName depends on nothing but the entity, while the crate functions
 * read tables held by the ResourceManager singleton.
 */
#include "assets/ResourceLoaderExtensions.h"

#include "assets/ResourceManager.h"
#include "models/fortress/BuildingElement.h"
#include "models/staticdata/AnimalType.h"
#include "models/staticdata/Block.h"
#include "models/staticdata/Projectile.h"
#include "models/staticdata/Weapon.h"
#include "utils/extensions/HierarchyExtensions.h"

#include "base/errors/Exception.h"
#include "base/text/Format.h"
#include "base/text/InvariantText.h"
#include "base/types/TypeName.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

#include <typeindex>

namespace Vexlings::Game::Utils::ResourceLoaderExtensions {

vx::ObjectRef<Engine::SceneObject> CreateCopy(const Engine::SceneObject* sourceObject, std::optional<Engine::Vector3> position,
                                              std::optional<Engine::Quaternion> rotation, Engine::SceneObject* parent) {
    if (!sourceObject) throw vx::ArgumentNullException("sourceObject");
    vx::ObjectRef<Engine::SceneObject> copy;
    // Without a parent this is false, so a parentless copy always goes through the explicit
    // placement below.
    const bool interfaceParent = parent && parent->GetComponent<Engine::RectTransform>().has_value();
    if (interfaceParent && !position && !rotation) {
        copy = Engine::Instantiate(*sourceObject, parent, false);
    } else {
        // Each missing half is filled in separately: with only a rotation given, the copy still
        // takes the source's local position, even under an interface parent.
        const Engine::Vector3 at = position.value_or(sourceObject->transform().localPosition());
        const Engine::Quaternion turned = rotation.value_or(sourceObject->transform().localRotation());
        copy = Engine::Instantiate(*sourceObject, at, turned, parent);
    }
    // The suffix goes first and the blanks second, since cutting "(Clone)" from "Box (Clone)"
    // leaves a trailing blank.
    ExtensionMethods::RemoveCloneFromName(copy.get());
    copy->SetName(std::string(vx::TrimWhiteSpace(copy->name())));
    return copy;
}

std::string GetAssetName(const Models::VexlingsEntity* entity) {
    if (!entity) throw vx::ArgumentNullException("entity");
    // This is the exact dynamic type: an entity of a class derived from Block matches no branch
    // and ends in the exception at the bottom.
    const std::type_index type(typeid(*entity));
    if (type == typeid(Models::Block)) return vx::Format("BB_{0}", entity->Id());
    if (type == typeid(Models::Projectile)) return vx::Format("P_{0}", entity->Id());
    if (type == typeid(Models::Weapon)) return vx::Format("W_{0}", entity->Id());
    if (type == typeid(Models::BuildingElement)) {
        // The cast needs no check because the type comparison has just matched exactly.
        const auto& element = static_cast<const Models::BuildingElement&>(*entity);
        switch (element.Type) {
        // Named by ElementId, not by the element's own Id: an element of kind Block with ElementId
        // 7 gives "BB_7", the same name as block 7.
        case Models::BuildingElementType::Block: return vx::Format("BB_{0}", element.ElementId);
        case Models::BuildingElementType::Joint: return vx::Format("J_{0}", element.ElementId);
        case Models::BuildingElementType::Animal:
            return vx::Format("{0} Vexling", static_cast<Models::AnimalType>(element.ElementId));
        default:
            throw vx::NotSupportedException(
                vx::Format("Asset loading of '{0}' Building Elements is not supported", element.Type));
        }
    }
    throw vx::NotSupportedException(vx::Format("Asset type '{0}' is not supported", vx::FullTypeName(typeid(*entity))));
}

// A crate type that the content's table lacks throws KeyNotFoundException from Lookup instead of
// giving an empty sprite; GetIcon does the same.
vx::ObjectRef<Engine::Sprite> GetSprite(Models::CrateType crateType) {
    return AssetsDatabase::ResourceManager::Lookup(AssetsDatabase::ResourceManager::Singleton()->CratesImages, crateType);
}

vx::ObjectRef<Engine::Sprite> GetIcon(Models::CrateType crateType) {
    return AssetsDatabase::ResourceManager::Lookup(AssetsDatabase::ResourceManager::Singleton()->CratesIcons, crateType);
}

} // namespace Vexlings::Game::Utils::ResourceLoaderExtensions
