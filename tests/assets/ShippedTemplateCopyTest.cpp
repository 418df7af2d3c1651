// Every template of the shipped bundles is copied the way the game copies it (Instantiate), and
// every field of every component of the copy is compared with the original's: values equal, links
// to other assets the same, links into the template pointing at the corresponding object of the
// copy. The fields are those of each class's field list, which also reads the content: a field the
// list forgets is a stored field nothing reads (the bundle reports it, and so does this test), and a
// reference into the template listed as anything but a link is one whose copy would point back into
// its original.

#include "battle/core/ai/BoomerangAim.h"
#include "battle/entities/blocks/AngleConstraint2D.h"
#include "battle/entities/fighters/Animal.h"
#include "battle/entities/fighters/Shooter.h"
#include "battle/entities/taunts/HeadshotDetector.h"
#include "battle/entities/taunts/TauntsManager.h"
#include "assets/AssetBundleManager.h"
#include "menus/mainmenu/Island.h"
#include "menus/mainmenu/MainMenuZone.h"
#include "menus/mainmenu/news/NewContent.h"
#include "menus/mainmenu/news/NewRelease.h"
#include "menus/mainmenu/news/PlayerColoredNews.h"
#include "menus/mainmenu/news/SpecialOfferNews.h"
#include "menus/mainmenu/news/NewsPanel.h"
#include "menus/players/PlayerBannerSprite.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Mask.h"
#include "menus/framework/widgets/AnimationDelayer.h"
#include "assets/bundles/ShippedBundleList.h"
#include "assets/AssetsDb.h"
#include "assets/ResourceManager.h"
#include "assets/looks/ButtonResources.h"
#include "assets/looks/ChatResources.h"
#include "assets/looks/MissionsResources.h"
#include "assets/looks/NewsResources.h"
#include "assets/looks/ProgressBarResources.h"
#include "utils/graphics/FontVariants.h"
#include "battle/core/Opponent.h"
#include "battle/core/stage/StageBound.h"
#include "battle/entities/Stage.h"
#include "battle/entities/damage/DamageableEntity.h"
#include "battle/entities/fighters/Animal.h"
#include "battle/entities/fighters/Projectile.h"
#include "battle/entities/projectiles/Boomerang.h"
#include "battle/entities/projectiles/DropFromTheSky.h"
#include "battle/entities/projectiles/DroppedObject.h"
#include "battle/entities/projectiles/Firestarter.h"
#include "battle/entities/projectiles/RandomElementalDamage.h"
#include "battle/entities/projectiles/VibratingProjectile.h"
#include "battle/entities/projectiles/RandomFlight.h"
#include "battle/entities/projectiles/RandomizedTint.h"
#include "battle/core/Opponent.h"
#include "battle/entities/blocks/BuildingBlock.h"
#include "battle/entities/blocks/JointBlock.h"
#include "battle/entities/blocks/JointConnectionDetector.h"
#include "battle/entities/blocks/Fortress.h"
#include "battle/entities/reactive/ApplianceBlock.h"
#include "battle/entities/reactive/ExplodeOnDestroyBlock.h"
#include "battle/entities/reactive/FireworksCrate.h"
#include "battle/entities/reactive/FlammableBlock.h"
#include "battle/entities/reactive/VibratingBlock.h"
#include "battle/entities/reactive/WashingMachine.h"
#include "battle/entities/specialmoves/Carapace.h"
#include "battle/entities/specialmoves/ChameleonsSpecialMove.h"
#include "battle/entities/specialmoves/GoatsSpecialMove.h"
#include "battle/entities/specialmoves/HipposSpecialMove.h"
#include "battle/entities/specialmoves/KamikazeCar.h"
#include "battle/entities/specialmoves/KoalasSpecialMove.h"
#include "battle/entities/specialmoves/LionsSpecialMove.h"
#include "battle/entities/specialmoves/PandasSpecialMove.h"
#include "battle/entities/specialmoves/PigsSpecialMove.h"
#include "battle/entities/specialmoves/SharksSpecialMove.h"
#include "battle/entities/specialmoves/TurtlesSpecialMove.h"
#include "battle/entities/specialmoves/WolvesSpecialMove.h"
#include "battle/entities/taunts/IBelieveICanFlyDetector.h"
#include "battle/presentation/camera/BackgroundParallax.h"
#include "battle/presentation/camera/CameraOverlay.h"
#include "battle/presentation/camera/PostprocessingOverlay.h"
#include "battle/presentation/camera/SmoothCamera2D.h"
#include "battle/presentation/effects/AnimatedEffect.h"
#include "battle/presentation/effects/AnimatedGuiImage.h"
#include "battle/presentation/effects/FlashTextEffect.h"
#include "battle/interface/UiFollowingManager.h"
#include "battle/interface/UiObjectFollower.h"
#include "battle/interface/debug/HP.h"
#include "battle/interface/debug/Hit.h"
#include "battle/presentation/effects/DestructionParticleEffect.h"
#include "battle/presentation/effects/HealingParticleEffect.h"
#include "battle/presentation/effects/ImpactParticleEffect.h"
#include "battle/presentation/input/InputManager.h"
#include "battle/presentation/interest/DamageBasedPointOfInterest.h"
#include "battle/presentation/scenery/AnimatedRotation.h"
#include "assets/looks/MissionIconParts.h"
#include "battle/interface/missions/MissionTrackingKinds.h"
#include "assets/looks/MissionIconRenderer.h"
#include "battle/presentation/scenery/TextureAnimator.h"
#include "utils/audio/SoundLimiter.h"
#include "tests/support/HeadlessGame.h"

