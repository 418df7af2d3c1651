#include "engine/physics/PhysicsScene2D.h"

#include "base/errors/Exception.h"
#include "engine/core/ComponentCast.h"
#include "engine/core/Debug.h"
#include "engine/core/Loop.h"
#include "engine/core/ObjectCast.h"
#include "engine/core/scene/SceneManager.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/physics/colliders/Collider2DComponent.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/IPhysicsMessageReceiver.h"
#include "engine/physics/joints/Joint2DComponent.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/Rigidbody2D.h"

#include <algorithm>
#include <array>
#include <map>
#include <utility>

namespace Engine {

namespace {

struct Registry {
    // Scene handle -> physics; walked in creation order through `order`.
    std::map<int, std::unique_ptr<PhysicsScene2D>> scenes;
    std::vector<int> order;
    bool subscribed = false;
};

Registry& GetRegistry() {
    static Registry registry;
    return registry;
}

template <class T>
T* As(vx::Object* object) {
    return object ? dynamic_cast<T*>(object) : nullptr;
}

Collider2DComponent* ComponentOf(Collider2D* collider) {
    return collider ? ObjectCast<Collider2DComponent>(collider->UserObject()) : nullptr;
}

std::pair<std::uint64_t, std::uint64_t> PairOf(const Collider2DComponent& a, const Collider2DComponent& b) {
    auto x = a.InstanceId(), y = b.InstanceId();
    return x < y ? std::pair{x, y} : std::pair{y, x};
}

// The objects that hear about a collider: its own and, when different, its Rigidbody2D's.
class Listeners {
public:
    Listeners(const Collider2DComponent& collider, const Rigidbody2D* rigidbody) {
        if (auto go = collider.gameObject(); go.alive()) _objects[_count++] = std::move(go);
        if (!rigidbody) return;
        if (auto go = rigidbody->gameObject(); go.alive() && (_count == 0 || _objects[0].get() != go.get()))
            _objects[_count++] = std::move(go);
    }
    auto begin() const { return _objects.begin(); }
    auto end() const { return _objects.begin() + _count; }

private:
    std::array<vx::ObjectRef<SceneObject>, 2> _objects;
    int _count = 0;
};

// Calls `refresh` on each of `live` as it stood at the start, skipping those that left meanwhile (a
// refresh may enable or release other components). The snapshot's buffer is kept in `spare` between
// steps, so a step allocates nothing; membership is only searched once something has left.
template <class T, class F>
void RefreshEach(const std::vector<T*>& live, std::vector<T*>& spare, const std::uint64_t& removals, F refresh) {
    if (live.empty()) return;
    std::vector<T*> items;
    items.swap(spare);
    items.assign(live.begin(), live.end());
    const std::uint64_t before = removals;
    for (T* item : items)
        if (removals == before || std::find(live.begin(), live.end(), item) != live.end()) refresh(item);
    items.clear();
    spare.swap(items);
}

// The receivers among an object's components, found again only after the hierarchy changed: every
// component added, destroyed or removed moves its version on. Kept for the last objects asked, so
// that the reports of one object's contacts look at none of its other components.
struct KnownReceivers {
    const SceneObject* object = nullptr;
    std::uint64_t foundAt = ~std::uint64_t{0};
    std::vector<std::pair<Component*, IPhysicsMessageReceiver*>> receivers;
};

const std::vector<std::pair<Component*, IPhysicsMessageReceiver*>>& ReceiversOf(const SceneObject& object) {
    static std::array<KnownReceivers, 32> known;
    const std::uint64_t version = SceneObject::HierarchyVersion();
    const auto key = reinterpret_cast<std::uintptr_t>(&object);
    KnownReceivers& slot = known[((key >> 3) * 0x9E3779B97F4A7C15ull) >> 59];
    if (slot.object != &object || slot.foundAt != version) {
        slot.object = &object;
        slot.foundAt = version;
        slot.receivers.clear();
        for (const auto& c : object.components()) {
            if (!c.alive()) continue;
            if (auto* receiver = ComponentCast<IPhysicsMessageReceiver>(c.get())) slot.receivers.emplace_back(c.get(), receiver);
        }
    }
    return slot.receivers;
}

// The receivers among an object's components as they stand, each kept alive while it is told: a
// snapshot, since receivers may add or destroy components while they are told. Taken for every
// contact report, so it lives on the stack unless an object has many receivers.
class Receivers {
public:
    explicit Receivers(const SceneObject& object) {
        for (const auto& [component, receiver] : ReceiversOf(object)) Add({vx::ObjectRef<Component>(component), receiver});
    }
    bool empty() const { return _count == 0; }
    template <class F>
    void Tell(F&& call) const {
        for (std::size_t i = 0; i < _count; ++i) {
            const Entry& entry = i < _inline.size() ? _inline[i] : _more[i - _inline.size()];
            if (!entry.component.alive()) continue;
            try {
                call(*entry.receiver);
            } catch (...) {
                Debug::LogException(std::current_exception(), entry.component.get());
            }
        }
    }

private:
    struct Entry {
        vx::ObjectRef<Component> component;
        IPhysicsMessageReceiver* receiver = nullptr;
    };
    void Add(Entry entry) {
        if (_count < _inline.size()) _inline[_count] = std::move(entry);
        else _more.push_back(std::move(entry));
        ++_count;
    }
    std::array<Entry, 6> _inline;
    std::vector<Entry> _more;
    std::size_t _count = 0;
};

template <class F>
void Notify(const vx::ObjectRef<SceneObject>& object, F&& call) {
    Receivers(*object).Tell(call);
}

} // namespace

// One of the scene's collisions, taken on first use for the delivery of one report and given back
// emptied (it holds no object alive meanwhile) when that delivery ends.
class PhysicsScene2D::ReusedCollision {
public:
    explicit ReusedCollision(PhysicsScene2D& scene) : _scene(scene) {}
    ~ReusedCollision() {
        if (!_collision) return;
        _collision->collider = {};
        _collision->otherCollider = {};
        _collision->rigidbody = {};
        _collision->otherRigidbody = {};
        _collision->contacts.clear();
        --_scene._collisionsInUse;
    }
    ReusedCollision(const ReusedCollision&) = delete;
    ReusedCollision& operator=(const ReusedCollision&) = delete;

