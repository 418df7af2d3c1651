/*
 * Replays the recorded attacks of one match in a bare physics scene, one button press at a time. A
 * fetched record waits in _matchToLoad until FixedUpdate hands it to BeginLoading, which builds
 * both sides and queues their fortress loaders. Later physics steps drive those loaders, and
 * FinishLoading then fills the attack queue. PerformNextAction takes one attack off that queue per
 * press, and the physics world's FellAsleep event offers the button again through
 * CheckForNextAction. The sides, the match and the generator refer to one another, so they are
 * replaced and released in a fixed order.
 */
#include "menus/matchmaking/MatchSyncTestScene.h"

#include "battle/core/FakeDebugMatch.h"
#include "battle/core/LoadingExtensions.h"
#include "battle/core/MatchRandom.h"
#include "battle/core/Opponent.h"
#include "battle/core/BattlefieldScene.h"
#include "battle/core/PhysicWorld.h"
#include "battle/core/stage/StageBound.h"
#include "battle/core/operators/RecordedOperator.h"
#include "battle/entities/blocks/Fortress.h"
#include "battle/entities/fighters/Animal.h"
#include "battle/entities/fighters/Shooter.h"
#include "data/ondemand/AsyncCachedApiSet.h"
#include "models/fortress/Composition.h"
#include "models/match/Attack.h"
#include "models/match/Match.h"
#include "models/player/Player.h"
#include "models/staticdata/Weapon.h"
#include "runtime/callbacks/Callbacks.h"
#include "runtime/logging/MatchLogger.h"
#include "utils/geometry/Layers.h"

#include "base/errors/Exception.h"
#include "base/text/Parse.h"
#include "engine/core/Debug.h"
#include "engine/core/FieldListCopy.h"
#include "engine/core/ReferenceMap.h"
#include "engine/core/scene/SceneManager.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/colliders/BoxCollider2DComponent.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/InputField.h"

