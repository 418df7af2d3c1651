#pragma once
// Small builders and a report recorder shared by the physics layer's tests.

#include "base/Exception.h"
#include "engine/physics/PhysicsWorld2D.h"

#include <string>
#include <vector>

namespace PhysicsTest {

using namespace Engine;

inline Body2D* StaticBox(PhysicsWorld2D& world, Vector2 position, Vector2 size, int layer = 0) {
    BodyDef2D bd;
    bd.type = BodyType2D::Static;
    bd.position = position;
    Body2D* body = world.CreateBody(bd);
    BoxColliderDef2D cd;
    cd.size = size;
    cd.layer = layer;
    world.CreateCollider(body, cd);
    return body;
}

inline Body2D* DynamicBox(PhysicsWorld2D& world, Vector2 position, Vector2 size = {1, 1}, int layer = 0) {
    BodyDef2D bd;
    bd.position = position;
    Body2D* body = world.CreateBody(bd);
    BoxColliderDef2D cd;
    cd.size = size;
    cd.layer = layer;
    world.CreateCollider(body, cd);
    return body;
}

inline Body2D* Ball(PhysicsWorld2D& world, Vector2 position, float radius = 0.25f, float bounciness = 0.0f) {
    BodyDef2D bd;
    bd.position = position;
    Body2D* body = world.CreateBody(bd);
    CircleColliderDef2D cd;
    cd.radius = radius;
    cd.bounciness = bounciness;
    world.CreateCollider(body, cd);
    return body;
}

struct Recorder final : IPhysicsListener2D {
    struct Entry {
        char what; // 'c' collision, 't' trigger, 'j' joint break
        ContactKind2D kind;
        PhysicsId a, b;
        float impulse;
    };
    std::vector<Entry> entries;
    std::vector<ContactReport2D> contacts;
    std::vector<JointBreakReport2D> breaks;

    void OnCollision(const ContactReport2D& r) override {
        entries.push_back({'c', r.kind, r.colliderIdA, r.colliderIdB, r.TotalNormalImpulse()});
        contacts.push_back(r);
    }
    void OnTrigger(const ContactReport2D& r) override {
        entries.push_back({'t', r.kind, r.colliderIdA, r.colliderIdB, 0.0f});
        contacts.push_back(r);
    }
    void OnJointBreak(const JointBreakReport2D& r) override {
        entries.push_back({'j', ContactKind2D::Exit, r.jointId, 0, r.force});
        breaks.push_back(r);
    }
    void Clear() {
        entries.clear();
        contacts.clear();
        breaks.clear();
    }
};

} // namespace PhysicsTest
