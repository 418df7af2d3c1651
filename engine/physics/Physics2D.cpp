/*
 * Keeps one process-wide set of 2D physics settings and answers queries in collider components.
 * The setters write the shared settings first and, except for the auto-simulation switch, then
 * push the change to the world of every scene in PhysicsScene2D::All(). Queries run the other way:
 * ActiveWorld picks the world, the world finds raw colliders, and ComponentOf turns them into
 * components, dropping those that have none. Calls on a pair of colliders use the colliders' own
 * world or scene, whichever scene is active.
 */
#include "engine/physics/Physics2D.h"

#include "engine/core/Loop.h"
#include "engine/core/ObjectCast.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/core/scene/SceneManager.h"
#include "engine/physics/colliders/Collider2DComponent.h"
#include "engine/physics/PhysicsScene2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/Rigidbody2D.h"

#include <cmath>

namespace Engine {

namespace {

struct Settings {
    Vector2 gravity{0.0f, -9.81f};
    bool queriesHitTriggers = true;
    bool autoSimulation = true;
    PhysicsLayers layers;
};

// Built at the first call, which also registers the reset hook.
Settings& GetSettings() {
    static Settings settings;
    static bool hooked = false;
    if (!hooked) {
        // Set before registering, so that a nested call cannot add the hook twice.
        hooked = true;
        Loop::AddResetHook([] {
            Settings& s = GetSettings();
            PhysicsLayers fresh;
            // A fresh PhysicsLayers lets every pair collide, so carrying over the names alone
            // drops the ignored pairs: layers 2 and 5, if ignored, collide again and keep their
            // names.
            for (int i = 0; i < PhysicsLayers::kCount; ++i) fresh.SetLayerName(i, s.layers.LayerToName(i));
            s.layers = fresh;
            // These values repeat the initializers of Settings: change both together, or the state
            // after a reset differs from the one at startup.
            s.gravity = {0.0f, -9.81f};
            s.queriesHitTriggers = true;
            s.autoSimulation = true;
        });
    }
    return settings;
}

void PushLayers() {
    for (PhysicsScene2D* scene : PhysicsScene2D::All()) scene->world().SetLayers(GetSettings().layers);
}

// Null when the active scene has no physics; each query then returns an empty result.
PhysicsWorld2D* ActiveWorld() {
    Scene active = SceneManager::GetActiveScene();
    PhysicsScene2D* scene = PhysicsScene2D::Find(active);
    return scene ? &scene->world() : nullptr;
}

Collider2DComponent* ComponentOf(const Collider2D* collider) {
    return collider ? ObjectCast<Collider2DComponent>(collider->UserObject()) : nullptr;
}

// Keeps the order of the input, but may be shorter: a collider without a component is skipped, so
// indices of the two lists need not match.
std::vector<Collider2DComponent*> ComponentsOf(const std::vector<Collider2D*>& colliders) {
    std::vector<Collider2DComponent*> out;
    out.reserve(colliders.size());
    for (Collider2D* c : colliders)
        if (Collider2DComponent* component = ComponentOf(c)) out.push_back(component);
    return out;
}

// Most queries find nothing: they return at once.
inline std::vector<Collider2DComponent*> Components(const std::vector<Collider2D*>& colliders) {
    return colliders.empty() ? std::vector<Collider2DComponent*>{} : ComponentsOf(colliders);
}

// Empty when the collider that was hit has no component; RaycastAll then leaves the hit out.
std::optional<ColliderHit2D> ToHit(const RaycastHit2D& hit) {
    Collider2DComponent* component = ComponentOf(hit.collider);
    if (!component) return std::nullopt;
    return ColliderHit2D{component, component->attachedRigidbody(), hit.point, hit.normal, hit.distance, hit.fraction};
}

// The world both colliders are built in; null when either is not built or they live apart.
PhysicsWorld2D* SharedWorld(const Collider2DComponent& a, const Collider2DComponent& b) {
    // Both handles are checked before either is followed to its world.
    if (!a.handle() || !b.handle()) return nullptr;
    PhysicsWorld2D* world = &a.handle()->World();
    return world == &b.handle()->World() ? world : nullptr;
}

} // namespace

Vector2 Physics2D::gravity() { return GetSettings().gravity; }

bool Physics2D::autoSimulation() { return GetSettings().autoSimulation; }
void Physics2D::SetAutoSimulation(bool on) { GetSettings().autoSimulation = on; }

void Physics2D::SetGravity(Vector2 gravity) {
    GetSettings().gravity = gravity;
    for (PhysicsScene2D* scene : PhysicsScene2D::All()) scene->world().SetGravity(gravity);
}

bool Physics2D::queriesHitTriggers() { return GetSettings().queriesHitTriggers; }

void Physics2D::SetQueriesHitTriggers(bool hit) {
    // The worlds filter triggers by their own copy of this flag, so storing it here alone would
    // not change any query.
    GetSettings().queriesHitTriggers = hit;
    for (PhysicsScene2D* scene : PhysicsScene2D::All()) scene->world().SetQueriesHitTriggers(hit);
}

const std::string& Physics2D::LayerToName(int layer) { return GetSettings().layers.LayerToName(layer); }
int Physics2D::NameToLayer(std::string_view name) { return GetSettings().layers.NameToLayer(name); }

void Physics2D::SetLayerName(int layer, std::string name) {
    GetSettings().layers.SetLayerName(layer, std::move(name));
    PushLayers();
}

void Physics2D::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    // Goes first because it throws on a layer outside 0 to 31, before any world has been changed.
    GetSettings().layers.IgnoreLayerCollision(layerA, layerB, ignore);
    for (PhysicsScene2D* scene : PhysicsScene2D::All()) scene->world().IgnoreLayerCollision(layerA, layerB, ignore);
}

