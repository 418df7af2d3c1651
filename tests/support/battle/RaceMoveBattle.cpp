/*
 * Builds a two-sided fixture on top of BattleBodiesTest for trying one special move at a time.
 * SetUp adds the rival, its fortress and the ground, Bind attaches a move to both sides, and
 * Activate fires it and returns the world step at which it did.
 */
#include "tests/support/battle/RaceMoveBattle.h"

#include "battle/core/Match.h"
#include "battle/core/Opponent.h"
#include "battle/core/PhysicWorld.h"
#include "battle/entities/behaviours/BaseSpecialMove.h"
#include "battle/entities/blocks/BuildingBlock.h"
#include "battle/entities/blocks/Fortress.h"
#include "battle/entities/damage/DamageableEntity.h"
#include "designer/ManipulableElement.h"
#include "models/fortress/FortressFull.h"
#include "models/staticdata/Race.h"
#include "runtime/logging/MatchLogger.h"
#include "utils/geometry/Layers.h"

#include "engine/core/scene/SceneObject.h"
#include "engine/physics/colliders/BoxCollider2DComponent.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace Vexlings::Testing {

using Game::Battlefield::Core::Fortress;
using Game::Battlefield::Core::Opponent;

void RaceMoveBattleTest::SetUp() {
    // The base set-up comes first, as the match and the left side used below come from it.
    BattleBodiesTest::SetUp();
    draws = std::make_unique<MatchDraws>(4242);
    matchLog = Game::Utils::MatchLogger::StartMatchLog(4242);
    rival = Engine::SceneObject::Create("RightSide Player")->AddComponent<Opponent>();
    rival->Side = Models::ScreenSide::RightSide;
    rival->Race = std::make_shared<Models::Race>();
    rival->Race->HitPointsModifier = 1.0f;
    match->RegisterOpponent(Models::ScreenSide::RightSide, rival);
    for (Opponent* s : {side.get(), rival.get()}) s->FortressInfo = std::make_shared<Models::FortressFull>();
    match->SetPlayerInTurn(side);
    auto fortressObject = Engine::SceneObject::Create("RightSide Fortress");
    rivalFortress = fortressObject->AddComponent<Fortress>();
    rivalFortress->Owner = rival;
    rival->FortressComponent = rivalFortress;

    auto terrain = Engine::SceneObject::Create("Central Terrain");
    terrain->SetLayer(static_cast<int>(Game::Utils::Layers::Ground));
    // The box is 1 high and centred at -0.5, so its top lies at -0.5 + 0.5 = 0.
    terrain->transform().SetPosition(Engine::Vector3(0.0f, -0.5f, 0.0f));
    terrain->AddComponent<Engine::Rigidbody2D>()->SetBodyType(Engine::RigidbodyType2D::Static);
    terrain->AddComponent<Engine::BoxCollider2DComponent>()->SetSize(Engine::Vector2(80.0f, 1.0f));

    model.Name = "Test move";
    model.MaxPower = 200.0f;
    model.PowerRequiredToActivate = 100.0f;
    model.ConsumeTurn = true;
}

void RaceMoveBattleTest::TearDown() {
    matchLog->DisposeLogger();
    BattleBodiesTest::TearDown();
    draws.reset();
}

void RaceMoveBattleTest::Bind(Game::Battlefield::Core::BaseSpecialMove& move) {
    // The model is copied into the race here, so a test that wants other values must change
    // `model` before it calls Move or Bind.
    side->Race->SpecialMove = model;
    move.InitializeSpecialMove(side, rival);
    KeepAwake(2);
}

int RaceMoveBattleTest::Activate(Game::Battlefield::Core::BaseSpecialMove& move, float power) {
    // Stays -1 when the move does not activate within the 10 frames below, and that is then the
    // result.
    int activatedAt = -1;
    move.Activated.Add([&](Game::Battlefield::Core::BaseSpecialMove*) { activatedAt = Game::Battlefield::Core::PhysicWorld::Time(); });
    game->InFixedStep([&] {
        move.PowerBar().SetCurrentPower(power);
        move.StartActivation();
    });
    game->RunUntil([&] { return activatedAt >= 0; }, 10);
    // The handler refers to a local variable, so it must be gone before this method returns. Clear
    // removes the other handlers of the event too, including a test's own.
    move.Activated.Clear();
    return activatedAt;
}

vx::ObjectRef<Game::Battlefield::Core::DamageableEntity> RaceMoveBattleTest::RivalBlock(const std::string& name, float x, float y) {
    auto block = Block(name, x, y);
    auto object = block->gameObjectPtr();
    object->SetParent(rivalFortress->gameObjectPtr(), true);
    object->SetLayer(static_cast<int>(Game::Utils::Layers::Stuff));
    // With full gravity the default height of 0.5 sets a unit box right on the terrain's top at 0,
    // so it neither drops nor overlaps.
    object->GetComponent<Engine::Rigidbody2D>()->SetGravityScale(1.0f);
    object->GetComponent<Game::Battlefield::Core::BuildingBlock>()->OwnerSide = rival;
    return block;
}

std::vector<std::string> RaceMoveBattleTest::LogLines(const std::string& text) const {
    std::vector<std::string> found;
    // A plain, case-sensitive substring search; an empty text matches each line.
    for (const std::string& line : matchLog->PendingLines())
        if (line.find(text) != std::string::npos) found.push_back(line);
    return found;
}

} // namespace Vexlings::Testing
