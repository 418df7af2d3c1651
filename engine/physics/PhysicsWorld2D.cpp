#include "engine/physics/PhysicsWorld2DImpl.h"

#include "base/errors/Exception.h"
#include "engine/core/math/Mathf.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
#include <map>
#include <memory>
#include <string>

namespace Engine {

namespace {

PairKey KeyOf(PhysicsId x, PhysicsId y) { return x < y ? PairKey{x, y} : PairKey{y, x}; }

// Every operation refuses an object of another world, or none, the same way.
template <class T>
void RequireOwned(const std::map<PhysicsId, std::unique_ptr<T>>& owned, const T* item, const char* kind,
                  const char* parameter) {
    const auto it = item ? owned.find(item->Id()) : owned.end();
    if (it == owned.end() || it->second.get() != item)
        throw vx::ArgumentException(std::string("The ") + kind + " does not belong to this world.", parameter);
}

} // namespace

PhysicsWorld2D::Impl::Impl(PhysicsWorld2D& owner_, const WorldDef2D& def_)
    : owner(owner_), world(ToB2(def_.gravity)), def(def_) {
    world.SetContactFilter(this);
    UseLayerWork(def.layerWork);
    b2BodyDef bd;
    bd.type = b2_staticBody;
    anchor = world.CreateBody(&bd);
}

PhysicsWorld2D::Impl::~Impl() {
    world.SetContactListener(nullptr);
    // Destroy our objects first: their destructors never call into Box2D, which frees its own parts.
    effectors.clear();
    joints.clear();
    colliders.clear();
    bodies.clear();
}

void PhysicsWorld2D::Impl::UseLayerWork(bool on) {
    def.layerWork = on;
    world.SetContactListener(on ? static_cast<b2ContactListener*>(this) : nullptr);
    world.SetAllowSleeping(!on);
}

bool PhysicsWorld2D::Impl::ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) {
    const Collider2D* a = ColliderOf(fixtureA);
    const Collider2D* b = ColliderOf(fixtureB);
    if (!a || !b) return true;
    if (!def.layers.ShouldCollide(a->_layer, b->_layer)) return false;
    return !ignored.contains(KeyOf(a->_id, b->_id));
}

PairState* PhysicsWorld2D::Impl::Pair(const b2Contact* contact, bool create, bool& swapped) {
    const Collider2D* a = ColliderOf(contact->GetFixtureA());
    const Collider2D* b = ColliderOf(contact->GetFixtureB());
    if (!a || !b) return nullptr;
    swapped = a->_id > b->_id;
    PairKey key = KeyOf(a->_id, b->_id);
    auto it = std::lower_bound(pairs.begin(), pairs.end(), key,
                               [](const ListedPair& listed, const PairKey& k) { return listed.key < k; });
    if (it != pairs.end() && it->key == key) return it->state;
    if (!create) return nullptr;
    PairState* fresh = nullptr;
    if (sparePairs.empty()) {
        fresh = &pairPool.emplace_back();
    } else {
        fresh = sparePairs.back();
        sparePairs.pop_back();
        *fresh = PairState{};
    }
    PairState& state = *pairs.insert(it, ListedPair{key, fresh})->state;
    state.key = key;
    const Collider2D* first = swapped ? b : a;
    const Collider2D* second = swapped ? a : b;
    state.bodyA = first->_body->_id;
    state.bodyB = second->_body->_id;
    state.colliderA = const_cast<Collider2D*>(first);
    state.colliderB = const_cast<Collider2D*>(second);
    state.bodyPtrA = first->_body;
    state.bodyPtrB = second->_body;
    return &state;
}

Collider2D* PhysicsWorld2D::Impl::LinkOwner(const b2Contact* contact) {
    // The dynamic side: a static ground or a moving platform touches many bodies at once, a body
    // only a few.
    const b2Fixture* a = contact->GetFixtureA();
    return ColliderOf(a->GetBody()->GetType() == b2_dynamicBody ? a : contact->GetFixtureB());
}

Collider2D::ContactLink* PhysicsWorld2D::Impl::LinkOf(const b2Contact* contact) {
    // A body has a handful of touching contacts: a short scan beats a map search.
    Collider2D* owner = LinkOwner(contact);
    return owner ? FindLink(*owner, contact) : nullptr;
}

Collider2D::ContactLink* PhysicsWorld2D::Impl::FindLink(Collider2D& owner, const b2Contact* contact) {
    const int inlined = std::min(owner._linkCount, Collider2D::kInlineLinks);
    for (int i = 0; i < inlined; ++i)
        if (owner._links[static_cast<std::size_t>(i)].contact == contact) return &owner._links[static_cast<std::size_t>(i)];
    for (auto& link : owner._moreLinks)
        if (link.contact == contact) return &link;
    return nullptr;
}

void PhysicsWorld2D::Impl::AddLink(Collider2D& owner, const Collider2D::ContactLink& link) {
    if (owner._linkCount < Collider2D::kInlineLinks) owner._links[static_cast<std::size_t>(owner._linkCount)] = link;
    else owner._moreLinks.push_back(link);
    ++owner._linkCount;
}

void PhysicsWorld2D::Impl::RemoveLink(Collider2D& owner, Collider2D::ContactLink& link) {
    // The last link takes its place.
    Collider2D::ContactLink& last = owner._moreLinks.empty()
                                        ? owner._links[static_cast<std::size_t>(owner._linkCount - 1)]
                                        : owner._moreLinks.back();
    link = last;
    if (!owner._moreLinks.empty()) owner._moreLinks.pop_back();
    --owner._linkCount;
}

void PhysicsWorld2D::Impl::BeginContact(b2Contact* contact) {
    bool swapped = false;
    PairState* state = Pair(contact, true, swapped);
    if (!state) return;
    Note(*state);
    if (state->touching == 0) {
        const bool wasTrigger = state->trigger;
        state->trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
        if (state->trigger && !wasTrigger) ++touchingTriggerPairs;
        if (!state->trigger && wasTrigger) --touchingTriggerPairs;
    }
    ++state->touching;
    AddLink(*LinkOwner(contact), {contact, state, swapped, ~std::uint64_t{0}, 0, 0});
}

