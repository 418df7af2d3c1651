#pragma once
// The tower of jointed blocks hit by a heavy ball that the physics layer's contact tests and its
// benchmark against bare Box2D both step: one layout, so the two measure and check the same scene.

#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/colliders/BoxCollider2D.h"
#include "engine/physics/colliders/CircleCollider2D.h"
#include "engine/physics/joints/FixedJoint2D.h"

namespace PhysicsTower {

constexpr int kColumns = 10, kRows = 20, kJointedRows = 16;
constexpr float kBreakForce = 400.0f;
constexpr float kBreakTorque = 200.0f;
// The ball: where it starts, how fast it flies at the tower, its size and density.
constexpr float kBallX = -6.0f, kBallY = 4.0f, kBallSpeed = 25.0f, kBallRadius = 0.6f, kBallDensity = 20.0f;

inline float BlockX(int col) { return static_cast<float>(col) * 1.02f; }
inline float BlockY(int row) { return 0.25f + static_cast<float>(row) * 0.5f; }

// Ground, kColumns x kRows blocks of 1 x 0.5, the lower kJointedRows of each column joined, and
// (withBall) the continuous ball.
inline void Build(Engine::PhysicsWorld2D& world, bool withBall) {
    using namespace Engine;
    BodyDef2D groundDef;
    groundDef.type = BodyType2D::Static;
    groundDef.position = {0, -0.5f};
    BoxColliderDef2D groundBox;
    groundBox.size = {80, 1};
    world.CreateCollider(world.CreateBody(groundDef), groundBox);
    Body2D* blocks[kColumns][kRows];
    for (int row = 0; row < kRows; ++row) {
        for (int col = 0; col < kColumns; ++col) {
            BodyDef2D bd;
            bd.position = {BlockX(col), BlockY(row)};
            Body2D* block = world.CreateBody(bd);
            BoxColliderDef2D box;
            box.size = {1.0f, 0.5f};
            world.CreateCollider(block, box);
            blocks[col][row] = block;
        }
    }
    for (int col = 0; col < kColumns; ++col) {
        for (int row = 0; row + 1 < kJointedRows; ++row) {
            FixedJointDef2D joint;
            joint.bodyA = blocks[col][row];
            joint.bodyB = blocks[col][row + 1];
            joint.localAnchorA = {0, 0.25f};
            joint.localAnchorB = {0, -0.25f};
            joint.breakForce = kBreakForce;
            joint.breakTorque = kBreakTorque;
            world.CreateJoint(joint);
        }
    }
    if (!withBall) return;
    BodyDef2D ballDef;
    ballDef.position = {kBallX, kBallY};
    ballDef.velocity = {kBallSpeed, 0};
    ballDef.continuous = true;
    CircleColliderDef2D ball;
    ball.radius = kBallRadius;
    ball.density = kBallDensity;
    world.CreateCollider(world.CreateBody(ballDef), ball);
}

} // namespace PhysicsTower
