/*
 * Loads sides and fortresses from sample records through the loading functions and checks the
 * scene objects that come out. The helpers at the top build a composition around a design, make a
 * side from it and run the load as a routine in the fixed-step segment, so the battle tests see
 * results step by step, while the blueprint tests call the loader directly inside one fixed step.
 * A side has to exist before its fortress is loaded, because the load fills in that side's
 * fortress and animals. The remaining tests cover refused calls, how a side gets its player, race
 * and skin, and the special-move template of each race.
 */
#include "battle/core/LoadingExtensions.h"

#include "assets/ResourceManager.h"
#include "assets/database/RaceAssets.h"
#include "backend/AuthenticationManager.h"
#include "battle/core/Opponent.h"
#include "battle/entities/behaviours/BaseSpecialMove.h"
#include "battle/entities/fighters/Animal.h"
#include "battle/entities/blocks/BuildingBlock.h"
#include "battle/entities/damage/DamageableEntity.h"
#include "battle/entities/blocks/Fortress.h"
#include "battle/entities/blocks/JointBlock.h"
#include "battle/entities/blocks/JointDamageHandler.h"
#include "battle/entities/fighters/Shooter.h"
#include "battle/entities/Stage.h"
#include "battle/entities/fighters/Projectile.h"
#include "battle/entities/projectiles/Firestarter.h"
#include "battle/entities/specialmoves/GoatsSpecialMove.h"
#include "battle/entities/specialmoves/HipposSpecialMove.h"
#include "battle/entities/specialmoves/KoalasSpecialMove.h"
#include "battle/entities/specialmoves/LionsSpecialMove.h"
#include "battle/entities/specialmoves/PigsSpecialMove.h"
#include "battle/entities/specialmoves/SharksSpecialMove.h"
#include "battle/entities/specialmoves/TurtlesSpecialMove.h"
#include "battle/entities/specialmoves/WolvesSpecialMove.h"
#include "battle/presentation/replay/ReplayManager.h"
#include "data/Cache.h"
#include "designer/AnimalPlaceholder.h"
#include "designer/ManipulableElement.h"
#include "designer/ManipulableGroup.h"
#include "models/fortress/Composition.h"
#include "models/fortress/FortressFull.h"
#include "models/json/Json.h"
#include "models/player/Player.h"
#include "models/player/PlayerFull.h"
#include "runtime/exceptions/ElementNotFoundException.h"
#include "models/staticdata/Skin.h"
#include "models/staticdata/Weapon.h"
#include "runtime/routines/RoutineScheduler.h"
#include "runtime/routines/StepSequence.h"

#include "base/types/TypeName.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/joints/HingeJoint2DComponent.h"
#include "engine/physics/joints/Joint2DComponent.h"
#include "engine/physics/Rigidbody2D.h"

#include "tests/support/HeadlessGame.h"
#include "tests/support/data/SampleContentTest.h"
#include "tests/support/data/SampleData.h"
#include "tests/support/data/SampleStaticData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace {

namespace Loading = Vexlings::Game::Utils::LoadingExtensions;
namespace Coroutines = Vexlings::Game::Utils::Coroutines;
using Vexlings::Game::AssetsDatabase::ResourceManager;
using Vexlings::Game::Battlefield::ReplayManager;
using Vexlings::Game::Battlefield::Core::Animal;
using Vexlings::Game::Battlefield::Core::BuildingBlock;
using Vexlings::Game::Battlefield::Core::Fortress;
using Vexlings::Game::Battlefield::Core::JointBlock;
using Vexlings::Game::Battlefield::Core::JointDamageHandler;
using Vexlings::Game::Battlefield::Core::Opponent;
using Vexlings::Game::Battlefield::Core::Stage;
using Vexlings::Models::AnimalType;
using Vexlings::Models::BuildingElement;
using Vexlings::Models::BuildingElementType;
using Vexlings::Models::Composition;
using Vexlings::Models::FortressFull;
using Vexlings::Models::ScreenSide;

// The sample file is parsed again on each call, so two callers hold separate documents and neither
// sees what a load does to the other's.
std::vector<std::shared_ptr<FortressFull>> SampleFortresses() {
    return Vexlings::Models::Extensions::ParseJson<std::vector<std::shared_ptr<FortressFull>>>(
        Vexlings::Testing::ReadSampleFile("FortressFull"));
}

// An unknown id records a failure without stopping the test and hands back null, so the caller
// goes on with an empty design.
std::shared_ptr<FortressFull> SampleFortress(std::int32_t id) {
    for (auto& fortress : SampleFortresses())
        if (fortress->Id() == id) return fortress;
    ADD_FAILURE() << "no sample fortress " << id;
    return nullptr;
}

