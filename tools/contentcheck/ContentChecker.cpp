/*
 * Cross-checks the shipped asset bundles against the static data and returns one line of text per
 * broken link. Check registers the engine's classes and layer names, then drives a single Checker
 * with ids from the JSON records and with enum values, which together say what assets should
 * exist. The Checker's methods load inside try blocks and pass what they find to Fault, so one bad
 * asset does not hide the next. Later steps lean on earlier ones: block and joint ids are gathered
 * before the fortresses, and several template checks stay silent about an absent template because
 * an Asset call has just reported it.
 */
#include "tools/contentcheck/ContentChecker.h"
#include "assets/looks/ChatResources.h"

#include "assets/AssetBundleManager.h"
#include "designer/ManipulatedRepresentationStyle.h"
#include "battle/entities/Stage.h"
#include "battle/entities/TauntType.h"
#include "battle/interface/UiFollowingManager.h"
#include "battle/presentation/effects/AnimatedGuiImage.h"
#include "battle/presentation/effects/FlashTextEffect.h"
#include "engine/ui/RichText.h"
#include "assets/looks/ProgressBarResources.h"
#include "assets/looks/MissionsResources.h"
#include "assets/looks/ColorShader.h"
#include "assets/looks/ButtonResources.h"
#include "assets/looks/BannerSize.h"
#include "menus/framework/FirstScene.h"
#include "assets/AssetsDb.h"
#include "assets/ResourceManager.h"
#include "engine/assets/TextAsset.h"
#include "engine/render/FontAsset.h"
#include "engine/ui/UiMaterial.h"
#include "engine/ui/text/StyleSheet.h"
#include "utils/graphics/FontVariants.h"
#include "assets/looks/NewsResources.h"
#include "assets/bundles/ShippedBundleList.h"
#include "assets/database/HabitatAssets.h"
#include "assets/ResourceTemplates.h"
#include "battle/entities/behaviours/BaseSpecialMove.h"
#include "battle/entities/behaviours/CustomBehaviour.h"
#include "battle/entities/blocks/BuildingBlock.h"
#include "battle/core/ai/BoomerangAim.h"
#include "battle/entities/blocks/AngleConstraint2D.h"
#include "models/staticdata/Shot.h"
#include "battle/entities/blocks/JointBlock.h"
#include "battle/entities/blocks/JointConnectionDetector.h"
#include "engine/physics/joints/Joint2DComponent.h"
#include "battle/entities/damage/DamageableEntity.h"
#include "battle/entities/fighters/Animal.h"
#include "battle/entities/taunts/TauntsManager.h"
#include "battle/entities/fighters/RandomEyeBehaviour.h"
#include "utils/extensions/HierarchyExtensions.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "battle/core/BattlefieldScene.h"
#include "battle/entities/fighters/Shooter.h"
#include "battle/entities/projectiles/Boomerang.h"
#include "battle/entities/projectiles/DropFromTheSky.h"
#include "battle/entities/projectiles/DroppedObject.h"
#include "battle/entities/projectiles/RandomElementalDamage.h"
#include "battle/entities/projectiles/VibratingProjectile.h"
#include "engine/physics/colliders/Collider2DComponent.h"
#include "battle/entities/taunts/HeadshotDetector.h"
#include "engine/physics/colliders/PolygonCollider2DComponent.h"
#include "engine/physics/joints/HingeJoint2DComponent.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "assets/database/AnimalSprite.h"
#include "assets/database/StagedSprites.h"
#include "assets/sounds/MaterialAssets.h"
#include "assets/sounds/SoundAssets.h"
#include "assets/database/AnimationFrames.h"
#include "assets/database/BannerElements.h"
#include "battle/presentation/BattlePresentation.h"
#include "battle/presentation/camera/BackgroundParallax.h"
#include "battle/presentation/camera/SmoothCamera2D.h"
#include "models/json/Json.h"
#include "models/match/MatchType.h"
#include "models/ranking/Rank.h"
#include "models/ranking/Season.h"
#include "models/staticdata/Banner.h"
#include "models/fortress/FortressFull.h"
#include "models/staticdata/Block.h"
#include "models/staticdata/Joint.h"
#include "models/staticdata/Projectile.h"
#include "models/staticdata/Race.h"
#include "models/staticdata/Skin.h"
#include "models/staticdata/Weapon.h"
#include "utils/geometry/Layers.h"

#include "base/errors/Exception.h"
#include "base/text/InvariantText.h"
#include "base/types/Enum.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>

namespace Vexlings::Tools::ContentCheck {

namespace {

using Game::AssetsDatabase::AssetsDb;
using Game::AssetsDatabase::ResourceManager;
using Game::Utils::AssetBundleManager;
using Game::Utils::ShippedBundleList;

// State and checks of one run. The template methods share a pattern: ask Bundle, load inside a try
// block, then record through Fault what the loaded object lacks. They return nothing, so a caller
// learns the outcome only from Faults at the end.
class Checker {
public:
    // The folder is joined to a record type with a slash, so "data" and "Block" give
    // "data/Block.json".
    explicit Checker(std::string folder) : _folder(std::move(folder)) {}

    // Parses one record file, a JSON array, into shared records. A file that cannot be opened or
    // parsed becomes a fault and an empty list, so the caller's loop simply does nothing. That has
    // a knock-on effect: with no block records the id set stays empty, and the block elements of
    // the sample fortresses are then faulted as well.
    template <class T>
    std::vector<std::shared_ptr<T>> Records(const char* type) {
        const std::string file = _folder + "/" + type + ".json";
        std::ifstream in(file);
        // Tested apart from parsing, so that an unopened file is not reported as a JSON error on
        // empty text.
        if (!in) {
            Fault("static data '" + file + "' cannot be read");
            return {};
        }
        std::stringstream text;
        text << in.rdbuf();
        try {
            return Models::Extensions::ParseJson<std::vector<std::shared_ptr<T>>>(text.str());
        } catch (const std::exception& e) {
            // The parser's own message is kept in the line, since the file name alone would not
            // show which record or field is wrong.
            Fault("static data '" + file + "': " + e.what());
            return {};
        }
    }

    // False (and a fault) when the bundle is not shipped.
    bool Bundle(const std::string& name) {
        // A known name is answered from the cache, whether the answer was yes or no, so the many
        // assets of one bundle cost a single lookup in the shipped list.
        if (_bundles.contains(name)) return _bundles[name];
        const bool shipped = ShippedBundleList::Contains(name);
        if (!shipped) Fault("bundle '" + name + "' is missing");
        // The negative answer is stored too; later callers get false without building the fault
        // again.
        _bundles[name] = shipped;
        return shipped;
    }