void PhysicsWorld2D::Impl::EndContact(b2Contact* contact) {
    // A body whose type changes ends its contacts after the change: the link may be on either side.
    for (const b2Fixture* fixture : {contact->GetFixtureA(), contact->GetFixtureB()}) {
        Collider2D* owner = ColliderOf(fixture);
        if (!owner) continue;
        Collider2D::ContactLink* link = FindLink(*owner, contact);
        if (!link) continue;
        Note(*link->pair);
        if (link->pair->touching > 0) --link->pair->touching;
        RemoveLink(*owner, *link);
        return;
    }
}

void PhysicsWorld2D::Impl::PreSolve(b2Contact* contact, const b2Manifold*) {
    Collider2D* owner = LinkOwner(contact);
    Collider2D::ContactLink* link = owner ? FindLink(*owner, contact) : nullptr;
    if (!link) return;
    PairState* state = link->pair;
    if (state->solvedIn != steps) {
        state->solvedIn = steps;
        state->pointCount = 0;
        state->solvedContacts = 0;
        // Most solved contacts are blocks resting on each other, reported touching already: their
        // report this step is a stay, which nobody hears (the receivers of blocks hear the
        // beginnings). Its points, velocities and impulses are then not worked out, and no report
        // is gathered. Asked once a pair and step; the answer changes with the receivers only,
        // never inside a step.
        if (state->reported && surfaceEffectors == 0 && callbackBodies == 0 && listener) {
            // The answer is kept with the pair while the listener's hearing version holds.
            if (hearingVersion == IPhysicsListener2D::kNoHearingVersion || state->staysHeardAt != hearingVersion) {
                state->staysHeard = listener->HearsCollision(state->colliderA, state->colliderB, ContactKind2D::Stay);
                state->staysHeardAt = hearingVersion;
            }
            state->unheard = !state->staysHeard;
        } else {
            state->unheard = false;
        }
        if (!state->unheard) {
            Note(*state);
            ++heardSolvedPairs;
        }
    }
    if (state->unheard) return;
    owner->_heardSolvedIn = steps;
    const b2Manifold* manifold = contact->GetManifold();
    b2WorldManifold wm;
    contact->GetWorldManifold(&wm);
    const bool first = link->step != steps;
    if (first) {
        // Continuous sub-steps call this again for the same contact: then only the points move.
        link->step = steps;
        link->first = state->pointCount;
        link->count = std::min(manifold->pointCount, ContactReport2D::kMaxPoints - state->pointCount);
        state->pointCount += link->count;
        // The impulses are summed over the step; everything else is written below.
        for (int i = 0; i < link->count; ++i) {
            ContactPoint2D& point = state->points[link->first + i];
            point.normalImpulse = 0.0f;
            point.tangentImpulse = 0.0f;
        }
        ++state->solvedContacts;
    }
    const b2Body* bodyA = contact->GetFixtureA()->GetBody();
    const b2Body* bodyB = contact->GetFixtureB()->GetBody();
    if (link->swapped) std::swap(bodyA, bodyB);
    // Read once: the stores into the points below could otherwise alias them.
    const b2Vec2 velocityA = bodyA->GetLinearVelocity(), velocityB = bodyB->GetLinearVelocity();
    const float spinA = bodyA->GetAngularVelocity(), spinB = bodyB->GetAngularVelocity();
    const b2Vec2 centerA = bodyA->GetWorldCenter(), centerB = bodyB->GetWorldCenter();
    const bool enabled = contact->IsEnabled();
    // A continuous sub-step may find fewer points than the contact's first call of the step: the
    // points it no longer has keep their last values.
    const int count = std::min(link->count, manifold->pointCount);
    ContactPoint2D* points = state->points.data() + link->first;
    for (int i = 0; i < count; ++i) {
        const b2Vec2 at = wm.points[i];
        ContactPoint2D& point = points[i];
        point.point = FromB2(at);
        point.separation = wm.separations[i];
        point.relativeVelocity =
            FromB2((velocityB + b2Cross(spinB, at - centerB)) - (velocityA + b2Cross(spinA, at - centerA)));
        point.enabled = enabled;
    }
    if (state->solvedContacts == 1) {
        // The pair's first contact: its first point gives the pair's velocity (a touching contact
        // has at least one point, and the first contact's points start the pair's list).
        state->normal = link->swapped ? -FromB2(wm.normal) : FromB2(wm.normal);
        state->relativeVelocity = points[0].relativeVelocity;
    }
    // A surface effector drives the tangential speed of its contacts. Box2D's tangent is
    // cross(normal, 1) with the normal from its fixture A to B, and the speed is B's relative to A.
    for (int side = 0; side < 2 && surfaceEffectors > 0; ++side) {
        b2Fixture* own = side == 0 ? contact->GetFixtureA() : contact->GetFixtureB();
        b2Fixture* other = side == 0 ? contact->GetFixtureB() : contact->GetFixtureA();
        const Collider2D* collider = ColliderOf(own);
        const Collider2D* otherCollider = ColliderOf(other);
        const Effector2D* effector = collider->_effector;
        if (!effector || effector->_kind != EffectorKind2D::Surface) continue;
        if (!((effector->_mask >> otherCollider->_layer) & 1u)) continue;
        b2Vec2 axis = own->GetBody()->GetTransform().q.GetXAxis();
        b2Vec2 tangent(wm.normal.y, -wm.normal.x);
        float speed = effector->_surface.speed * b2Dot(axis, tangent);
        contact->SetTangentSpeed(side == 0 ? speed : -speed);
    }
}

void PhysicsWorld2D::Impl::PostSolve(b2Contact* contact, const b2ContactImpulse* impulse) {
    // A step whose solved pairs are all unheard stays has no impulses to sum: no link was marked
    // with it, so no contact's link need be found.
    if (heardSolvedPairs == 0) return;
    // Nor has a contact whose link keeper had none solved heard in it.
    Collider2D* owner = LinkOwner(contact);
    if (!owner || owner->_heardSolvedIn != steps) return;
    const Collider2D::ContactLink* link = FindLink(*owner, contact);
    if (!link || link->step != steps) return;
    PairState* state = link->pair;
    for (int i = 0; i < link->count && i < impulse->count; ++i) {
        state->points[link->first + i].normalImpulse += impulse->normalImpulses[i];
        state->points[link->first + i].tangentImpulse += impulse->tangentImpulses[i];
    }
}