#include "base/types/TypeName.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetTypes.h"
#include "engine/assets/TextAsset.h"
#include "engine/render/FontAsset.h"
#include "engine/ui/UiMaterial.h"
#include "engine/ui/text/StyleSheet.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/colliders/BoxCollider2DComponent.h"
#include "engine/physics/colliders/CircleCollider2DComponent.h"
#include "engine/physics/colliders/EdgeCollider2DComponent.h"
#include "engine/physics/colliders/PolygonCollider2DComponent.h"
#include "engine/physics/effectors/AreaEffector2D.h"
#include "engine/physics/joints/DistanceJoint2DComponent.h"
#include "engine/physics/joints/FixedJoint2DComponent.h"
#include "engine/physics/joints/HingeJoint2DComponent.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/animation/Animation.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"

#include "menus/framework/widgets/BackgroundFlares.h"
#include "menus/framework/widgets/BasicHintProvider.h"
#include "menus/framework/widgets/DynamicParenting.h"
#include "menus/framework/widgets/UrlBasedImage.h"
#include "menus/matchmaking/FortressSlot.h"
#include "menus/players/BannerControl.h"
#include "menus/players/CompositionControl.h"
#include "menus/players/IngameCompositionControl.h"
#include "menus/players/BannerPole.h"
#include "menus/players/PlayerBannerControl.h"
#include "menus/players/PlayerDetailsControl.h"
#include "menus/players/PortraitIcon.h"
#include "menus/players/IngamePlayerBannerControl.h"
#include "menus/players/TurnBannerControl.h"
#include "ui/players/AnimalPreview.h"
#include "ui/toolkit/advisor/HintCollection.h"
#include "ui/toolkit/controls/AnimatedActivationControl.h"
#include "ui/toolkit/controls/AppearingToggle.h"
#include "ui/toolkit/controls/AppearingWithBackground.h"
#include "ui/toolkit/controls/DraggableToggle.h"
#include "ui/toolkit/visuals/LockedIcon.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/ui/layout/LayoutElement.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace {

using Vexlings::Game::Utils::AssetBundleManager;
using Vexlings::Game::Utils::ShippedBundleList;