    // Checks that one asset loads as a T. `what` only opens the fault line, as in "weapon icon
    // 'W_I_3' is missing from bundle 'weapon_icons'". The loaded object is dropped at once; checks
    // of its content belong to the template methods.
    template <class T>
    void Asset(const std::string& bundle, const std::string& name, const char* what) {
        // Bundle has already reported an unshipped bundle, so the return keeps that one cause from
        // adding a line for each asset in it.
        if (!Bundle(bundle)) return;
        try {
            vx::ObjectRef<T> asset;
            // A load can fail in two ways that are told apart in the report: false is worded as a
            // missing asset, while an exception carries the reason the load broke off.
            if (!AssetBundleManager::TryLoad<T>(bundle, name, asset, nullptr))
                Fault(std::string(what) + " '" + name + "' is missing from bundle '" + bundle + "'");
        } catch (const std::exception& e) {
            Fault(std::string(what) + " '" + name + "' of bundle '" + bundle + "': " + e.what());
        }
    }

    // Every shipped asset reads (a broken link or field is named here).
    void EveryShippedAsset() {
        // Walks the shipped list itself and not the static data, so assets that no record names
        // are read too. They are loaded as the base Object type because their real types are not
        // known here.
        for (const auto& bundle : ShippedBundleList::Names()) {
            // The try block encloses one bundle's whole listing. A load that returns false faults
            // that asset and goes on to the next path; an exception ends this bundle and the outer
            // loop continues with the next one.
            try {
                for (const auto& path : AssetBundleManager::GetAllAssetNames(bundle)) {
                    vx::ObjectRef<vx::Object> asset;
                    if (!AssetBundleManager::TryLoad<vx::Object>(bundle, path, asset, nullptr))
                        Fault("asset '" + path + "' of bundle '" + bundle + "' cannot be read");
                }
            } catch (const std::exception& e) {
                Fault("bundle '" + bundle + "' cannot be opened: " + e.what());
            }
        }
    }

    // The race's special-move template carries the race's move, which the side takes with its
    // settings (a side whose template has none makes the move by name, with no template values).
    void SpecialMove(const std::string& raceName) {
        // Race bundles are named in lower case, so a race called "Abc" is looked up as "race_abc".
        // Fault texts keep the race name as the record spells it.
        const std::string bundle = "race_" + vx::ToLowerAscii(raceName);
        if (!Bundle(bundle)) return;
        try {
            vx::ObjectRef<Engine::SceneObject> move;
            // This method reports an absent prefab itself, because Check makes no separate Asset
            // call for it. The component test sits in the else branch, as `move` may only be
            // followed after a successful load.
            if (!AssetBundleManager::TryLoad<Engine::SceneObject>(bundle, "SpecialMove.prefab", move, nullptr))
                Fault("special move 'SpecialMove.prefab' is missing from bundle '" + bundle + "'");
            else if (!move->GetComponent<Game::Battlefield::Core::BaseSpecialMove>().alive())
                Fault("special move 'SpecialMove.prefab' of bundle '" + bundle + "' carries no move of the " + raceName);
        } catch (const std::exception& e) {
            Fault("special move 'SpecialMove.prefab' of bundle '" + bundle + "': " + e.what());
        }
    }

    // A block's template is a building block that shows one sprite per damage step, as many as its
    // staged sprites, all of them loaded; a reactive block's behaviours sit on the block itself.
    void BlockTemplate(std::int32_t id) {
        // Block 7 gives "BB_7.prefab" for the template; the same name without the extension is its
        // staged sprites, loaded further down.
        const std::string name = "BB_" + std::to_string(id) + ".prefab";
        const std::string what = "block template '" + name + "'";
        if (!Bundle("building_blocks")) return;
        try {
            vx::ObjectRef<Engine::SceneObject> block;
            // Leaves without a fault, because Check calls Asset for this same prefab just before
            // and that call reports it. A new caller has to do the same or an absent template goes
            // unnoticed.
            if (!AssetBundleManager::TryLoad<Engine::SceneObject>("building_blocks", name, block, nullptr)) return;
            const auto building = block->GetComponent<Game::Battlefield::Core::BuildingBlock>();
            if (!building.alive()) {
                Fault(what + " carries no BuildingBlock");
                // Everything below reads the BuildingBlock, so there is nothing more to check
                // without it.
                return;
            }
            const auto& steps = building->DamageSteps();
            if (steps.empty()) Fault(what + " has no damage-step sprites");
            // Steps are counted from 1 in the message: an empty entry at index 0 is reported as
            // damage step 1.
            for (std::size_t i = 0; i < steps.size(); ++i)
                if (!steps[i].alive()) Fault(what + " misses the sprite of damage step " + std::to_string(i + 1));
            // The counts are compared only if the staged sprites load; Check reports them
            // separately when they do not. A block with 3 steps and 4 staged sprites is faulted,
            // as the two lists have to pair up.
            vx::ObjectRef<Game::AssetsDatabase::StagedSprites> staged;
            if (AssetBundleManager::TryLoad<Game::AssetsDatabase::StagedSprites>("building_blocks", "BB_" + std::to_string(id), staged, nullptr) &&
                staged->Sprites().size() != steps.size())
                Fault(what + " shows " + std::to_string(steps.size()) + " damage steps but has " + std::to_string(staged->Sprites().size()) +
                      " staged sprites");
            // The search covers the block and the objects under it, and the owner of each
            // behaviour found is compared by address with the block's root. A match on the name
            // would not do, since a child could share it.
            for (const auto& behaviour : block->GetComponentsInChildren<Game::Battlefield::Core::CustomBehaviour>(true))
                if (behaviour->gameObjectPtr() != block.get())
                    Fault(what + " has its behaviour '" + behaviour->gameObjectPtr()->name() + "' below the block, where it is never activated");
        } catch (const std::exception& e) {
            Fault(what + ": " + e.what());
        }
    }