    Collision2D& Get() {
        if (_collision) return *_collision;
        std::vector<std::unique_ptr<Collision2D>>& kept = _scene._collisions;
        if (_scene._collisionsInUse == kept.size()) kept.push_back(std::make_unique<Collision2D>());
        _collision = kept[_scene._collisionsInUse++].get();
        return *_collision;
    }

private:
    PhysicsScene2D& _scene;
    Collision2D* _collision = nullptr;
};

template <class C>
bool PhysicsScene2D::Join(C& component, PhysicsScene2D*& scene) {
    SceneObject* object = component.gameObjectPtr();
    if (!object || object->isTemplate() || !object->scene().isLoaded()) return false;
    if (!scene) {
        scene = &For(object->scene());
        scene->Add(&component);
    }
    return true;
}

template bool PhysicsScene2D::Join(Rigidbody2D&, PhysicsScene2D*&);
template bool PhysicsScene2D::Join(Collider2DComponent&, PhysicsScene2D*&);
template bool PhysicsScene2D::Join(Joint2DComponent&, PhysicsScene2D*&);

PhysicsScene2D& PhysicsScene2D::For(Scene scene) {
    if (PhysicsScene2D* found = Find(scene)) return *found;
    if (!scene.IsValid() || !scene.isLoaded())
        throw vx::InvalidOperationException("Physics is only available in a loaded scene.");
    Subscribe();
    Registry& r = GetRegistry();
    std::unique_ptr<PhysicsScene2D> physics(new PhysicsScene2D(scene));
    PhysicsScene2D& ref = *physics;
    r.scenes.emplace(scene.handle(), std::move(physics));
    r.order.push_back(scene.handle());
    // Find's kept answer may be that the scene has none.
    s_lastFindValid = false;
    Loop::AddFixedStepSimulation(&ref);
    return ref;
}

void PhysicsScene2D::Subscribe() {
    Registry& r = GetRegistry();
    if (r.subscribed) return;
    r.subscribed = true;
    static bool resetHookAdded = false;
    if (!resetHookAdded) {
        resetHookAdded = true;
        // Shutdown has torn every object down and cleared the scene events by the time this runs.
        Loop::AddResetHook([] {
            DestroyAll();
            GetRegistry().subscribed = false;
        });
    }
    // The scene's objects are torn down (their components let go of their handles) before this.
    SceneManager::sceneUnloaded.Add([](Scene scene) { Destroy(scene.handle()); });
}

PhysicsScene2D* PhysicsScene2D::FindAndKeep(Scene scene) {
    Registry& r = GetRegistry();
    auto it = r.scenes.find(scene.handle());
    s_lastFindHandle = scene.handle();
    s_lastFound = it == r.scenes.end() ? nullptr : it->second.get();
    s_lastFindValid = true;
    return s_lastFound;
}

std::vector<PhysicsScene2D*> PhysicsScene2D::All() {
    Registry& r = GetRegistry();
    std::vector<PhysicsScene2D*> out;
    for (int handle : r.order) out.push_back(r.scenes.at(handle).get());
    return out;
}

PhysicsScene2D::PhysicsScene2D(Scene scene) : _scene(scene) {
    WorldDef2D def;
    def.gravity = Physics2D::gravity();
    def.layers = Physics2D::layers();
    def.queriesHitTriggers = Physics2D::queriesHitTriggers();
    _world = std::make_unique<PhysicsWorld2D>(def);
    _world->SetListener(this);
}

PhysicsScene2D::~PhysicsScene2D() {
    Loop::RemoveFixedStepSimulation(this);
    // Components that outlive the world (moved to another scene, or torn down after it) let go of
    // their handles; the world destroys the bodies, colliders and joints themselves.
    for (Joint2DComponent* j : _joints) {
        j->_handle = nullptr;
        j->_bodyA = j->_bodyB = nullptr;
        j->_scene = nullptr;
    }
    for (Collider2DComponent* c : _colliders) {
        c->_handle = nullptr;
        c->_staticBody = nullptr;
        c->_boundRigidbody = nullptr;
        c->_scene = nullptr;
    }
    for (Rigidbody2D* rb : _rigidbodies) {
        rb->_body = nullptr;
        rb->_scene = nullptr;
    }
    ++s_bodyChanges;
    _world->SetListener(nullptr);
}

void PhysicsScene2D::Destroy(int sceneHandle) {
    Registry& r = GetRegistry();
    auto it = r.scenes.find(sceneHandle);
    if (it == r.scenes.end()) return;
    std::unique_ptr<PhysicsScene2D> physics = std::move(it->second);
    r.scenes.erase(it);
    s_lastFindValid = false;
    std::erase(r.order, sceneHandle);
    // Components still alive here belong to objects that moved to another scene: they are built
    // again in that scene's physics.
    std::vector<vx::ObjectRef<Component>> survivors;
    for (auto* c : physics->_rigidbodies) survivors.emplace_back(c);
    for (auto* c : physics->_colliders) survivors.emplace_back(c);
    for (auto* c : physics->_joints) survivors.emplace_back(c);
    physics.reset();
    for (auto& c : survivors)
        if (c.alive() && c->isActiveAndEnabled() && c->gameObjectPtr() && c->gameObjectPtr()->scene().isLoaded()) {
            c->OnEnable();
        }
}

void PhysicsScene2D::DestroyAll() {
    Registry& r = GetRegistry();
    auto order = r.order;
    for (int handle : order) {
        auto it = r.scenes.find(handle);
        if (it == r.scenes.end()) continue;
        std::unique_ptr<PhysicsScene2D> physics = std::move(it->second);
        r.scenes.erase(it);
        s_lastFindValid = false;
        physics.reset();
    }
    r.order.clear();
    s_lastFindValid = false;
}

void PhysicsScene2D::Add(Rigidbody2D* rigidbody) {
    rigidbody->_syncOrder = _nextSyncOrder++;
    rigidbody->transform().AddFollower();
    _rigidbodies.push_back(rigidbody);
}

void PhysicsScene2D::Add(Collider2DComponent* collider) {
    collider->_syncOrder = _nextSyncOrder++;
    collider->transform().AddFollower();
    _colliders.push_back(collider);
}

void PhysicsScene2D::Remove(Rigidbody2D* rigidbody) {
    if (rigidbody->_syncDirty) std::erase(_dirtyRigidbodies, rigidbody);
    rigidbody->_syncDirty = false;
    _removals += std::erase(_rigidbodies, rigidbody);
}

void PhysicsScene2D::Remove(Collider2DComponent* collider) {
    if (collider->_syncDirty) std::erase(_dirtyColliders, collider);
    collider->_syncDirty = false;
    _removals += std::erase(_colliders, collider);
}

void PhysicsScene2D::MarkDirty(Rigidbody2D* rigidbody) {
    if (rigidbody->_syncDirty) return;
    rigidbody->_syncDirty = true;
    _dirtyRigidbodies.push_back(rigidbody);
}

void PhysicsScene2D::MarkDirty(Collider2DComponent* collider) {
    if (collider->_syncDirty) return;
    collider->_syncDirty = true;
    _dirtyColliders.push_back(collider);
}

void PhysicsScene2D::CollectWrites() {
    static std::vector<Transform*> written;
    Transform::TakeWritten(written);
    for (Transform* transform : written)
        for (const auto& c : transform->gameObject().components()) {
            if (!c.alive()) continue;
            if (auto* rigidbody = ComponentCast<Rigidbody2D>(c.get())) {
                if (rigidbody->_scene) rigidbody->_scene->MarkDirty(rigidbody);
            } else if (auto* collider = ComponentCast<Collider2DComponent>(c.get())) {
                if (collider->_scene) collider->_scene->MarkDirty(collider);
            }
        }
    written.clear();
}

void PhysicsScene2D::Refresh(Collider2DComponent* collider) {
    collider->Refresh();
    // One left unbuilt (its shape refused) tries again at the next step.
    if (collider->_scene == this && !collider->_handle) MarkDirty(collider);
}
void PhysicsScene2D::Remove(Joint2DComponent* joint) { _removals += std::erase(_joints, joint); }

void PhysicsScene2D::ReleaseDependents(const Rigidbody2D& rigidbody) {
    Body2D* body = rigidbody._body;
    for (Joint2DComponent* j : _joints)
        if (j->_handle && (j->_bodyA == body || j->_bodyB == body)) j->ReleaseHandle();
    for (Collider2DComponent* c : _colliders)
        if (c->_handle && c->_boundRigidbody == &rigidbody) {
            c->ReleaseHandle();
            MarkDirty(c);
        }
}

void PhysicsScene2D::ReapplyIgnores(const Collider2DComponent& collider) {
    if (!collider._handle || _ignored.empty()) return;
    for (Collider2DComponent* other : _colliders) {
        if (other == &collider || !other->_handle) continue;
        if (_ignored.count(PairOf(collider, *other))) _world->IgnoreCollision(collider._handle, other->_handle, true);
    }
}

void PhysicsScene2D::IgnoreCollision(const Collider2DComponent& a, const Collider2DComponent& b, bool ignore) {
    if (&a == &b) return;
    if (ignore) _ignored.insert(PairOf(a, b));
    else _ignored.erase(PairOf(a, b));
    if (a._handle && b._handle) _world->IgnoreCollision(a._handle, b._handle, ignore);
}

bool PhysicsScene2D::GetIgnoreCollision(const Collider2DComponent& a, const Collider2DComponent& b) const {
    return _ignored.count(PairOf(a, b)) > 0;
}

// Calls `refresh` on the items of `dirty` in the order they were registered (the order a visit of
// all of them takes), skipping those that left meanwhile. Items marked again while this runs wait
// for the next call; the buffers are kept between steps.
template <class T, class F>
void PhysicsScene2D::RefreshDirty(std::vector<T*>& dirty, std::vector<T*>& spare, const std::vector<T*>& live, F refresh) {
    if (dirty.empty()) return;
    std::vector<T*> items;
    items.swap(spare);
    items.swap(dirty);
    std::sort(items.begin(), items.end(), [](const T* a, const T* b) { return a->_syncOrder < b->_syncOrder; });
    const std::uint64_t before = _removals;
    for (T* item : items) {
        if (_removals != before && std::find(live.begin(), live.end(), item) == live.end()) continue;
        item->_syncDirty = false;
        refresh(item);
    }
    items.clear();
    spare.swap(items);
}

void PhysicsScene2D::SyncTransforms() {
    CollectWrites();
    const std::uint64_t hierarchy = SceneObject::HierarchyVersion();
    if (hierarchy != _syncedHierarchy) {
        // What a collider is attached to, or the chain a stamp sums, may have changed for any of them.
        _syncedHierarchy = hierarchy;
        for (Rigidbody2D* rb : _dirtyRigidbodies) rb->_syncDirty = false;
        for (Collider2DComponent* c : _dirtyColliders) c->_syncDirty = false;
        _dirtyRigidbodies.clear();
        _dirtyColliders.clear();
        RefreshEach(_rigidbodies, _spareRigidbodies, _removals, [](Rigidbody2D* rb) { rb->PullTransform(); });
        RefreshEach(_colliders, _spareColliders, _removals, [this](Collider2DComponent* c) { Refresh(c); });
    } else {
        RefreshDirty(_dirtyRigidbodies, _spareRigidbodies, _rigidbodies, [](Rigidbody2D* rb) { rb->PullTransform(); });
        RefreshDirty(_dirtyColliders, _spareColliders, _colliders, [this](Collider2DComponent* c) { Refresh(c); });
    }
    RefreshJoints();
}

void PhysicsScene2D::RefreshJoints() {
    // Read before the refreshes: whatever they change makes the next step look again.
    const JointsSeen now{SceneObject::HierarchyVersion(), s_bodyChanges, _jointChanges};
    if (_jointsAllBuilt && now == _jointsSeenBuilt) return;
    RefreshEach(_joints, _spareJoints, _removals, [](Joint2DComponent* j) { j->Refresh(); });
    _jointsAllBuilt = std::all_of(_joints.begin(), _joints.end(), [](const Joint2DComponent* j) { return j->_handle || j->_broken; });
    _jointsSeenBuilt = now;
}

void PhysicsScene2D::ForgetBrokenJoints() {
    const std::uint64_t destroyed = _world->JointDestructions();
    if (destroyed == _jointDestructionsSeen) return;
    _jointDestructionsSeen = destroyed;
    for (Joint2DComponent* j : _joints)
        if (j->_handle && !_world->FindJoint(j->_handleId)) {
            j->_handle = nullptr;
            j->_broken = true;
        }
}

void PhysicsScene2D::Simulate(float dt) {
    if (!Physics2D::autoSimulation()) return;
    SyncTransforms();
    _world->Simulate(dt);
    ForgetBrokenJoints();
    PushMovedTransforms();
}

void PhysicsScene2D::PushMovedTransforms() {
    // Only the bodies the world says may have moved can differ from their transforms; they are
    // written back in the order the rigidbodies registered, as a visit of all of them would.
    const std::vector<Body2D*>& moved = _world->MovedBodies();
    if (moved.empty()) return;
    std::vector<Rigidbody2D*>& rigidbodies = _movedRigidbodies;
    rigidbodies.clear();
    // The bodies and their owners lie apart in memory, and each owner is reached through its body:
    // both are fetched a few bodies ahead (hints, which never fault on a null owner).
    constexpr std::size_t kAhead = 4;
    const std::size_t count = moved.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (i + 2 * kAhead < count) __builtin_prefetch(moved[i + 2 * kAhead]);
        if (i + kAhead < count) __builtin_prefetch(moved[i + kAhead]->UserObject());
        Body2D* body = moved[i];
        Rigidbody2D* rigidbody = ObjectCast<Rigidbody2D>(body->UserObject());
        if (rigidbody && rigidbody->_body == body && rigidbody->_scene == this) rigidbodies.push_back(rigidbody);
    }
    // The world lists bodies in id order, which is mostly the order their rigidbodies registered in.
    const auto registered = [](const Rigidbody2D* a, const Rigidbody2D* b) { return a->_syncOrder < b->_syncOrder; };
    if (rigidbodies.size() > 1) {
        if (!std::is_sorted(rigidbodies.begin(), rigidbodies.end(), registered))
            std::sort(rigidbodies.begin(), rigidbodies.end(), registered);
        rigidbodies.erase(std::unique(rigidbodies.begin(), rigidbodies.end()), rigidbodies.end());
    }
    for (Rigidbody2D* rb : rigidbodies) rb->PushTransform();
}