// Where each object and component of an original tree went in its copy, found by walking both trees
// side by side (the same children in the same order, the same components in the same order).
class Correspondence {
public:
    // Fills the map from the root down, an object first, then its components, then its children.
    // When the shapes differ it reports one fault and leaves that object's components and children
    // unmapped, so CopyOf answers null for them. Faults are collected instead of thrown, which
    // lets one run report every template.
    void Walk(const Engine::SceneObject& original, const Engine::SceneObject& copy, std::vector<std::string>& faults) {
        _copies[&original] = &copy;
        // The loops below index both trees with the original's counts, so equal sizes must be
        // established first. With three components against two, index 2 would run past the copy's
        // list.
        if (original.components().size() != copy.components().size() || original.childCount() != copy.childCount()) {
            faults.push_back("'" + original.name() + "' is not copied whole");
            return;
        }
        // Pairing goes by position alone and does not look at classes. A component copied in the
        // wrong place is noticed later, when the test compares the dynamic types of each pair.
        for (std::size_t i = 0; i < original.components().size(); ++i)
            _copies[original.components()[i].get()] = copy.components()[i].get();
        for (int i = 0; i < original.childCount(); ++i) Walk(*original.GetChild(i), *copy.GetChild(i), faults);
    }
    // The copy of an object of the original tree; null for an object outside it.
    const vx::Object* CopyOf(const vx::Object* original) const {
        // Null is looked up like any other pointer. Walk enters the addresses of real objects, so
        // an empty reference comes out as lying outside the tree.
        const auto found = _copies.find(original);
        return found == _copies.end() ? nullptr : found->second;
    }

private:
    // Objects and components share one map because both are keyed as vx::Object; the same
    // conversion on insertion and lookup keeps the addresses comparable. The pointers own nothing,
    // so both trees must stay alive while the map is used.
    std::map<const vx::Object*, const vx::Object*> _copies;
};

// These traits answer false in general and true for one wrapper each, so that the comparison can
// choose its branch at compile time. Fields are passed on as const M&, which deduces M without the
// const and lets the specialisations match.
template <class>
inline constexpr bool kIsUniquePtr = false;
template <class U>
inline constexpr bool kIsUniquePtr<std::unique_ptr<U>> = true;
// Lists are recognised so that the comparison can go into their items, for references into the
// template as well as for links.
template <class>
inline constexpr bool kIsVector = false;
template <class U>
inline constexpr bool kIsVector<std::vector<U>> = true;
// Optionals are recognised so that presence is checked before the held value is read.
template <class>
inline constexpr bool kIsOptional = false;
template <class U>
inline constexpr bool kIsOptional<std::optional<U>> = true;
// Object references are told apart from other types because links are judged by which object they
// name, not by whether two references are equal.
template <class>
inline constexpr bool kIsObjectRef = false;
template <class U>
inline constexpr bool kIsObjectRef<vx::ObjectRef<U>> = true;

// Compares the listed fields of an original component (or record) with those of its copy.
template <class T>
class FieldComparison {
public:
    // Only the path text is stored by value. The two components, the tree, the fault list and the
    // counter are held by reference and must outlive this object; nested records are handed the
    // same list and counter.
    FieldComparison(const T& original, const T& copy, const Correspondence& tree, std::vector<std::string>& faults,
                    std::string where, int& compared)
        : _original(original), _copy(copy), _tree(tree), _faults(faults), _where(std::move(where)), _compared(compared) {}

    // Value, Kept, Asset, Link and KeptLink are the calls a class's Fields function makes, one for
    // each listed field. C is deduced separately from T, so a member pointer to a field inherited
    // from a base class is accepted too. Further arguments are taken and ignored, since here only
    // the stored values count.
    template <class C, class M, class... Read>
    void Value(const char* name, M C::*member, Read...) {
        SameValue(name, _original.*member, _copy.*member);
    }
    // A kept field is held to the same rule as a plain value: the copy must have it unchanged.
    template <class C, class M, class... Copy>
    void Kept(const char* name, M C::*member, Copy...) {
        SameValue(name, _original.*member, _copy.*member);
    }
    // An asset is expected to be shared by original and copy, so it is compared as a value. One
    // that lies inside the template is reported, because it would need remapping.
    template <class C, class M>
    void Asset(const char* name, M C::*member) {
        SameValue(name, _original.*member, _copy.*member);
    }
    // A link goes through the tree: what counts is the object it should name in the copy, so an
    // unchanged pointer can be the wrong answer.
    template <class C, class M>
    void Link(const char* name, M C::*member) {
        SameLink(name, _original.*member, _copy.*member);
    }
    template <class C, class M>
    void KeptLink(const char* name, M C::*member) {
        SameLink(name, _original.*member, _copy.*member);
    }

private:
    // Builds messages such as "bundle: path 'object' Class.field: problem", so a fault can be
    // traced to one field of one component.
    void Fault(const char* name, const std::string& problem) { _faults.push_back(_where + "." + name + ": " + problem); }