    // Every element of a sample fortress names a block or joint of the static data.
    void FortressElements(const Models::FortressFull& fortress, const std::vector<Models::BuildingElement>& elements,
                          const std::set<std::int32_t>& blocks, const std::set<std::int32_t>& joints) {
        // Elements form a tree: each one may hold further elements, which are checked by the same
        // method with the same fortress and id sets.
        for (const auto& element : elements) {
            const std::string where = "fortress " + std::to_string(fortress.Id()) + " element " + std::to_string(element.Id());
            // Block and joint ids are separate number ranges, so the element's type decides which
            // set its ElementId is looked up in. Block 5 being known says nothing about joint 5.
            // Elements of another type are not matched against either set.
            if (element.Type == Models::BuildingElementType::Block && !blocks.contains(element.ElementId))
                Fault(where + " names block " + std::to_string(element.ElementId) + ", which the static data lacks");
            if (element.Type == Models::BuildingElementType::Joint && !joints.contains(element.ElementId))
                Fault(where + " names joint " + std::to_string(element.ElementId) + ", which the static data lacks");
            // An element without nested elements ends the recursion here; the test also guards the
            // dereference.
            if (element.Elements) FortressElements(fortress, *element.Elements, blocks, joints);
        }
    }

    // The battle's camera rig: the main camera with its controller and parallax, which moves the
    // background camera (in perspective) and the effects camera the exit fades; and the scenery.
    void BattlePresentation() {
        using Game::Battlefield::BattlePresentation;
        const std::string bundle = BattlePresentation::BUNDLE;
        if (!Bundle(bundle)) return;
        const std::string what = std::string("battle presentation '") + BattlePresentation::PREFAB + "'";
        try {
            vx::ObjectRef<Engine::SceneObject> root;
            if (!AssetBundleManager::TryLoad<Engine::SceneObject>(bundle, BattlePresentation::PREFAB, root, nullptr)) {
                Fault(what + " is missing from bundle '" + bundle + "'");
                return;
            }
            // The parallax component serves as the anchor: the camera, its controller and the tag
            // are looked for on the object that carries it, wherever that lies in the prefab.
            const auto parallax = root->GetComponentInChildren<Game::Battlefield::BackgroundParallax>(true);
            // The tests form one else-if chain, so at most one of these three faults is given. The
            // order matters: the later branches follow `parallax` and may run only once the first
            // has shown it to be alive.
            if (!parallax.alive() || !parallax->GetComponent<Game::Battlefield::SmoothCamera2D>().alive() ||
                !parallax->GetComponent<Engine::Camera>().alive() || !parallax->gameObjectPtr()->CompareTag(Engine::Camera::kMainCameraTag))
                Fault(what + " has no main camera with its controller and parallax");
            else if (!parallax->MainCamera.alive() || !parallax->BackgroundCamera.alive() || parallax->BackgroundCamera->orthographic() ||
                     !parallax->OverlayCamera.alive())
                Fault(what + " links no main camera, perspective background camera or effects camera to its parallax");
            else if (!parallax->gameObjectPtr()->FindChild("LightIndependentEffectsCamera"))
                Fault(what + " has no 'LightIndependentEffectsCamera' under its main camera");
            // Each side dresses its habitat backdrop, found by name under the backgrounds.
            if (const auto backgrounds = root->FindChild("Backgrounds"); !backgrounds)
                Fault(what + " has no 'Backgrounds' for the sides' habitats");
            else
                for (const char* habitat : {"LeftRace Habitat", "RightRace Habitat"})
                    if (const auto backdrop = backgrounds->FindChild(habitat); !backdrop || !backdrop->GetComponent<Engine::SpriteRenderer>())
                        Fault(what + " has no backdrop '" + habitat + "' with a sprite under its backgrounds");
            // The camera chain above reports an absent parallax but does not return, so that the
            // backgrounds are still checked. Hence the second test before it is used again.
            if (parallax.alive()) {
                const auto following = parallax->GetComponent<Game::Battlefield::GUI::UiFollowingManager>();
                // The addresses are compared: the following manager has to point at the very
                // Camera on its own object, not merely at some camera.
                if (!following.alive() || following->MainCamera.get() != parallax->GetComponent<Engine::Camera>().get())
                    Fault(what + " keeps no interface followers over the main camera's world");
            }
        } catch (const std::exception& e) {
            Fault(what + ": " + e.what());
        }
    }

    // The flashing text as the effects manager pools it: its text and its flash animation linked.
    void FlashTextTemplate() {
        const std::string what = "effect template 'FlashTextEffect.prefab'";
        if (!Bundle("special_effects")) return;
        try {
            vx::ObjectRef<Engine::SceneObject> root;
            // No fault here, because Check runs Asset on "FlashTextEffect.prefab" before it calls
            // this method.
            if (!AssetBundleManager::TryLoad<Engine::SceneObject>("special_effects", "FlashTextEffect.prefab", root, nullptr)) return;
            const auto effect = root->GetComponent<Game::Battlefield::FlashTextEffect>();
            if (!effect.alive() || !effect->TextComponent().alive() || !effect->AnimatedImage().alive())
                Fault(what + " links no text or flash animation to its FlashTextEffect");
        } catch (const std::exception& e) {
            Fault(what + ": " + e.what());
        }
    }