// A design of `count` loose crates side by side, with no animal.
std::shared_ptr<FortressFull> CrateRow(int count) {
    auto design = std::make_shared<FortressFull>();
    design->SetName("Crates");
    // The list is created before the loop, so a count of 0 gives a design with an empty list
    // rather than one with no list at all.
    design->Elements.emplace();
    for (int i = 1; i <= count; ++i) {
        BuildingElement crate;
        crate.SetId(i);
        crate.ElementId = 101;
        // Crate i sits at x = i, so ids run from 1 to count and no two crates share a place.
        crate.OffsetX = static_cast<float>(i);
        crate.OffsetY = 0.5f;
        design->Elements->push_back(crate);
    }
    return design;
}

// Wraps a design in a composition that loads without complaint: skin 10 belongs to race 1, and a
// skin of another race would be refused. The id 77 comes back in the error messages checked
// further down.
std::shared_ptr<Composition> ComposedWith(std::shared_ptr<FortressFull> design) {
    auto composition = std::make_shared<Composition>();
    composition->SetId(77);
    composition->RaceId = 1;
    composition->SkinId = 10;
    composition->Fortress = std::move(design);
    // The battle test expects each animal's weapon id to equal the number of its animal type, so
    // these pairs have to stay in step with the enum's values.
    composition->WeaponsIds = std::map<AnimalType, std::int32_t>{{AnimalType::Small, 1}, {AnimalType::Fat, 2}, {AnimalType::Tall, 3}};
    return composition;
}

std::shared_ptr<Vexlings::Models::Player> PlayerNamed(std::int32_t id, const std::string& name) {
    auto player = std::make_shared<Vexlings::Models::Player>();
    player->SetId(id);
    player->SetName(name);
    return player;
}

// What a battle's loading routine saw of one fortress load.
struct LoadRecord {
    // Counts each advance of the loader, with or without a result; emptySteps counts those that
    // brought none. A load in three batches ends with steps 3 and emptySteps 2.
    int steps = 0;
    int emptySteps = 0;
    vx::ObjectRef<Engine::SceneObject> root;
};

// Loads the sides' fortresses one after the other, a loader step per fixed step, as the battle
// controller's asset loading does.
Coroutines::StepSequence<void> BattleLikeLoading(std::vector<std::pair<vx::ObjectRef<Opponent>, std::shared_ptr<Composition>>> sides,
                                                 std::vector<LoadRecord>* records) {
    // The sides are taken by value and so live in the coroutine's frame across its yields. The
    // records are reached through a pointer, so the caller's vector has to outlive the routine.
    for (auto& [side, composition] : sides) {
        LoadRecord record;
        auto loader = Loading::LoadFortress(side, composition);
        while (loader.MoveNext()) {
            ++record.steps;
            // The result is taken out of the loader in the very step that offers it, before the
            // next advance; any other kind of value counts as an empty step.
            if (loader.Current().kind == Coroutines::StepValue::Kind::Result) record.root = loader.TakeResult();
            else ++record.emptySteps;
            // Yielding after each advance, the last one included, is what spreads the load over
            // fixed steps. Without it the inner loop would run a whole fortress in a single step.
            co_yield Coroutines::NextStep{};
        }
        // A record is added once its loader has run out, so the records keep the order of the
        // sides: in a two-sided load index 0 is the left and index 1 the right.
        records->push_back(record);
    }
}

// Fixture whose helpers are used in order: Side makes the opponent from a composition, then
// LoadInBattle loads a fortress for it from the same composition.
class LoadingExtensionsTest : public Vexlings::Testing::SampleContentTest {
protected:

    vx::ObjectRef<Opponent> Side(ScreenSide side, const std::shared_ptr<Composition>& composition) {
        // The left side is always player 1 and the right one player 2. The login test relies on
        // this, since it logs in a player with id 1 and expects just the left side to be operated
        // locally.
        return Loading::LoadOpponent(*composition, PlayerNamed(side == ScreenSide::LeftSide ? 1 : 2, "Player"), side);
    }

    // Runs the loading routine in the fixed-step segment until it ends.
    std::vector<LoadRecord> LoadInBattle(std::vector<std::pair<vx::ObjectRef<Opponent>, std::shared_ptr<Composition>>> sides) {
        std::vector<LoadRecord> records;
        Coroutines::SchedulerHandle handle;
        game->InFixedStep([&] {
            // The routine is started from inside a fixed step, and its handle is kept outside the
            // lambda so that the wait below can ask whether it still runs.
            handle = Coroutines::RoutineScheduler::StartSequence(
                Coroutines::SchedulerSegment::FixedStep,
                std::make_unique<Coroutines::StepSequence<void>>(BattleLikeLoading(std::move(sides), &records)));
        });
        // Reaching the limit of 200 is recorded without stopping the test, and the records
        // gathered so far are returned. That is why the two-sided test asserts the number of
        // records before it indexes them.
        EXPECT_TRUE(game->RunUntil([&] { return !Coroutines::RoutineScheduler::IsRunning(handle); }, 200));
        return records;
    }

};