void PhysicsWorld2D::Impl::ApplyEffectors() {
    b2Vec2 gravity = world.GetGravity();
    for (const auto& [id, effector] : effectors) {
        if (effector->_kind == EffectorKind2D::Surface) continue;
        const Collider2D* own = effector->_collider;
        if (own->_fixtures.empty()) continue;
        for (const auto& [key, listed] : pairs) {
            const PairState& state = *listed;
            if (!state.trigger || state.touching == 0) continue;
            PhysicsId otherId = key.a == own->_id ? key.b : key.b == own->_id ? key.a : 0;
            if (otherId == 0) continue;
            auto it = colliders.find(otherId);
            if (it == colliders.end()) continue;
            Collider2D& other = *it->second;
            if (other._isTrigger || other._body == own->_body || !((effector->_mask >> other._layer) & 1u)) continue;
            if (other._body->_body->GetType() != b2_dynamicBody) continue;
            effector->Apply(other, FromB2(gravity));
        }
    }
}

void PhysicsWorld2D::Impl::CapSpeeds(float dt) {
    const float maxTranslation = def.preset.maxTranslationPerStep;
    const float maxRotation = def.preset.maxRotationPerStep * Mathf::Deg2Rad;
    if (maxTranslation >= b2_maxTranslation && maxRotation >= b2_maxRotation) return;
    for (const auto& [id, body] : bodies) {
        b2Body* b = body->_body;
        if (b->GetType() != b2_dynamicBody || !b->IsAwake()) continue;
        const b2Vec2 velocity = b->GetLinearVelocity();
        const float translation = velocity.Length() * dt;
        if (translation > maxTranslation) b->SetLinearVelocity((maxTranslation / translation) * velocity);
        const float rotation = std::fabs(b->GetAngularVelocity()) * dt;
        if (rotation > maxRotation) b->SetAngularVelocity(b->GetAngularVelocity() * (maxRotation / rotation));
    }
}

void PhysicsWorld2D::Impl::CheckBreaks(float dt) {
    float invDt = 1.0f / dt;
    std::vector<Joint2D*> broken;
    if (jointListStale) {
        jointList.clear();
        for (const auto& [id, joint] : joints) jointList.push_back(joint.get());
        jointListStale = false;
    }
    for (Joint2D* joint : jointList) {
        const PhysicsId id = joint->_id;
        if (std::isinf(joint->_breakForce) && std::isinf(joint->_breakTorque)) continue;
        float force = joint->_joint->GetReactionForce(invDt).Length();
        float torque = std::fabs(joint->_joint->GetReactionTorque(invDt));
        if (force > joint->_breakForce || torque > joint->_breakTorque) {
            JointBreakReport2D report;
            report.jointId = id;
            report.bodyIdA = joint->_bodyA->_id;
            report.bodyIdB = joint->_bodyB ? joint->_bodyB->_id : 0;
            report.force = force;
            report.torque = torque;
            report.userId = joint->_userId;
            report.userObject = joint->_userObject;
            breaks.push_back(report);
            broken.push_back(joint);
        }
    }
    // Box2D wakes both bodies of a destroyed joint, and with them their islands.
    for (Joint2D* joint : broken) DestroyJointNow(joint);
}

namespace {

// How many pairs or reports ahead the walks over them fetch the states they will read.
constexpr std::size_t kPairPrefetch = 4;

} // namespace

void PhysicsWorld2D::Impl::GatherReports() {
    // Earlier reports still waiting were frozen before this step, with their pointers made right.
    gathered.destructionsSeen = destructions;
    // The touching trigger pairs report at every step while either body is awake.
    for (PairState* trigger : triggerPairs) Note(*trigger);
    triggerPairs.clear();
    // A world at rest: no contact began, ended or was heard solved, and no trigger is touched.
    if (notedPairs.empty()) return;
    // The step just taken, as PreSolve counted it.
    const std::uint64_t step = steps - 1;
    // The reports go out in the order of their pairs' keys, as a walk of every pair would give them.
    if (notedPairs.size() > 1)
        std::sort(notedPairs.begin(), notedPairs.end(), [](const PairState* a, const PairState* b) { return a->key < b->key; });
    for (std::size_t at = 0; at < notedPairs.size(); ++at) {
        // The states lie apart in their pool: the one a few pairs on is fetched meanwhile (a hint).
        if (at + kPairPrefetch < notedPairs.size()) __builtin_prefetch(notedPairs[at + kPairPrefetch]);
        PairState& s = *notedPairs[at];
        s.noted = false;
        const bool now = s.touching > 0;
        const bool solved = s.solvedIn == step;
        bool emit = false;
        ContactKind2D kind = ContactKind2D::Stay;
        if (now && !s.reported) {
            kind = ContactKind2D::Enter;
            emit = true;
        } else if (!now && s.reported) {
            kind = ContactKind2D::Exit;
            emit = true;
        } else if (now) {
            // Resting pairs whose bodies sleep report nothing until woken.
            if (s.trigger) {
                // A touching pair's bodies exist: a body that goes ends its contacts first.
                emit = s.bodyPtrA->_body->IsAwake() || s.bodyPtrB->_body->IsAwake();
            } else {
                emit = solved && !s.unheard;
            }
        }
        if (emit) {
            PendingReport& r = gathered.entries.emplace_back();
            r.key = s.key;
            r.bodyIdA = s.bodyA;
            r.bodyIdB = s.bodyB;
            r.kind = kind;
            r.isTrigger = s.trigger;
            // An exit's pair goes now: it is built from ids.
            r.state = kind == ContactKind2D::Exit ? nullptr : &s;
            r.withPoints = !s.trigger && solved && kind != ContactKind2D::Exit;
        }
        s.reported = now;
        if (!now) {
            if (s.trigger) --touchingTriggerPairs;
            s.leaving = true;
            leavingPairs.push_back(&s);
        } else if (s.trigger) {
            triggerPairs.push_back(&s);
        }
    }
    // Pairs that stopped touching are forgotten: the rest move up in place. Both lists are in key
    // order, so the list is matched against the leaving ones from the first of them on, by their
    // states' addresses, without reading the states.
    if (!leavingPairs.empty()) {
        auto at = std::lower_bound(pairs.begin(), pairs.end(), leavingPairs.front()->key,
                                   [](const ListedPair& listed, const PairKey& k) { return listed.key < k; });
        auto kept = at;
        std::size_t next = 0;
        for (; at != pairs.end(); ++at) {
            if (next < leavingPairs.size() && at->state == leavingPairs[next]) {
                ++next;
                continue;
            }
            if (kept != at) *kept = *at;
            ++kept;
        }
        pairs.erase(kept, pairs.end());
        for (PairState* s : leavingPairs) sparePairs.push_back(s);
        leavingPairs.clear();
    }
    notedPairs.clear();
}

