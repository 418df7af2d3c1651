#pragma once
// Results of the world's queries (PhysicsWorld2D::OverlapBox, Raycast, Distance, ...). Lists come in
// a fixed order: by collider id, and ray hits by distance, then collider id, never by address.

#include "engine/core/math/Vector2.h"
#include "engine/physics/ContactReport.h"

namespace Engine {

class Collider2D;

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vector2 point;
    Vector2 normal; // zero for a zero-length ray (a point query)
    float distance = 0.0f;
    float fraction = 0.0f;
};

// Signed separation of two colliders: the gap between their closest points, or, when they overlap,
// minus an approximate penetration depth (the deepest point of the contact manifold Box2D would
// build for the pair, polygon skins included). The normal points from A towards B.
struct ColliderDistance2D {
    bool isValid = false; // false when either collider has no fixture
    float distance = 0.0f;
    Vector2 pointA;
    Vector2 pointB;
    Vector2 normal;
    bool isOverlapped() const { return isValid && distance < 0.0f; }
};

} // namespace Engine
