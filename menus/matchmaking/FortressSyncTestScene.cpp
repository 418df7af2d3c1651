/*
 * Builds a physics test scene in code and runs it through buttons made from the cached static
 * data. A fortress button queues a composition for one side or for both; FixedUpdate then starts
 * one side at a time, advances its placing and records the finished root as that side's current
 * fortress and as the last one loaded. Those two records decide which side the next press fills. A
 * drop press only sets a flag for FixedUpdate, and its button stays locked until the physics world
 * reports that it fell asleep. ReleaseReferences takes back the world subscription and the button
 * listeners and discards queued work.
 */
#include "menus/matchmaking/FortressSyncTestScene.h"

#include "assets/ResourceLoaderExtensions.h"
#include "backend/AuthenticationManager.h"
#include "battle/core/LoadingExtensions.h"
#include "battle/core/Opponent.h"
#include "battle/core/PhysicWorld.h"
#include "battle/entities/damage/DamageableEntity.h"
#include "battle/entities/fighters/Animal.h"
#include "data/Cache.h"
#include "models/extensions/ModelNavigationExtensions.h"
#include "models/fortress/Composition.h"
#include "models/fortress/FortressFull.h"
#include "models/player/PlayerFull.h"
#include "models/staticdata/Race.h"
#include "models/staticdata/Skin.h"
#include "models/staticdata/Weapon.h"
#include "runtime/logging/MatchLogger.h"
#include "ui/toolkit/extensions/GuiExtensions.h"
#include "utils/extensions/HierarchyExtensions.h"
#include "utils/geometry/Layers.h"

#include "base/errors/Exception.h"
#include "engine/core/Debug.h"
#include "engine/core/FieldListCopy.h"
#include "engine/core/ReferenceMap.h"
#include "engine/core/scene/SceneManager.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/physics/colliders/BoxCollider2DComponent.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Toggle.h"