void PhysicsWorld2D::Impl::BuildReport(const ReportBatch& batch, const PendingReport& entry, ContactReport2D& r) const {
    if (entry.frozen >= 0) {
        r = batch.frozen[static_cast<std::size_t>(entry.frozen)];
    } else {
        r.kind = entry.kind;
        r.isTrigger = entry.isTrigger;
        r.colliderIdA = entry.key.a;
        r.colliderIdB = entry.key.b;
        r.bodyIdA = entry.bodyIdA;
        r.bodyIdB = entry.bodyIdB;
        if (const PairState* s = entry.state) {
            r.colliderA = s->colliderA;
            r.colliderB = s->colliderB;
            r.bodyA = s->bodyPtrA;
            r.bodyB = s->bodyPtrB;
        } else {
            // Either side may be gone already.
            r.colliderA = owner.FindCollider(r.colliderIdA);
            r.colliderB = owner.FindCollider(r.colliderIdB);
            r.bodyA = owner.FindBody(r.bodyIdA);
            r.bodyB = owner.FindBody(r.bodyIdB);
        }
        // The points past the count read as none: those of `r` are clear already, so only the
        // ones it held before are cleared.
        const int held = r.pointCount;
        r.normal = {};
        r.relativeVelocity = {};
        r.pointCount = 0;
        if (entry.withPoints && entry.state) {
            const PairState& s = *entry.state;
            r.normal = s.normal;
            r.relativeVelocity = s.relativeVelocity;
            r.pointCount = s.pointCount;
            std::copy_n(s.points.begin(), s.pointCount, r.points.begin());
        }
        if (held > r.pointCount) std::fill(r.points.begin() + r.pointCount, r.points.begin() + held, ContactPoint2D{});
    }
    if (batch.destructionsSeen != destructions) {
        // Something was destroyed since: the pointers are looked up again.
        r.colliderA = owner.FindCollider(r.colliderIdA);
        r.colliderB = owner.FindCollider(r.colliderIdB);
        r.bodyA = owner.FindBody(r.bodyIdA);
        r.bodyB = owner.FindBody(r.bodyIdB);
    }
}

void PhysicsWorld2D::Impl::FreezeReports(ReportBatch& batch) {
    for (std::size_t i = batch.next; i < batch.entries.size(); ++i) {
        PendingReport& entry = batch.entries[i];
        if (entry.frozen >= 0) continue;
        ContactReport2D& copy = batch.frozen.emplace_back();
        BuildReport(batch, entry, copy);
        entry.frozen = static_cast<int>(batch.frozen.size() - 1);
        entry.state = nullptr;
    }
    // The copies' pointers are right as of now.
    batch.destructionsSeen = destructions;
}

void PhysicsWorld2D::Impl::FreezeReports() {
    if (gathered.next < gathered.entries.size()) FreezeReports(gathered);
    for (ReportBatch* batch = delivering; batch; batch = batch->outer)
        if (batch->next < batch->entries.size()) FreezeReports(*batch);
}

void PhysicsWorld2D::Impl::ForgetCollider(PhysicsId id) {
    std::erase_if(ignored, [id](const PairKey& key) { return key.a == id || key.b == id; });
    auto it = colliders.find(id);
    if (it == colliders.end()) return;
    UnindexCollider(*it->second);
    colliders.erase(it);
}

namespace {

auto IdOrder() {
    return [](const Collider2D* listed, PhysicsId id) { return listed->Id() < id; };
}

} // namespace

void PhysicsWorld2D::Impl::IndexCollider(Collider2D& collider) {
    auto& list = layerColliders[static_cast<std::size_t>(collider._layer)];
    // A new collider has the largest id; one that changes layer goes in its place.
    if (list.empty() || list.back()->_id < collider._id) list.push_back(&collider);
    else list.insert(std::lower_bound(list.begin(), list.end(), collider._id, IdOrder()), &collider);
    ++layerCollidersVersion;
    LayersChanged(1u << collider._layer);
}

void PhysicsWorld2D::Impl::UnindexCollider(const Collider2D& collider) {
    auto& list = layerColliders[static_cast<std::size_t>(collider._layer)];
    auto it = std::lower_bound(list.begin(), list.end(), collider._id, IdOrder());
    if (it != list.end() && *it == &collider) list.erase(it);
    ++layerCollidersVersion;
    LayersChanged(1u << collider._layer);
}

void PhysicsWorld2D::Impl::BodyLayersChange(Body2D& body) {
    std::uint32_t layers = 0;
    for (const Collider2D* c : body._colliders) layers |= 1u << c->_layer;
    if (layers == body._colliderLayers) return;
    // The island sleep lists each body's layers with it.
    BodiesChange();
    body._colliderLayers = layers;
}

const std::vector<Collider2D*>* PhysicsWorld2D::Impl::FindCollidersOfLayers(std::uint32_t mask) const {
    for (std::size_t i = 0; i < maskColliders.size(); ++i) {
        const MaskColliders& known = maskColliders[i];
        if (known.mask != mask || known.version != layerCollidersVersion) continue;
        lastMaskColliders = i;
        return known.few ? &known.colliders : nullptr;
    }
    lastMaskColliders = nextMaskColliders;
    MaskColliders& fresh = maskColliders[nextMaskColliders];
    nextMaskColliders = (nextMaskColliders + 1) % maskColliders.size();
    fresh.mask = mask;
    fresh.version = layerCollidersVersion;
    fresh.colliders.clear();
    std::size_t count = 0;
    for (std::uint32_t bits = mask; bits != 0; bits &= bits - 1)
        count += layerColliders[static_cast<std::size_t>(std::countr_zero(bits))].size();
    fresh.few = count <= kDirectQueryLimit;
    if (!fresh.few) return nullptr;
    for (std::uint32_t bits = mask; bits != 0; bits &= bits - 1) {
        const auto& list = layerColliders[static_cast<std::size_t>(std::countr_zero(bits))];
        fresh.colliders.insert(fresh.colliders.end(), list.begin(), list.end());
    }
    std::sort(fresh.colliders.begin(), fresh.colliders.end(),
              [](const Collider2D* a, const Collider2D* b) { return a->_id < b->_id; });
    return &fresh.colliders;
}

