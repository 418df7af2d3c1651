#pragma once
// Base of the shapes attached to a Body2D. A collider becomes one or more Box2D fixtures (a concave
// polygon is several convex ones); the world owns it, and the pointer stays valid until
// PhysicsWorld2D::DestroyCollider, the destruction of its body, or the world's destruction.

#include "base/types/ObjectRef.h"
#include "engine/core/math/Rect.h"
#include "engine/core/math/Vector2.h"
#include "engine/physics/ContactReport.h"
#include "engine/physics/PhysicsMaterial2D.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class b2Contact;
class b2Fixture;

namespace Engine {

class Body2D;
class Effector2D;
class PhysicsWorld2D;
struct ColliderShapes;
struct PairState;

enum class ColliderKind2D : std::uint8_t { Box, Circle, Edge, Polygon };

struct ColliderDef2D {
    Vector2 offset;
    float density = 1.0f;
    // When no material is given the collider uses its own friction and bounciness.
    vx::ObjectRef<PhysicsMaterial2D> material;
    float friction = 0.4f;
    float bounciness = 0.0f;
    bool isTrigger = false;
    bool enabled = true;
    int layer = 0;
    vx::Object* userObject = nullptr;
    std::uint64_t userId = 0;
};

class Collider2D {
public:
    Collider2D(const Collider2D&) = delete;
    Collider2D& operator=(const Collider2D&) = delete;

    PhysicsId Id() const { return _id; }
    ColliderKind2D Kind() const { return _kind; }
    Body2D& Body() const { return *_body; }
    PhysicsWorld2D& World() const;
    vx::Object* UserObject() const { return _userObject; }
    std::uint64_t UserId() const { return _userId; }
    void SetUserObject(vx::Object* object) {
        _userObject = object;
        _listenerNote = {};
    }
    void SetUserId(std::uint64_t id) { _userId = id; }

    // Kept here for whoever hears the world's contact reports, which reach it with the collider:
    // whether anyone hears of this collider's contacts (and of its resting ones), and the moment,
    // in the listener's own count, that was found at. The world never reads it; a new user object
    // clears it.
    struct ListenerNote {
        std::uint64_t foundAt = ~std::uint64_t{0};
        bool heard = false;
        bool heardStaying = false;
    };
    ListenerNote& listenerNote() const { return _listenerNote; }

    Vector2 Offset() const { return _offset; }
    void SetOffset(Vector2 offset);
    float Density() const { return _density; }
    void SetDensity(float density);

    const vx::ObjectRef<PhysicsMaterial2D>& Material() const { return _material; }
    void SetMaterial(vx::ObjectRef<PhysicsMaterial2D> material);
    // The values in force: the material's, else the collider's own.
    float Friction() const;
    float Bounciness() const;
    void SetFriction(float friction);
    void SetBounciness(float bounciness);

    bool IsTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool isTrigger);
    // A disabled collider has no fixtures: no contacts, no mass, no queries. Disabling one that
    // overlaps a trigger (or is one) ends those overlaps: exits are reported at the next delivery,
    // and enabling it again inside reports enters, exactly as if it had moved out and in.
    bool IsEnabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    int Layer() const { return _layer; }
    void SetLayer(int layer);

    // World-space bounding box of the fixtures (of the shape at the body's pose when disabled).
    Rect Bounds() const;
    int FixtureCount() const { return static_cast<int>(_fixtures.size()); }
    Effector2D* Effector() const { return _effector; }

    // True when the world point lies inside one of the fixtures.
    bool OverlapPoint(Vector2 worldPoint) const;

protected:
    Collider2D(Body2D* body, PhysicsId id, ColliderKind2D kind, const ColliderDef2D& def);
    virtual ~Collider2D();
    // Fills the Box2D shapes in body space, offset included.
    virtual void BuildShapes(ColliderShapes& shapes) const = 0;
    // Destroys and recreates the fixtures from the current shape; called after a shape change.
    void Rebuild();

private:
    friend class PhysicsWorld2D;
    friend class PhysicsMaterial2D;
    friend class Effector2D;
    friend struct PhysicsWorldInternals;
    friend struct std::default_delete<Collider2D>;

    void CreateFixtures();
    void DestroyFixtures();
    // Pushes friction and bounciness into the fixtures and their existing contacts.
    void ApplySurface();
    void Refilter();

    Body2D* _body;
    PhysicsId _id;
    ColliderKind2D _kind;
    // First, with the object's class: a report's listener reads these and nothing else of most.
    vx::Object* _userObject;
    mutable ListenerNote _listenerNote;
    Vector2 _offset;
    float _density;
    vx::ObjectRef<PhysicsMaterial2D> _material;
    float _friction;
    float _bounciness;
    bool _isTrigger;
    bool _enabled;
    int _layer;
    std::uint64_t _userId;
    Effector2D* _effector = nullptr;
    std::vector<b2Fixture*> _fixtures;
    // Touching Box2D contacts of this collider's fixtures (those the world keeps here), with their
    // pair and their points in it: the per-contact callbacks find them here rather than in a map.
    struct ContactLink {
        const b2Contact* contact;
        PairState* pair;
        bool swapped;
        std::uint64_t step;  // the step `first` and `count` were given in
        int first;
        int count;
    };
    // The first few inside the collider itself, read with it; more in a list of their own.
    static constexpr int kInlineLinks = 4;
    std::array<ContactLink, kInlineLinks> _links{};
    int _linkCount = 0;
    std::vector<ContactLink> _moreLinks;
    // The step in which a contact whose link this collider keeps was last solved heard: the
    // post-solve of a contact of a collider not marked for the step has no link to find.
    std::uint64_t _heardSolvedIn = ~std::uint64_t{0};
};

} // namespace Engine