// Looks a block up by the element id of the design, not by its position in the hierarchy, so
// blocks inside a group are found the same way. Callers check that the result is alive where a
// miss is possible.
vx::ObjectRef<BuildingBlock> BlockOf(const vx::ObjectRef<Engine::SceneObject>& root, std::int32_t elementId) {
    return root->GetComponent<Fortress>()->FindBlock(elementId);
}

TEST_F(LoadingExtensionsTest, ABattleLoadsBothSamplesSidesAndFortressesMirroredAndWaitingToBeSimulated) {
    // Both sides load the same fortress from separately parsed documents, so any difference
    // between the two results comes from the side and not from the design.
    auto leftComposition = ComposedWith(SampleFortress(9002));
    auto rightComposition = ComposedWith(SampleFortress(9002));
    auto left = Side(ScreenSide::LeftSide, leftComposition);
    auto right = Side(ScreenSide::RightSide, rightComposition);
    const auto records = LoadInBattle({{left, leftComposition}, {right, rightComposition}});
    ASSERT_EQ(records.size(), 2u);

    EXPECT_EQ(left->gameObjectPtr()->name(), "LeftSide Player");
    EXPECT_EQ(right->gameObjectPtr()->name(), "RightSide Player");
    // The gap between the fortresses is a fraction of the stage's width, and each fortress stands
    // half of it away from the middle: the left at -half, the right at +half.
    const float half = Stage::Singleton()->StageSize().x * Loading::DISTANCE_BETWEEN_FORTRESSES * 0.5f;
    // The sign gives the direction from the middle of the stage. It also picks the expected scale:
    // -1 goes with the unmirrored left side (scale 1), and 1 with the mirrored right side (scale
    // -1).
    for (const auto& [side, record, sign] : {std::tuple{left, records[0], -1.0f}, std::tuple{right, records[1], 1.0f}}) {
        SCOPED_TRACE(side->gameObjectPtr()->name());
        // Nine top-level elements: the whole fortress fits the first step.
        EXPECT_EQ(record.steps, 1);
        // An assertion rather than an expectation, because everything after it in the loop goes
        // through the root.
        ASSERT_TRUE(record.root.alive());
        EXPECT_EQ(record.root->name(), "'Training Hut' fortress");
        EXPECT_TRUE(record.root->activeInHierarchy());
        EXPECT_EQ(side->Fortress, record.root);
        EXPECT_EQ(side->FortressComponent, record.root->GetComponent<Fortress>());
        EXPECT_EQ(record.root->GetComponent<Fortress>()->Owner, side);
        EXPECT_FLOAT_EQ(record.root->transform().localPosition().x, sign * half);
        EXPECT_FLOAT_EQ(record.root->transform().localScale().x, sign < 0 ? 1.0f : -1.0f);

        // Every block is placed (the group's children too), owned by the side, mirrored for the right.
        for (std::int32_t id : {1, 2, 3, 7, 8}) {
            const auto block = BlockOf(record.root, id);
            ASSERT_TRUE(block.alive()) << id;
            EXPECT_EQ(block->Owner(), side);
        }
        // A grouped block hangs under its group's object and not directly under the fortress, so
        // its local position is relative to the group.
        EXPECT_EQ(BlockOf(record.root, 7)->gameObjectPtr()->parentPtr()->name(), "Base");
        EXPECT_EQ(BlockOf(record.root, 1)->gameObjectPtr()->name(), "BB_104");
        // Block 1 stands 2 units left of the origin on the left side, so 2 units right of it on the right.
        EXPECT_NEAR(BlockOf(record.root, 1)->transform().position().x, sign * (half + 2.0f), 1e-4);

        // The joints hold the bodies their link ids name (element id x 100 for an element's own body):
        // joint 4 from block 1 to block 3, joint 5 from block 2 to block 3; once linked, only the
        // physics joint with its handler on the first body stands for each.
        EXPECT_TRUE(record.root->GetComponentsInChildren<JointBlock>(true).empty());
        for (const auto& [a, b] : {std::pair{1, 3}, std::pair{2, 3}}) {
            const auto handler = BlockOf(record.root, a)->GetComponent<JointDamageHandler>();
            ASSERT_TRUE(handler.alive()) << a;
            ASSERT_TRUE(handler->Joint().alive());
            // The physics joint sits on the first body and names the second as its connected body,
            // so swapping the two would fail here even though the same pair is held together.
            EXPECT_EQ(handler->Joint()->gameObjectPtr(), BlockOf(record.root, a)->gameObjectPtr());
            EXPECT_EQ(handler->Joint()->connectedBody()->gameObjectPtr(), BlockOf(record.root, b)->gameObjectPtr());
        }

        // The three animals, armed.
        ASSERT_EQ(side->Animals.size(), 3u);
        // The map's key is checked against the animal's own type, which shows that each animal was
        // filed under the right entry and not just that three exist.
        for (const auto& [type, animal] : side->Animals) {
            EXPECT_EQ(animal->Type, type);
            EXPECT_EQ(animal->Owner(), side);
            ASSERT_TRUE(animal->Weapon);
            EXPECT_EQ(animal->Weapon->Id(), static_cast<std::int32_t>(type));
            EXPECT_TRUE(animal->Shooter.alive());
            EXPECT_TRUE(animal->Material.alive());
            EXPECT_EQ(animal->gameObjectPtr()->transform().localPosition().z, -0.02f);
        }

        // Nothing moves until the battle starts the bodies.
        for (const auto& body : record.root->GetComponentsInChildren<Engine::Rigidbody2D>(true)) EXPECT_FALSE(body->simulated());
    }
    // The right fortress mirrors the left one about the middle of the stage, its bodies turned the
    // mirrored way and its hinge swinging the mirrored way.
    for (std::int32_t id : {1, 2, 3, 7, 8}) {
        // These are world positions, so the root's offset and its negative scale are both
        // included. Block 1 ends at -(half + 2) on the left and at half + 2 on the right, which
        // cancel out.
        const auto l = BlockOf(records[0].root, id)->transform().position();
        const auto r = BlockOf(records[1].root, id)->transform().position();
        EXPECT_NEAR(l.x, -r.x, 1e-4) << id;
        EXPECT_NEAR(l.y, r.y, 1e-4) << id;
    }
    EXPECT_NEAR(BlockOf(records[0].root, 8)->GetComponent<Engine::Rigidbody2D>()->rotation(), 10.45f, 1e-3);
    // The mirrored angle may be reported a full turn away, so the remainder brings it into -180 to
    // 180 first: 349.55 becomes -10.45.
    EXPECT_NEAR(std::remainder(BlockOf(records[1].root, 8)->GetComponent<Engine::Rigidbody2D>()->rotation(), 360.0f), -10.45f, 1e-3);
    for (const auto& record : records) {
        // Block 2 is the hinge's first body, which is where the physics joint is put. The setting
        // is expected on both sides, the unmirrored left one included.
        const auto hinge = BlockOf(record.root, 2)->gameObjectPtr()->GetComponent<Engine::HingeJoint2DComponent>();
        ASSERT_TRUE(hinge.alive());
        EXPECT_TRUE(hinge->limitsFollowMirror());
    }
}