void PhysicsWorld2D::Impl::DestroyJointNow(Joint2D* joint) {
    ++destructions;
    ++jointDestructions;
    if (joint->_joint) world.DestroyJoint(joint->_joint);
    joint->_joint = nullptr;
    joints.erase(joint->_id);
    jointListStale = true;
}

namespace {

struct StepTimingState {
    bool on = false;
    std::uint64_t steps = 0;
    double seconds = 0.0;
};

// The worlds step on the main thread only.
StepTimingState& StepTiming() {
    static StepTimingState state;
    return state;
}

// The monotonic clock, read in user space in a few tens of nanoseconds. The thread's processor
// clock is a system call, of more than a microsecond on a virtual machine: read twice a step, it
// outweighed a small world's whole step and blurred the split it was to measure. A step never
// waits, so on a machine that is not loaded its wall time is its processor time.
double StepClockSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

} // namespace

void PhysicsWorld2D::SetStepTiming(bool on) { StepTiming() = StepTimingState{on, 0, 0.0}; }
std::uint64_t PhysicsWorld2D::TimedSteps() { return StepTiming().steps; }
double PhysicsWorld2D::TimeInBox2DStepSeconds() { return StepTiming().seconds; }

double PhysicsWorld2D::ClockReadSeconds() {
    constexpr int kReads = 20000;
    const double start = StepClockSeconds();
    for (int i = 0; i < kReads; ++i) StepClockSeconds();
    return (StepClockSeconds() - start) / (kReads + 1);
}

PhysicsWorld2D::PhysicsWorld2D(const WorldDef2D& def) : _impl(std::make_unique<Impl>(*this, def)) {}

PhysicsWorld2D::~PhysicsWorld2D() = default;

void PhysicsWorld2D::Simulate(float dt) {
    Impl& w = *_impl;
    // Bodies placed since the last step are handed over with this one's, whether it moves anything.
    auto handOverPlaced = [&w] {
        for (Body2D* body : w.placed) {
            body->_placed = false;
            w.moved.push_back(body);
        }
        w.placed.clear();
    };
    if (!(dt > 0.0f) || !std::isfinite(dt)) {
        w.moved.clear();
        handOverPlaced();
        return;
    }
    if (w.world.IsLocked()) throw vx::InvalidOperationException("The physics world is already stepping.");
    w.moved.clear();
    w.lastDt = dt;
    // Only reports still waiting (a step taken during a delivery, or before one) need copies.
    if (w.delivering || !w.gathered.entries.empty()) w.FreezeReports();
    if (w.def.layerWork && !w.effectors.empty()) w.ApplyEffectors();
    w.hearingVersion = w.listener ? w.listener->HearingVersion() : IPhysicsListener2D::kNoHearingVersion;
    w.heardSolvedPairs = 0;
    if (StepTiming().on) {
        const double start = StepClockSeconds();
        w.world.Step(dt, w.def.preset.velocityIterations, w.def.preset.positionIterations);
        StepTiming().seconds += StepClockSeconds() - start;
        ++StepTiming().steps;
    } else {
        w.world.Step(dt, w.def.preset.velocityIterations, w.def.preset.positionIterations);
    }
    ++w.steps;
    w.CapSpeeds(dt);
    if (!w.def.layerWork) {
        // Box2D's own sleeping may have laid bodies to sleep during the step: any of them may have moved.
        for (const auto& [id, body] : w.bodies) w.moved.push_back(body.get());
        w.LayersChanged(PhysicsLayers::kAllLayers);
        handOverPlaced();
        return;
    }
    w.CheckBreaks(dt);
    w.GatherReports();
    // Only the bodies awake in the step moved: only their layers changed for the queries.
    w.LayersChanged(w.islands.Update(w.bodies, w.bodiesVersion, dt, w.def.preset, w.moved));
    handOverPlaced();
}

const std::vector<Body2D*>& PhysicsWorld2D::MovedBodies() const { return _impl->moved; }

