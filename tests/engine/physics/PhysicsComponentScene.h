/*
 * Puts together the small object scenes that the component tests run, and records what the physics
 * reports to them. A test builds its objects, adds a MessageLog to those it listens on, runs
 * frames and then reads the log's public fields.
 */
#pragma once
// Builders and a message recorder shared by the tests of the physics components.

#include "engine/core/HeadlessDriver.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/physics/colliders/BoxCollider2DComponent.h"
#include "engine/physics/colliders/CircleCollider2DComponent.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/IPhysicsMessageReceiver.h"
#include "engine/physics/joints/Joint2DComponent.h"
#include "engine/physics/Rigidbody2D.h"

#include <string>
#include <vector>

namespace PhysicsComponentTest {

using namespace Engine;

// Has a collider but no Rigidbody2D, so collision reports about it carry no rigidbody. With the
// default arguments its top lies at y = 0.5.
inline vx::ObjectRef<SceneObject> Ground(Vector2 position = {0, 0}, Vector2 size = {20, 1}) {
    auto ground = SceneObject::Create("Ground");
    ground->transform().SetPosition(position);
    ground->AddComponent<BoxCollider2DComponent>()->SetSize(size);
    return ground;
}

inline vx::ObjectRef<SceneObject> FallingBox(std::string name, Vector3 position) {
    auto box = SceneObject::Create(std::move(name));
    box->transform().SetPosition(position);
    box->AddComponent<Rigidbody2D>();
    box->AddComponent<BoxCollider2DComponent>();
    return box;
}

// Writes every physics message it hears as "<kind> <other object>" (or "<kind> -" for none).
class MessageLog final : public ComponentBase<MessageLog>, public IPhysicsMessageReceiver {
public:
    std::vector<std::string> lines;
    // Enter, stay and exit reports in the order heard, so the front is the first enter when the
    // log was there from the start.
    std::vector<Collision2D> collisions;
    Joint2DComponent* brokenJoint = nullptr;

    void OnCollisionEnter2D(const Collision2D& c) override { Collision("collision enter", c); }
    // Stays leave no entry in lines. A resting pair would otherwise flood it, and the tests
    // compare the whole of lines with a short list of enters and exits.
    void OnCollisionStay2D(const Collision2D& c) override { collisions.push_back(c); }
    void OnCollisionExit2D(const Collision2D& c) override { Collision("collision exit", c); }
    void OnTriggerEnter2D(Collider2DComponent* other) override { Trigger("trigger enter", other); }
    void OnTriggerStay2D(Collider2DComponent*) override {}
    void OnTriggerExit2D(Collider2DComponent* other) override { Trigger("trigger exit", other); }
    void OnJointBreak2D(Joint2DComponent* joint) override {
        brokenJoint = joint;
        lines.push_back("joint break " + joint->gameObject()->name());
    }

private:
    void Collision(const char* kind, const Collision2D& c) {
        collisions.push_back(c);
        // An object that can't be named is written as "-" and not followed.
        lines.push_back(std::string(kind) + " " + (c.gameObject() ? c.gameObject()->name() : "-"));
    }
    void Trigger(const char* kind, Collider2DComponent* other) {
        lines.push_back(std::string(kind) + " " + (other ? other->gameObject()->name() : "-"));
    }
};

} // namespace PhysicsComponentTest