TEST_F(LoadingExtensionsTest, ElementsArePlacedWithTheirDepthRotationAndFlips) {
    auto composition = ComposedWith(SampleFortress(9002));
    auto side = Side(ScreenSide::LeftSide, composition);
    const auto root = LoadInBattle({{side, composition}}).at(0).root;
    ASSERT_TRUE(root.alive());
    // In both checks the expected depth is the element id times 0.00001: id 1 gives 0.00001 and id
    // 8 gives 0.00008. The steps are tiny, so a tolerance as wide as the one used for angles would
    // hide a wrong depth.
    EXPECT_FLOAT_EQ(BlockOf(root, 1)->transform().localPosition().z, 0.00001f);
    EXPECT_FLOAT_EQ(BlockOf(root, 8)->transform().localPosition().z, 0.00008f);
    EXPECT_FLOAT_EQ(BlockOf(root, 1)->transform().localRotation().eulerAngles().z, 0.0f);
    EXPECT_NEAR(BlockOf(root, 8)->transform().localRotation().eulerAngles().z, 10.45f, 1e-3);
    // A joint's halves stand at its depth on the bodies they ride on.
    for (const std::int32_t id : {1, 2, 3}) {
        for (const char* half : {"PartA", "PartB"}) {
            // Not every block carries both halves: block 1 is only ever a joint's first body, and
            // block 3 only a second one. A half that is absent is passed over.
            if (const auto part = BlockOf(root, id)->gameObjectPtr()->FindChild(half)) {
                EXPECT_NEAR(part->transform().position().z, root->transform().position().z - 0.01f, 1e-5f) << id << half;
            }
        }
    }
    // The sign of the local x scale holds an element's flip: the sample's tall animal is flipped
    // and its small one is not.
    EXPECT_LT(side->Animals.at(AnimalType::Tall)->transform().localScale().x, 0.0f);
    EXPECT_GT(side->Animals.at(AnimalType::Small)->transform().localScale().x, 0.0f);
    // The hinge (element 5, from block 2 to block 3) opens by its stored 30 degrees: its second half,
    // now on block 3, stands turned by 30 from the first, now on block 2; its limits of -45 to 45
    // count from that pose, and its motor is on, holding the halves still with the record's
    // strength of 50 x 20.
    const auto partA = BlockOf(root, 2)->gameObjectPtr()->FindChild("PartA");
    ASSERT_TRUE(partA);
    // The roof holds both joints' second halves: the nail's, not turned, and the hinge's.
    std::vector<float> turns;
    // The children are walked one by one because two of them share the name PartB, and a lookup by
    // name could not tell them apart.
    for (const auto& child : BlockOf(root, 3)->gameObjectPtr()->children())
        if (child->name() == "PartB")
            turns.push_back(std::remainder(child->transform().eulerAngles().z - partA->transform().eulerAngles().z, 360.0f));
    ASSERT_EQ(turns.size(), 2u);
    // Sorting removes any dependence on the order in which the joints were linked: the nail's 0
    // comes first and the hinge's 30 second.
    std::sort(turns.begin(), turns.end());
    EXPECT_NEAR(turns[0], 0.0f, 1e-3f);
    EXPECT_NEAR(turns[1], 30.0f, 1e-3f);
    const auto hinge = BlockOf(root, 2)->gameObjectPtr()->GetComponent<Engine::HingeJoint2DComponent>();
    ASSERT_TRUE(hinge.alive());
    EXPECT_TRUE(hinge->useLimits());
    // The stored limits are shifted back by the opening angle: -45 - 30 = -75 and 45 - 30 = 15.
    EXPECT_FLOAT_EQ(hinge->limits().min, -75.0f);
    EXPECT_FLOAT_EQ(hinge->limits().max, 15.0f);
    EXPECT_TRUE(hinge->useMotor());
    // A motor that is on with speed 0 acts as a brake: it resists turning with up to 50 x 20 =
    // 1000 of torque.
    EXPECT_FLOAT_EQ(hinge->motor().motorSpeed, 0.0f);
    EXPECT_FLOAT_EQ(hinge->motor().maxMotorTorque, 1000.0f);
    // The connectors are gone with the joint's object.
    for (const std::int32_t id : {1, 2, 3})
        for (const char* connector : {"ConnectorA", "ConnectorB"}) EXPECT_FALSE(BlockOf(root, id)->gameObjectPtr()->FindChild(connector)) << id;
}