void PhysicsWorld2D::DeliverReports() {
    Impl& w = *_impl;
    // Most steps have nothing to report: nothing to take out and hand back either.
    if (w.breaks.empty() && w.gathered.entries.empty()) return;
    // Taken out first: receivers may step the world again. Handed back afterwards, so the buffers
    // keep their capacity and a step allocates nothing for its reports.
    std::vector<JointBreakReport2D> breaks;
    breaks.swap(w.breaks);
    ReportBatch batch;
    std::swap(batch, w.gathered);
    batch.outer = w.delivering;
    w.delivering = &batch;
    // The running delivery is forgotten however this one ends.
    struct Finish {
        Impl& w;
        ReportBatch* outer;
        ~Finish() { w.delivering = outer; }
    } finish{w, batch.outer};
    for (const auto& report : breaks)
        if (w.listener) w.listener->OnJointBreak(report);
    ContactReport2D report;
    while (batch.next < batch.entries.size()) {
        // Each report reads its pair's state and then both colliders, all apart in memory: the state
        // a few reports on and the colliders of the next one are fetched meanwhile (hints; a state
        // is only read while its entry still names it).
        if (batch.next + kPairPrefetch < batch.entries.size())
            __builtin_prefetch(batch.entries[batch.next + kPairPrefetch].state);
        if (batch.next + 1 < batch.entries.size())
            if (const PairState* next = batch.entries[batch.next + 1].state) {
                __builtin_prefetch(next->colliderA);
                __builtin_prefetch(next->colliderB);
            }
        const PendingReport& entry = batch.entries[batch.next++];
        // Most reports are resting contacts between blocks that nobody hears: when only the listener
        // would receive one, it is asked first, by the pair's colliders as they stand.
        if (w.callbackBodies == 0 && !entry.isTrigger && entry.frozen < 0 && entry.state != nullptr &&
            batch.destructionsSeen == w.destructions &&
            (!w.listener || !w.listener->HearsCollision(entry.state->colliderA, entry.state->colliderB, entry.kind)))
            continue;
        w.BuildReport(batch, entry, report);
        // Looked up again whenever something was destroyed while the report is handed out.
        std::uint64_t seen = w.destructions;
        auto resolve = [&] {
            if (seen == w.destructions) return;
            seen = w.destructions;
            report.colliderA = FindCollider(report.colliderIdA);
            report.colliderB = FindCollider(report.colliderIdB);
            report.bodyA = FindBody(report.bodyIdA);
            report.bodyB = FindBody(report.bodyIdB);
        };
        if (w.listener) {
            if (report.isTrigger) w.listener->OnTrigger(report);
            else w.listener->OnCollision(report);
        }
        for (int side = 0; side < 2 && w.callbackBodies > 0; ++side) {
            resolve();
            Body2D* body = side == 0 ? report.bodyA : report.bodyB;
            if (!body) continue;
            const Body2D::ReportCallback& own = report.isTrigger ? body->_onTrigger : body->_onCollision;
            if (!own) continue;
            // A copy: the callback may replace itself.
            Body2D::ReportCallback callback = own;
            callback(report);
        }
    }
    breaks.clear();
    if (w.breaks.empty()) w.breaks.swap(breaks);
    if (w.gathered.entries.empty()) {
        batch.entries.clear();
        batch.frozen.clear();
        batch.next = 0;
        batch.outer = nullptr;
        std::swap(batch, w.gathered);
    }
}

std::uint64_t PhysicsWorld2D::StepCount() const { return _impl->steps; }
std::uint64_t PhysicsWorld2D::JointDestructions() const { return _impl->jointDestructions; }

Vector2 PhysicsWorld2D::Gravity() const { return FromB2(_impl->world.GetGravity()); }

void PhysicsWorld2D::SetGravity(Vector2 gravity) {
    CheckFinite(gravity, "gravity");
    _impl->world.SetGravity(ToB2(gravity));
}

float PhysicsWorld2D::BuiltMaxTranslationPerStep() { return b2_maxTranslation; }
float PhysicsWorld2D::BuiltMaxRotationPerStep() { return b2_maxRotation * Mathf::Rad2Deg; }

const SolverPreset2D& PhysicsWorld2D::Preset() const { return _impl->def.preset; }

void PhysicsWorld2D::SetPreset(const SolverPreset2D& preset) {
    if (preset.velocityIterations < 1 || preset.positionIterations < 0)
        throw vx::ArgumentOutOfRangeException("preset", "Iteration counts must be positive.");
    if (!(preset.maxTranslationPerStep > 0.0f) || !(preset.maxRotationPerStep > 0.0f))
        throw vx::ArgumentOutOfRangeException("preset", "The caps on a step's motion must be positive.");
    Impl& w = *_impl;
    const bool thresholdChanged = w.def.preset.restitutionThreshold != preset.restitutionThreshold;
    w.def.preset = preset;
    // Only a new restitution threshold has to reach the fixtures and contacts; the sleep tolerances
    // change often during a long shot and are read by the island sleep alone.
    if (!thresholdChanged) return;
    for (const auto& [id, collider] : w.colliders)
        for (b2Fixture* f : collider->_fixtures) f->SetRestitutionThreshold(preset.restitutionThreshold);
    for (b2Contact* c = w.world.GetContactList(); c; c = c->GetNext()) c->ResetRestitutionThreshold();
}

bool PhysicsWorld2D::QueriesHitTriggers() const { return _impl->def.queriesHitTriggers; }
void PhysicsWorld2D::SetQueriesHitTriggers(bool hit) { _impl->def.queriesHitTriggers = hit; }

void PhysicsWorld2D::SetListener(IPhysicsListener2D* listener) { _impl->listener = listener; }

Body2D* PhysicsWorld2D::CreateBody(const BodyDef2D& def) {
    CheckFinite(def.position, "position");
    CheckFinite(def.rotation, "rotation");
    Impl& w = *_impl;
    if (w.world.IsLocked()) throw vx::InvalidOperationException("Bodies cannot be created during a step.");
    PhysicsId id = w.NextId();
    std::unique_ptr<Body2D> body(new Body2D(this, id, def));
    b2BodyDef bd;
    bd.type = def.type == BodyType2D::Static ? b2_staticBody
              : def.type == BodyType2D::Kinematic ? b2_kinematicBody
                                                  : b2_dynamicBody;
    bd.position = ToB2(def.position);
    bd.angle = def.rotation * Mathf::Deg2Rad;
    bd.linearVelocity = ToB2(def.velocity);
    bd.angularVelocity = def.angularVelocity * Mathf::Deg2Rad;
    bd.linearDamping = def.drag;
    bd.angularDamping = def.angularDrag;
    bd.gravityScale = def.gravityScale;
    bd.bullet = def.continuous;
    bd.enabled = def.simulated;
    bd.awake = def.awake;
    bd.userData.pointer = reinterpret_cast<uintptr_t>(body.get());
    body->_body = w.world.CreateBody(&bd);
    body->_wasAwake = def.awake;
    Body2D* raw = body.get();
    w.BodiesChange();
    w.bodies.emplace(id, std::move(body));
    raw->SetConstraints(def.constraints);
    return raw;
}