bool Physics2D::GetIgnoreLayerCollision(int layerA, int layerB) {
    return !GetSettings().layers.ShouldCollide(layerA, layerB);
}

std::uint32_t Physics2D::GetLayerCollisionMask(int layer) { return GetSettings().layers.CollisionMask(layer); }

const PhysicsLayers& Physics2D::layers() { return GetSettings().layers; }

Collider2DComponent* Physics2D::OverlapBox(Vector2 point, Vector2 size, float angle, std::uint32_t layerMask) {
    // The world sorts overlaps by collider id, so the front is the lowest id that has a component,
    // not the nearest: of colliders 7 and 3 it is 3.
    auto all = OverlapBoxAll(point, size, angle, layerMask);
    return all.empty() ? nullptr : all.front();
}

std::vector<Collider2DComponent*> Physics2D::OverlapBoxAll(Vector2 point, Vector2 size, float angle,
                                                           std::uint32_t layerMask) {
    PhysicsWorld2D* world = ActiveWorld();
    return world ? Components(world->OverlapBox(point, size, angle, layerMask)) : std::vector<Collider2DComponent*>{};
}

std::vector<Collider2DComponent*> Physics2D::OverlapCircleAll(Vector2 point, float radius, std::uint32_t layerMask) {
    PhysicsWorld2D* world = ActiveWorld();
    return world ? Components(world->OverlapCircle(point, radius, layerMask)) : std::vector<Collider2DComponent*>{};
}

Collider2DComponent* Physics2D::OverlapPoint(Vector2 point, std::uint32_t layerMask) {
    auto all = OverlapPointAll(point, layerMask);
    return all.empty() ? nullptr : all.front();
}

std::vector<Collider2DComponent*> Physics2D::OverlapPointAll(Vector2 point, std::uint32_t layerMask) {
    PhysicsWorld2D* world = ActiveWorld();
    return world ? Components(world->OverlapPoint(point, layerMask)) : std::vector<Collider2DComponent*>{};
}

std::optional<ColliderHit2D> Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance,
                                                std::uint32_t layerMask) {
    // RaycastAll sorts by fraction, so the first hit is the nearest one; the whole ray is still
    // gathered to find it.
    for (const ColliderHit2D& hit : RaycastAll(origin, direction, distance, layerMask)) return hit;
    return std::nullopt;
}

std::vector<ColliderHit2D> Physics2D::RaycastAll(Vector2 origin, Vector2 direction, float distance,
                                                 std::uint32_t layerMask) {
    std::vector<ColliderHit2D> out;
    PhysicsWorld2D* world = ActiveWorld();
    if (!world) return out;
    // Box2D needs a finite ray: an endless one reaches far past any battlefield.
    if (!std::isfinite(distance)) distance = 1.0e6f;
    // Fractions are relative to the length actually cast: on an endless ray a hit 10 units away
    // has fraction 10 / 1.0e6 = 0.00001, while its distance stays 10.
    for (const RaycastHit2D& hit : world->RaycastAll(origin, direction, distance, layerMask))
        if (auto converted = ToHit(hit)) out.push_back(*converted);
    return out;
}

bool Physics2D::IsTouching(const Collider2DComponent& a, const Collider2DComponent& b) {
    PhysicsWorld2D* world = SharedWorld(a, b);
    return world && world->IsTouching(a.handle(), b.handle());
}

ColliderDistance2D Physics2D::Distance(const Collider2DComponent& a, const Collider2DComponent& b) {
    PhysicsWorld2D* world = SharedWorld(a, b);
    return world ? world->Distance(a.handle(), b.handle()) : ColliderDistance2D{};
}

void Physics2D::IgnoreCollision(const Collider2DComponent& a, const Collider2DComponent& b, bool ignore) {
    SceneObject* object = a.gameObjectPtr();
    // The pair is recorded with the scene of `a`; without an object in a loaded scene the call
    // does nothing.
    if (!object || !object->scene().isLoaded()) return;
    PhysicsScene2D::For(object->scene()).IgnoreCollision(a, b, ignore);
}

bool Physics2D::GetIgnoreCollision(const Collider2DComponent& a, const Collider2DComponent& b) {
    SceneObject* object = a.gameObjectPtr();
    // Looks the scene up with Find, which may give null: a scene without physics has no ignored
    // pairs, so the answer is false.
    PhysicsScene2D* scene = object ? PhysicsScene2D::Find(object->scene()) : nullptr;
    return scene && scene->GetIgnoreCollision(a, b);
}

} // namespace Engine