    // A reference into the template itself must be a link, so that its copy is remapped.
    template <class M>
    bool IntoTheTemplate(const M& value) const {
        // Looks through lists and optionals to the references they hold. Object pointers and
        // references are looked up in the tree; a type that fits none of the branches answers
        // false.
        if constexpr (kIsObjectRef<M>) return _tree.CopyOf(value.get()) != nullptr;
        else if constexpr (std::is_pointer_v<M> && std::is_base_of_v<vx::Object, std::remove_cv_t<std::remove_pointer_t<M>>>)
            return _tree.CopyOf(value) != nullptr;
        else if constexpr (kIsVector<M>) {
            // One item inside the template is enough, since the whole list is then listed under
            // the wrong kind.
            for (const auto& item : value)
                if (IntoTheTemplate(item)) return true;
            return false;
        } else if constexpr (kIsOptional<M>) return value && IntoTheTemplate(*value);
        else return false;
    }

    template <class M>
    void SameValue(const char* name, const M& original, const M& copy) {
        // A field counts once here whatever its size: a list of five numbers adds one, whereas a
        // list of five links adds five through SameTarget.
        ++_compared;
        // This has to be asked even when the values are equal. A reference copied without
        // remapping still equals the original's, so the equality check below would let it pass.
        if (IntoTheTemplate(original)) Fault(name, "points into its template but is not listed as a link");
        if constexpr (kIsUniquePtr<M>) {
            // Two unique pointers cannot own the same object, so comparing addresses would always
            // report a difference. Both empty is equal, one empty is a fault, and otherwise the
            // contents are compared. The emptiness test comes first, so that *copy is read only
            // when both hold something.
            if (!original != !copy || (original && !(*original == *copy))) Fault(name, "the copy's differs");
        } else {
            // Written as a negated ==, so that a field's type needs no more than an equality
            // operator.
            if (!(original == copy)) Fault(name, "the copy's differs");
        }
    }

    // A target inside the template must be the copy's own; one outside it the same object.
    void SameTarget(const char* name, const vx::Object* original, const vx::Object* copy) {
        // Counted before the null check, so an empty link adds to the total as well.
        ++_compared;
        // An empty link must stay empty; a copy that names an object here has gained a link from
        // somewhere.
        if (!original) {
            if (copy) Fault(name, "the copy links what the original does not");
            return;
        }
        // For an object in the template this is its counterpart in the copy. For one outside, such
        // as a shared sprite, CopyOf gives null and the original object itself is expected.
        const vx::Object* expected = _tree.CopyOf(original);
        if (!expected) expected = original;
        // Separates a link that was not remapped from one that leads elsewhere. If body A of the
        // template was copied as B, the copy must link B: linking A gives this message, while
        // linking C or nothing gives the next one.
        if (copy == original && expected != original) Fault(name, "the copy links the original's object");
        else if (copy != expected) Fault(name, "the copy links another object");
    }

    template <class M>
    void SameLink(const char* name, const M& original, const M& copy) {
        // The branch follows the declared type of the field. References and pointers end in
        // SameTarget; lists, optionals and records are taken apart until such a target is reached.
        if constexpr (kIsObjectRef<M>) {
            SameTarget(name, original.get(), copy.get());
        } else if constexpr (std::is_pointer_v<M>) {
            SameTarget(name, original, copy);
        } else if constexpr (kIsVector<M>) {
            // Different lengths end the comparison here, because the loop below indexes the copy
            // with the original's size. Two empty lists pass and add nothing to the count.
            if (original.size() != copy.size()) return Fault(name, "the copy's list has another length");
            for (std::size_t i = 0; i < original.size(); ++i) SameLink(name, original[i], copy[i]);
        } else if constexpr (kIsOptional<M>) {
            // Presence must match before either value is read; after this line, checking the
            // original alone is enough.
            if (original.has_value() != copy.has_value()) return Fault(name, "the copy's is there when the original's is not, or not");
            if (original) SameLink(name, *original, *copy);
        } else {
            // A type left over here is a record and must have a Fields function of its own. Its
            // fields are compared by a nested comparison with a longer path, such as
            // "Class.field.inner", and their faults and counts join those of the component.
            FieldComparison<M> record(original, copy, _tree, _faults, _where + "." + name, _compared);
            M::Fields(record);
        }
    }

