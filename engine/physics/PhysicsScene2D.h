#pragma once
// The 2D physics of one loaded scene: a PhysicsWorld2D that the scene's physics components live in.
// Made on first use, registered with the frame loop, destroyed when its scene unloads and by the
// engine's reset. Each fixed step: transforms written since the last step move their bodies and
// colliders, the world steps, bodies drive their transforms; reports then reach the components.
// Components are visited in the order they were enabled, so two runs of the same scene agree.

#include "engine/core/IFixedStepSimulation.h"
#include "engine/core/scene/Scene.h"
#include "engine/physics/ContactReport.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <set>
#include <utility>
#include <vector>

namespace Engine {

class Collider2D;
class Collider2DComponent;
class Joint2DComponent;
class PhysicsWorld2D;
struct Collision2D;
class Rigidbody2D;

class PhysicsScene2D final : public IFixedStepSimulation, private IPhysicsListener2D {
public:
    // The physics of the scene, made when missing. An invalid or unloaded scene throws
    // InvalidOperationException.
    static PhysicsScene2D& For(Scene scene);
    // Null when the scene has none. The queries ask for the active scene's physics at every step:
    // the last answer, found or not, is kept here, so that asking again is one compare. It is
    // forgotten whenever a physics is made or destroyed, and it names a scene by its handle, so
    // another active scene asks again.
    static PhysicsScene2D* Find(Scene scene) {
        if (s_lastFindValid && s_lastFindHandle == scene.handle()) return s_lastFound;
        return FindAndKeep(scene);
    }
    // Every live one, in creation order.
    static std::vector<PhysicsScene2D*> All();

    ~PhysicsScene2D() override;
    PhysicsScene2D(const PhysicsScene2D&) = delete;
    PhysicsScene2D& operator=(const PhysicsScene2D&) = delete;

    Scene scene() const { return _scene; }
    PhysicsWorld2D& world() const { return *_world; }

    void Simulate(float dt) override;
    void DeliverReports() override;
    // Carries transform changes into the bodies and builds what is pending, as before a step.
    void SyncTransforms();

    void IgnoreCollision(const Collider2DComponent& a, const Collider2DComponent& b, bool ignore);
    bool GetIgnoreCollision(const Collider2DComponent& a, const Collider2DComponent& b) const;

private:
    friend class Rigidbody2D;
    friend class Collider2DComponent;
    friend class Joint2DComponent;
    friend class Physics2D;

    explicit PhysicsScene2D(Scene scene);
    static PhysicsScene2D* FindAndKeep(Scene scene);
    static void Subscribe();
    static void Destroy(int sceneHandle);
    static void DestroyAll();

    // A physics component registers with the physics of its object's scene when it first needs it:
    // Join makes the scene's physics when missing and registers the component once; false, with
    // nothing done, while the object is a template or outside a loaded scene. Leave lets the
    // component release what it built (while still registered) and then unregisters it; nothing
    // when it never joined.
    template <class C>
    static bool Join(C& component, PhysicsScene2D*& scene);
    template <class C, class Release>
    static void Leave(C& component, PhysicsScene2D*& scene, Release&& release) {
        if (!scene) return;
        release();
        scene->Remove(&component);
        scene = nullptr;
    }

    void Add(Rigidbody2D* rigidbody);
    void Add(Collider2DComponent* collider);
    void Add(Joint2DComponent* joint) {
        _joints.push_back(joint);
        ++_jointChanges;
    }
    void Remove(Rigidbody2D* rigidbody);
    void Remove(Collider2DComponent* collider);
    void Remove(Joint2DComponent* joint);
    // Before a Rigidbody2D's body goes: the colliders and joints built on it let go of it first.
    void ReleaseDependents(const Rigidbody2D& rigidbody);
    // A collider was (re)built: the ignored pairs it belongs to apply to it again.
    void ReapplyIgnores(const Collider2DComponent& collider);
    // Drops the joints the last step broke (the world has destroyed them already); looks only after
    // the world destroyed a joint since the last look.
    void ForgetBrokenJoints();
    // Refreshes every joint, unless nothing that a refresh reads changed since all were built.
    void RefreshJoints();
    // After a step: the transforms of the bodies that may have moved take their poses.
    void PushMovedTransforms();
    // Marks the bodies and colliders of the transforms written since the last look, in whichever
    // scene they are.
    static void CollectWrites();
    void MarkDirty(Rigidbody2D* rigidbody);
    void MarkDirty(Collider2DComponent* collider);
    void Refresh(Collider2DComponent* collider);
    // Refreshes the marked ones of `live` in the order they were registered.
    template <class T, class F>
    void RefreshDirty(std::vector<T*>& dirty, std::vector<T*>& spare, const std::vector<T*>& live, F refresh);

