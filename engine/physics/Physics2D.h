#pragma once
// Project-wide 2D physics settings (gravity, the 32 named layers and their collision matrix, whether
// queries hit triggers) applied to every PhysicsScene2D, and the queries on the active scene's
// physics, answered in collider components. Results come in a fixed order (see PhysicsQueries.h).

#include "engine/core/math/Vector2.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsQueries.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Collider2DComponent;
class Rigidbody2D;

struct ColliderHit2D {
    Collider2DComponent* collider = nullptr;
    Rigidbody2D* rigidbody = nullptr; // null for a static collider
    Vector2 point;
    Vector2 normal;
    float distance = 0.0f;
    float fraction = 0.0f;
};

class Physics2D {
public:
    static constexpr std::uint32_t kAllLayers = PhysicsLayers::kAllLayers;

    // Settings; a change reaches every live scene's physics. The engine's reset restores gravity,
    // the matrix and queriesHitTriggers (the layer names are the project's and stay).
    static Vector2 gravity();
    static void SetGravity(Vector2 gravity);
    // Off: the scenes' physics does not step in the fixed step (bodies built meanwhile stay where
    // they are put); on again by the engine's reset.
    static bool autoSimulation();
    static void SetAutoSimulation(bool on);
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);

    static const std::string& LayerToName(int layer);
    static int NameToLayer(std::string_view name);
    static void SetLayerName(int layer, std::string name);
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
    // Bit n set: `layer` collides with layer n.
    static std::uint32_t GetLayerCollisionMask(int layer);
    static const PhysicsLayers& layers();

    // Queries on the active scene's physics; nothing found when it has none.
    static Collider2DComponent* OverlapBox(Vector2 point, Vector2 size, float angle, std::uint32_t layerMask = kAllLayers);
    static std::vector<Collider2DComponent*> OverlapBoxAll(Vector2 point, Vector2 size, float angle,
                                                           std::uint32_t layerMask = kAllLayers);
    static std::vector<Collider2DComponent*> OverlapCircleAll(Vector2 point, float radius, std::uint32_t layerMask = kAllLayers);
    static Collider2DComponent* OverlapPoint(Vector2 point, std::uint32_t layerMask = kAllLayers);
    static std::vector<Collider2DComponent*> OverlapPointAll(Vector2 point, std::uint32_t layerMask = kAllLayers);
    // A zero-length ray is a point query.
    static std::optional<ColliderHit2D> Raycast(Vector2 origin, Vector2 direction,
                                                float distance = std::numeric_limits<float>::infinity(),
                                                std::uint32_t layerMask = kAllLayers);
    static std::vector<ColliderHit2D> RaycastAll(Vector2 origin, Vector2 direction,
                                                 float distance = std::numeric_limits<float>::infinity(),
                                                 std::uint32_t layerMask = kAllLayers);
    // Colliders that are not built never touch, and their distance is not valid.
    static bool IsTouching(const Collider2DComponent& a, const Collider2DComponent& b);
    static ColliderDistance2D Distance(const Collider2DComponent& a, const Collider2DComponent& b);
    // Per pair of colliders (of the same scene); kept while the colliders are rebuilt.
    static void IgnoreCollision(const Collider2DComponent& a, const Collider2DComponent& b, bool ignore = true);
    static bool GetIgnoreCollision(const Collider2DComponent& a, const Collider2DComponent& b);
};

} // namespace Engine