void PhysicsWorld2D::DestroyBody(Body2D* body) {
    Impl& w = *_impl;
    RequireOwned(w.bodies, body, "body", "body");
    if (w.world.IsLocked()) throw vx::InvalidOperationException("Bodies cannot be destroyed during a step.");
    w.BodiesChange();
    ++w.destructions;
    std::vector<Joint2D*> attached;
    for (const auto& [id, joint] : w.joints)
        if (joint->_bodyA == body || joint->_bodyB == body) attached.push_back(joint.get());
    for (Joint2D* joint : attached) w.DestroyJointNow(joint);
    if (body->_freezeJoint) w.world.DestroyJoint(body->_freezeJoint);
    body->_freezeJoint = nullptr;
    // Box2D ends the contacts (reporting exits) while our colliders still exist.
    w.world.DestroyBody(body->_body);
    body->_body = nullptr;
    for (Collider2D* collider : body->_colliders) {
        collider->_fixtures.clear();
        if (collider->_effector) {
            if (collider->_effector->_kind == EffectorKind2D::Surface) --w.surfaceEffectors;
            w.effectors.erase(collider->_effector->_id);
        }
        w.ForgetCollider(collider->_id);
    }
    w.CallbacksChange(body->_onCollision || body->_onTrigger, false);
    if (body->_placed) std::erase(w.placed, body);
    std::erase(w.moved, body);
    w.bodies.erase(body->_id);
}

namespace {

void CheckColliderDef(PhysicsWorld2D::Impl& w, Body2D* body, const ColliderDef2D& def) {
    RequireOwned(w.bodies, body, "body", "body");
    if (w.world.IsLocked()) throw vx::InvalidOperationException("Colliders cannot be created during a step.");
    if (def.layer < 0 || def.layer >= PhysicsLayers::kCount)
        throw vx::ArgumentOutOfRangeException("layer", "Layer must be between 0 and 31.");
    if (!(def.density >= 0.0f)) throw vx::ArgumentOutOfRangeException("density", "Density cannot be negative.");
    CheckFinite(def.offset, "offset");
}

} // namespace

template <class C, class Def>
C* PhysicsWorld2D::AddCollider(Body2D* body, const Def& def) {
    // The constructor checks (and may refuse) the shape before an id is taken.
    std::unique_ptr<Collider2D> owned(new C(body, 0, def));
    auto* c = static_cast<C*>(owned.get());
    c->_id = _impl->NextId();
    _impl->colliders.emplace(c->_id, std::move(owned));
    _impl->IndexCollider(*c);
    body->_colliders.push_back(c);
    _impl->BodyLayersChange(*body);
    c->CreateFixtures();
    return c;
}

BoxCollider2D* PhysicsWorld2D::CreateCollider(Body2D* body, const BoxColliderDef2D& def) {
    CheckColliderDef(*_impl, body, def);
    if (!(def.size.x > 0.0f && def.size.y > 0.0f)) throw vx::ArgumentOutOfRangeException("size", "A box needs a positive size.");
    return AddCollider<BoxCollider2D>(body, def);
}

CircleCollider2D* PhysicsWorld2D::CreateCollider(Body2D* body, const CircleColliderDef2D& def) {
    CheckColliderDef(*_impl, body, def);
    if (!(def.radius > 0.0f)) throw vx::ArgumentOutOfRangeException("radius", "A circle needs a positive radius.");
    return AddCollider<CircleCollider2D>(body, def);
}

EdgeCollider2D* PhysicsWorld2D::CreateCollider(Body2D* body, const EdgeColliderDef2D& def) {
    CheckColliderDef(*_impl, body, def);
    return AddCollider<EdgeCollider2D>(body, def);
}

PolygonCollider2D* PhysicsWorld2D::CreateCollider(Body2D* body, const PolygonColliderDef2D& def) {
    CheckColliderDef(*_impl, body, def);
    return AddCollider<PolygonCollider2D>(body, def);
}

void PhysicsWorld2D::DestroyCollider(Collider2D* collider) {
    Impl& w = *_impl;
    RequireOwned(w.colliders, collider, "collider", "collider");
    if (w.world.IsLocked()) throw vx::InvalidOperationException("Colliders cannot be destroyed during a step.");
    ++w.destructions;
    if (collider->_effector) DestroyEffector(collider->_effector);
    collider->DestroyFixtures();
    auto& list = collider->_body->_colliders;
    std::erase(list, collider);
    w.BodyLayersChange(*collider->_body);
    w.ForgetCollider(collider->_id);
}

namespace {

b2Body* JointBody(PhysicsWorld2D::Impl& w, Body2D* body, bool optional) {
    if (!body) {
        if (optional) return w.anchor;
        throw vx::ArgumentNullException("bodyA");
    }
    RequireOwned(w.bodies, body, "body", "body");
    return PhysicsWorldInternals::B2(*body);
}

template <class B2Def>
void FillJointDef(PhysicsWorld2D::Impl& w, const JointDef2D& def, B2Def& jd) {
    if (w.world.IsLocked()) throw vx::InvalidOperationException("Joints cannot be created during a step.");
    jd.bodyA = JointBody(w, def.bodyA, false);
    jd.bodyB = JointBody(w, def.bodyB, true);
    if (jd.bodyA == jd.bodyB) throw vx::ArgumentException("A joint needs two different bodies.", "bodyB");
    if (!(def.breakForce >= 0.0f) || !(def.breakTorque >= 0.0f))
        throw vx::ArgumentOutOfRangeException("breakForce", "Break limits cannot be negative.");
    jd.collideConnected = def.collideConnected;
    jd.localAnchorA = ToB2(def.localAnchorA);
    jd.localAnchorB = ToB2(def.localAnchorB);
}

} // namespace

template <class J, class Def, class B2Def>
J* PhysicsWorld2D::AddJoint(const Def& def, B2Def& jd) {
    Impl& w = *_impl;
    PhysicsId id = w.NextId();
    auto* joint = new J(this, id, def);
    w.joints.emplace(id, std::unique_ptr<Joint2D>(joint));
    w.jointListStale = true;
    jd.userData.pointer = reinterpret_cast<uintptr_t>(joint);
    joint->_joint = w.world.CreateJoint(&jd);
    return joint;
}

FixedJoint2D* PhysicsWorld2D::CreateJoint(const FixedJointDef2D& def) {
    Impl& w = *_impl;
    b2WeldJointDef jd;
    FillJointDef(w, def, jd);
    jd.referenceAngle = jd.bodyB->GetAngle() - jd.bodyA->GetAngle();
    if (def.frequency > 0.0f) b2AngularStiffness(jd.stiffness, jd.damping, def.frequency, def.dampingRatio, jd.bodyA, jd.bodyB);
    return AddJoint<FixedJoint2D>(def, jd);
}