    // An animal template as the battle uses it: the animal on its root; the torso "Body" with its
    // rigid body and polygons; the head with its body and headshot detector; each arm with its body,
    // a hinge to the torso and a free hinge for the weapon; every part's "Sprite"; an angle
    // constraint below the root that drives a hinge of its object.
    void AnimalTemplate(Models::AnimalType type) {
        // The path is built from the enum's text, so the prefab's file name has to match the
        // spelling of the animal type exactly, followed by " Vexling.prefab".
        const std::string path = "Assets/Vexlings/Animals/" + ToString(type) + " Vexling.prefab";
        const std::string what = "animal template '" + path + "'";
        if (!Bundle("resources")) return;
        try {
            vx::ObjectRef<Engine::SceneObject> animal;
            if (!AssetBundleManager::TryLoad<Engine::SceneObject>("resources", path, animal, nullptr)) {
                // Check has no Asset call for the animals, so this method has to report an absent
                // prefab itself.
                Fault(what + " is missing from bundle 'resources'");
                return;
            }
            using namespace Game::Battlefield::Core;
            // A component of the wrong type is a fault too, which catches a template copied from
            // another animal with its Type left as it was.
            if (const auto component = animal->GetComponent<Animal>(); !component.alive() || component->Type != type)
                Fault(what + " carries no animal of its kind");
            // Finds a part among the direct children only, so an object of the right name deeper
            // in the tree does not count. It reports a part that is not there and returns an empty
            // reference; callers test for that and add no second fault about the same part.
            const auto part = [&](const char* name) -> vx::ObjectRef<Engine::SceneObject> {
                for (int i = 0; i < animal->childCount(); ++i)
                    if (const auto child = animal->GetChild(i); child && child->name() == name) return child;
                Fault(what + " has no part '" + name + "'");
                return {};
            };
            const auto body = part("Body");
            // `torso` stays empty both when the "Body" part is absent and when it has no rigid
            // body. The arm checks below depend on it.
            const auto torso = body ? body->GetComponent<Engine::Rigidbody2D>() : vx::ObjectRef<Engine::Rigidbody2D>();
            // The leading `body &&` skips a part that has already been reported as absent.
            if (body && (!torso || body->GetComponents<Engine::PolygonCollider2DComponent>().size() < 2))
                Fault(what + ": its 'Body' has no rigid body or fewer than two polygon colliders");
            // The head is declared and tested within the condition: an absent head stops at the
            // first operand, having been reported by `part`.
            if (const auto head = part("Head"); head && (!head->GetComponent<Engine::Rigidbody2D>() || !head->GetComponent<HeadshotDetector>()))
                Fault(what + ": its 'Head' has no rigid body or no headshot detector");
            for (const char* name : {"Fore_Arm", "Back_Arm"}) {
                const auto arm = part(name);
                if (!arm) continue;
                // The two flags are gathered over all hinges of the arm, so the order of the hinge
                // components does not matter.
                bool toTorso = false;
                bool free = false;
                for (const auto& hinge : arm->GetComponents<Engine::HingeJoint2DComponent>()) {
                    // The test of `torso` is needed: without it a free hinge, whose connected body
                    // is null, would equal an empty torso and pass as the link to it. With no
                    // torso the flag stays false and both arms are reported as well.
                    if (torso && hinge->connectedBody().get() == torso.get()) toTorso = true;
                    // A hinge with no connected body is the free one. An arm whose only hinge goes
                    // to the torso has toTorso true and free false, and is faulted.
                    if (!hinge->connectedBody().get()) free = true;
                }
                if (!arm->GetComponent<Engine::Rigidbody2D>() || !toTorso || !free)
                    Fault(what + ": its '" + name + "' lacks its rigid body, its hinge to the 'Body' or its free hinge for the weapon");
            }
            // Looks up each picture by its path from the root, such as "Head/Sprite", so a part
            // that is absent altogether is named here a second time, in different words.
            for (const char* name : {"Body", "Head", "Fore_Arm", "Back_Arm"})
                if (const auto object = animal->FindChild(std::string(name) + "/Sprite"); !object || !object->GetComponent<Engine::SpriteRenderer>())
                    Fault(what + ": its '" + name + "' shows no 'Sprite'");
            // Called inside this try block, as AnimalEyes has none of its own; an exception from
            // it is reported under the animal's name.
            AnimalEyes(*animal, what);
            // JointIndex counts the hinges on the constraint's own object: with two hinges, 0 and
            // 1 are valid and 2 is a fault. The negative case is tested first, since the cast to
            // an unsigned type would turn it into a huge number.
            const auto constraint = animal->GetComponentInChildren<AngleConstraint2D>(true);
            if (!constraint.alive())
                Fault(what + " has no angle constraint");
            else if (constraint->JointIndex < 0 ||
                     static_cast<std::size_t>(constraint->JointIndex) >= constraint->gameObjectPtr()->GetComponents<Engine::HingeJoint2DComponent>().size())
                Fault(what + ": its angle constraint names no hinge of its object");
        } catch (const std::exception& e) {
            Fault(what + ": " + e.what());
        }
    }

    // The eyes of an animal template: the head's "Eyes" (looks only: tagged out of the physical
    // layers, without colliders or bodies) with its two eyes, and the root's animator whose
    // controller has the "Idle" base layer and, on layers 1 and 2, the eye states that draw the
    // next animation (RandomEyeBehaviour) and a way from them to each animation the layer's integer
    // can name.
    void AnimalEyes(const Engine::SceneObject& animal, const std::string& what) {
        using Game::Battlefield::Core::Animal;
        using Game::Battlefield::Core::RandomEyeBehaviour;
        // The eyes are found by path below the head. The conditions after the null test all read
        // `eyes`, so that test has to stay first.
        const auto eyes = animal.FindChild(std::string("Head/") + Animal::EYES);
        if (!eyes || !eyes->CompareTag(Game::Utils::ExtensionMethods::LOOKS_ONLY_TAG) || !eyes->FindChild("LeftEye") ||
            !eyes->FindChild("RightEye") || !eyes->GetComponentsInChildren<Engine::Collider2DComponent>(true).empty() ||
            !eyes->GetComponentsInChildren<Engine::Rigidbody2D>(true).empty()) {
            Fault(what + ": its head has no looks-only 'Eyes' with a 'LeftEye' and a 'RightEye' (and no collider or body)");
            // Without proper eyes the animator is not looked at, so one cause gives one line.
            return;
        }
        const auto animator = animal.GetComponent<Engine::Animator>();
        // An absent animator yields an empty controller, which lets the next condition cover both
        // cases with one test.
        const auto controller = animator.alive() ? animator->runtimeAnimatorController() : vx::ObjectRef<Engine::AnimatorController>();
        // At least three layers are needed: the base layer 0 and the eye layers 1 and 2. This is
        // also what keeps the indexing in the loop below within range. A negative result from
        // FindState means the state does not exist.
        if (!controller.alive() || controller->layers().size() < 3 || controller->FindState(0, "Idle") < 0) {
            Fault(what + " has no animator whose controller has an 'Idle' base layer and two eye layers");
            return;
        }
        // The layer number indexes the controller's layers as well as PARAMETER_NAMES and
        // ANIMATION_COUNTS, so these have to keep the same order.
        for (int layer : {1, 2}) {
            const auto& definition = controller->layers()[static_cast<std::size_t>(layer)];
            const std::string parameter(RandomEyeBehaviour::PARAMETER_NAMES[static_cast<std::size_t>(layer)]);
            const int index = controller->FindParameter(parameter);
            // The negative index is ruled out first, before it is cast and used as a position in
            // the parameter list.
            if (index < 0 || controller->parameters()[static_cast<std::size_t>(index)].type != Engine::AnimatorControllerParameterType::Int) {
                Fault(what + ": its animator has no integer parameter '" + parameter + "'");
                // Goes on to the other eye layer, which has its own parameter and may be sound.
                continue;
            }
            // Indices of the states in this layer that carry a RandomEyeBehaviour. The states hold
            // factories and not behaviours, so each factory is run and the type of what it makes
            // is tested.
            std::set<int> drawing;
            for (std::size_t state = 0; state < definition.states.size(); ++state)
                for (const auto& factory : definition.states[state].behaviours)
                    if (std::dynamic_pointer_cast<RandomEyeBehaviour>(factory())) drawing.insert(static_cast<int>(state));
            // There is no early exit here: with no drawing state nothing can be reached either, so
            // each animation of the layer is listed below too.
            if (drawing.empty()) Fault(what + ": its eye layer '" + definition.name + "' has no state that draws the next animation");
            // Animation numbers that some transition out of a drawing state waits for, meaning a
            // condition "parameter equals n" on this layer's parameter. Transitions from other
            // states, and conditions on other parameters or with other comparisons, add nothing.
            std::set<int> reached;
            for (const auto& transition : definition.transitions)
                if (drawing.contains(transition.from))
                    for (const auto& condition : transition.conditions)
                        if (condition.parameter == parameter && condition.mode == Engine::AnimatorConditionMode::Equals)
                            reached.insert(condition.threshold);
            // Animations are numbered from 0. With a count of 3 and transitions for 0 and 2, the
            // fault names animation 1.
            for (int animation = 0; animation < RandomEyeBehaviour::ANIMATION_COUNTS[static_cast<std::size_t>(layer)]; ++animation)
                if (!reached.contains(animation))
                    Fault(what + ": its eye layer '" + definition.name + "' has no way to animation " + std::to_string(animation));
        }
    }