// The batch of a load: yields with nothing until the last batch, whose step yields the root.
TEST_F(LoadingExtensionsTest, AFortressIsPlacedABatchPerStepChosenWhenTheLoadStarts) {
    struct Case {
        int elements;
        bool replay;
        int expectedSteps;
    };
    // Outside a replay the expected steps fit elements / 15 + 1 in whole numbers: 0 gives 1, 15
    // gives 2, 16 gives 2 and 31 gives 3. Exactly 15 crates still take a second step, because a
    // full batch yields before the closing one. In a replay the batch is far larger, so 31 crates
    // fit in one step and 300 need two.
    for (const Case& c : {Case{0, false, 1}, Case{15, false, 2}, Case{16, false, 2}, Case{31, false, 3}, Case{31, true, 1},
                          Case{300, true, 2}}) {
        SCOPED_TRACE(testing::Message() << c.elements << (c.replay ? " in a replay" : ""));
        vx::ObjectRef<Engine::SceneObject> booth;
        // The replay manager is brought in before the load starts, since the batch size is settled
        // at that point. The handle is kept so that the manager can be removed before the next
        // case, which may not be a replay.
        if (c.replay) booth = vx::ObjectRef<Engine::SceneObject>(ReplayManager::Singleton()->gameObjectPtr());
        auto composition = ComposedWith(CrateRow(c.elements));
        auto side = Side(ScreenSide::LeftSide, composition);
        const auto record = LoadInBattle({{side, composition}}).at(0);
        EXPECT_EQ(record.steps, c.expectedSteps);
        EXPECT_EQ(record.emptySteps, c.expectedSteps - 1);
        ASSERT_TRUE(record.root.alive());
        EXPECT_EQ(record.root->GetComponentsInChildren<BuildingBlock>(true).size(), static_cast<std::size_t>(c.elements));
        if (booth) Engine::Destroy(booth);
        Engine::Destroy(side->gameObjectPtr());
        Engine::Destroy(record.root);
        // A frame is run after the objects are destroyed so that the next case starts without
        // them.
        game->RunFrame();
    }
}