HingeJoint2D* PhysicsWorld2D::CreateJoint(const HingeJointDef2D& def) {
    Impl& w = *_impl;
    b2RevoluteJointDef jd;
    FillJointDef(w, def, jd);
    jd.referenceAngle = jd.bodyB->GetAngle() - jd.bodyA->GetAngle();
    jd.enableLimit = def.useLimits;
    jd.lowerAngle = std::min(def.lowerAngle, def.upperAngle) * Mathf::Deg2Rad;
    jd.upperAngle = std::max(def.lowerAngle, def.upperAngle) * Mathf::Deg2Rad;
    jd.enableMotor = def.useMotor;
    jd.motorSpeed = def.motorSpeed * Mathf::Deg2Rad;
    jd.maxMotorTorque = def.maxMotorTorque;
    return AddJoint<HingeJoint2D>(def, jd);
}

DistanceJoint2D* PhysicsWorld2D::CreateJoint(const DistanceJointDef2D& def) {
    Impl& w = *_impl;
    b2DistanceJointDef jd;
    FillJointDef(w, def, jd);
    float length = def.distance;
    if (length < 0.0f)
        length = b2Distance(jd.bodyA->GetWorldPoint(jd.localAnchorA), jd.bodyB->GetWorldPoint(jd.localAnchorB));
    jd.length = length;
    jd.minLength = length;
    jd.maxLength = length;
    auto* joint = AddJoint<DistanceJoint2D>(def, jd);
    joint->ApplySpring();
    return joint;
}

void PhysicsWorld2D::DestroyJoint(Joint2D* joint) {
    Impl& w = *_impl;
    RequireOwned(w.joints, joint, "joint", "joint");
    if (w.world.IsLocked()) throw vx::InvalidOperationException("Joints cannot be destroyed during a step.");
    w.DestroyJointNow(joint);
}

Effector2D* PhysicsWorld2D::AddEffector(Collider2D* collider, EffectorKind2D kind, std::uint32_t mask) {
    RequireOwned(_impl->colliders, collider, "collider", "collider");
    if (collider->Effector()) throw vx::InvalidOperationException("The collider already has an effector.");
    if (kind != EffectorKind2D::Surface && !collider->IsTrigger())
        throw vx::ArgumentException("This effector needs a trigger collider.", "collider");
    PhysicsId id = _impl->NextId();
    auto* e = new Effector2D(id, kind, collider, mask);
    _impl->effectors.emplace(id, std::unique_ptr<Effector2D>(e));
    if (kind == EffectorKind2D::Surface) ++_impl->surfaceEffectors;
    collider->_effector = e;
    return e;
}

Effector2D* PhysicsWorld2D::CreateEffector(Collider2D* collider, const AreaEffectorDef2D& def) {
    Effector2D* e = AddEffector(collider, EffectorKind2D::Area, def.colliderMask);
    e->_area = def;
    return e;
}

Effector2D* PhysicsWorld2D::CreateEffector(Collider2D* collider, const BuoyancyEffectorDef2D& def) {
    Effector2D* e = AddEffector(collider, EffectorKind2D::Buoyancy, def.colliderMask);
    e->_buoyancy = def;
    return e;
}

Effector2D* PhysicsWorld2D::CreateEffector(Collider2D* collider, const SurfaceEffectorDef2D& def) {
    Effector2D* e = AddEffector(collider, EffectorKind2D::Surface, def.colliderMask);
    e->_surface = def;
    return e;
}

void PhysicsWorld2D::DestroyEffector(Effector2D* effector) {
    Impl& w = *_impl;
    RequireOwned(w.effectors, effector, "effector", "effector");
    effector->_collider->_effector = nullptr;
    if (effector->_kind == EffectorKind2D::Surface) --w.surfaceEffectors;
    w.effectors.erase(effector->_id);
}

Body2D* PhysicsWorld2D::FindBody(PhysicsId id) const {
    auto it = _impl->bodies.find(id);
    return it == _impl->bodies.end() ? nullptr : it->second.get();
}

Collider2D* PhysicsWorld2D::FindCollider(PhysicsId id) const {
    auto it = _impl->colliders.find(id);
    return it == _impl->colliders.end() ? nullptr : it->second.get();
}

Joint2D* PhysicsWorld2D::FindJoint(PhysicsId id) const {
    auto it = _impl->joints.find(id);
    return it == _impl->joints.end() ? nullptr : it->second.get();
}

std::vector<Body2D*> PhysicsWorld2D::Bodies() const {
    std::vector<Body2D*> out;
    for (const auto& [id, body] : _impl->bodies) out.push_back(body.get());
    return out;
}

std::vector<Joint2D*> PhysicsWorld2D::Joints() const {
    std::vector<Joint2D*> out;
    for (const auto& [id, joint] : _impl->joints) out.push_back(joint.get());
    return out;
}

const PhysicsLayers& PhysicsWorld2D::Layers() const { return _impl->def.layers; }

void PhysicsWorld2D::SetLayers(const PhysicsLayers& layers) {
    _impl->def.layers = layers;
    for (const auto& [id, collider] : _impl->colliders) collider->Refilter();
}

void PhysicsWorld2D::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    _impl->def.layers.IgnoreLayerCollision(layerA, layerB, ignore);
    for (const auto& [id, collider] : _impl->colliders)
        if (collider->_layer == layerA || collider->_layer == layerB) collider->Refilter();
}

void PhysicsWorld2D::IgnoreCollision(Collider2D* a, Collider2D* b, bool ignore) {
    RequireOwned(_impl->colliders, a, "collider", "a");
    RequireOwned(_impl->colliders, b, "collider", "b");
    PairKey key = KeyOf(a->_id, b->_id);
    if (ignore) _impl->ignored.insert(key);
    else _impl->ignored.erase(key);
    a->Refilter();
    b->Refilter();
}

bool PhysicsWorld2D::GetIgnoreCollision(const Collider2D* a, const Collider2D* b) const {
    return a && b && _impl->ignored.contains(KeyOf(a->_id, b->_id));
}

bool PhysicsWorld2D::AreAllBodiesAsleep() const {
    for (const auto& [id, body] : _impl->bodies) {
        const b2Body* b = body->_body;
        if (b->GetType() == b2_dynamicBody && b->IsEnabled() && b->IsAwake()) return false;
    }
    return true;
}

} // namespace Engine
