/*
 * Turns saved models into live scene objects: a side of the match, its fortress, and the blocks,
 * joints and animals in it. LoadOpponent fills in a side first, since the fighters loaded later
 * take their weapons from it. LoadFortress then builds that side's fortress over several steps,
 * while LoadFortressBlueprints builds one in a single call. Both pass each element to
 * LoadBuildingElement, which gets its copies from LoadAsset and calls itself for groups. The root
 * stays inactive until its elements are in place, the mirror is applied and, outside design mode,
 * the joints are connected.
 */
#include "battle/core/LoadingExtensions.h"

#include "assets/ResourceLoaderExtensions.h"
#include "assets/ResourceManager.h"
#include "assets/AssetsDb.h"
#include "assets/database/RaceAssets.h"
#include "assets/database/RacesDictionary.h"
#include "backend/AuthenticationManager.h"
#include "battle/core/Opponent.h"
#include "battle/entities/behaviours/BaseSpecialMove.h"
#include "battle/entities/fighters/Animal.h"
#include "battle/entities/blocks/BuildingBlock.h"
#include "battle/entities/damage/DamageableEntity.h"
#include "battle/entities/blocks/Fortress.h"
#include "battle/entities/blocks/JointBlock.h"
#include "battle/entities/fighters/Shooter.h"
#include "battle/entities/Stage.h"
#include "battle/presentation/replay/ReplayManager.h"
#include "data/Cache.h"
#include "battle/presentation/interest/DamageBasedPointOfInterest.h"
#include "designer/AnimalPlaceholder.h"
#include "designer/ManipulableElement.h"
#include "designer/ManipulableGroup.h"
#include "models/EntityAvailability.h"
#include "models/extensions/ModelNavigationExtensions.h"
#include "models/fortress/BuildingElement.h"
#include "models/fortress/Composition.h"
#include "models/fortress/FortressFull.h"
#include "models/player/Player.h"
#include "models/player/PlayerFull.h"
#include "models/staticdata/Block.h"
#include "models/staticdata/Joint.h"
#include "models/staticdata/Projectile.h"
#include "models/staticdata/Race.h"
#include "models/staticdata/Skin.h"
#include "models/staticdata/Weapon.h"
#include "runtime/ExecutionFlow.h"
#include "runtime/exceptions/ElementNotFoundException.h"
#include "utils/extensions/HierarchyExtensions.h"
#include "utils/extensions/PlayerExtensions.h"
#include "utils/extensions/TransformExtensions.h"
#include "utils/settings/GlobalSettings.h"
#include "utils/settings/Settings.h"

#include "base/errors/Exception.h"
#include "base/text/Format.h"
#include "base/types/TypeName.h"
#include "engine/core/Debug.h"
#include "engine/core/math/Mathf.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/colliders/BoxCollider2DComponent.h"
#include "engine/physics/Rigidbody2D.h"

#include <typeinfo>

