#include "battle/entities/blocks/JointDamageHandler.h"

#include "battle/core/Opponent.h"
#include "designer/ManipulableElement.h"
#include "battle/core/Match.h"
#include "battle/core/PhysicWorld.h"
#include "battle/entities/blocks/BuildingBlock.h"
#include "battle/entities/damage/DamageableEntity.h"
#include "battle/entities/blocks/Fortress.h"
#include "battle/entities/blocks/JointBlock.h"
#include "battle/presentation/SpecialEffectManager.h"
#include "models/staticdata/Joint.h"
#include "tests/support/battle/BattleBodies.h"

#include "engine/core/scene/SceneObject.h"
#include "engine/physics/joints/FixedJoint2DComponent.h"
#include "engine/physics/Rigidbody2D.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Vexlings::Game::Battlefield::AnimatedEffect;

using Vexlings::Game::Battlefield::Core::BuildingBlock;
using Vexlings::Game::Battlefield::Core::DamageableEntity;
using Vexlings::Game::Battlefield::Core::Fortress;
using Vexlings::Game::Battlefield::Core::JointBlock;
using Vexlings::Game::Battlefield::Core::JointDamageHandler;

class JointDamageHandlerTest : public Vexlings::Testing::BattleBodiesTest {
protected:
    struct Hanging {
        vx::ObjectRef<DamageableEntity> load;
        vx::ObjectRef<JointDamageHandler> handler;
    };

    // A fortress of the side: a stone block (mass 10) hanging under gravity by a fixed joint from a
    // kinematic block that rises slowly, so the load stays awake and the joint carries its weight
    // (98.1) at every step.
    Hanging HangBlock(float pullResistance, float torqueResistance) {
        auto root = Engine::SceneObject::Create("Fortress");
        auto fortress = root->AddComponent<Fortress>();
        fortress->Owner = side;
        auto makeBlock = [&](std::int32_t id, float y, bool damageable) {
            auto object = Body("BB_12", 0.0f, y);
            object->SetParent(root.get(), true);
            auto block = object->AddComponent<BuildingBlock>();
            block->SetId(id);
            block->Fortress = fortress;
            if (damageable) object->AddComponent<DamageableEntity>();
            block->InitializeAfterFlipping();
            return object;
        };
        auto load = makeBlock(1, 3.0f, true);
        // Without a mass a kinematic block has no hit points: the anchor is a plain body.
        auto anchor = makeBlock(2, 4.0f, false);
        load->GetComponent<Engine::Rigidbody2D>()->SetGravityScale(1.0f);
        // Already rising with its anchor: no jerk at the first step.
        load->GetComponent<Engine::Rigidbody2D>()->SetVelocity(Engine::Vector2(0.0f, 0.2f));
        anchor->GetComponent<Engine::Rigidbody2D>()->SetBodyType(Engine::BodyType2D::Kinematic);
        anchor->GetComponent<Engine::Rigidbody2D>()->SetVelocity(Engine::Vector2(0.0f, 0.2f));

        auto jointObject = Engine::SceneObject::Create("J_1");
        jointObject->SetParent(root.get(), true);
        jointObject->transform().SetPosition(Engine::Vector3(0.0f, 3.5f, 0.0f));
        jointObject->AddComponent<Engine::FixedJoint2DComponent>();
        auto joint = jointObject->AddComponent<JointBlock>();
        auto info = std::make_shared<Vexlings::Models::Joint>();
        info->SetId(1);
        info->PullResistance = pullResistance;
        info->TorqueResistance = torqueResistance;
        joint->SetInfo(info);
        joint->SetId(3);
        joint->Fortress = fortress;
        joint->LinkedBodyA = JointBlock::MakeLinkId(1, std::nullopt);
        joint->LinkedBodyB = JointBlock::MakeLinkId(2, std::nullopt);
        joint->InitializeAfterFlipping();
        joint->InitializeConnections();
        return {load->GetComponent<DamageableEntity>(), load->GetComponent<JointDamageHandler>()};
    }
};

// Wear and breaks under a load of 98.1: a joint wears by peak force^2 / (break force / 2) per
// window of 21 awake steps while its peak passes half its break force, and breaks when its health
// ((pull + torque) x 4) is gone; the physics engine breaks it at once past its break force. A break
// frees the load and charges the owner's fortress 2 % of the joint's durability, even when its
// effect is missing.
TEST_F(JointDamageHandlerTest, WearsAndBreaksUnderLoad) {
    struct Case {
        std::string name;
        float pull;
        float torque;
        bool breaks;
        // Awake steps the joint holds at least, and at most (when it breaks).
        int holdsAtLeast;
        int holdsAtMost;
    };
    const std::vector<Case> cases{
        // 98.1^2 / 75 = 128.3 a window against 800 of health: the 7th window breaks it.
        {"worn down above half its break force", 150.0f, 50.0f, true, 6 * 21, 7 * 21 + 10},
        {"broken by the engine past its break force", 50.0f, 50.0f, true, 0, 5},
        {"untouched below half its break force", 400.0f, 400.0f, false, 300, 300},
    };
    // Looks on, as in a started match.
    Vexlings::Game::Battlefield::SpecialEffectManager::Enabled = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game->Log().Clear();
        const Hanging hanging = HangBlock(c.pull, c.torque);
        ASSERT_TRUE(hanging.handler.alive());
        const float durability = (c.pull + c.torque) * 4.0f;
        EXPECT_FLOAT_EQ(hanging.handler->InitialHealth(), durability);
        EXPECT_FLOAT_EQ(hanging.handler->TotalHealth(), durability * 0.02f);
        const double before = match->TotalDamage();
        Initialize(hanging.load);
        KeepAwake(3);
        // Counted from here: the handler has its processing id and the load hangs.
        game->InFixedStep([] { Vexlings::Game::Battlefield::Core::PhysicWorld::EnsureAwake(400, "test"); });
        // One world step a frame.
        int held = 0;
        while (hanging.handler.alive() && held < c.holdsAtMost) {
            game->RunFrame();
            ++held;
        }
        if (c.breaks) {
            EXPECT_FALSE(hanging.handler.alive()) << "broken after " << held << " steps";
            EXPECT_GE(held, c.holdsAtLeast);
            EXPECT_EQ(match->TotalDamage() - before, static_cast<double>(durability * 0.02f));
            // The break shows its "JointBreak" animation from the effects pool.
            bool shown = false;
            for (const auto& effect : Vexlings::Game::Battlefield::SpecialEffectManager::Singleton()->Pool<AnimatedEffect>())
                shown = shown || (effect->Animation().alive() && effect->Animation()->name.find("JointBreak") != std::string::npos);
            EXPECT_TRUE(shown);
            const float y = hanging.load->transform().position().y;
            KeepAwake(20);
            EXPECT_LT(hanging.load->transform().position().y, y - 0.2f) << "the load falls free";
        } else {
            ASSERT_TRUE(hanging.handler.alive());
            EXPECT_FLOAT_EQ(hanging.handler->CurrentHealth(), durability);
            EXPECT_EQ(match->TotalDamage(), before);
        }
    }
}

} // namespace