void PhysicsScene2D::DeliverReports() {
    if (Physics2D::autoSimulation()) _world->DeliverReports();
}

bool PhysicsScene2D::IsHeard(Collider2DComponent& collider, ContactKind2D kind, std::uint64_t hierarchyVersion) {
    if (collider.IsDestroyed()) return false;
    if (collider._heardFoundAt != hierarchyVersion) FindHeard(collider, hierarchyVersion);
    return kind == ContactKind2D::Stay ? collider._heardStaying : collider._heard;
}

void PhysicsScene2D::FindHeard(Collider2DComponent& collider, std::uint64_t hierarchyVersion) {
    // Receivers come and go with their components, and which Rigidbody2D's object hears too only
    // changes with the hierarchy.
    bool heard = false, staying = false;
    for (const auto& object : Listeners(collider, collider.AttachedRigidbodyAt(hierarchyVersion)))
        for (const auto& [component, receiver] : ReceiversOf(*object)) {
            heard = true;
            staying = staying || receiver->HearsCollisionStay2D();
        }
    collider._heard = heard;
    collider._heardStaying = staying;
    collider._heardFoundAt = hierarchyVersion;
}

bool PhysicsScene2D::IsHeard(Collider2D* collider, ContactKind2D kind, std::uint64_t hierarchyVersion) {
    if (!collider) return false;
    // The answer for the collider's component, kept with the collider: a report reads the collider
    // already, and most never need its component. A component's destruction and every change of
    // which receivers hear it move the hierarchy version on.
    Collider2D::ListenerNote& note = collider->listenerNote();
    if (note.foundAt != hierarchyVersion) {
        note = {};
        // A destroyed component hears nothing.
        Collider2DComponent* component = ComponentOf(collider);
        if (component && !component->IsDestroyed()) {
            if (component->_heardFoundAt != hierarchyVersion) FindHeard(*component, hierarchyVersion);
            note.heard = component->_heard;
            note.heardStaying = component->_heardStaying;
        }
        note.foundAt = hierarchyVersion;
    }
    return kind == ContactKind2D::Stay ? note.heardStaying : note.heard;
}