    // Whether the objects that hear of the collider's contacts have receivers of reports of the kind
    // (remembered until the hierarchy changes).
    static bool IsHeard(Collider2DComponent& collider, ContactKind2D kind, std::uint64_t hierarchyVersion);
    // The same for a collider of the world, by its component; false without one.
    static bool IsHeard(Collider2D* collider, ContactKind2D kind, std::uint64_t hierarchyVersion);
    static void FindHeard(Collider2DComponent& collider, std::uint64_t hierarchyVersion);
    void OnCollision(const ContactReport2D& report) override;
    bool HearsCollision(const Collider2D* a, const Collider2D* b, ContactKind2D kind) override;
    // The hierarchy's version: the answers above are kept by it.
    std::uint64_t HearingVersion() override;
    void OnTrigger(const ContactReport2D& report) override;
    void OnJointBreak(const JointBreakReport2D& report) override;

    Scene _scene;
    std::unique_ptr<PhysicsWorld2D> _world;
    std::vector<Rigidbody2D*> _rigidbodies;
    std::vector<Collider2DComponent*> _colliders;
    std::vector<Joint2DComponent*> _joints;
    // Components that left so far; SyncTransforms walks snapshots and checks membership only after one.
    std::uint64_t _removals = 0;
    std::vector<Rigidbody2D*> _spareRigidbodies;
    std::vector<Collider2DComponent*> _spareColliders;
    std::vector<Joint2DComponent*> _spareJoints;
    // Between hierarchy changes a step visits only the bodies and colliders marked since the last
    // one; after a change it visits all of them.
    std::uint64_t _syncedHierarchy = ~std::uint64_t{0};
    std::uint64_t _nextSyncOrder = 0;
    std::vector<Rigidbody2D*> _dirtyRigidbodies;
    std::vector<Collider2DComponent*> _dirtyColliders;
    // The world's count of joint destructions when ForgetBrokenJoints last looked.
    std::uint64_t _jointDestructionsSeen = 0;
    // The rigidbodies of the last step's moved bodies, kept so that a step allocates nothing.
    std::vector<Rigidbody2D*> _movedRigidbodies;
    // A joint's refresh changes nothing while it is built and neither the hierarchy, nor any
    // Rigidbody2D's body, nor a joint's handle changed since every joint was last seen built: the step
    // then skips the joints.
    struct JointsSeen {
        std::uint64_t hierarchy = ~std::uint64_t{0};
        std::uint64_t bodies = 0;
        std::uint64_t joints = 0;
        friend bool operator==(const JointsSeen&, const JointsSeen&) = default;
    };
    JointsSeen _jointsSeenBuilt;
    bool _jointsAllBuilt = false;
    // Bumped when a joint joins the scene or lets go of its handle.
    std::uint64_t _jointChanges = 0;
    // Bumped whenever a Rigidbody2D gains or loses its body, in any scene.
    static inline std::uint64_t s_bodyChanges = 0;
    // Find's last answer (see there).
    static inline bool s_lastFindValid = false;
    static inline int s_lastFindHandle = 0;
    static inline PhysicsScene2D* s_lastFound = nullptr;
    // The collisions handed to receivers, one for each report delivery running, kept with their
    // buffers between reports.
    class ReusedCollision;
    std::vector<std::unique_ptr<Collision2D>> _collisions;
    std::size_t _collisionsInUse = 0;
    // Instance ids of collider components whose contacts are ignored, smaller first.
    std::set<std::pair<std::uint64_t, std::uint64_t>> _ignored;
};

} // namespace Engine