TEST_F(LoadingExtensionsTest, ADesignLoadedForTheDesignerKeepsEveryElementAndStaysTheSameDocument) {
    auto design = SampleFortress(9002);
    // The design is written out as text before the load and compared afterwards, so any change the
    // loader made to the document would show, wherever in it that was.
    const std::string before = Vexlings::Models::Extensions::ToJson(*design);
    vx::ObjectRef<Engine::SceneObject> root;
    // The first flag asks for design mode and the second for mirroring; the next test passes them
    // the other way round.
    game->InFixedStep([&] { root = Loading::LoadFortressBlueprints(design, true, false); });
    ASSERT_TRUE(root.alive());
    EXPECT_EQ(Vexlings::Models::Extensions::ToJson(*design), before);
    EXPECT_EQ(root->name(), "'Training Hut' fortress");
    EXPECT_EQ(root->transform().localPosition().x, 0.0f);
    // A blueprint stands at x = 0 on the terrain's height, whereas a battle fortress is moved to
    // its side of the stage.
    EXPECT_EQ(root->transform().localPosition().y, Stage::Singleton()->TerrainHeight());

    const auto fortress = root->GetComponent<Fortress>();
    for (std::int32_t id : {1, 2, 3, 7, 8}) {
        const auto block = fortress->FindBlock(id);
        ASSERT_TRUE(block.alive()) << id;
        EXPECT_TRUE(block->IsInDesignMode);
        EXPECT_TRUE(fortress->ManipulableElementOf(block.get()).alive());
    }
    const auto joints = root->GetComponentsInChildren<JointBlock>(true);
    ASSERT_EQ(joints.size(), 2u);
    for (const auto& joint : joints) {
        EXPECT_FALSE(joint->Connection().alive()) << "a design being edited keeps its joints loose";
        EXPECT_TRUE(fortress->ManipulableElementOf(joint.get()).alive());
    }
    // Joint 4 links 100 and 300, joint 5 links 200 and 300. Adding all four ids gives 900
    // whichever joint the search returns first.
    EXPECT_EQ(joints[0]->LinkedBodyA + joints[0]->LinkedBodyB + joints[1]->LinkedBodyA + joints[1]->LinkedBodyB, 100 + 300 + 200 + 300);
    const auto group = root->GetComponentInChildren<Vexlings::Game::Designer::ManipulableGroup>(true);
    ASSERT_TRUE(group.alive());
    EXPECT_EQ(group->Children().size(), 2u);
    // The counter is static and other loads may already have moved it on, so a lower bound is
    // checked and not an exact value.
    EXPECT_GE(Vexlings::Game::Designer::ManipulableGroup::NextGroupId(), 2);
    const auto placeholders = root->GetComponentsInChildren<Vexlings::Game::Designer::AnimalPlaceholder>(true);
    EXPECT_EQ(placeholders.size(), 3u);
    // In design mode the three animals are stood in for by placeholders, so no fighting animal may
    // exist under the root.
    EXPECT_TRUE(root->GetComponentsInChildren<Animal>(true).empty());
}

TEST_F(LoadingExtensionsTest, AMirroredBlueprintIsOwnedByAnInertRightSide) {
    vx::ObjectRef<Engine::SceneObject> root;
    game->InFixedStep([&] { root = Loading::LoadFortressBlueprints(SampleFortress(9001), false, true); });
    ASSERT_TRUE(root.alive());
    // With no side passed in, the owner is a component on the fortress's own root. It is disabled,
    // yet it is still filled in with its side, its fortress and its animals.
    const auto owner = root->GetComponent<Opponent>();
    ASSERT_TRUE(owner.alive());
    EXPECT_FALSE(owner->enabled());
    EXPECT_EQ(owner->Side, ScreenSide::RightSide);
    EXPECT_EQ(root->GetComponent<Fortress>()->Owner, owner);
    EXPECT_EQ(owner->Fortress, root);
    EXPECT_EQ(root->transform().localScale().x, -1.0f);
    EXPECT_EQ(owner->Animals.size(), 3u);
    // Outside design mode the joints are connected during the load, unlike the loose ones of a
    // design being edited.
    for (const auto& joint : root->GetComponentsInChildren<JointBlock>(true)) EXPECT_TRUE(joint->Connection().alive());
}