    // The component of type T on the root of one of the battle bundle's templates, checked by
    // `check`; what is missing or fails to load is a fault named after `what`.
    template <class T, class Check>
    void BattleTemplate(const std::string& path, const std::string& what, const char* component, Check check) {
        // The bundle and prefab names come from the battle scene's own constants, so a rename
        // there is followed here without an edit.
        const std::string bundle = Game::Battlefield::Core::BattlefieldScene::BATTLEFIELD_BUNDLE;
        const std::string named = what + " '" + path + "'";
        if (!Bundle(bundle)) return;
        try {
            vx::ObjectRef<Engine::SceneObject> object;
            if (!AssetBundleManager::TryLoad<Engine::SceneObject>(bundle, path, object, nullptr)) {
                Fault(named + " is missing from bundle '" + bundle + "'");
                return;
            }
            const auto found = object->GetComponent<T>();
            // `component` serves only the wording of this fault; the type actually looked for is
            // T.
            if (!found.alive()) {
                Fault(named + " carries no " + component);
                return;
            }
            // Runs only with a live component, so the check need not test for one. It is inside
            // the try block, which means an exception thrown by the check also becomes a fault,
            // and it gets `named` so that its lines start like the others.
            check(*found, named);
        } catch (const std::exception& e) {
            Fault(named + ": " + e.what());
        }
    }

    // The battle's taunts template: a text, a colour and a sound for every taunt but the undetermined.
    void TauntsTemplate() {
        using Game::Battlefield::Core::TauntType;
        BattleTemplate<Game::Battlefield::Core::TauntsManager>(
            Game::Battlefield::Core::BattlefieldScene::TAUNTS_PREFAB, "taunts template", "taunts manager",
            [this](const Game::Battlefield::Core::TauntsManager& taunts, const std::string& what) {
                // Going through the enum's values, not the tables' keys, is what finds a taunt
                // that was added to the enum but never given its data.
                for (const auto type : vx::GetValues<TauntType>()) {
                    if (type == TauntType::Undetermined) continue;
                    // The tables are const here, so they are searched with find; the subscript
                    // operator would try to insert absent keys.
                    const auto message = taunts._messages.find(type);
                    const auto sound = taunts._sounds.find(type);
                    // Each end() test comes before the iterator is followed. A message that exists
                    // but is empty counts as lacking, and a taunt lacking several things still
                    // gets one line.
                    if (message == taunts._messages.end() || message->second.empty() || !taunts._colors.contains(type) ||
                        sound == taunts._sounds.end() || !sound->second.alive())
                        Fault(what + " lacks the text, the colour or the sound of the taunt '" + ToString(type) + "'");
                }
            });
    }

    // The battle's stage template: the stage with the extended terrain a vehicle entering from
    // outside drives on and the bushes shown while it is off, both inside the template.
    void StageTemplate() {
        BattleTemplate<Game::Battlefield::Core::Stage>(
            Game::Battlefield::Core::BattlefieldScene::STAGE_PREFAB, "stage template", "stage",
            [this](const Game::Battlefield::Core::Stage& stage, const std::string& what) {
                // Either reference being unset gives the same line, so both need a look when it
                // appears.
                if (!stage.ExtendedTerrain.alive() || !stage.Bushes.alive()) Fault(what + " lacks its extended terrain or its bushes");
            });
    }

    // A weapon template holds the body the hands grip (on its root: the shots leave from it), its
    // damageable body and its shooter; one that throws a boomerang carries the computer's aim for
    // it, bound to a boomerang.
    void WeaponTemplate(const std::string& name, bool throwsBoomerang = false) {
        if (!Bundle("weapons")) return;
        const std::string what = "weapon template '" + name + "'";
        try {
            vx::ObjectRef<Engine::SceneObject> weapon;
            if (!AssetBundleManager::TryLoad<Engine::SceneObject>("weapons", name, weapon, nullptr)) {
                Fault(what + " is missing from bundle 'weapons'");
                return;
            }
            // All three are asked of the root object alone; a shooter or body on a child does not
            // satisfy the check.
            if (!weapon->GetComponent<Engine::Rigidbody2D>() || !weapon->GetComponent<Game::Battlefield::Core::DamageableEntity>() ||
                !weapon->GetComponent<Game::Battlefield::Core::Shooter>())
                Fault(what + " lacks its rigid body, its damageable body or its shooter on its root");
            const auto aim = weapon->GetComponent<Game::Battlefield::Core::AI::BoomerangAim>();
            // Two cases meet here. A weapon known to throw a boomerang needs an aim bound to one;
            // any other weapon may go without, but if it has an aim, that aim has to be bound. So
            // no aim passes with throwsBoomerang false and is a fault with it true.
            if ((throwsBoomerang || aim.alive()) && (!aim.alive() || !aim->Boomerang().alive()))
                Fault(what + " throws a boomerang without the computer's aim bound to one");
        } catch (const std::exception& e) {
            Fault(what + ": " + e.what());
        }
    }