bool PhysicsScene2D::HearsCollision(const Collider2D* a, const Collider2D* b, ContactKind2D kind) {
    const std::uint64_t hierarchy = SceneObject::HierarchyVersion();
    return IsHeard(const_cast<Collider2D*>(a), kind, hierarchy) || IsHeard(const_cast<Collider2D*>(b), kind, hierarchy);
}

std::uint64_t PhysicsScene2D::HearingVersion() { return SceneObject::HierarchyVersion(); }

void PhysicsScene2D::OnCollision(const ContactReport2D& report) {
    // Most reports are resting contacts between blocks, which nobody hears: nothing is built for them.
    const std::uint64_t hierarchy = SceneObject::HierarchyVersion();
    const bool heardA = IsHeard(report.colliderA, report.kind, hierarchy);
    if (!heardA && !IsHeard(report.colliderB, report.kind, hierarchy)) return;
    Collider2DComponent* componentA = ComponentOf(report.colliderA);
    Collider2DComponent* componentB = ComponentOf(report.colliderB);
    vx::ObjectRef<Collider2DComponent> a(componentA);
    vx::ObjectRef<Collider2DComponent> b(componentB);
    if (report.kind != ContactKind2D::Exit && (!a.alive() || !b.alive())) return;
    // The collision handed out is one of the scene's, one for each delivery running (a receiver may
    // step the world again), so that its list of contacts keeps its buffer.
    ReusedCollision reused(*this);
    auto deliver = [&](const vx::ObjectRef<Collider2DComponent>& self, const vx::ObjectRef<Collider2DComponent>& other,
                       float sign) {
        if (!self.alive()) return;
        Rigidbody2D* selfRigidbody = self->attachedRigidbody();
        // Filled for the first object that has receivers: most blocks' objects have none.
        Collision2D* collision = nullptr;
        for (const auto& object : Listeners(*self, selfRigidbody)) {
            const Receivers receivers(*object);
            if (receivers.empty()) continue;
            if (!collision) {
                collision = &reused.Get();
                collision->collider = other.alive() ? other : vx::ObjectRef<Collider2DComponent>();
                collision->otherCollider = self;
                collision->rigidbody = other.alive() ? vx::ObjectRef<Rigidbody2D>(other->attachedRigidbody())
                                                     : vx::ObjectRef<Rigidbody2D>();
                collision->otherRigidbody = vx::ObjectRef<Rigidbody2D>(selfRigidbody);
                // The report's normal points from A to B and its velocity is B's minus A's.
                collision->normal = report.normal * -sign;
                collision->relativeVelocity = report.relativeVelocity * sign;
                collision->contacts.assign(report.points.begin(), report.points.begin() + report.pointCount);
                for (ContactPoint2D& point : collision->contacts) point.relativeVelocity = point.relativeVelocity * sign;
            }
            receivers.Tell([&](IPhysicsMessageReceiver& r) {
                switch (report.kind) {
                case ContactKind2D::Enter: r.OnCollisionEnter2D(*collision); break;
                case ContactKind2D::Stay: r.OnCollisionStay2D(*collision); break;
                case ContactKind2D::Exit: r.OnCollisionExit2D(*collision); break;
                }
            });
        }
    };
    if (heardA) deliver(a, b, 1.0f);
    // A's receivers may have given B's object receivers of its own.
    if (b.has_value() && IsHeard(*b, report.kind, SceneObject::HierarchyVersion())) deliver(b, a, -1.0f);
}

