#include "battle/entities/blocks/JointConnectionDetector.h"

#include "assets/ResourceManager.h"
#include "assets/AssetsDb.h"
#include "battle/entities/blocks/JointBlock.h"
#include "runtime/ExecutionFlow.h"
#include "runtime/GameScene.h"
#include "tests/support/HeadlessGame.h"
#include "tests/support/data/SampleContentTest.h"

#include "engine/core/scene/SceneManager.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Vexlings::Game::AssetsDatabase::ResourceManager;
using Vexlings::Game::Battlefield::Core::JointBlock;
using Vexlings::Game::Battlefield::Core::JointConnectionDetector;
using Vexlings::Game::Utils::ExecutionFlow;
using Vexlings::Game::Utils::Scene;
using Status = JointConnectionDetector::JointConnectionStatus;

class JointConnectionDetectorTest : public Vexlings::Testing::SampleContentTest {
protected:
    // A copy of the shipped hinge joint's template, woken in the scene that is active.
    vx::ObjectRef<JointBlock> Joint() {
        auto copy = Engine::Instantiate(*ResourceManager::JointBlocks().Get(4, nullptr, true));
        copy->SetActive(true);
        return copy->GetComponent<JointBlock>();
    }
    vx::ObjectRef<Engine::Rigidbody2D> Body(const std::string& name) {
        bodies.push_back(Engine::SceneObject::Create(name));
        return bodies.back()->AddComponent<Engine::Rigidbody2D>();
    }
    std::vector<vx::ObjectRef<Engine::SceneObject>> bodies;
};

// In the fortress designer each connector knows the other and tells what it holds, step by step:
// one block is a connection, two overlap, the other connector's block is no connection; the joint
// is valid only with each end on a block of its own, and the marks show green only then.
TEST_F(JointConnectionDetectorTest, ConnectorsTellWhatTheyHoldInTheDesigner) {
    // The designer's scene, empty: the connectors are what is looked at.
    Engine::SceneManager::RegisterScene("Workshop", [](Engine::Scene) {});
    ExecutionFlow::Load(Scene::Workshop);
    game->RunFrame();
    ASSERT_TRUE(ExecutionFlow::IsActive(Scene::Workshop));
    const auto joint = Joint();
    ASSERT_TRUE(joint.alive());
    const auto a = joint->ConnectorA();
    const auto b = joint->ConnectorB();
    ASSERT_TRUE(a.alive() && b.alive());
    EXPECT_EQ(a->LinkedConnector(), b);
    EXPECT_EQ(b->LinkedConnector(), a);
    EXPECT_EQ(a->Connector, JointConnectionDetector::JointConnections::A);
    EXPECT_EQ(b->Connector, JointConnectionDetector::JointConnections::B);
    int changes = 0;
    a->ConnectedObjectChanged.Add([&](JointConnectionDetector*) { ++changes; });
    const auto first = Body("First block");
    const auto second = Body("Second block");
    const auto third = Body("Third block");

    struct Step {
        const char* name;
        std::function<void()> act;
        Status a;
        Status b;
        bool valid;
    };
    const std::vector<Step> steps{
        {"nothing held", [] {}, Status::NotConnected, Status::NotConnected, false},
        {"A on the first block", [&] { a->AddConnectedBlock(first.get()); }, Status::Connected, Status::NotConnected, false},
        {"A on two blocks", [&] { a->AddConnectedBlock(second.get()); }, Status::MultipleOverlapping, Status::NotConnected, false},
        {"the second block moved away", [&] { a->RemoveConnectedBlock(second.get()); }, Status::Connected, Status::NotConnected, false},
        {"B on A's block", [&] { b->AddConnectedBlock(first.get()); }, Status::SameAsOtherConnector, Status::SameAsOtherConnector, false},
        {"B on a block of its own", [&] { b->RemoveConnectedBlock(first.get()); b->AddConnectedBlock(third.get()); }, Status::Connected,
         Status::Connected, true},
        {"A's block gone", [&] { bodies[0]->SetActive(false); a->RefreshConnectionStatus(true); }, Status::NotConnected, Status::Connected,
         false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.act();
        EXPECT_EQ(a->Status(), step.a);
        EXPECT_EQ(b->Status(), step.b);
        EXPECT_EQ(joint->IsConnectionValid(), step.valid);
    }
    // Each change of A's status was raised once: connected, overlapping, connected, same, connected, none.
    EXPECT_EQ(changes, 6);
    const auto mark = b->gameObjectPtr()->FindChild("Mark")->GetComponent<Engine::SpriteRenderer>();
    EXPECT_EQ(mark->color(), Engine::Color(0, 1, 0, 1)) << "B is connected";
    EXPECT_EQ(a->gameObjectPtr()->FindChild("Mark")->GetComponent<Engine::SpriteRenderer>()->color(), Engine::Color(1, 0, 0, 1));
}

// Anywhere but the designer a connector does nothing: its status stays undefined.
TEST_F(JointConnectionDetectorTest, OutsideTheDesignerAConnectorStaysUndefined) {
    const auto joint = Joint();
    ASSERT_TRUE(joint.alive());
    EXPECT_EQ(joint->ConnectorA()->Status(), Status::Undefined);
    EXPECT_FALSE(joint->ConnectorA()->LinkedConnector().alive());
    EXPECT_FALSE(joint->IsConnectionValid());
}

} // namespace