TEST_F(LoadingExtensionsTest, WrongCallsAreRefusedWithTheirReasons) {
    BuildingElement group;
    group.Type = BuildingElementType::Group;
    EXPECT_THROW(Loading::LoadAsset(group), vx::InvalidOperationException) << "outside the fixed step";
    auto parent = Engine::SceneObject::Create("Parent");
    EXPECT_THROW(Loading::LoadBuildingElement(&group, parent.get()), vx::InvalidOperationException);
    game->InFixedStep([&] {
        // The same group that was refused outside the step as an invalid operation now gets a
        // different error, which shows that the fixed-step check comes before the one on the
        // element's type.
        EXPECT_THROW(Loading::LoadAsset(group), vx::NotImplementedException);
        EXPECT_THROW(Loading::LoadBuildingElement(nullptr, parent.get()), vx::ArgumentNullException);
        EXPECT_THROW(Loading::LoadFortressBlueprints(nullptr, false, false), vx::ArgumentNullException);
        BuildingElement animal;
        animal.Type = BuildingElementType::Animal;
        animal.ElementId = 1;
        EXPECT_THROW(Loading::LoadBuildingElement(&animal, parent.get(), false), vx::InvalidOperationException)
            << "an animal needs a fortress to find its owner";
    });
    auto composition = ComposedWith(CrateRow(1));
    auto side = Side(ScreenSide::LeftSide, composition);
    // Giving the side a fortress in advance sets up the refusal below: a side that already has one
    // cannot be loaded again.
    side->AssignFortress(Engine::SceneObject::Create("Earlier fortress"));
    game->InFixedStep([&] {
        auto loader = Loading::LoadFortress(side, composition);
        // The loader is a coroutine that does nothing until it is first advanced, so a bad call
        // throws from MoveNext and not from LoadFortress itself.
        EXPECT_THROW(loader.MoveNext(), vx::InvalidOperationException);
        auto withoutSide = Loading::LoadFortress({}, composition);
        EXPECT_THROW(withoutSide.MoveNext(), vx::ArgumentNullException);
    });
}

TEST_F(LoadingExtensionsTest, ASideTakesItsRaceSkinArtAndWhoPlaysIt) {
    using Vexlings::Game::ApiProxy::AuthenticationManager;
    auto me = std::make_shared<Vexlings::Models::PlayerFull>();
    me->SetId(1);
    me->SetName("Me");
    AuthenticationManager::SetLoggedInPlayer(me);
    auto composition = ComposedWith(CrateRow(1));
    // Another record of the logged-in player (as a match record holds it) stands for the live one.
    auto left = Side(ScreenSide::LeftSide, composition);
    // Compares pointers, not contents: the side was given another record with id 1, named
    // "Player", and must end up holding the logged-in player's own object.
    EXPECT_EQ(left->PlayerInfo, std::static_pointer_cast<Vexlings::Models::Player>(me));
    EXPECT_TRUE(left->IsLocallyOperated);
    ASSERT_NE(left->SelectedSkin, nullptr);
    EXPECT_EQ(left->SelectedSkin->Id(), 10);
    ASSERT_NE(left->RaceAssets, nullptr);
    EXPECT_TRUE(left->RaceAssets->SoundsLoaded());
    EXPECT_EQ(left->Weapons.size(), 3u);
    auto right = Side(ScreenSide::RightSide, composition);
    EXPECT_FALSE(right->IsLocallyOperated);
    EXPECT_EQ(right->PlayerInfo->Name(), "Player");
    auto bot = PlayerNamed(Vexlings::Models::Player::ONLINE_BOT_ID, "Bot");
    // A bot is operated locally although its id is not that of the logged-in player.
    EXPECT_TRUE(Loading::LoadOpponent(*composition, bot, ScreenSide::RightSide)->IsLocallyOperated);
    // The login is shared by the whole process, so it is cleared here and does not reach later
    // tests. The messages below name the side's own record, "Player".
    AuthenticationManager::SetLoggedInPlayer(nullptr);

    struct Case {
        std::optional<std::int32_t> race, skin;
        std::string message;
    };
    // A missing id prints as nothing between the colon and the bracket. Skin 20 does exist, but
    // for race 2, so the second case shows that a skin is looked up within its race.
    for (const Case& c : {Case{std::nullopt, 10, "Unable to find the Race (Id: ) assigned to this Opponent (Player) in Composition #77"},
                          Case{1, 20, "Unable to find the Skin (Id: 20) of Race #1 assigned to this Opponent (Player) in Composition #77"},
                          Case{1, std::nullopt, "Unable to find the Skin (Id: ) of Race #1 assigned to this Opponent (Player) in Composition #77"}}) {
        composition->RaceId = c.race;
        composition->SkinId = c.skin;
        try {
            Side(ScreenSide::LeftSide, composition);
            // Reached when nothing was thrown. The exception is caught by hand because its exact
            // message is compared, not just its type.
            ADD_FAILURE() << "loaded with " << c.message;
        } catch (const Vexlings::Exceptions::ElementNotFoundException& e) {
            EXPECT_EQ(e.what(), c.message);
        }
    }
}