namespace Vexlings::Game::Menu {

namespace {

using Battlefield::Core::Animal;
using Battlefield::Core::DamageableEntity;
using Battlefield::Core::Opponent;
using Battlefield::Core::PhysicWorld;
using Models::ScreenSide;
namespace Navigation = Models::Extensions::ModelNavigationExtensions;

vx::ObjectRef<Engine::RectTransform> Element(const std::string& name, Engine::SceneObject* parent, Engine::Vector2 size, Engine::Vector2 at) {
    auto rect = Engine::SceneObject::Create(name, parent)->AddComponent<Engine::RectTransform>();
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(at);
    return rect;
}

// The label is created without text. SetLabel later finds it by its type among the button's
// children, so the button should hold just this one RichText.
vx::ObjectRef<Engine::Button> LabelledButton(const std::string& name, Engine::SceneObject* parent, Engine::Vector2 at) {
    auto rect = Element(name, parent, {260.0f, 50.0f}, at);
    auto label = Element("Label", rect->gameObjectPtr(), {260.0f, 50.0f}, {})->gameObject()->AddComponent<Engine::RichText>();
    label->SetFontSize(24.0f);
    return rect->gameObject()->AddComponent<Engine::Button>();
}

void SetLabel(Engine::Button& button, const std::string& text) {
    if (auto label = button.gameObjectPtr()->GetComponentInChildren<Engine::RichText>(true)) label->SetText(text);
}

// The buttons of a container let go of the scene they call.
void ClearListeners(const vx::ObjectRef<Engine::SceneObject>& container) {
    // During teardown the container may already have been destroyed.
    if (!container.alive()) return;
    for (const auto& button : container->GetComponentsInChildren<Engine::Button>(true)) button->onClick().RemoveAllListeners();
}

} // namespace

FortressSyncTestScene::FortressSyncTestScene() = default;
FortressSyncTestScene::~FortressSyncTestScene() = default;

// This only registers a builder under SCENE_NAME; the objects come into being when the scene
// manager runs it.
void FortressSyncTestScene::RegisterScene() {
    Engine::SceneManager::RegisterScene(SCENE_NAME, [](Engine::Scene) {
        // The world has to exist before the test component starts, because Initialize uses the
        // singleton without a null check.
        Engine::SceneObject::Create("PhysicWorld")->AddComponent<PhysicWorld>();
        auto ground = Engine::SceneObject::Create("Terrain");
        // With its centre at -0.5 and a height of 1, the ground's upper face lies at y = 0.
        ground->transform().SetPosition({0.0f, -0.5f, 0.0f});
        ground->AddComponent<Engine::BoxCollider2DComponent>()->SetSize({80.0f, 1.0f});
        auto bodies = Engine::SceneObject::Create("Bodies");
        auto drop = Engine::SceneObject::CreateTemplate("Drop");
        drop->AddComponent<Engine::Rigidbody2D>();
        drop->AddComponent<Engine::BoxCollider2DComponent>()->SetSize({2.0f, 2.0f});

        auto canvas = Engine::SceneObject::Create("Canvas");
        canvas->AddComponent<Engine::RectTransform>();
        canvas->AddComponent<Engine::Canvas>();
        auto text = Element("DebugText", canvas.get(), {900.0f, 300.0f}, {0.0f, 300.0f})->gameObject()->AddComponent<Engine::Text>();
        auto fortresses = Element("Fortresses", canvas.get(), {300.0f, 800.0f}, {-800.0f, 0.0f});
        auto weapons = Element("Weapons", canvas.get(), {300.0f, 800.0f}, {800.0f, 0.0f});
        auto mirrored = Element("MirroredLoading", canvas.get(), {260.0f, 50.0f}, {-300.0f, -450.0f})->gameObject()->AddComponent<Engine::Toggle>();
        auto dropButton = LabelledButton("Drop", canvas.get(), {300.0f, -450.0f});
        SetLabel(*dropButton, "Drop");

        auto holder = Engine::SceneObject::Create("FortressSyncTest");
        // The holder stays inactive while the component's links are filled in, so the component
        // does not start with empty ones. It is activated as the last step.
        holder->SetActive(false);
        auto scene = holder->AddComponent<FortressSyncTestScene>();
        scene->BodiesContainer = bodies;
        scene->DebugText = text;
        scene->DropTemplate = drop;
        scene->FortressButtonsContainer = vx::ObjectRef<Engine::SceneObject>(fortresses->gameObjectPtr());
        scene->WeaponsButtonsContainer = vx::ObjectRef<Engine::SceneObject>(weapons->gameObjectPtr());
        // Each button template sits in the container that its copies will join; Initialize
        // destroys the templates once the copies are made.
        scene->FortressButtonTemplate = LabelledButton("FortressButton", fortresses->gameObjectPtr(), {});
        scene->WeaponsButtonTemplate = LabelledButton("WeaponButton", weapons->gameObjectPtr(), {});
        scene->MirroredLoading = mirrored;
        scene->DropButton = dropButton;
        // The listener holds a reference it can test, not a plain pointer, so a press after the
        // scene component is destroyed does nothing.
        vx::ObjectRef<FortressSyncTestScene> self(scene);
        dropButton->onClick().AddListener([self] {
            if (self.alive()) self->DropOnFortresses();
        });
        holder->SetActive(true);
    });
}

// Subscribes to the world, then makes one button per cached fortress and one per cached weapon.
// Both loops share a try block: a failure in the first also skips the weapon buttons, while
// buttons already made keep working.
void FortressSyncTestScene::Initialize() {
    PhysicWorld::Singleton()->FellAsleep.Add(VX_BIND(this, &FortressSyncTestScene::RestoreDropAvailability));
    vx::ObjectRef<FortressSyncTestScene> self(this);
    try {
        const auto races = Models::Caching::Cache::Manager().GetAll<Models::Race>();
        // Every composition uses the first race and that race's first skin. With no race or no
        // skin in the cache the matching id is simply left unset.
        const auto race = races.empty() ? nullptr : races.front();
        const auto skins = race ? Navigation::GetSkins(*race) : std::vector<std::shared_ptr<Models::Skin>>{};
        for (const auto& fortress : Models::Caching::Cache::Manager().GetAll<Models::FortressFull>()) {
            auto copy = Utils::ResourceLoaderExtensions::CreateCopy(FortressButtonTemplate->gameObjectPtr(), FortressButtonsContainer.get());
            auto button = copy->GetComponent<Engine::Button>();
            SetLabel(*button, fortress->Name().value_or(""));
            // Each button owns one composition and reuses it at every press, so weapons written
            // into it by LoadFortress are still there the next time.
            auto composition = std::make_shared<Models::Composition>();
            composition->Fortress = fortress;
            composition->FortressId = fortress->Id();
            if (race) composition->RaceId = race->Id();
            if (!skins.empty()) composition->SkinId = skins.front()->Id();
            composition->WeaponsIds = std::map<Models::AnimalType, std::int32_t>{
                {Models::AnimalType::Fat, DEFAULT_WEAPON_ID}, {Models::AnimalType::Small, DEFAULT_WEAPON_ID}, {Models::AnimalType::Tall, DEFAULT_WEAPON_ID}};
            button->onClick().AddListener([self, composition] {
                if (self.alive()) self->LoadFortress(composition);
            });
        }
        for (const auto& weapon : Models::Caching::Cache::Manager().GetAll<Models::Weapon>()) {
            auto copy = Utils::ResourceLoaderExtensions::CreateCopy(WeaponsButtonTemplate->gameObjectPtr(), WeaponsButtonsContainer.get());
            auto button = copy->GetComponent<Engine::Button>();
            SetLabel(*button, weapon->Name().value_or(""));
            // The listener keeps just the id, so it does not hold on to the weapon's model.
            const std::int32_t id = weapon->Id();
            button->onClick().AddListener([self, id] {
                if (self.alive()) self->SelectWeapon(id);
            });
        }
    } catch (...) {
        Engine::Debug::LogException(std::current_exception(), this);
    }
    // The templates go whatever happened.
    if (FortressButtonTemplate.alive()) Engine::Destroy(FortressButtonTemplate->gameObjectPtr());
    if (WeaponsButtonTemplate.alive()) Engine::Destroy(WeaponsButtonTemplate->gameObjectPtr());
}

// Destroys what a side holds and empties its references. The references are bound to the members
// themselves, so clearing them makes the side read as empty straight away for the turn check in
// LoadFortress.
void FortressSyncTestScene::RemoveSide(ScreenSide side) {
    auto& fortress = side == ScreenSide::LeftSide ? _currentLeftFortress : _currentRightFortress;
    auto& opponent = side == ScreenSide::LeftSide ? _leftSide : _rightSide;
    if (fortress.alive()) Engine::Destroy(fortress.get());
    if (opponent.alive()) Engine::Destroy(opponent->gameObjectPtr());
    fortress = {};
    opponent = {};
}

// Clears a side and queues the composition for it; the loading itself starts in a later
// FixedUpdate. Once a weapon has been selected, the composition must have its WeaponsIds set,
// because the map is dereferenced without a check; Initialize fills it for every button.
void FortressSyncTestScene::LoadFortress(std::shared_ptr<Models::Composition> composition) {
    if (!composition) return;
    // Loads take the sides in turn: the left first, then the right, then the left again.
    ScreenSide side = ScreenSide::LeftSide;
    // The turn follows finished loads. With nothing loaded the left is taken; when the left
    // finished last, current left equals last loaded and the right is taken; when the right
    // finished last they differ and the left is replaced.
    if (!_currentLeftFortress.alive() || _currentLeftFortress != _lastFortressLoaded) {
        RemoveSide(ScreenSide::LeftSide);
    } else {
        RemoveSide(ScreenSide::RightSide);
        side = ScreenSide::RightSide;
    }
    // Until a weapon is chosen the animals keep the one they were given: no weapon has id 0.
    if (_selectedWeaponId != 0)
        for (auto& [animal, weapon] : *composition->WeaponsIds) weapon = _selectedWeaponId;
    if (MirroredLoading.alive() && MirroredLoading->isOn()) {
        // The same fortress on both sides, the left first.
        Battlefield::GUI::GuiExtensions::RemoveAllChildren(BodiesContainer.get());
        RemoveSide(ScreenSide::LeftSide);
        RemoveSide(ScreenSide::RightSide);
        // Both sides share the same composition object. The left entry is queued here and the
        // right one by the common assignment at the end.
        _fortressesToLoad[ScreenSide::LeftSide] = composition;
        side = ScreenSide::RightSide;
    }
    // The map holds one entry per side, so a second request for a side that has not started yet
    // replaces the first.
    _fortressesToLoad[side] = composition;
}

// Creates the side's opponent for the logged-in player and prepares the placing of its fortress,
// which FixedUpdate then advances.
void FortressSyncTestScene::StartLoadingSide(ScreenSide side, const std::shared_ptr<Models::Composition>& composition) {
    // The opponent is recorded before any placing, so RemoveSide can still destroy it if the
    // placing fails halfway.
    auto opponent = Utils::LoadingExtensions::LoadOpponent(*composition, ApiProxy::AuthenticationManager::LoggedInPlayer(), side);
    (side == ScreenSide::LeftSide ? _leftSide : _rightSide) = opponent;
    _loading.emplace(Loading{side, opponent, Utils::LoadingExtensions::LoadFortress(opponent, composition), {}});
}

// Turns a finished placing into the side's current fortress and starts listening for damage to its
// animals.
void FortressSyncTestScene::FinishLoadingSide() {
    // The needed values are copied out without the step sequence, so the loading can be reset
    // first and IsLoading no longer counts it while the rest runs.
    const Loading loaded{_loading->side, _loading->opponent, {}, _loading->root};
    _loading.reset();
    // Without a root or an opponent the load does not count: the last loaded fortress stays as it
    // was, so the next press tries the same side again.
    if (!loaded.opponent.alive() || !loaded.root.alive()) return;
    _lastFortressLoaded = loaded.root;
    if (BodiesContainer.alive()) _lastFortressLoaded->SetParent(BodiesContainer.get(), true);
    (loaded.side == ScreenSide::LeftSide ? _currentLeftFortress : _currentRightFortress) = _lastFortressLoaded;
    CollectBodies();
    for (const auto& [type, animal] : loaded.opponent->Animals)
        if (animal.alive() && animal->Material.alive())
            animal->Material->DamageReceived.Add(VX_BIND(this, &FortressSyncTestScene::HandleAnimalDamage));
}

// Each physics step does at most one piece of loading work, either advancing the current side or
// starting a queued one, and then carries out a pending drop. As loading comes first, a fortress
// finished in this step is already a target for the drop.
void FortressSyncTestScene::FixedUpdate() {
    try {
        if (_loading) {
            // The current value is read only when MoveNext succeeded. A value of the Result kind
            // is the fortress's root, kept until the sequence ends; other kinds only let the
            // placing go on with the next step.
            if (!_loading->placing.MoveNext()) FinishLoadingSide();
            else if (_loading->placing.Current().kind == Utils::Coroutines::StepValue::Kind::Result) _loading->root = _loading->placing.TakeResult();
        } else if (!_fortressesToLoad.empty()) {
            // One side a step.
            const auto first = _fortressesToLoad.begin();
            // The pair is copied because erasing the entry destroys the original. Erasing before
            // the start also means that a composition that fails to load is not tried again at
            // every step.
            const auto [side, composition] = *first;
            _fortressesToLoad.erase(first);
            StartLoadingSide(side, composition);
        }
    } catch (...) {
        // The failed placing is abandoned, which lets the next queued side start in a later step.
        _loading.reset();
        Engine::Debug::LogException(std::current_exception(), this);
    }
    if (!_dropOnNextFrame) return;
    try {
        for (const auto& [fortress, sign] : {std::pair{_currentLeftFortress, 1.0f}, std::pair{_currentRightFortress, -1.0f}}) {
            // A side without a fortress gets no drop, so with only the left loaded a single object
            // falls.
            if (!fortress.alive() || !DropTemplate.alive()) continue;
            const auto at = fortress->transform().position();
            // The copy starts 40 units above the fortress's root: a root at y = 2 gives a drop at
            // y = 42.
            auto dropped = Utils::ResourceLoaderExtensions::CreateCopy(DropTemplate.get(), Engine::Vector3(sign * at.x, at.y + 40.0f, 0.0f),
                                                                       std::nullopt, nullptr);
            Utils::ExtensionMethods::SetPhysicalLayerRecursively(dropped.get(), Utils::Layers::Projectile);
            // The world is told of the new body explicitly, as it was created after the scene was
            // built.
            if (auto body = dropped->GetComponent<Engine::Rigidbody2D>()) PhysicWorld::Singleton()->RegisterNewBody(body.get());
        }
    } catch (...) {
        Engine::Debug::LogException(std::current_exception(), this);
    }
    // Cleared even after an exception, so a failing drop is not repeated at every physics step.
    _dropOnNextFrame = false;
}

// Called for every hit on an animal's material; it acts only once the durability has reached zero
// or less.
void FortressSyncTestScene::HandleAnimalDamage(DamageableEntity* entity, Battlefield::Core::Damage /*damage*/) {
    if (!entity || entity->CurrentDurability() > 0.0f) return;
    // The handler is removed before the animal dies, so further hits on the same entity do not
    // call Die again.
    entity->DamageReceived.Remove(VX_BIND(this, &FortressSyncTestScene::HandleAnimalDamage));
    if (auto animal = entity->gameObjectPtr()->GetComponent<Animal>()) animal->Die();
}

// Locks the button and leaves the creation of bodies to FixedUpdate. RestoreDropAvailability
// unlocks it when the world falls asleep.
void FortressSyncTestScene::DropOnFortresses() {
    if (DropButton.alive()) DropButton->SetInteractable(false);
    _dropOnNextFrame = true;
}

// Runs whenever the world falls asleep, also when no drop came before, and then sends the match
// logs gathered so far.
void FortressSyncTestScene::RestoreDropAvailability() {
    if (DropButton.alive()) DropButton->SetInteractable(true);
    if (auto logger = Utils::MatchLogger::Singleton()) logger->FlushMatchLogsToServer();
}

void FortressSyncTestScene::ReleaseReferences() {
    // The world may be destroyed before this scene, so the subscription is removed only while an
    // instance exists.
    if (PhysicWorld::IsCurrentlyInstanced())
        PhysicWorld::Singleton()->FellAsleep.Remove(VX_BIND(this, &FortressSyncTestScene::RestoreDropAvailability));
    ClearListeners(FortressButtonsContainer);
    ClearListeners(WeaponsButtonsContainer);
    if (DropButton.alive()) DropButton->onClick().RemoveAllListeners();
    PhysicsSyncTestScene::ReleaseReferences();
    _loading.reset();
    _fortressesToLoad.clear();
    const auto drop = Engine::ReferenceMap::DroppingDestroyed();
    drop.Remap(_currentLeftFortress);
    drop.Remap(_currentRightFortress);
    drop.Remap(_lastFortressLoaded);
    drop.Remap(_leftSide);
    drop.Remap(_rightSide);
}

} // namespace Vexlings::Game::Menu

VX_COMPONENT_FIELDS(Vexlings::Game::Menu::FortressSyncTestScene);
