/*
 * Gives a camera target its area, movement test and lifetime, based on a scene object. A fixed
 * area gets an object of its own, so both kinds run through the same code. Area first places the
 * box, from sprites or from the current position, and then shifts it by the lead of the body found
 * at construction. Derived classes supply Importance, which IsAlive relies on.
 */
#include "battle/presentation/interest/PointOfInterest.h"

#include "base/errors/Exception.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"

namespace Vexlings::Game::Battlefield {

namespace {

vx::ObjectRef<Engine::Rigidbody2D> FirstActiveBody(const Engine::SceneObject& object) {
    for (const auto& body : object.GetComponentsInChildren<Engine::Rigidbody2D>(false))
        if (body.alive() && body->isActiveAndEnabled()) return body;
    return {};
}

void AddPictures(const Engine::SceneObject& object, bool& any, Engine::Vector3& lo, Engine::Vector3& hi) {
    for (const auto& renderer : object.GetComponentsInChildren<Engine::SpriteRenderer>(false)) {
        if (!renderer.alive() || !renderer->isActiveAndEnabled() || !renderer->sprite().alive()) continue;
        const Engine::Rect box = renderer->bounds();
        const Engine::Vector3 min(box.xMin(), box.yMin(), 0.0f), max(box.xMax(), box.yMax(), 0.0f);
        // The first box seeds both corners; merging it with the initial zero vectors would stretch
        // the area to the world origin. Boxes spanning x 3 to 5 and 4 to 9 give 3 to 9.
        lo = any ? Engine::Vector3::Min(lo, min) : min;
        hi = any ? Engine::Vector3::Max(hi, max) : max;
        any = true;
    }
}

} // namespace

bool IsAllZero(const Engine::Bounds& b) {
    return b.center.x == 0.0f && b.center.y == 0.0f && b.center.z == 0.0f && b.size.x == 0.0f && b.size.y == 0.0f &&
           b.size.z == 0.0f;
}

Engine::Bounds PictureBounds(const Engine::SceneObject& object) {
    bool any = false;
    Engine::Vector3 lo, hi;
    AddPictures(object, any, lo, hi);
    if (!any) return Engine::Bounds(object.transform().position(), Engine::Vector3());
    Engine::Bounds bounds;
    bounds.SetMinMax(lo, hi);
    return bounds;
}

PointOfInterest::PointOfInterest(vx::ObjectRef<Engine::SceneObject> transform) : _transform(std::move(transform)) {
    if (!_transform.alive()) throw vx::ArgumentNullException("transform");
    // Looked up only here, so a body that is added or enabled later gives no lead.
    _body = FirstActiveBody(*_transform);
}

PointOfInterest::PointOfInterest(vx::ObjectRef<Engine::SceneObject> transform, Engine::Vector2 size)
    : PointOfInterest(std::move(transform)) {
    _area = Engine::Bounds(_transform->transform().position(), Engine::Vector3(size.x, size.y, 0.0f));
}

PointOfInterest::PointOfInterest(const Engine::Bounds& area) : _area(area), _ownTransform(true) {
    _transform = Engine::SceneObject::Create("PoI");
    _transform->transform().SetPosition(area.center);
}

bool PointOfInterest::TransformExists() const { return _transform.alive(); }

Engine::Vector3 PointOfInterest::Position() const { return TransformExists() ? _transform->transform().position() : Engine::Vector3(); }

Engine::Bounds PointOfInterest::Area() {
    // Once the object is gone, the last computed area is still returned, its lead included.
    if (!TransformExists()) return _area;
    const bool bodyAlive = _body.alive();
    if (SizeChanging || IsAllZero(_area)) {
        _area = PictureBounds(*_transform);
    } else {
        const Engine::Vector3 position = Position();
        // The body's own position is preferred for x and y; z comes from the object.
        _area.center = bodyAlive ? Engine::Vector3(_body->position().x, _body->position().y, position.z) : position;
    }
    if (bodyAlive) {
        // A body moving at 10 units a second with an Anticipation of 0.8 shifts the centre by 8
        // units. The shift does not add up over calls, because the centre was set afresh above.
        const Engine::Vector2 lead = _body->velocity() * Anticipation;
        _area.center = _area.center + Engine::Vector3(lead.x, lead.y, 0.0f);
    }
    return _area;
}

bool PointOfInterest::ChangedLastFrame() {
    // A point whose object is gone has changed: the mode then looks and drops it.
    if (!TransformExists()) return true;
    const Engine::Vector3 position = Position();
    // Answering true also records the position, so a second call without a move in between returns
    // false. Two callers would hide moves from each other.
    if (position == _previousPosition) return false;
    _previousPosition = position;
    return true;
}

bool PointOfInterest::IsAlive() { return TransformExists() && Importance() > 0.0f; }

void PointOfInterest::Unfollowed() {
    // Only an object made by this point is destroyed; one passed in by the caller is left alone.
    if (_ownTransform && TransformExists()) Engine::Destroy(_transform);
    HandleUnfollowed();
}

std::string PointOfInterest::Name() const { return _transform.alive() ? _transform->name() : std::string("PoI"); }

} // namespace Vexlings::Game::Battlefield