namespace Vexlings::Game::Utils::LoadingExtensions {

namespace {

using AssetsDatabase::ResourceManager;
using Battlefield::Core::Animal;
using Battlefield::Core::BuildingBlock;
using Battlefield::Core::DamageableEntity;
using Battlefield::Core::Fortress;
using Battlefield::Core::JointBlock;
using Battlefield::Core::Opponent;
using Battlefield::Core::Shooter;
using Battlefield::Core::Stage;
using Designer::AnimalPlaceholder;
using Designer::ManipulableElement;
using Designer::ManipulableGroup;
using Models::BuildingElementType;

// Local depths. Blocks take theirs from their id, so with ids from 0 up, blocks, joints and
// animals under one parent do not share a z.
constexpr float JOINT_DEPTH = -0.01f;
constexpr float ANIMAL_DEPTH = -0.02f;

// A child " (PoI)" of the animal's "Body" with the damage-based point of interest of a battle animal.
void AddDamagePointOfInterest(Engine::SceneObject& animal, Engine::Vector3 position) {
    // The point hangs below the body part, so it moves with the animal during the battle.
    const auto body = ExtensionMethods::GetChild(&animal, "Body");
    auto poi = Engine::SceneObject::Create(animal.name() + " (PoI)", body.get());
    auto point = poi->AddComponent<Battlefield::DamageBasedPointOfInterest>();
    point->SurviveToOwner = true;
    point->InterestingTimePeriod = 2.5f;
    point->TimeToReachTreshold = 2.5f;
    point->DamageTresholdForAutoNotify = 0.15f;
    point->MaxImportance = 16.0f;
}
// Spreads blocks and groups in z so that two of them do not tie: id 250 lies at 0.0025 and id 251
// at 0.00251.
constexpr float ELEMENT_DEPTH_PER_ID = 0.00001f;

template <class T>
vx::ObjectRef<T> GetOrAdd(Engine::SceneObject& object) {
    // A template may already carry the component with its own settings; reusing it keeps those and
    // avoids a second one on the same object.
    if (auto existing = object.GetComponent<T>()) return existing;
    return object.AddComponent<T>();
}

template <class T>
std::shared_ptr<T> Lookup(std::optional<std::int32_t> id) {
    if (!id || !Models::Caching::Cache::IsInitialized()) return nullptr;
    return Models::Caching::Cache::Manager().Get<T>(*id, false);
}

// The Fortress component on the root of the object's hierarchy; none when the root has none.
vx::ObjectRef<Fortress> FortressOf(Engine::SceneObject* object) {
    if (!object) return {};
    while (object->parentPtr()) object = object->parentPtr();
    // The search ends at the topmost object, so a fortress root must stay without a parent while
    // its elements load. CreateFortressRoot makes it that way.
    return object->GetComponent<Fortress>();
}

void RequireFixedStep(ExecutionCycle cycles, const Engine::SceneObject* caller) {
    // The caller may be null: LoadAsset passes its parent object, and LoadBuildingElement calls it
    // without one.
    ExecutionFlow::EnsureItIsPerformedIn(cycles, caller);
}

bool IsAvailable(const Models::IVersioned& entity) { return entity.Availability() == Models::EntityAvailability::Available; }

// The weapon record an animal of the side holds (the animal makes the weapon from it), and the
// body its damage goes to.
void ArmAnimal(Animal& animal, const vx::ObjectRef<Opponent>& owner) {
    Engine::SceneObject& body = *animal.gameObjectPtr();
    // A fortress shown without a side has no owner. Its animals keep whatever weapon record they
    // had but still get their damage body below.
    if (owner.alive()) {
        const auto weapon = owner->Weapons.find(animal.Type);
        // A side with no weapon for this kind of animal leaves the record null instead of failing
        // the load.
        animal.Weapon = weapon != owner->Weapons.end() ? weapon->second : nullptr;
    }
    animal.Material = GetOrAdd<DamageableEntity>(body);
}

void MirrorX(Engine::Transform& transform);

// Where a fighter of a side without a fortress design stands: the left side's fighters left of
// the middle, the right side's mirrored, one unit above the ground line.
Engine::Vector3 FighterPosition(Models::ScreenSide side, int index) {
    // Fighters stand two units apart, counted outwards: indexes 0, 1 and 2 give 8, 10 and 12, or
    // -8, -10 and -12 on the left.
    const float x = 8.0f + 2.0f * static_cast<float>(index);
    return Engine::Vector3(side == Models::ScreenSide::LeftSide ? -x : x, 1.0f, 0.0f);
}

// The fighters of a side whose composition brings no fortress design, one a step.
Coroutines::StepSequence<vx::ObjectRef<Engine::SceneObject>> PlaceFightersAlone(vx::ObjectRef<Opponent> opponent,
                                                                                std::shared_ptr<Models::Composition> composition) {
    // Counts the fighters placed so far, so positions follow the order of the weapon map. The
    // coroutine holds the composition itself, which keeps that map alive between steps.
    int index = 0;
    if (!composition->WeaponsIds) co_return;
    for (const auto& [type, weaponId] : *composition->WeaponsIds) {
        // The fighter is the shipped animal of its kind, standing by itself.
        const auto source = ResourceManager::Lookup(ResourceManager::Animals(), type);
        if (!source) throw Exceptions::ElementNotFoundException(vx::Format("No template for the {0} Vexling", type));
        // Made below an inactive holder, so that nothing of it wakes (no joint is built) before
        // the animal has armed itself and its side's mirror is applied.
        auto holder = Engine::SceneObject::Create("Loading fighter");
        holder->SetActive(false);
        auto root = ResourceLoaderExtensions::CreateCopy(source.get(), FighterPosition(opponent->Side, index++), std::nullopt, holder.get());
        for (const auto& body : root->GetComponentsInChildren<Engine::Rigidbody2D>(false)) body->SetSimulated(false);
        // Switched off before it leaves the inactive holder; otherwise moving it below an active
        // side would wake it half set up.
        root->SetActive(false);
        root->SetParent(opponent->gameObjectPtr(), true);
        // The holder goes after the fighter has left it, because destroying it earlier would take
        // the fighter along.
        Engine::Destroy(holder);
        auto animal = GetOrAdd<Animal>(*root);
        animal->Type = type;
        animal->OwnerSide = opponent;
        // Needs the type and the owner set above, because the weapon is looked up by type in the
        // owner's list.
        ArmAnimal(*animal, opponent);
        animal->InitializeBeforeFlipping();
        // With no fortress root to mirror, the fighter itself is flipped, between the same two
        // initialization calls that LoadBuildingElement uses.
        if (opponent->Side == Models::ScreenSide::RightSide) MirrorX(root->transform());
        animal->InitializeAfterFlipping();
        root->SetActive(true);
        opponent->Animals[type] = animal;
        // An empty step: it hands control back after each fighter and carries no object.
        co_yield Coroutines::NextStep{};
    }
}

// The root starts inactive so that elements added below it do not wake one by one, and has its
// Fortress from the start because LoadBuildingElement searches for it from each parent.
vx::ObjectRef<Engine::SceneObject> CreateFortressRoot(const Models::FortressFull& design) {
    auto root = Engine::SceneObject::Create(vx::Format("'{0}' fortress", design.Name().value_or(std::string())));
    root->SetActive(false);
    root->AddComponent<Fortress>();
    return root;
}

void SetLocalX(Engine::Transform& transform, float x) {
    Engine::Vector3 position = transform.localPosition();
    position.x = x;
    transform.SetLocalPosition(position);
}

void SetLocalY(Engine::Transform& transform, float y) {
    Engine::Vector3 position = transform.localPosition();
    position.y = y;
    transform.SetLocalPosition(position);
}

// Flips whatever hangs below as well: a child at local x 3 ends up 3 units left of an unrotated
// root of scale 1. The sign is toggled, not set, so a second call undoes the first.
void MirrorX(Engine::Transform& transform) {
    Engine::Vector3 scale = transform.localScale();
    scale.x = -scale.x;
    transform.SetLocalScale(scale);
}

} // namespace

int BuildingElementsLoadedPerFrame() {
    return Battlefield::ReplayManager::IsActive() ? ELEMENTS_PER_FRAME_IN_REPLAY : ELEMENTS_PER_FRAME;
}

// Returns an inactive copy whose bodies are not simulated. The caller sets up its components,
// places it and activates it.
vx::ObjectRef<Engine::SceneObject> LoadAsset(const Models::VexlingsEntity& entityInfo, std::optional<Engine::Vector3> position,
                                             std::optional<Engine::Quaternion> rotation, Engine::Transform* parent) {
    Engine::SceneObject* parentObject = parent ? &parent->gameObject() : nullptr;
    // Checked before anything is copied, so a call from the wrong part of the frame leaves no
    // object behind.
    RequireFixedStep(ExecutionCycle::FixedUpdate | ExecutionCycle::PhysicWorldUpdates, parentObject);

    vx::ObjectRef<Engine::SceneObject> source;
    if (const auto* element = dynamic_cast<const Models::BuildingElement*>(&entityInfo)) {
        switch (element->Type) {
        case BuildingElementType::Block:
            // ElementId picks the template, while the element's own Id tells this piece apart
            // within the design; two equal blocks share the first but not the second.
            source = ResourceManager::BuildingBlocks().Get(element->ElementId, parentObject, true);
            break;
        case BuildingElementType::Joint:
            source = ResourceManager::JointBlocks().Get(element->ElementId, parentObject, true);
            break;
        case BuildingElementType::Animal:
            source = ResourceManager::Lookup(ResourceManager::Animals(), static_cast<Models::AnimalType>(element->ElementId));
            break;
        default:
            // Groups end here too, having no template to copy: LoadBuildingElement creates an
            // empty object for them.
            throw vx::NotImplementedException(
                vx::Format("Entity type 'BuildingElement->{0}' is not supported by LoadAsset method", element->Type));
        }
    } else if (dynamic_cast<const Models::Projectile*>(&entityInfo)) {
        source = ResourceManager::Projectiles().Get(entityInfo.Id(), parentObject, true);
    } else if (dynamic_cast<const Models::Weapon*>(&entityInfo)) {
        source = ResourceManager::Weapons().Get(entityInfo.Id(), parentObject, true);
    } else {
        throw vx::NotImplementedException(
            vx::Format("Entity type '{0}' is not supported by LoadAsset method", vx::ShortTypeName(typeid(entityInfo))));
    }
    // The animal lookup reports a missing template by an empty result, which has to be stopped
    // before the copy below uses it.
    if (!source) throw Exceptions::ElementNotFoundException(vx::Format("No template for {0}", vx::ShortTypeName(typeid(entityInfo))));

    auto copy = ResourceLoaderExtensions::CreateCopy(source.get(), position, rotation, parentObject);
    // Nothing of a fortress moves while it is still incomplete: the battle turns simulation on.
    for (const auto& body : copy->GetComponentsInChildren<Engine::Rigidbody2D>(false)) body->SetSimulated(false);
    // Left inactive so that owner, info and links can be filled in before the object takes part in
    // the scene.
    copy->SetActive(false);
    return copy;
}

// Creates one element below the given parent, and for a group everything inside it. Each kind
// fills its own fields in the switch; placing, flipping and activating are shared at the end.
// Joints are added to jointsToLink but not connected here.
vx::ObjectRef<Engine::SceneObject> LoadBuildingElement(const Models::BuildingElement* elementInfo, Engine::SceneObject* parentGameObject,
                                                       std::optional<bool> isInDesignMode,
                                                       std::vector<vx::ObjectRef<JointBlock>>* jointsToLink) {
    if (!elementInfo) throw vx::ArgumentNullException("elementInfo");
    RequireFixedStep(ExecutionCycle::FixedUpdate, parentGameObject);
    if (!parentGameObject) throw vx::ArgumentNullException("parentGameObject");
    const Models::BuildingElement& element = *elementInfo;

    Engine::Vector3 position(element.OffsetX, element.OffsetY, static_cast<float>(element.Id()) * ELEMENT_DEPTH_PER_ID);
    std::optional<Engine::Quaternion> rotation;
    // With no saved rotation the copy keeps the one its template has, since the rotation stays
    // unset and is not applied below.
    if (element.RotationZ != 0.0f) rotation = ExtensionMethods::GetQuaternionSAFE(element.RotationZ);
    // An explicit flag wins over the scene: passing false in the workshop still builds
    // battle-style elements. The scene decides when the flag is left out.
    const bool designMode = isInDesignMode.value_or(ExecutionFlow::ActiveScene() == Scene::Workshop);
    const bool battleAnimal = ExecutionFlow::ActiveScene() == Scene::Battlefield && element.Type == BuildingElementType::Animal;
    const auto fortress = FortressOf(parentGameObject);

    vx::ObjectRef<Engine::SceneObject> object;
    Battlefield::Core::IInitializableBuildingElement* initializable = nullptr;
    switch (element.Type) {
    case BuildingElementType::Block: {
        object = LoadAsset(element);
        auto block = GetOrAdd<BuildingBlock>(*object);
        block->SetId(element.Id());
        // These fields are filled before the shared end of the method, where
        // InitializeBeforeFlipping is called on the block.
        block->Fortress = fortress;
        block->SetInfo(std::dynamic_pointer_cast<Models::Block>(Models::Extensions::ModelNavigationExtensions::GetElementInfo(element)));
        block->IsInDesignMode = designMode;
        if (designMode) {
            auto handle = object->AddComponent<ManipulableElement>();
            handle->GridOffset = block->GridOffset;
            handle->CreateOverlappingDetectors();
            if (fortress) fortress->LinkWithManipulableElement(block.get(), handle);
            // A block whose static data is no longer available still loads, so an old design can
            // be opened; its handle is marked instead.
            if (block->Info() && !IsAvailable(*block->Info())) handle->SetDeprecated(true);
        } else {
            // Damage is tracked outside design mode; in design mode the block gets a handle for
            // moving it instead.
            GetOrAdd<DamageableEntity>(*object);
        }
        initializable = block.get();
        break;
    }
    case BuildingElementType::Group: {
        // Given its parent at once, unlike the other kinds: the children search upwards for the
        // fortress and would not find it from a detached group.
        object = Engine::SceneObject::Create(element.Name().value_or(std::string()), parentGameObject);
        const std::vector<Models::BuildingElement> none;
        const auto& children = element.Elements ? *element.Elements : none;
        if (designMode) {
            auto group = object->AddComponent<ManipulableGroup>();
            std::vector<vx::ObjectRef<ManipulableElement>> collected;
            for (const auto& child : children) {
                // The child comes back finished, already placed below the group; the result is
                // needed here just to collect its handle.
                auto childObject = LoadBuildingElement(&child, object.get(), true, jointsToLink);
                if (auto handle = childObject->GetComponent<ManipulableElement>()) {
                    handle->SetContainingGroup(group);
                    collected.push_back(handle);
                }
            }
            group->SetChildren(std::move(collected));
            ManipulableGroup::SetHighestId(element.ElementId);
        } else {
            // The same joint list goes down, so joints inside nested groups are connected together
            // with those at the top level.
            for (const auto& child : children) LoadBuildingElement(&child, object.get(), false, jointsToLink);
        }
        break;
    }
    case BuildingElementType::Animal: {
        const auto type = static_cast<Models::AnimalType>(element.ElementId);
        const bool underPlaceholder = parentGameObject->GetComponent<AnimalPlaceholder>().has_value();
        // An animal is built in battle style, or when the parent is a placeholder to be filled.
        // Otherwise, in design mode, the placeholder itself is loaded.
        if (underPlaceholder || !designMode) {
            position.z = ANIMAL_DEPTH;
            object = LoadAsset(element);
            if (!fortress)
                throw vx::InvalidOperationException(
                    vx::Format("The {0} Animal '{1}' is not inside a fortress: it has no owner", type, object->name()));
            auto animal = GetOrAdd<Animal>(*object);
            animal->Type = type;
            // The owner is read now, so whoever builds the fortress must set it before loading
            // elements. It may be empty for a design shown without a side.
            animal->OwnerSide = fortress->Owner;
            animal->InDesigner = underPlaceholder;
            if (battleAnimal || !designMode) ArmAnimal(*animal, fortress->Owner);
            // The camera's interest in the fighter: raised by the damage it takes.
            if (battleAnimal) AddDamagePointOfInterest(*object, position);
            // An animal inside a placeholder is for display and stays out of the side's list. For
            // the others, a second animal of the same kind stops the load instead of replacing the
            // first.
            if (!underPlaceholder && fortress->Owner.alive()) {
                auto& animals = fortress->Owner->Animals;
                if (animals.contains(type))
                    throw vx::ArgumentException(vx::Format("An item with the same key has already been added. Key: {0}", type));
                animals[type] = animal;
            }
            initializable = animal.get();
        } else {
            object = ResourceManager::GetAnimalPlaceholder(type);
            // The shipped placeholders carry no component of their own: they are tagged with the type
            // they were fetched for.
            auto placeholder = object->GetComponent<AnimalPlaceholder>();
            if (!placeholder) {
                placeholder = object->AddComponent<AnimalPlaceholder>();
                placeholder->AnimalType = type;
            }
            // Catches a placeholder that already carried the component with another type; one
            // tagged just above passes.
            if (placeholder->AnimalType != type)
                throw vx::InvalidOperationException(vx::Format("Unable to assign a {0} Animal to a {1} designed to hold {2} Animal", type,
                                                               object->name(), placeholder->AnimalType));
            // Moves the holder back so that the animal's place in it lands on the saved offset:
            // with a saved x of 5 and the animal at 0.5 inside, the holder goes to 4.5.
            position = position - placeholder->AnimalPosition();
            GetOrAdd<ManipulableElement>(*object)->CreateOverlappingDetectors();
        }
        break;
    }
    case BuildingElementType::Joint: {
        position.z = JOINT_DEPTH;
        object = LoadAsset(element);
        auto joint = GetOrAdd<JointBlock>(*object);
        joint->SetId(element.Id());
        joint->Fortress = fortress;
        joint->SetInfo(std::dynamic_pointer_cast<Models::Joint>(Models::Extensions::ModelNavigationExtensions::GetElementInfo(element)));
        joint->IsInDesignMode = designMode;
        if (designMode) {
            auto handle = object->AddComponent<ManipulableElement>();
            handle->GridOffset = joint->GridOffset;
            if (joint->Info() && !IsAvailable(*joint->Info())) handle->SetDeprecated(true);
            if (fortress) fortress->LinkWithManipulableElement(joint.get(), handle);
        }
        // The two bodies are just recorded. The blocks they name may come later in the design, so
        // connecting waits for InitializeConnections.
        joint->LinkedBodyA = element.LinkedBodyA;
        joint->LinkedBodyB = element.LinkedBodyB;
        joint->ParametrizedSettingValue = element.CustomParameter;
        // The list is null when the caller will not connect joints, as in design mode.
        if (jointsToLink) jointsToLink->push_back(joint);
        initializable = joint.get();
        break;
    }
    default:
        throw vx::NotSupportedException(vx::Format("Element type '{0}' is not supported in Fortress initialization", element.Type));
    }

    // Groups already have their parent. The rest get theirs here, before the local position is
    // set, because that position is relative to the parent.
    if (!object->parentPtr()) ExtensionMethods::SetParent(object.get(), parentGameObject, true);
    object->transform().SetLocalPosition(position);
    if (rotation) object->transform().SetLocalRotation(*rotation);
    // Runs at the final position and rotation but with the template's own scale;
    // InitializeAfterFlipping below sees the flipped one.
    if (initializable) initializable->InitializeBeforeFlipping();
    Engine::Vector3 scale = object->transform().localScale();
    // Negates instead of assigning -1, so the template's size survives: a scale of 1.5 becomes
    // -1.5.
    if (element.FlipX) scale.x = -scale.x;
    if (element.FlipY) scale.y = -scale.y;
    object->transform().SetLocalScale(scale);
    if (initializable) initializable->InitializeAfterFlipping();
    // Last, once the element is complete. Below a fortress root that is still inactive it takes
    // effect when the root is activated.
    object->SetActive(true);
    return object;
}

// Builds a whole fortress at the centre of the stage in one call, with no side of a match needed.
// It requires a Stage, whose terrain height sets the ground.
vx::ObjectRef<Engine::SceneObject> LoadFortressBlueprints(std::shared_ptr<Models::FortressFull> fortressInfo, bool loadInDesignMode,
                                                          bool mirrored) {
    if (!fortressInfo) throw vx::ArgumentNullException("fortressInfo");
    auto root = CreateFortressRoot(*fortressInfo);
    auto fortress = root->GetComponent<Fortress>();
    if (mirrored) {
        auto owner = root->AddComponent<Opponent>();
        owner->SetEnabled(false);
        owner->AssignFortress(root, fortress);
        owner->Side = Models::ScreenSide::RightSide;
        fortress->Owner = owner;
    }
    std::vector<vx::ObjectRef<JointBlock>> joints;
    // Without a list the joints of a design are left unconnected, and the loop over them below has
    // nothing to do.
    auto* jointList = loadInDesignMode ? nullptr : &joints;
    if (fortressInfo->Elements)
        for (const auto& element : *fortressInfo->Elements) LoadBuildingElement(&element, root.get(), loadInDesignMode, jointList);

    const float terrainHeight = Stage::Singleton()->TerrainHeight();
    // The shared settings come with the log-in; a design shown before it has nothing to compare with.
    if (const auto settings = ApiProxy::AuthenticationManager::IsLoggedIn() ? Settings::Global() : nullptr) {
        const float expected = settings->Fortress.DefaultFortressHeight;
        // A mismatch is logged and loading goes on with the stage's real height, so a differing
        // setting does not block the view.
        if (!Engine::Mathf::Approximately(terrainHeight, expected))
            Engine::Debug::LogException(std::make_exception_ptr(vx::InvalidOperationException(vx::Format(
                                            "Stage.Singleton.TerrainHeight ({0}) != VX.Fortress.DEFAULT_FORTRESS_HEIGHT ({1})",
                                            terrainHeight, expected))),
                                        root.get());
    }
    SetLocalX(root->transform(), 0.0f);
    SetLocalY(root->transform(), terrainHeight);
    if (mirrored) MirrorX(root->transform());
    // Connected once every body exists and stands at its final, possibly mirrored place.
    for (const auto& joint : joints) joint->InitializeConnections();
    root->SetActive(true);
    return root;
}

Coroutines::StepSequence<vx::ObjectRef<Engine::SceneObject>> LoadFortress(vx::ObjectRef<Opponent> opponent,
                                                                          std::shared_ptr<Models::Composition> composition) {
    if (!opponent.alive()) throw vx::ArgumentNullException("opponent");
    if (!composition) throw vx::ArgumentNullException("composition");
    // A composition may bring weapons but no fortress. This path ends without yielding a root, so
    // a caller cannot count on receiving one.
    if (!composition->Fortress) {
        auto fighters = PlaceFightersAlone(opponent, composition);
        while (fighters.MoveNext()) co_yield Coroutines::NextStep{};
        co_return;
    }
    // Chosen per load: whether this battle is a replay, not whether the first one was.
    const int perFrame = BuildingElementsLoadedPerFrame();
    const auto design = composition->Fortress;
    auto root = CreateFortressRoot(*design);
    auto fortress = root->GetComponent<Fortress>();
    // Set before the loop below, because each animal takes its owner, weapon and place in the
    // side's list through the fortress.
    fortress->Owner = opponent;
    const auto* stage = Stage::Singleton();
    // Half the distance, since each root stands that far from the middle: a stage 100 wide with a
    // factor of 0.6 gives -30 and 30, 60 apart.
    const float x = stage->StageSize().x * DISTANCE_BETWEEN_FORTRESSES * 0.5f;
    SetLocalX(root->transform(), opponent->Side == Models::ScreenSide::LeftSide ? -x : x);
    SetLocalY(root->transform(), stage->TerrainHeight());
    std::vector<vx::ObjectRef<JointBlock>> joints;

    int loaded = 0;
    if (design->Elements) {
        for (const auto& element : *design->Elements) {
            LoadBuildingElement(&element, root.get(), false, &joints);
            // Counts top-level elements, so a group with all its children is one. With a limit of
            // 3, seven elements pause after the third and the sixth.
            if (++loaded >= perFrame) {
                loaded = 0;
                co_yield Coroutines::NextStep{};
            }
        }
    }
    // Elements are loaded unmirrored on both sides; flipping the finished root once turns the
    // right side to face the left.
    if (opponent->Side == Models::ScreenSide::RightSide) MirrorX(root->transform());
    opponent->AssignFortress(root, fortress);
    // Comes after the mirror and the assignment to the side, and before activation, so joints link
    // bodies at their final places.
    for (const auto& joint : joints) joint->InitializeConnections();
    root->SetActive(true);
    // The one step that carries an object; the earlier ones were empty pauses.
    co_yield root;
}

// Makes the side's object and fills in its player, race, skin, weapons and special move. The
// fortress is not built here: its design is kept for later.
vx::ObjectRef<Opponent> LoadOpponent(const Models::Composition& opponentInfo, std::shared_ptr<Models::Player> playerInfo,
                                     Models::ScreenSide side) {
    if (!playerInfo) throw vx::ArgumentNullException("playerInfo");
    auto object = Engine::SceneObject::Create(vx::Format("{0} Player", side));
    auto opponent = object->AddComponent<Opponent>();
    opponent->Side = side;
    // The logged-in player's own record stands for it, so the battle sees its live possessions; both
    // sides of a local game between two people on one device are that record.
    const bool isLoggedInUser = !playerInfo->IsOnlineBot() && ExtensionMethods::IsLoggedInUser(playerInfo.get());
    // Bots are played on this device as well, so a side is remote only when it is a person other
    // than the logged-in player.
    opponent->IsLocallyOperated = isLoggedInUser || playerInfo->IsOnlineBot();
    opponent->PlayerInfo = isLoggedInUser ? std::shared_ptr<Models::Player>(ApiProxy::AuthenticationManager::LoggedInPlayer()) : playerInfo;

    opponent->Race = Models::Caching::Cache::IsInitialized() ? Models::Extensions::ModelNavigationExtensions::GetRace(opponentInfo) : nullptr;
    // Also reached when the cache is not ready, because the race was then left null above.
    if (!opponent->Race)
        throw Exceptions::ElementNotFoundException(vx::Format("Unable to find the Race (Id: {0}) assigned to this Opponent ({1}) in Composition #{2}",
                                                              opponentInfo.RaceId ? std::to_string(*opponentInfo.RaceId) : std::string(),
                                                              playerInfo->Name().value_or(std::string()), opponentInfo.Id()));
    // The skin must belong to the chosen race. A missing skin id matches nothing and ends in the
    // exception below, with no fallback to a default skin.
    for (const auto& skin : Models::Extensions::ModelNavigationExtensions::GetSkins(*opponent->Race))
        if (skin && opponentInfo.SkinId && skin->Id() == *opponentInfo.SkinId) opponent->SelectedSkin = skin;
    if (!opponent->SelectedSkin)
        throw Exceptions::ElementNotFoundException(vx::Format("Unable to find the Skin (Id: {0}) of Race #{1} assigned to this Opponent ({2}) in Composition #{3}",
                                                              opponentInfo.SkinId ? std::to_string(*opponentInfo.SkinId) : std::string(),
                                                              opponent->Race->Id(), playerInfo->Name().value_or(std::string()), opponentInfo.Id()));
    opponent->RaceAssets = ResourceManager::Races().GetAssets(opponent->SelectedSkin.get());
    opponent->RaceAssets->EnsureAnimalSoundInit();

    opponent->FortressInfo = opponentInfo.Fortress;
    // Must be filled before the side's fighters are loaded, because ArmAnimal searches this list
    // by animal type.
    opponent->Weapons = Models::Extensions::ModelNavigationExtensions::GetWeapons(opponentInfo);
    // The race bundle's special-move template when it carries the move with its settings; a race
    // whose template has no move (or whose bundle cannot give one) gets its move by the race's name
    // when the side initialises it.
    vx::ObjectRef<Engine::SceneObject> specialMove;
    // A failing bundle is not fatal: the library's own exceptions become an empty template, while
    // other kinds still reach the caller.
    try {
        specialMove = opponent->RaceAssets->GetSpecialMove(opponent.get());
    } catch (const vx::Exception&) {
        specialMove = {};
    }
    const bool carriesMove = specialMove.alive() && specialMove->GetComponent<Battlefield::Core::BaseSpecialMove>().alive();
    // An empty object is passed on purpose when the template has no move component.
    opponent->AssignSpecialMove(carriesMove ? specialMove : vx::ObjectRef<Engine::SceneObject>());
    return opponent;
}

} // namespace Vexlings::Game::Utils::LoadingExtensions
