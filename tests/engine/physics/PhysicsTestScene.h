/*
 * Builds bodies for tests in two calls, first the body and then its one collider, and records what
 * the world reports about them. The box and ball builders fill a definition and pass it to one
 * shared template, so bodies differ only by type, place and shape. The recorder is handed to a
 * world as its listener and gathers reports until it is cleared.
 */
#pragma once
// Small builders and a report recorder shared by the physics layer's tests.

#include "base/errors/Exception.h"
#include "engine/physics/PhysicsWorld2D.h"

#include <string>
#include <vector>

namespace PhysicsTest {

using namespace Engine;

// A body of the type at the position with one collider.
template <class ColliderDef>
Body2D* BodyWith(PhysicsWorld2D& world, BodyType2D type, Vector2 position, const ColliderDef& collider) {
    BodyDef2D bd;
    bd.type = type;
    bd.position = position;
    Body2D* body = world.CreateBody(bd);
    // The collider attaches to an existing body, so the body must be created first; the returned
    // pointer is valid until the world destroys that body.
    world.CreateCollider(body, collider);
    return body;
}

inline BoxColliderDef2D BoxDef(Vector2 size, int layer) {
    BoxColliderDef2D cd;
    cd.size = size;
    cd.layer = layer;
    return cd;
}

inline Body2D* StaticBox(PhysicsWorld2D& world, Vector2 position, Vector2 size, int layer = 0) {
    return BodyWith(world, BodyType2D::Static, position, BoxDef(size, layer));
}

inline Body2D* DynamicBox(PhysicsWorld2D& world, Vector2 position, Vector2 size = {1, 1}, int layer = 0) {
    return BodyWith(world, BodyType2D::Dynamic, position, BoxDef(size, layer));
}

inline Body2D* Ball(PhysicsWorld2D& world, Vector2 position, float radius = 0.25f, float bounciness = 0.0f) {
    CircleColliderDef2D cd;
    cd.radius = radius;
    cd.bounciness = bounciness;
    return BodyWith(world, BodyType2D::Dynamic, position, cd);
}

struct Recorder final : IPhysicsListener2D {
    struct Entry {
        char what; // 'c' collision, 't' trigger, 'j' joint break
        ContactKind2D kind;
        PhysicsId a, b;
        float impulse;
    };
    // Entries hold ids and no pointers, so they can be compared after their world is gone.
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
        // A joint break has no contact kind or second id, so Exit and 0 merely fill those fields.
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