    const T& _original;
    const T& _copy;
    const Correspondence& _tree;
    std::vector<std::string>& _faults;
    std::string _where;
    int& _compared;
};

using Comparer = std::function<void(const Engine::Component&, const Engine::Component&, const Correspondence&,
                                    std::vector<std::string>&, const std::string&, int&)>;

// Registers the comparison for exactly class T. The lookup uses the dynamic type, so an entry for
// a base class does not serve a derived one; that needs its own line. Registering a class twice
// merely replaces the entry.
template <class T>
void Compares(std::map<std::type_index, Comparer>& comparers) {
    comparers[typeid(T)] = [](const Engine::Component& original, const Engine::Component& copy, const Correspondence& tree,
                              std::vector<std::string>& faults, const std::string& where, int& compared) {
        // The casts are unchecked: both components must be of class T. The key of the map ensures
        // this for the original, and the test compares the copy's type before it calls.
        FieldComparison<T> comparison(static_cast<const T&>(original), static_cast<const T&>(copy), tree, faults, where, compared);
        // The field list drives the comparison: it calls back into the object above for each field
        // it names.
        T::Fields(comparison);
    };
}

// The component classes the bundles may hold, with their field lists.
std::map<std::type_index, Comparer> Comparers() {
    using namespace Vexlings::Game::Battlefield;
    using namespace Vexlings::Game::Battlefield::Core;
    // A newly registered component class has to be added here if it has a field list, or to
    // CopiedWhole if it has none. Otherwise the first test below fails by name.
    std::map<std::type_index, Comparer> comparers;
    Compares<Engine::Rigidbody2D>(comparers);
    Compares<Engine::BoxCollider2DComponent>(comparers);
    Compares<Engine::CircleCollider2DComponent>(comparers);
    Compares<Engine::PolygonCollider2DComponent>(comparers);
    Compares<Engine::EdgeCollider2DComponent>(comparers);
    Compares<Engine::FixedJoint2DComponent>(comparers);
    Compares<Engine::HingeJoint2DComponent>(comparers);
    Compares<Engine::DistanceJoint2DComponent>(comparers);
    Compares<Engine::Camera>(comparers);
    Compares<StageBound>(comparers);
    Compares<Vexlings::Game::Battlefield::Core::Stage>(comparers);
    Compares<BuildingBlock>(comparers);
    Compares<JointBlock>(comparers);
    Compares<JointConnectionDetector>(comparers);
    Compares<ApplianceBlock>(comparers);
    Compares<WashingMachine>(comparers);
    Compares<VibratingBlock>(comparers);
    Compares<FlammableBlock>(comparers);
    Compares<ExplodeOnDestroyBlock>(comparers);
    Compares<FireworksCrate>(comparers);
    Compares<RandomFlight>(comparers);
    Compares<RandomizedTint>(comparers);
    Compares<ChameleonsSpecialMove>(comparers);
    Compares<GoatsSpecialMove>(comparers);
    Compares<HipposSpecialMove>(comparers);
    Compares<KoalasSpecialMove>(comparers);
    Compares<LionsSpecialMove>(comparers);
    Compares<PandasSpecialMove>(comparers);
    Compares<PigsSpecialMove>(comparers);
    Compares<SharksSpecialMove>(comparers);
    Compares<TurtlesSpecialMove>(comparers);
    Compares<WolvesSpecialMove>(comparers);
    Compares<KamikazeCar>(comparers);
    Compares<Carapace>(comparers);
    Compares<DamageableEntity>(comparers);
    Compares<Projectile>(comparers);
    Compares<Firestarter>(comparers);
    Compares<Boomerang>(comparers);
    Compares<DropFromTheSky>(comparers);
    Compares<DroppedObject>(comparers);
    Compares<RandomElementalDamage>(comparers);
    Compares<VibratingProjectile>(comparers);
    Compares<IBelieveICanFlyDetector>(comparers);
    Compares<Animal>(comparers);
    Compares<AngleConstraint2D>(comparers);
    Compares<HeadshotDetector>(comparers);
    Compares<Vexlings::Game::Battlefield::Core::TauntsManager>(comparers);
    Compares<Shooter>(comparers);
    Compares<Vexlings::Game::Battlefield::Core::AI::BoomerangAim>(comparers);
    Compares<ImpactParticleEffect>(comparers);
    Compares<DestructionParticleEffect>(comparers);
    Compares<HealingParticleEffect>(comparers);
    Compares<AnimatedEffect>(comparers);
    Compares<AnimatedGuiImage>(comparers);
    Compares<FlashTextEffect>(comparers);
    Compares<Vexlings::Game::Battlefield::GUI::UiFollowingManager>(comparers);
    Compares<Vexlings::Game::Battlefield::GUI::UiObjectFollower>(comparers);
    Compares<Vexlings::Game::Battlefield::GUI::Hit>(comparers);
    Compares<Vexlings::Game::Battlefield::GUI::HP>(comparers);
    Compares<SmoothCamera2D>(comparers);
    Compares<BackgroundParallax>(comparers);
    Compares<CameraOverlay>(comparers);
    Compares<PostprocessingOverlay>(comparers);
    Compares<DamageBasedPointOfInterest>(comparers);
    Compares<AnimatedRotation>(comparers);
    Compares<TextureAnimator>(comparers);
    Compares<InputManager>(comparers);
    Compares<Vexlings::Game::Menu::MissionIconRenderer>(comparers);
    Compares<Vexlings::Game::Menu::WeaponIconComponent>(comparers);
    Compares<Vexlings::Game::Menu::ElementIconComponent>(comparers);
    Compares<Vexlings::Game::Menu::RaceIconComponent>(comparers);
    Compares<Vexlings::Game::Menu::SpecialMoveIconComponent>(comparers);
    Compares<Vexlings::Game::Menu::RaceSpecialMoveComponent>(comparers);
    Compares<Vexlings::Game::Menu::FortressHealthIconComponent>(comparers);
    Compares<Vexlings::Game::Menu::AwardCollectionIconComponent>(comparers);
    Compares<Vexlings::Game::Menu::HitTargetIconComponent>(comparers);
    Compares<Vexlings::Game::Menu::BackgroundBasedIconComponent>(comparers);
    Compares<Vexlings::Game::Battlefield::GUI::FortressHealthTrackingUI>(comparers);
    Compares<Vexlings::Game::Battlefield::GUI::HitTargetTrackingUI>(comparers);
    Compares<Vexlings::Game::Menu::Island>(comparers);
    Compares<Vexlings::Game::Menu::MainMenuZone>(comparers);
    Compares<Vexlings::Game::Menu::NewsPanel>(comparers);
    Compares<Vexlings::Game::Battlefield::GUI::Controls::EntityMapped::NewsOnCanvas::NewRelease>(comparers);
    Compares<Vexlings::Game::Battlefield::GUI::Controls::EntityMapped::NewsOnCanvas::NewContent>(comparers);
    Compares<Vexlings::Game::Battlefield::GUI::Controls::EntityMapped::NewsOnCanvas::PlayerColoredNews>(comparers);
    Compares<Vexlings::Game::Battlefield::GUI::Controls::EntityMapped::NewsOnCanvas::SpecialOfferNews>(comparers);
    Compares<Vexlings::Game::Menu::PlayerBannerSprite>(comparers);
    Compares<Engine::Animator>(comparers);
    Compares<Vexlings::Game::AssetsDatabase::ResourceManager>(comparers);
    {
        namespace Views = Vexlings::Game::Battlefield::GUI::Controls::EntityMapped;
        namespace Menu = Vexlings::Game::Menu;
        // Views and Menu are short names whose scope is this block.
        Compares<Views::PlayerBannerControl>(comparers);
        Compares<Views::BannerControl>(comparers);
        Compares<Views::BannerPole>(comparers);
        Compares<Views::PortraitIcon>(comparers);
        Compares<Views::PlayerDetailsControl>(comparers);
        Compares<Views::TurnBannerControl>(comparers);
        Compares<Views::IngamePlayerBannerControl>(comparers);
        Compares<Views::CompositionControl>(comparers);
        Compares<Views::IngameCompositionControl>(comparers);
        Compares<Menu::FortressSlot>(comparers);
        Compares<Vexlings::Game::Battlefield::GUI::Controls::AnimalPreview>(comparers);
        Compares<Menu::AnimatedToggle>(comparers);
        Compares<Menu::AppearingToggle>(comparers);
        Compares<Menu::DraggableToggle>(comparers);
        Compares<Menu::AnimatedActivationControl>(comparers);
        Compares<Menu::AppearingWithBackground>(comparers);
        Compares<Menu::LockedIcon>(comparers);
        Compares<Menu::UrlBasedImage>(comparers);
        Compares<Menu::BackgroundFlares>(comparers);
        Compares<Menu::DynamicParenting>(comparers);
        Compares<Menu::BasicHintProvider>(comparers);
        Compares<Menu::AnimationDelayer>(comparers);
    }
    return comparers;
}