void PhysicsScene2D::OnTrigger(const ContactReport2D& report) {
    vx::ObjectRef<Collider2DComponent> a(ComponentOf(report.colliderA));
    vx::ObjectRef<Collider2DComponent> b(ComponentOf(report.colliderB));
    if (report.kind != ContactKind2D::Exit && (!a.alive() || !b.alive())) return;
    auto deliver = [&](const vx::ObjectRef<Collider2DComponent>& self, const vx::ObjectRef<Collider2DComponent>& other) {
        if (!self.alive()) return;
        Collider2DComponent* otherPtr = other.alive() ? other.get() : nullptr;
        for (const auto& object : Listeners(*self, self->attachedRigidbody())) {
            Notify(object, [&](IPhysicsMessageReceiver& r) {
                switch (report.kind) {
                case ContactKind2D::Enter: r.OnTriggerEnter2D(otherPtr); break;
                case ContactKind2D::Stay: r.OnTriggerStay2D(otherPtr); break;
                case ContactKind2D::Exit: r.OnTriggerExit2D(otherPtr); break;
                }
            });
        }
    };
    deliver(a, b);
    deliver(b, a);
}

void PhysicsScene2D::OnJointBreak(const JointBreakReport2D& report) {
    vx::ObjectRef<Joint2DComponent> joint(As<Joint2DComponent>(report.userObject));
    if (!joint.alive()) return;
    joint->_handle = nullptr;
    joint->_broken = true;
    if (auto object = joint->gameObject(); object.alive())
        Notify(object, [&](IPhysicsMessageReceiver& r) { r.OnJointBreak2D(joint.get()); });
    Engine::Destroy(joint);
}

vx::ObjectRef<SceneObject> Collision2D::gameObject() const {
    return collider.alive() ? collider->gameObject() : vx::ObjectRef<SceneObject>();
}

} // namespace Engine