namespace Vexlings::Game::Menu {

namespace {

using Battlefield::Core::FakeDebugMatch;
using Battlefield::Core::MatchRandom;
using Battlefield::Core::Fortress;
using Battlefield::Core::Opponent;
using Battlefield::Core::PhysicWorld;
using Battlefield::Core::Operators::RecordedOperator;

// Callers go through gameObject() on the returned rectangle to add the control itself, so the
// rectangle is in place before the control.
vx::ObjectRef<Engine::RectTransform> Element(const char* name, Engine::SceneObject* parent, Engine::Vector2 size, Engine::Vector2 at) {
    auto rect = Engine::SceneObject::Create(name, parent)->AddComponent<Engine::RectTransform>();
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(at);
    return rect;
}

// A forbidden area as the battle has them: a body that enters it is out, so that a shot that
// leaves the stage does not keep the world awake for ever.
void AddBound(const char* name, Engine::Vector2 centre, Engine::Vector2 size) {
    auto bound = Engine::SceneObject::Create(name);
    bound->SetLayer(static_cast<int>(Utils::Layers::Bounds));
    bound->transform().SetPosition(Engine::Vector3(centre.x, centre.y, 0.0f));
    auto collider = bound->AddComponent<Engine::BoxCollider2DComponent>();
    collider->SetSize(size);
    // As a trigger the area reports what enters it without pushing it back, so a shot passes in
    // instead of bouncing off the edge of the stage.
    collider->SetIsTrigger(true);
    bound->AddComponent<Battlefield::Core::StageBound>()->ActivateOnTriggerEnter = true;
}

// Does nothing when there is no logger, so the scene also plays without one.
void FlushMatchLog() {
    if (auto logger = Utils::MatchLogger::Singleton()) logger->FlushMatchLogsToServer();
}

} // namespace

MatchSyncTestScene::MatchSyncTestScene() = default;
MatchSyncTestScene::~MatchSyncTestScene() = default;

void MatchSyncTestScene::RegisterScene() {
    Engine::SceneManager::RegisterScene(SCENE_NAME, [](Engine::Scene) {
        Engine::SceneObject::Create("PhysicWorld")->AddComponent<PhysicWorld>();
        auto ground = Engine::SceneObject::Create("Terrain");
        // The box is 1 high and centred at -0.5, so its top lies exactly at y = 0; it spans x from
        // -40 to 40.
        ground->transform().SetPosition({0.0f, -0.5f, 0.0f});
        ground->AddComponent<Engine::BoxCollider2DComponent>()->SetSize({80.0f, 1.0f});
        using Battlefield::Core::BattlefieldScene;
        // Each bound's centre lies half its depth beyond the stage edge, so its inner side falls
        // exactly on that edge: with a half width of H the left one is centred at -H - 200, is 400
        // wide and covers -H - 400 to -H. The water is 1600 wide so that it also runs below both
        // side bounds.
        constexpr float reach = 400.0f;
        AddBound("Left Bound", {-BattlefieldScene::HALF_STAGE_WIDTH - reach * 0.5f, 0.0f}, {reach, reach * 2.0f});
        AddBound("Right Bound", {BattlefieldScene::HALF_STAGE_WIDTH + reach * 0.5f, 0.0f}, {reach, reach * 2.0f});
        AddBound("Water", {0.0f, -BattlefieldScene::DEPTH_BELOW_GROUND - reach * 0.5f}, {reach * 4.0f, reach});
        auto bodies = Engine::SceneObject::Create("Bodies");

        auto canvas = Engine::SceneObject::Create("Canvas");
        canvas->AddComponent<Engine::RectTransform>();
        canvas->AddComponent<Engine::Canvas>();
        auto text = Element("DebugText", canvas.get(), {900.0f, 300.0f}, {0.0f, 300.0f})->gameObject()->AddComponent<Engine::Text>();
        auto inputRect = Element("MatchIdInput", canvas.get(), {300.0f, 60.0f}, {-200.0f, -400.0f});
        auto input = inputRect->gameObject()->AddComponent<Engine::InputField>();
        input->SetTextComponent(Element("Text", inputRect->gameObjectPtr(), {300.0f, 60.0f}, {})->gameObject()->AddComponent<Engine::RichText>());
        auto button = Element("NextAction", canvas.get(), {300.0f, 60.0f}, {200.0f, -400.0f})->gameObject()->AddComponent<Engine::Button>();
        // Stays off until FinishLoading has attacks to offer.
        button->SetInteractable(false);

        auto holder = Engine::SceneObject::Create("MatchSyncTest");
        // Kept inactive while the references are filled in, so that the component wakes with all
        // of them set.
        holder->SetActive(false);
        auto scene = holder->AddComponent<MatchSyncTestScene>();
        scene->BodiesContainer = bodies;
        scene->DebugText = text;
        scene->MatchIdInput = input;
        scene->NextActionButton = button;
        vx::ObjectRef<MatchSyncTestScene> self(scene);
        // The listener holds an ObjectRef and tests it on each click, since the button could
        // outlive the component.
        button->onClick().AddListener([self] {
            if (self.alive()) self->PerformNextAction();
        });
        holder->SetActive(true);
    });
}

// Replaces the base version without calling it: nothing is registered or dropped at the start,
// because the bodies arrive only with a match. ReleaseReferences has to remove the same binding.
void MatchSyncTestScene::Initialize() { PhysicWorld::Singleton()->FellAsleep.Add(VX_BIND(this, &MatchSyncTestScene::CheckForNextAction)); }

void MatchSyncTestScene::StartLoadingMatch() {
    std::int32_t matchId = 0;
    if (!MatchIdInput.alive() || !vx::TryParse(MatchIdInput->text(), matchId)) return;
    // A set of its own, that treats a missing match as an error: the shared cache may hold the
    // record as it was earlier.
    auto matches = std::make_shared<Data::AsyncCachedApiSet<Models::Match>>(true);
    using Loaded = Battlefield::GUI::Callbacks<std::shared_ptr<Models::Match>>;
    vx::ObjectRef<MatchSyncTestScene> self(this);
    // The callback only stores the record; the building is left to FixedUpdate. If a second result
    // arrives before that step, it takes the place of the first.
    matches->Get(matchId, std::make_shared<Loaded>(Loaded::ResultAction([self](std::shared_ptr<Models::Match> record) {
                                                       if (self.alive()) self->_matchToLoad = std::move(record);
                                                   }),
                                                   Loaded::FailureAction([](std::string, std::exception_ptr error) {
                                                       // The original error travels inside the new one.
                                                       // Nothing else changes here, so a match loaded
                                                       // earlier stays playable.
                                                       Engine::Debug::LogException(std::make_exception_ptr(vx::Exception(
                                                           "There has been a problem loading match data from web services", error)));
                                                   })));
}

vx::ObjectRef<Opponent> MatchSyncTestScene::LoadSide(const std::shared_ptr<Models::Composition>& composition,
                                                     const std::shared_ptr<Models::Player>& player, Models::ScreenSide side,
                                                     std::int32_t matchId) {
    if (!composition) throw vx::ArgumentNullException("opponentInfo");
    if (!player) throw vx::ArgumentNullException("playerInfo");
    auto opponent = Utils::LoadingExtensions::LoadOpponent(*composition, player, side);
    opponent->PlayerInfo = player;
    // PerformNextAction finds the side by the attack's player id through this map, so the two ids
    // must differ: a second side with the same id would take over the entry.
    _players[player->Id()] = opponent;
    opponent->IsLocallyOperated = true;
    // PerformNextAction casts the operator back to this type to feed it attacks; with another type
    // the attack would be taken from the queue but not played.
    opponent->Operator = std::make_shared<RecordedOperator>(opponent, matchId);
    // Every weapon reloads at once here. The side holds copies of the records: the records
    // themselves are the shared static data, which every later match reads its reload times from.
    for (auto& [animal, weapon] : opponent->Weapons) {
        if (!weapon) continue;
        auto own = std::make_shared<Models::Weapon>(*weapon);
        own->ReloadTime = 0;
        // The loop binds by reference, so this replaces the pointer held by the side. It must be
        // done before the fortress loaders run, because the fighters' arms take these weapons.
        weapon = std::move(own);
    }
    return opponent;
}

void MatchSyncTestScene::BeginLoading(const Models::Match& record) {
    // An empty queue makes PerformNextAction return at once, so a press during loading has no
    // effect even if the button is still enabled from the match before.
    _matchActions.clear();
    _loaded = false;
    // The children are copied into a vector first, so that destroying them cannot disturb the list
    // being walked.
    if (BodiesContainer.alive())
        for (const auto& child : std::vector<vx::ObjectRef<Engine::SceneObject>>(BodiesContainer->children())) Engine::Destroy(child.get());
    for (const auto& side : _sides)
        if (side.alive()) Engine::Destroy(side->gameObjectPtr());
    _players.clear();
    _sides.clear();
    const auto left = LoadSide(record.LeftComposition, record.LeftPlayer, Models::ScreenSide::LeftSide, record.Id());
    const auto right = LoadSide(record.RightComposition, record.RightPlayer, Models::ScreenSide::RightSide, record.Id());
    // The player of the first attack opens the match; PlayerInTurn serves only when no attack was
    // recorded. With attacks by 7, 9, 7 and 7 on the left, the left side starts, whatever
    // PlayerInTurn says.
    const std::int32_t first = record.AttacksPerformed.empty() ? record.PlayerInTurn : record.AttacksPerformed.front().AttackingPlayerId;
    const auto inTurn = record.LeftPlayer && first == record.LeftPlayer->Id() ? left : right;
    _currentMatch = std::make_unique<FakeDebugMatch>(left, right, true, inTurn, record.Id());
    // The shots draw from the match's own generator, seeded with its id, as in the battle.
    if (_random && MatchRandom::Current() == _random.get()) MatchRandom::SetCurrent(nullptr);
    // The assignment destroys the former generator, which is why it was withdrawn as the current
    // one just before.
    _random = std::make_unique<MatchRandom>(record.Id());
    MatchRandom::SetCurrent(_random.get());
    _sides = {left, right};
    // The fortresses are placed in the physics steps that follow, the arms of the fighters taking
    // the sides' own weapons.
    _fortressLoaders.clear();
    // FixedUpdate works from the front, so the left fortress is complete before the right one
    // begins.
    _fortressLoaders.push_back(Utils::LoadingExtensions::LoadFortress(left, record.LeftComposition));
    _fortressLoaders.push_back(Utils::LoadingExtensions::LoadFortress(right, record.RightComposition));
}

void MatchSyncTestScene::FinishLoading() {
    for (const auto& side : _sides) {
        if (!side.alive()) continue;
        // The side gets a plain pointer while the scene keeps ownership, so the match must stay
        // until ReleaseReferences has cleared the pointer again.
        side->SetMatch(_currentMatch.get());
        side->Initialize();
    }
    // The bounds join the world once the sides stand, as in the battle.
    for (const auto& bound : Engine::FindObjectsOfType<Battlefield::Core::StageBound>()) PhysicWorld::Singleton()->RegisterNewEntity(bound.get());
    // CollectBodies looks only below the container, so the fortresses must move there before it
    // runs. The next BeginLoading also clears them away from there.
    for (const auto& fortress : Engine::FindObjectsOfType<Fortress>())
        if (BodiesContainer.alive()) fortress->gameObjectPtr()->SetParent(BodiesContainer.get(), true);
    CollectBodies();
    // Each attack is copied into an object of its own, so the queue does not point into the
    // record's list.
    if (_loadedRecord)
        for (const auto& attack : _loadedRecord->AttacksPerformed) _matchActions.push_back(std::make_shared<Models::Attack>(attack));
    _loaded = true;
    if (NextActionButton.alive()) NextActionButton->SetInteractable(!_matchActions.empty());
}

void MatchSyncTestScene::FixedUpdate() {
    if (_matchToLoad) {
        // Cleared whatever happens, so that a failure is not retried at every step.
        _loadedRecord = std::exchange(_matchToLoad, nullptr);
        try {
            BeginLoading(*_loadedRecord);
        } catch (...) {
            // BeginLoading can throw before it replaces the loaders. Any left from an interrupted
            // load are dropped here, or the next steps would drive them on and end in
            // FinishLoading.
            _fortressLoaders.clear();
            Engine::Debug::LogException(std::current_exception(), this);
        }
        // The loaders make their first move in the next physics step, not in the one that created
        // them.
        return;
    }
    if (_fortressLoaders.empty()) return;
    try {
        // One move per physics step. The step in which the left loader ends only removes it, and
        // the right one starts in the step after; the step that removes the last loader also runs
        // FinishLoading.
        if (!_fortressLoaders.front().MoveNext()) _fortressLoaders.pop_front();
        if (_fortressLoaders.empty()) FinishLoading();
    } catch (...) {
        // With no loaders left the scene idles until another record is fetched, instead of
        // repeating the failed move at every step.
        _fortressLoaders.clear();
        Engine::Debug::LogException(std::current_exception(), this);
    }
}

void MatchSyncTestScene::PerformNextAction() {
    if (_matchActions.empty() || !_currentMatch) return;
    // No battle controller ends the turns here, which is when weapons count their reload down:
    // the scene's weapons, which reload at once, are loaded again before every attack.
    for (const auto& side : _sides)
        if (side.alive())
            for (const auto& [type, animal] : side->Animals)
                if (animal.alive() && animal->Shooter.alive()) animal->Shooter->TurnsNeededToReload = 0;
    _currentMatch->StartTurn();
    const auto attack = _matchActions.front();
    // Taken off before the player is looked up, so each press uses up exactly one attack.
    _matchActions.pop_front();
    const auto side = _players.find(attack->AttackingPlayerId);
    if (side != _players.end() && side->second.alive())
        if (auto recorded = std::dynamic_pointer_cast<RecordedOperator>(side->second->Operator)) {
            // The attack has to be handed over before the operator's turn starts, so that the turn
            // finds it.
            recorded->AddAttack(attack);
            recorded->StartTurn();
        }
    // A skip leaves the world at rest: the next attack may follow at once.
    if (NextActionButton.alive()) NextActionButton->SetInteractable(attack->Type == Models::AttackType::Skip);
}

// Runs each time the world comes to rest, which marks the end of an attack's effects. With two
// attacks the button returns after the first rest and stays off after the second, the queue being
// empty; the log is sent either way.
void MatchSyncTestScene::CheckForNextAction() {
    if (NextActionButton.alive()) NextActionButton->SetInteractable(!_matchActions.empty());
    FlushMatchLog();
}

void MatchSyncTestScene::ReleaseReferences() {
    if (PhysicWorld::IsCurrentlyInstanced())
        PhysicWorld::Singleton()->FellAsleep.Remove(VX_BIND(this, &MatchSyncTestScene::CheckForNextAction));
    // The button's listener holds this scene.
    if (NextActionButton.alive()) NextActionButton->onClick().RemoveAllListeners();
    PhysicsSyncTestScene::ReleaseReferences();
    // The sides let go of the match before it is destroyed below, since they hold only a plain
    // pointer to it.
    for (const auto& side : _sides)
        if (side.alive()) side->SetMatch(nullptr);
    _currentMatch.reset();
    // Only this scene's own generator is withdrawn; one that someone else has made current since
    // then is left in place.
    if (_random && MatchRandom::Current() == _random.get()) MatchRandom::SetCurrent(nullptr);
    _random.reset();
    _fortressLoaders.clear();
    _players.clear();
    _sides.clear();
}

} // namespace Vexlings::Game::Menu

VX_COMPONENT_FIELDS(Vexlings::Game::Menu::MatchSyncTestScene);