// The classes without a field list: copied member by member by their implicit copy constructors,
// where no field can be left out.
const std::set<std::type_index>& CopiedWhole() {
    // Built on the first call and shared afterwards, so asking inside the loops below costs a
    // lookup and not a new set.
    static const std::set<std::type_index> classes{
        typeid(Engine::RectTransform), typeid(Engine::SpriteRenderer), typeid(Engine::Canvas),
        typeid(Engine::CanvasGroup),   typeid(Engine::Image),          typeid(Engine::RichText),
        typeid(Engine::Animation),     typeid(Engine::TrailRenderer),  typeid(Engine::ParticleSystem),
        typeid(Engine::RectMask2D)};
    return classes;
}

// Gives each test its own headless game, through which the shipped bundles can be read.
class ShippedTemplateCopyTest : public ::testing::Test {
protected:
    void SetUp() override { game = std::make_unique<Vexlings::Testing::HeadlessGame>(); }
    void TearDown() override {
        // The game ends before the static bundle manager is reset, so its closing steps do not run
        // against a manager already reset.
        game.reset();
        AssetBundleManager::ResetForNewRun();
    }

    std::unique_ptr<Vexlings::Testing::HeadlessGame> game;
};

// Covers registered classes whether or not a shipped template uses them, whereas the next test
// meets just the ones the templates contain. Together they keep a new class from going uncompared
// unnoticed.
TEST_F(ShippedTemplateCopyTest, EveryRegisteredComponentClassIsComparedOrCopiedWhole) {
    const auto comparers = Comparers();
    for (const std::string& name : Engine::AssetTypes::ComponentNames()) {
        const auto* type = Engine::AssetTypes::FindComponent(name);
        // Fatal, as the next line dereferences the entry. The check after it is not, so one run
        // names all the classes that are missing.
        ASSERT_NE(type, nullptr) << name;
        EXPECT_TRUE(comparers.contains(type->type) || CopiedWhole().contains(type->type))
            << "the bundles may hold '" << name << "', which this test does not compare";
    }
}

