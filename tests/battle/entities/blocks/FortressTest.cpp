/*
 * Checks what a fortress keeps account of: the table of element ids, the joints linked through
 * those ids, its measured box with the camera point, and the number of users of each ambient
 * sound. The id and sound tests put a bare fortress on a new scene object and drive it through
 * tables of steps. The others load a design within a fixed step, either a sample record or one
 * built by hand with errors in it, and then look at the resulting scene objects. Log texts are
 * part of what is checked, so the table tests clear the log before each case.
 */
#include "battle/entities/blocks/Fortress.h"

#include "battle/core/LoadingExtensions.h"
#include "battle/core/Opponent.h"
#include "designer/ManipulableElement.h"
#include "battle/entities/blocks/BuildingBlock.h"
#include "utils/audio/AudioPlayer.h"
#include "battle/entities/blocks/JointBlock.h"
#include "battle/entities/blocks/JointConnectionDetector.h"
#include "battle/entities/blocks/JointDamageHandler.h"
#include "models/fortress/BuildingElement.h"
#include "models/fortress/FortressFull.h"
#include "models/json/Json.h"
#include "tests/support/data/SampleContentTest.h"
#include "tests/support/data/SampleData.h"
#include "utils/geometry/Layers.h"

#include "engine/core/scene/SceneObject.h"
#include "engine/physics/joints/Joint2DComponent.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

using Vexlings::Game::Battlefield::Core::BuildingBlock;
using Vexlings::Game::Battlefield::Core::Fortress;
using Vexlings::Game::Battlefield::Core::JointBlock;
using Vexlings::Game::Battlefield::Core::JointConnectionDetector;
using Vexlings::Game::Battlefield::Core::JointDamageHandler;
using Vexlings::Models::BuildingElement;
using Vexlings::Models::BuildingElementType;
using Vexlings::Models::FortressFull;
namespace Loading = Vexlings::Game::Utils::LoadingExtensions;

class FortressTest : public Vexlings::Testing::SampleContentTest {
protected:
    // Parses the sample file anew at each call, so a test gets a design of its own and changes to
    // it can't reach another test. An unknown id marks the test as failed but doesn't stop it: the
    // caller goes on with a null design.
    static std::shared_ptr<FortressFull> SampleFortress(std::int32_t id) {
        for (auto& fortress : Vexlings::Models::Extensions::ParseJson<std::vector<std::shared_ptr<FortressFull>>>(
                 Vexlings::Testing::ReadSampleFile("FortressFull")))
            if (fortress->Id() == id) return fortress;
        ADD_FAILURE() << "no sample fortress " << id;
        return nullptr;
    }
};