    // A joint's template carries its physics joint and its joint block with the two halves it hands
    // to the linked bodies (each showing a picture) and the two connectors (A and B, each with its
    // trigger collider) the designer reads.
    void JointTemplate(std::int32_t id) {
        if (!Bundle("building_blocks")) return;
        const std::string name = "J_" + std::to_string(id) + ".prefab";
        const std::string what = "joint template '" + name + "'";
        try {
            vx::ObjectRef<Engine::SceneObject> joint;
            // Silent for the same reason as in BlockTemplate: Check has just run Asset on this
            // prefab.
            if (!AssetBundleManager::TryLoad<Engine::SceneObject>("building_blocks", name, joint, nullptr)) return;
            using namespace Game::Battlefield::Core;
            const auto block = joint->GetComponent<JointBlock>();
            // Returns after the fault, as the halves and connectors below are read through the
            // joint block.
            if (!block.alive() || !joint->GetComponent<Engine::Joint2DComponent>()) {
                Fault(what + " carries no joint block or no physics joint");
                return;
            }
            // The text does not say which half is meant, so two bad halves produce identical
            // lines, which Fault merges into one.
            for (const auto& part : {block->PhysicalPartA(), block->PhysicalPartB()})
                if (!part.alive() || !part->GetComponentInChildren<Engine::SpriteRenderer>(true))
                    Fault(what + " lacks a half that shows the joint");
            using Ends = JointConnectionDetector::JointConnections;
            // Pairs each connector with the end it has to be marked as. Two connectors swapped on
            // the block would both load well, but ConnectorA would then carry the mark B and be
            // reported.
            const std::pair<vx::ObjectRef<JointConnectionDetector>, Ends> connectors[] = {{block->ConnectorA(), Ends::A},
                                                                                         {block->ConnectorB(), Ends::B}};
            for (const auto& [connector, end] : connectors)
                if (!connector.alive() || connector->Connector != end || !connector->Collider().alive() || !connector->Collider()->isTrigger())
                    Fault(what + " lacks its connector " + ToString(end) + " with its trigger collider");
        } catch (const std::exception& e) {
            Fault(what + ": " + e.what());
        }
    }

    // A projectile whose record names a behaviour that needs template values carries it on its
    // template's root with them: the boomerang's colliders, triggers until it arms itself; the
    // object dropped from the sky, a body that takes damage and leaves once it rests; the random
    // element's colours and the sprite they tint; the vibrating projectile's strength and length.
    void ProjectileTemplate(const Models::Projectile& record) {
        if (!Bundle("weapons")) return;
        const std::string name = "P_" + std::to_string(record.Id()) + ".prefab";
        const std::string what = "projectile template '" + name + "'";
        // Records name behaviours by their full dotted name. The lambda puts the common prefix
        // before the short name and compares the whole string, so the spelling and case have to
        // match exactly.
        const auto names = [&](const char* behaviour) {
            return std::find(record.Behaviors.begin(), record.Behaviors.end(),
                             std::string("Vexlings.Scripts.Battlefield.ProjectileBehaviours.") + behaviour) != record.Behaviors.end();
        };
        try {
            vx::ObjectRef<Engine::SceneObject> projectile;
            // An absent prefab has been reported by the Asset call that Check makes before this
            // one.
            if (!AssetBundleManager::TryLoad<Engine::SceneObject>("weapons", name, projectile, nullptr)) return;
            using namespace Game::Battlefield::Core;
            // The four behaviour blocks are independent ifs, since a record can list several
            // behaviours and each brings its own template values.
            if (names("Boomerang")) {
                const auto boomerang = projectile->GetComponent<Boomerang>();
                if (!boomerang.alive())
                    Fault(what + " carries no Boomerang");
                else if (boomerang->Colliders.empty() ||
                         std::any_of(boomerang->Colliders.begin(), boomerang->Colliders.end(), [](const auto& c) { return !c.alive() || !c->isTrigger(); }))
                    Fault(what + ": its Boomerang has no colliders, or one that is no trigger");
            }
            if (names("DropFromTheSky")) {
                const auto drop = projectile->GetComponent<DropFromTheSky>();
                // Null when the component is absent and also when its object is not set; the
                // branches below test the component first, so that the two get different faults.
                const Engine::SceneObject* dropped = drop.alive() ? drop->ObjectToSpawn.get() : nullptr;
                if (!drop.alive())
                    Fault(what + " carries no DropFromTheSky");
                else if (!dropped || !dropped->GetComponent<DroppedObject>() || !dropped->GetComponentInChildren<DamageableEntity>(true) ||
                         !dropped->GetComponentInChildren<Engine::Rigidbody2D>(true))
                    Fault(what + ": its DropFromTheSky drops no object with its body, its damageable body and its DroppedObject");
            }
            if (names("RandomElementalDamage")) {
                const auto element = projectile->GetComponent<RandomElementalDamage>();
                if (!element.alive())
                    Fault(what + " carries no RandomElementalDamage");
                else if (element->DamageColors.empty() || !element->SpriteRendererToTint.alive())
                    Fault(what + ": its RandomElementalDamage has no damage colours or no sprite to tint");
            }
            if (names("VibratingProjectile")) {
                const auto vibrating = projectile->GetComponent<VibratingProjectile>();
                // Written as "not greater than zero" instead of "at most zero", so that a NaN is
                // also reported. A wait of exactly 0 is allowed, whereas strength and length have
                // to be above it.
                if (!vibrating.alive())
                    Fault(what + " carries no VibratingProjectile");
                else if (!(vibrating->Intensity > 0.0f) || !(vibrating->Duration > 0.0f) || !(vibrating->TimeBeforeActivating >= 0.0f))
                    Fault(what + ": its VibratingProjectile has no strength, no length or a negative wait");
            }
        } catch (const std::exception& e) {
            Fault(what + ": " + e.what());
        }
    }

    // Asks for a set value under each value of the key's enum, so extending the enum without
    // filling the table shows up here. `contains` runs before `at`, which would otherwise throw on
    // an absent key.
    template <class K, class V>
    void Table(const char* name, const std::map<K, V>& table) {
        for (const K key : vx::GetValues<K>())
            if (!table.contains(key) || !table.at(key))
                Fault("table '" + std::string(name) + "' of the ResourceManager template lacks the key '" + ToString(key) + "'");
    }

    // Records a line once, in the order of first appearance. The set takes a copy, which leaves
    // `line` intact to be moved into the list. Repeats do occur: Check reads Projectile.json
    // twice, and if it cannot be read both attempts give the same text.
    void Fault(std::string line) {
        if (_seen.insert(line).second) _faults.push_back(std::move(line));
    }