// Every race carries its special move on its bundle's special-move template, with its settings and
// the parts it makes, flies or throws (the sharks' car, the turtles' shell, the goats' saucer, the
// pigs' meatball) and its sounds; a side is given that template for its move.
TEST_F(LoadingExtensionsTest, ARacesSpecialMoveTemplateCarriesItsMoveAndSettings) {
    using namespace Vexlings::Game::Battlefield::Core;
    struct Case {
        std::int32_t race, skin;
        std::string move;
    };
    // Each race is paired with a skin of its own, numbered ten times the race (race 7, skin 70),
    // because a skin of another race would stop the side from loading.
    const std::vector<Case> cases{{1, 10, "ChameleonsSpecialMove"}, {2, 20, "GoatsSpecialMove"},  {3, 30, "HipposSpecialMove"},
                                  {4, 40, "KoalasSpecialMove"},     {5, 50, "LionsSpecialMove"},   {6, 60, "PandasSpecialMove"},
                                  {7, 70, "PigsSpecialMove"},       {8, 80, "SharksSpecialMove"},  {9, 90, "TurtlesSpecialMove"},
                                  {10, 100, "WolvesSpecialMove"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.move);
        auto composition = ComposedWith(CrateRow(1));
        composition->RaceId = c.race;
        composition->SkinId = c.skin;
        auto side = Side(ScreenSide::LeftSide, composition);
        const auto tmpl = side->RaceAssets->GetSpecialMove(nullptr);
        ASSERT_TRUE(tmpl.alive());
        EXPECT_FALSE(tmpl->GetComponent<Engine::Rigidbody2D>().alive()) << "the move's object puts no body in the battle";
        EXPECT_TRUE(side->IsReadyToInitializeSpecialMove);
        // The battle copies the template; outside a battle a copy would put its match-only move away.
        const auto move = tmpl->GetComponent<BaseSpecialMove>();
        ASSERT_TRUE(move.alive());
        // The handle is typed as the base class, but typeid on the object itself gives the class
        // it was created as, so this shows which move the template carries.
        EXPECT_EQ(vx::ShortTypeName(typeid(*move)), c.move);
        // From here on the casts select the checks for one race's move. The chameleons' and
        // pandas' moves match none of them and get just the common checks above.
        if (const auto* hippos = dynamic_cast<const HipposSpecialMove*>(move.get())) {
            EXPECT_FLOAT_EQ(hippos->MinIntensity, 2.0f);
            EXPECT_FLOAT_EQ(hippos->MaxDuration, 6.0f);
        }
        if (const auto* lions = dynamic_cast<const LionsSpecialMove*>(move.get())) {
            EXPECT_GE(lions->MinDuration, 0.125f) << "a gust lasts one step at least";
        }
        if (const auto* sharks = dynamic_cast<const SharksSpecialMove*>(move.get())) {
            ASSERT_TRUE(sharks->Car.alive());
            EXPECT_TRUE(sharks->Car->GetComponent<KamikazeCar>().alive());
            EXPECT_TRUE(sharks->Car->FindChild("Chassis").alive());
        }
        if (const auto* turtles = dynamic_cast<const TurtlesSpecialMove*>(move.get())) {
            ASSERT_TRUE(turtles->CarapacePrefab.alive());
            EXPECT_TRUE(turtles->CarapacePrefab->GetComponent<Carapace>().alive());
        }
        if (const auto* goats = dynamic_cast<const GoatsSpecialMove*>(move.get())) {
            ASSERT_TRUE(goats->Ufo.alive());
            EXPECT_EQ(goats->Ufo->parentPtr(), tmpl.get()) << "the saucer is a part of the move's own object";
            EXPECT_FALSE(goats->Ufo->activeSelf());
            const auto body = goats->Ufo->GetComponent<Engine::Rigidbody2D>();
            ASSERT_TRUE(body.alive());
            // A kinematic body is moved by code and is not pushed by forces or gravity.
            EXPECT_EQ(body->bodyType(), Engine::RigidbodyType2D::Kinematic);
        }
        if (const auto* pigs = dynamic_cast<const PigsSpecialMove*>(move.get())) {
            ASSERT_TRUE(pigs->Meatball.alive());
            EXPECT_FALSE(pigs->Meatball->activeSelf());
            // Searching backwards from position 0 can match only at the very start, so a result of
            // 0 means that the name begins with "P_".
            EXPECT_EQ(pigs->Meatball->name().rfind("P_", 0), 0u) << "a projectile by its name";
            EXPECT_TRUE(pigs->Meatball->GetComponent<Projectile>().alive());
            EXPECT_TRUE(pigs->Meatball->GetComponent<Firestarter>().alive());
            EXPECT_TRUE(pigs->Meatball->GetComponent<DamageableEntity>().alive());
        }
        if (const auto* koalas = dynamic_cast<const KoalasSpecialMove*>(move.get())) {
            EXPECT_TRUE(koalas->ClickSound.alive());
        }
        if (const auto* wolves = dynamic_cast<const WolvesSpecialMove*>(move.get())) {
            EXPECT_TRUE(wolves->LightningSound.alive());
        }
        // No fortress was loaded in this test, so the side's object is all there is to remove
        // before the next race.
        Engine::Destroy(side->gameObjectPtr());
        game->RunFrame();
    }
}

} // namespace