// Element ids as a table of registrations on a fresh fortress: the id each registration returns.
TEST_F(FortressTest, ElementIdsAsATable) {
    struct Registration {
        // The id asked for; 0 asks the fortress to choose one.
        std::int32_t id;
        // The object registered: an index into a set of objects made for the case.
        int object;
        // The id handed back, which differs from the one asked for when that was 0 or held by
        // another object.
        std::int32_t expected;
    };
    struct Case {
        std::string name;
        std::vector<Registration> registrations;
        bool clearFirst = false;
    };
    // In the third case 3 goes to object 0 and 8 to object 1. Object 2 then asks for 3, which is
    // taken, and gets 8 + 1 = 9, not the free 4: gaps are not filled.
    const std::vector<Case> cases{
        {"id 0 twice gives last + 1 and last + 2", {{0, 0, 1}, {0, 1, 2}}},
        {"5 then 0 gives 5, then 6", {{5, 0, 5}, {0, 1, 6}}},
        {"an id held by another object gives a fresh id above the highest", {{3, 0, 3}, {8, 1, 8}, {3, 2, 9}}},
        {"the same object under its id again keeps it", {{4, 0, 4}, {4, 0, 4}, {0, 1, 5}}},
        {"after the table is cleared an id comes back unchanged", {{7, 0, 7}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game->Log().Clear();
        auto root = Engine::SceneObject::Create("Fortress");
        auto fortress = root->AddComponent<Fortress>();
        std::vector<vx::ObjectRef<Engine::SceneObject>> objects;
        for (int i = 0; i < 3; ++i) objects.push_back(Engine::SceneObject::Create("Element " + std::to_string(i), root.get()));
        // Clearing comes before the registrations: id 7 is then still returned, but nothing is
        // stored, so the lookup below finds no object.
        if (c.clearFirst) fortress->ClearBuildingBlockCache();
        for (const Registration& r : c.registrations)
            EXPECT_EQ(fortress->RegisterBuildingElement(r.id, objects[static_cast<std::size_t>(r.object)].get()), r.expected);
        if (c.clearFirst) {
            EXPECT_TRUE(game->Log().Contains("cache has already been cleared"));
            EXPECT_EQ(fortress->GetBuildingElement(7), nullptr);
            continue;
        }
        // Looked up only after all registrations, so that a later one is shown not to have
        // displaced an earlier holder: in the third case id 3 must still lead to object 0.
        for (const Registration& r : c.registrations)
            EXPECT_EQ(fortress->GetBuildingElement(r.expected), objects[static_cast<std::size_t>(r.object)].get());
        // An id nobody holds is none, with a log, never an error.
        game->Log().Clear();
        EXPECT_EQ(fortress->GetBuildingElement(99), nullptr);
        EXPECT_TRUE(game->Log().Contains("No building element with id 99"));
        Engine::Destroy(root);
        game->RunFrame();
    }
}

// A sample fortress loaded for a battle: its blocks and joints are on the Stuff layer and in the
// element table, and each linked joint breaks at its record's resistances and wears on a handler
// whose durability is (pull + torque) x 4.
TEST_F(FortressTest, ASampleFortressLinksItsJointsWithTheirRecordsLimits) {
    vx::ObjectRef<Engine::SceneObject> root;
    game->InFixedStep([&] { root = Loading::LoadFortressBlueprints(SampleFortress(9002), false, true); });
    ASSERT_TRUE(root.alive());
    const auto fortress = root->GetComponent<Fortress>();
    for (const auto& block : root->GetComponentsInChildren<BuildingBlock>(true)) {
        EXPECT_EQ(block->gameObjectPtr()->layer(), static_cast<int>(Vexlings::Game::Utils::Layers::Stuff));
        EXPECT_EQ(fortress->GetBuildingElement(block->ElementId()), block->gameObjectPtr());
        EXPECT_EQ(block->Owner(), fortress->Owner);
    }
    // Joint 4 is a nail (40, 30) from block 1 to the roof 3; joint 5 a hinge (60, 5) from block 2.
    // Once linked, the joint's object and its connectors are gone: the physics joint on the first
    // body and its handler stand for it, and its two halves ride on the two bodies.
    EXPECT_TRUE(root->GetComponentsInChildren<JointBlock>(true).empty());
    EXPECT_TRUE(root->GetComponentsInChildren<JointConnectionDetector>(true).empty());
    struct Expected {
        std::int32_t jointId;
        std::int32_t bodyA;
        float pull;
        float torque;
    };
    // The handlers start with (40 + 30) x 4 = 280 and (60 + 5) x 4 = 260. The two joints have
    // different first bodies, so the single handler fetched from each body is the one of the joint
    // under test.
    for (const Expected& e : {Expected{4, 1, 40.0f, 30.0f}, Expected{5, 2, 60.0f, 5.0f}}) {
        SCOPED_TRACE(e.jointId);
        Engine::SceneObject* jointObject = fortress->GetBuildingElement(e.jointId);
        // Either outcome counts as gone: the id no longer leads to an object, or it leads to one
        // that is switched off.
        EXPECT_TRUE(jointObject == nullptr || !jointObject->activeSelf()) << "the joint's own object is gone";
        Engine::SceneObject* bodyA = fortress->GetBuildingElement(e.bodyA);
        ASSERT_NE(bodyA, nullptr);
        const auto handler = bodyA->GetComponent<JointDamageHandler>();
        ASSERT_TRUE(handler.alive());
        ASSERT_TRUE(handler->Joint().alive());
        EXPECT_EQ(handler->Joint()->gameObjectPtr(), bodyA);
        EXPECT_EQ(handler->Joint()->breakForce(), e.pull);
        EXPECT_EQ(handler->Joint()->breakTorque(), e.torque);
        EXPECT_FLOAT_EQ(handler->InitialHealth(), (e.pull + e.torque) * 4.0f);
        // Full health right after the load: linking alone causes no wear.
        EXPECT_FLOAT_EQ(handler->CurrentHealth(), handler->InitialHealth());
        EXPECT_TRUE(bodyA->FindChild("PartA")) << "the first half rides on the first body";
        // Element 3 is the second body of both joints, so it is looked up in both passes.
        EXPECT_TRUE(fortress->GetBuildingElement(3)->FindChild("PartB")) << "the second half rides on the roof";
    }
}

// The fortress measures itself when it starts: its camera point sits one unit above the centre of
// its box, and moves only when the box is computed again.
TEST_F(FortressTest, BoundsAndCameraPointFollowRecalculationOnly) {
    vx::ObjectRef<Engine::SceneObject> root;
    game->InFixedStep([&] { root = Loading::LoadFortressBlueprints(SampleFortress(9002), false, true); });
    ASSERT_TRUE(root.alive());
    // The camera point is made when the fortress starts, so the root has to be active and a frame
    // has to pass before it can be read.
    root->SetActive(true);
    game->RunFrames(1);
    const auto fortress = root->GetComponent<Fortress>();
    ASSERT_TRUE(fortress->CameraPoint.alive()) << "made when the fortress started";
    // With false the stored box is returned; with true it is measured again.
    const Engine::Rect first = fortress->GetFortressBounds(false);
    EXPECT_GT(first.width, 0.0f);
    EXPECT_GT(first.height, 0.0f);
    EXPECT_EQ(fortress->CameraPoint->name(), "CameraFocus");
    EXPECT_EQ(fortress->CameraPoint->parent().get(), root.get());
    const Engine::Vector3 focus = fortress->CameraPoint->transform().position();
    EXPECT_FLOAT_EQ(focus.x, first.center().x);
    EXPECT_FLOAT_EQ(focus.y, first.center().y + 1.0f);

    // The box is in world coordinates. After this move by 5 the stored one is out of date until it
    // is asked for with true, and a frame passing doesn't refresh it.
    root->transform().SetPosition(root->transform().position() + Engine::Vector3(5.0f, 0.0f, 0.0f));
    game->RunFrames(1);
    EXPECT_FLOAT_EQ(fortress->GetFortressBounds(false).x, first.x) << "the last computed box";
    const Engine::Rect moved = fortress->GetFortressBounds(true);
    EXPECT_NEAR(moved.x, first.x + 5.0f, 1e-4f);
    EXPECT_NEAR(fortress->CameraPoint->transform().position().x, moved.center().x, 1e-4f);
}

// A design whose joint names an element that is not there, and whose two blocks claim the same id,
// still loads: the joint stays unlinked with a log, and the second block gets a fresh id, logged
// with both objects' names.
TEST_F(FortressTest, ADanglingLinkOrADuplicateIdDoesNotStopTheLoad) {
    auto design = std::make_shared<FortressFull>();
    design->SetName("Broken");
    // The element list is optional and starts out unset; it has to exist before the helper below
    // appends to it.
    design->Elements.emplace();
    // Appends one element at a fixed height. Blocks leave both links at 0; only the joint passes
    // them.
    auto add = [&](std::int32_t id, BuildingElementType type, std::int32_t elementId, float x, std::int32_t a = 0, std::int32_t b = 0) {
        BuildingElement element;
        element.SetId(id);
        element.Type = type;
        element.ElementId = elementId;
        element.OffsetX = x;
        element.OffsetY = 0.5f;
        element.LinkedBodyA = a;
        element.LinkedBodyB = b;
        design->Elements->push_back(element);
    };
    add(1, BuildingElementType::Block, 104, -1.0f);
    add(1, BuildingElementType::Block, 104, 1.0f);
    // The order of the three calls decides the ids. The first block keeps 1, the second asks for 1
    // and gets 2, and the joint asks for 2 and gets 3. Its first link names block 1, its second an
    // id 42 that no element has.
    add(2, BuildingElementType::Joint, 1, 0.0f, JointBlock::MakeLinkId(1, std::nullopt), JointBlock::MakeLinkId(42, std::nullopt));
    vx::ObjectRef<Engine::SceneObject> root;
    game->InFixedStep([&] { root = Loading::LoadFortressBlueprints(design, false, false); });
    ASSERT_TRUE(root.alive());
    const auto blocks = root->GetComponentsInChildren<BuildingBlock>(true);
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_EQ(blocks[0]->ElementId(), 1);
    EXPECT_EQ(blocks[1]->ElementId(), 2) << "a fresh id above the highest registered";
    // The message names the newcomer first and the holder of the id second.
    EXPECT_TRUE(game->Log().Contains("Building element id 1 of '" + blocks[1]->gameObjectPtr()->name() + "' is already used by '" +
                                     blocks[0]->gameObjectPtr()->name() + "'"));
    // The joint's own object is still there because it was never linked; in the sample fortress
    // above, linking made it go away.
    const auto joint = root->GetComponentInChildren<JointBlock>(true);
    ASSERT_TRUE(joint.alive());
    EXPECT_EQ(joint->ElementId(), 3) << "its id 2 went to the second block";
    EXPECT_FALSE(joint->Connection().alive());
    EXPECT_TRUE(game->Log().Contains("building element with ID 42 is currently null"));
}

// Ambient sounds counted by their users, as a table of plays and stops with the count and the
// playing state after each.
TEST_F(FortressTest, AmbientSoundsAreCountedByTheirUsers) {
    using Vexlings::Game::AssetsDatabase::SoundType;
    // Disable and Enable switch effects for the whole audio player, not for this fortress.
    enum class Op { Play, Stop, ForceStop, Disable, Enable };
    struct Step {
        Op op;
        // Expected after the step. It can be negative, as stops are counted even when the matching
        // play was not.
        int count;
        bool playing;
    };
    struct Case {
        std::string name;
        std::vector<Step> steps;
        bool warns = false;
    };
    // In the fourth case the first play and stop bring the count to 0, the play with effects off
    // leaves it there, and the next stop takes it to -1; enabling effects doesn't reset it. That
    // first play matters: for a type never played, as in the last case, a stop leaves 0. A forced
    // stop at 0 also stays at 0.
    const std::vector<Case> cases{
        {"three plays and two stops leave it playing; the third stop stops it",
         {{Op::Play, 1, true}, {Op::Play, 2, true}, {Op::Play, 3, true}, {Op::Stop, 2, true}, {Op::Stop, 1, true}, {Op::Stop, 0, false}}},
        {"a forced stop of a sound at 0 does nothing", {{Op::Play, 1, true}, {Op::Stop, 0, false}, {Op::ForceStop, 0, false}}},
        {"a forced stop stops every user at once", {{Op::Play, 1, true}, {Op::Play, 2, true}, {Op::ForceStop, 0, false}}},
        {"a play while effects are off is not counted: its stop goes below 0",
         {{Op::Play, 1, true}, {Op::Stop, 0, false}, {Op::Disable, 0, false}, {Op::Play, 0, false}, {Op::Stop, -1, false},
          {Op::Enable, -1, false}},
         true},
        {"stopping a type never played does nothing", {{Op::Stop, 0, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game->Log().Clear();
        // The object's name appears in the warning looked for below.
        auto root = Engine::SceneObject::Create("Keep");
        auto fortress = root->AddComponent<Fortress>();
        for (const Step& step : c.steps) {
            switch (step.op) {
            case Op::Play: fortress->PlayAmbientSound(SoundType::Fire); break;
            case Op::Stop: fortress->StopAmbientSound(SoundType::Fire, false); break;
            case Op::ForceStop: fortress->StopAmbientSound(SoundType::Fire, true); break;
            case Op::Disable: Vexlings::Game::Utils::AudioPlayer::SetEnabled(false); break;
            case Op::Enable: Vexlings::Game::Utils::AudioPlayer::SetEnabled(true); break;
            }
            EXPECT_EQ(fortress->AmbientSoundCount(SoundType::Fire), step.count);
            EXPECT_EQ(fortress->IsPlayingAmbientSound(SoundType::Fire), step.playing);
        }
        // Read once after all steps, and compared both ways: the cases that never go below 0 must
        // not log the warning.
        EXPECT_EQ(game->Log().Contains("Fire ambient sound for Keep has executing count set to -1!"), c.warns);
        // The switch outlives the fortress, so it is turned back on after each case; otherwise a
        // case that left it off would keep plays from being counted in the next one.
        Vexlings::Game::Utils::AudioPlayer::SetEnabled(true);
        Engine::Destroy(root);
        game->RunFrame();
    }
}

} // namespace