// Loads each prefab of each shipped bundle, copies it, maps the original tree to the copy and then
// compares component by component. Most differences are gathered in one list and reported together
// at the end, so a single run shows them all.
TEST_F(ShippedTemplateCopyTest, EveryFieldOfEveryShippedTemplateReachesItsCopy) {
    const auto comparers = Comparers();
    // The copies lie under an inactive object, so none of them wakes and changes its fields.
    auto holder = Engine::SceneObject::Create("Copies");
    // Has to happen before the first copy is made, since the copies are created directly beneath
    // this object.
    holder->SetActive(false);
    std::vector<std::string> faults;
    int templates = 0;
    int compared = 0;
    // Collects the class names met on the way; the end of the test uses them to confirm that
    // important classes really were compared.
    std::set<std::string> classesSeen;
    for (const std::string& bundle : ShippedBundleList::Names()) {
        for (const std::string& path : AssetBundleManager::GetAllAssetNames(bundle)) {
            // A bundle lists assets of other kinds as well; only prefabs are object trees that can
            // be instantiated.
            if (!path.ends_with(".prefab")) continue;
            vx::ObjectRef<Engine::SceneObject> original;
            ASSERT_TRUE(AssetBundleManager::TryLoad<Engine::SceneObject>(bundle, path, original, nullptr)) << bundle << ": " << path;
            const auto copy = Engine::Instantiate(*original, holder.get(), false);
            ++templates;
            // A new map for each template. A link from one template to another must therefore stay
            // on the same object; with a shared map it would be expected to follow the other
            // template's copy.
            Correspondence tree;
            // The whole tree is mapped before any field is compared, because a link may point
            // forward: a component on the first child can name an object under the second.
            tree.Walk(*original, *copy, faults);
            // Held in a std::function so that the lambda can call itself by name for the children.
            // A fatal check inside it returns from that one call alone: the object's remaining
            // components and children are skipped, and the caller goes on with the next object.
            std::function<void(const Engine::SceneObject&)> compare = [&](const Engine::SceneObject& object) {
                for (const auto& component : object.components()) {
                    // typeid on the dereferenced component gives its dynamic class, which is also
                    // the key for finding its comparison.
                    const std::string where = bundle + ": " + path + " '" + object.name() + "' " + vx::ShortTypeName(typeid(*component));
                    classesSeen.insert(vx::ShortTypeName(typeid(*component)));
                    // The downcast holds because Walk pairs components with components. The result
                    // is null where Walk stopped at a tree of another shape, which the next line
                    // catches.
                    const auto* copied = static_cast<const Engine::Component*>(tree.CopyOf(component.get()));
                    ASSERT_NE(copied, nullptr) << where;
                    // Needed because components were paired by position: two lists of equal length
                    // could still hold different classes.
                    EXPECT_EQ(typeid(*copied), typeid(*component)) << where;
                    // Checked outside the field lists, so it also covers the classes that are
                    // copied whole.
                    EXPECT_EQ(copied->enabled(), component->enabled()) << where;
                    // A class without an entry must be in CopiedWhole. For those, being present,
                    // of the same class and equally enabled is what is checked here; a class in
                    // neither place becomes a fault.
                    const auto comparer = comparers.find(typeid(*component));
                    if (comparer != comparers.end()) comparer->second(*component, *copied, tree, faults, where, compared);
                    else if (!CopiedWhole().contains(typeid(*component))) faults.push_back(where + ": not compared");
                }
                for (int i = 0; i < object.childCount(); ++i) compare(*object.GetChild(i));
            };
            compare(*original);
        }
    }
    // Every field the content stores is one the lists read: a field a list forgot would be left unread.
    for (const auto& opened : Engine::AssetBundle::GetAllLoadedAssetBundles())
        for (const std::string& problem : opened->problems()) faults.push_back(problem);
    // Joins the faults into one message, a line for each, so that the single check below shows the
    // complete list.
    std::string all;
    for (const std::string& fault : faults) all += "\n  " + fault;
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults:" << all;
    // The shipped content: the blocks, the races' moves and parts, the effects, the stage and the
    // battle's presentation.
    EXPECT_GT(templates, 50);
    // Together with the template count this keeps the test from passing on nothing: if no bundle
    // gave any prefab, the fault list would be empty too. At least 501 comparisons are required.
    EXPECT_GT(compared, 500);
    // The totals could be met without these classes, so each is asked for by its short type name,
    // as recorded during the walk.
    for (const char* name : {"FireworksCrate", "RandomFlight", "GoatsSpecialMove", "PigsSpecialMove", "Rigidbody2D", "HingeJoint2DComponent",
                             "SmoothCamera2D", "BackgroundParallax", "DamageBasedPointOfInterest", "Boomerang",
                             "DropFromTheSky", "DroppedObject", "RandomElementalDamage", "ResourceManager"})
        EXPECT_TRUE(classesSeen.contains(name)) << "no shipped template holds a " << name;
}

} // namespace