    // Moves the list out instead of copying it, so this is meant as the last call on a Checker.
    std::vector<std::string> Faults() { return std::move(_faults); }

private:
    std::string _folder;
    // Bundle name to whether it is shipped; the names looked up without success are kept as false.
    std::map<std::string, bool> _bundles;
    // The lines already recorded, held beside the list because the list keeps their order and the
    // set answers quickly whether one is there.
    std::set<std::string> _seen;
    std::vector<std::string> _faults;
};

std::string Lower(std::string text) { return vx::ToLowerAscii(text); }

// Checks the ResourceManager template in three groups: the tables it can reach directly, single
// references, and the tables it can test only through the manager's static getters.
void CheckResourceManager(Checker& c) {
    const auto manager = Game::AssetsDatabase::ResourceTemplates::Load("ResourceManager");
    if (!manager.alive() || !manager->GetComponent<ResourceManager>()) {
        c.Fault("template 'ResourceManager.prefab' of bundle 'resources' is missing or cannot be read");
        // Nothing below can run without the component, so the one fault stands for all its tables
        // and fields.
        return;
    }
    const ResourceManager& m = *manager->GetComponent<ResourceManager>();
    c.Table("SpriteColorShaderMaterials", m.SpriteColorShaderMaterials);
    c.Table("UiColorShaderMaterials", m.UiColorShaderMaterials);
    c.Table("DesignerMaterials", m.DesignerMaterials);
    c.Table("CratesImages", m.CratesImages);
    c.Table("CratesIcons", m.CratesIcons);
    c.Table("FortressCategoriesIcons", m.FortressCategoriesIcons);
    c.Table("IapImages", m.IapImages);
    c.Table("DamageTypeIcons", m.DamageTypeIcons);
    c.Table("TauntIcons", m.TauntIcons);
    c.Table("BannerPoles", m.BannerPoles);
    // Each reference is reduced to a name and whether it is set, which lets references of
    // different types share one loop. The names are typed by hand and have to follow the fields.
    const std::pair<const char*, bool> references[] = {
        {"TransparentSprite", m.TransparentSprite.alive()},
        {"DefaultFont", m.DefaultFont.alive()},
        {"MenuButton", m.MenuButton.alive()},
        {"IconButton", m.IconButton.alive()},
        {"RoundButton", m.RoundButton.alive()},
        {"WoodenRoundButton", m.WoodenRoundButton.alive()},
        {"ChatResources", m.ChatResources.alive()},
        {"DefaultPopupOpenSound", m.DefaultPopupOpenSound.alive()},
        {"DefaultPopupCloseSound", m.DefaultPopupCloseSound.alive()},
    };
    for (const auto& [name, set] : references)
        if (!set) c.Fault("field '" + std::string(name) + "' of the ResourceManager template is not set");

    // The private tables, through the operations that read them.
    const auto lookup = [&c](const std::string& table, const std::string& key, const auto& read) {
        // A getter may answer an absent key with an empty reference or by throwing, so both ways
        // lead to the same fault text.
        try {
            if (!read()) c.Fault("table '" + table + "' of the ResourceManager template lacks the key '" + key + "'");
        } catch (const std::exception&) {
            c.Fault("table '" + table + "' of the ResourceManager template lacks the key '" + key + "'");
        }
    };
    // Each season needs a picture in both sizes; `small` picks the table the getter reads and the
    // table name in the fault.
    for (const auto season : vx::GetValues<Models::Season>())
        for (const bool small : {false, true})
            lookup(small ? "_seasonImagesSmall" : "_seasonImagesLarge", ToString(season),
                   [&] { return ResourceManager::GetSeasonIcon(season, small).alive(); });
    for (const auto rank : vx::GetValues<Models::Rank>()) {
        for (const bool small : {false, true})
            lookup(small ? "_rankImagesSmall" : "_rankImagesLarge", ToString(rank),
                   [&] { return ResourceManager::GetRankIcon(rank, small).alive(); });
        // A colour has no alive(), so the comma expression makes the call, drops the colour and
        // yields true. Only an exception from the getter marks the key as lacking.
        lookup("_rankColors", ToString(rank), [&] { return (ResourceManager::GetRankColor(rank), true); });
    }
    for (const auto mode : vx::GetValues<Models::MatchType>())
        lookup("_gameModeIcons", ToString(mode), [&] { return ResourceManager::GetGameModeIcon(mode).alive(); });
}

} // namespace

// The folder holds one JSON file per record type. An empty result means no fault was found;
// otherwise the lines stand in the order of the checks below.
std::vector<std::string> ContentChecker::Check(const std::string& staticDataFolder) {
    // The bundles are read as the game reads them, with every class the content may hold known.
    Game::Utils::FirstScene::RegisterSubsystems();
    // Templates name layers (the cameras' culling masks) as the game's start-up names them.
    Game::Utils::RegisterEngineLayerNames();
    // Made after both registrations, since the next call already loads shipped assets.
    Checker c(staticDataFolder);
    c.EveryShippedAsset();
    c.BattlePresentation();

    // For the bundles that are always loaded, and those preloaded for scenes, only their presence
    // is checked here; their content was read by EveryShippedAsset.
    for (const auto& bundle : AssetBundleManager::AlwaysOnBundles()) c.Bundle(bundle);
    for (const auto& [bundle, scenes] : AssetBundleManager::BundlePreloadScenes()) c.Bundle(bundle);
    CheckResourceManager(c);

    // Filled while the blocks and joints are checked, and read by the fortress loop; both record
    // loops therefore have to come before it.
    std::set<std::int32_t> blockIds, jointIds;
    for (const auto& block : c.Records<Models::Block>("Block")) {
        const std::string id = std::to_string(block->Id());
        // This call has to stay before BlockTemplate, which says nothing about a template or
        // staged sprites it cannot load.
        c.Asset<Engine::SceneObject>("building_blocks", "BB_" + id + ".prefab", "block template");
        c.Asset<Game::AssetsDatabase::StagedSprites>("building_blocks", "BB_" + id, "staged sprites");
        c.BlockTemplate(block->Id());
        blockIds.insert(block->Id());
    }
    for (const auto& joint : c.Records<Models::Joint>("Joint")) {
        // Reports an absent joint prefab on behalf of JointTemplate, which passes over it.
        c.Asset<Engine::SceneObject>("building_blocks", "J_" + std::to_string(joint->Id()) + ".prefab", "joint template");
        c.JointTemplate(joint->Id());
        jointIds.insert(joint->Id());
    }
    // A fortress without an element list is valid and is skipped.
    for (const auto& fortress : c.Records<Models::FortressFull>("FortressFull"))
        if (fortress->Elements) c.FortressElements(*fortress, *fortress->Elements, blockIds, jointIds);
    for (const auto& projectile : c.Records<Models::Projectile>("Projectile")) {
        const std::string id = std::to_string(projectile->Id());
        c.Asset<Engine::SceneObject>("weapons", "P_" + id + ".prefab", "projectile template");
        c.ProjectileTemplate(*projectile);
        c.Asset<Engine::Sprite>("weapon_icons", "P_I_" + id, "projectile icon");
    }
    // Ids of the projectiles that behave as boomerangs, collected ahead of the weapons because a
    // weapon record names shots and not behaviours.
    std::set<std::int32_t> boomerangs;
    for (const auto& projectile : c.Records<Models::Projectile>("Projectile"))
        if (std::find(projectile->Behaviors.begin(), projectile->Behaviors.end(), "Vexlings.Scripts.Battlefield.ProjectileBehaviours.Boomerang") !=
            projectile->Behaviors.end())
            boomerangs.insert(projectile->Id());
    // Shot id to the projectile it fires. If two shot records share an id, the later one wins.
    std::map<std::int32_t, std::int32_t> shotProjectiles;
    for (const auto& shot : c.Records<Models::Shot>("Shot")) shotProjectiles[shot->Id()] = shot->ProjectileId;
    for (const auto& weapon : c.Records<Models::Weapon>("Weapon")) {
        const std::string id = std::to_string(weapon->Id());
        bool throwsBoomerang = false;
        // Follows weapon to shot to projectile: if weapon 3 lists shot 10, shot 10 fires
        // projectile 4 and 4 is in `boomerangs`, the weapon throws one. A single such shot is
        // enough. `contains` guards the `at` beside it against a shot id with no record.
        for (const std::int32_t shot : weapon->ShotsIds)
            if (shotProjectiles.contains(shot) && boomerangs.contains(shotProjectiles.at(shot))) throwsBoomerang = true;
        c.WeaponTemplate("W_" + id + ".prefab", throwsBoomerang);
        c.Asset<Engine::Sprite>("weapon_icons", "W_I_" + id, "weapon icon");
    }
    // Animals, like the habitats below, come from an enum and not from a record file, so a new
    // enum value needs its assets before this passes.
    for (const auto animal : vx::GetValues<Models::AnimalType>()) c.AnimalTemplate(animal);
    for (const auto& banner : c.Records<Models::Banner>("Banner"))
        c.Asset<Game::Battlefield::BannerElements>("banners", "Banner_" + std::to_string(banner->Id()), "banner");
    for (const auto habitat : vx::GetValues<Models::Habitat>())
        c.Asset<Game::AssetsDatabase::HabitatAssets>("default_habitats", ToString(habitat), "habitat");
    for (const auto* material : {"Generic", "Ambient"})
        c.Asset<Game::AssetsDatabase::MaterialAssets>("materials", material, "material");
    c.Asset<Engine::AudioClip>("battlefield_sounds", "Special_Stabs", "sound");
    c.TauntsTemplate();
    c.StageTemplate();
    // The pooled effects' templates and the frame animations the battle plays by name.
    for (const auto* effect : {"ImpactParticleEffect", "DestructionParticleEffect", "HealingParticleEffect", "AnimatedEffect",
                               "FlashTextEffect"})
        c.Asset<Engine::SceneObject>("special_effects", std::string(effect) + ".prefab", "effect template");
    // Comes after the loop that reports an absent "FlashTextEffect.prefab", since this method
    // leaves that case out.
    c.FlashTextTemplate();
    for (const auto* animation : {"Explosion", "JointBreak", "Hit1", "GroundHit", "Puff", "Shoot", "FirePropagate", "FireStop",
                                  "FlashTextAnimation"})
        c.Asset<Game::Battlefield::AnimationFrames>("special_effects", animation, "frame animation");

    // The dressing of every race and skin, and of the generic and skeleton looks.
    std::vector<std::pair<std::string, std::string>> dressings{{"Generic", "Naked"}, {"Bones", "Naked"}};
    // Read once before the race loop, as the full list is searched again for each race.
    const auto skins = c.Records<Models::Skin>("Skin");
    for (const auto& race : c.Records<Models::Race>("Race")) {
        // A race without a name is treated as having an empty one, so it shows up as faults on
        // names such as "race_" instead of stopping the run.
        const std::string raceName = race->Name().value_or("");
        c.SpecialMove(raceName);
        c.Asset<Engine::Sprite>("common", "Assets/Vexlings/Artworks/Characters/" + raceName + "/Special Move/SpecialMoveIcon.png",
                                "special-move icon");
        // Joins the two record files: a skin belongs to a race if its id is in the race's
        // SkinsIds. What is kept is the pair of names, because the bundles and sprites below are
        // named by them and not by ids.
        for (const auto& skin : skins)
            if (race->SkinsIds && std::find(race->SkinsIds->begin(), race->SkinsIds->end(), skin->Id()) != race->SkinsIds->end())
                dressings.emplace_back(raceName, skin->Name().value_or(""));
    }
    for (const auto& [race, skin] : dressings) {
        // The bundle name is lowered as a whole, so "Generic" and "Naked" give
        // "skin_generic_naked".
        const std::string skinBundle = "skin_" + Lower(race + "_" + skin);
        // Sprites are named by the first letter of the animal, an underscore and the part, one for
        // each pairing of animal and part. Two animal types starting with the same letter would
        // therefore share names.
        for (const auto animal : vx::GetValues<Models::AnimalType>())
            for (const auto part : vx::GetValues<Game::Battlefield::Core::AnimalSprite>())
                c.Asset<Engine::Sprite>(skinBundle, ToString(animal).substr(0, 1) + "_" + ToString(part),
                                        "animal sprite");
        // The "Bones" look is checked for its body sprites only; the portraits below are not asked
        // of it.
        if (race == "Bones") continue;
        // Unlike the bundle name, the portrait names keep their capitals, as in
        // "RSP_Generic_Naked".
        const std::string key = race + "_" + skin;
        c.Asset<Engine::Sprite>("small_portraits", "RSP_" + key, "portrait");
        // Besides the one portrait per look, each animal has a small and a large one, told apart
        // by its letter at the end of the name.
        for (const auto animal : vx::GetValues<Models::AnimalType>()) {
            const std::string letter = ToString(animal).substr(0, 1);
            c.Asset<Engine::Sprite>("small_portraits", "BPS_" + key + "_" + letter, "portrait");
            c.Asset<Engine::Sprite>("large_portraits", "BPL_" + key + "_" + letter, "portrait");
        }
    }
    return c.Faults();
}

} // namespace Vexlings::Tools::ContentCheck
